#include "processor/PluginProcessor.h"

DormikAudioProcessor::DormikAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

juce::AudioProcessorEditor* DormikAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void DormikAudioProcessor::prepareToPlay (double, int) {}

bool DormikAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const bool stereo = in == juce::AudioChannelSet::stereo() && out == juce::AudioChannelSet::stereo();
    const bool mono = in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::mono();
    return stereo || mono;
}

void DormikAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    midi.clear();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new DormikAudioProcessor();
}
