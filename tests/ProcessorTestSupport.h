#pragma once

#include "processor/PluginProcessor.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <optional>

namespace testsupport
{
/** Hands a state block to the processor as a host restores it. */
inline void restore (DormikAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

/** Shows a pattern as the pattern buttons do, and waits until the model has taken it. */
inline void selectPattern (DormikAudioProcessor& p, int pattern)
{
    p.getMainTree().setProperty ("Y_a", pattern, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return p.getGlobalData().getShownPattern() == pattern; }));
}

/** Everything a load could change, for "unchanged" comparisons: preset name, tree, parameters
    and the pitch A and gate steps of every pattern. */
inline juce::String fingerprint (DormikAudioProcessor& p)
{
    juce::String s = p.getPresetName() + "|" + p.getMainTree().toXmlString();
    for (auto* param : p.getParameters())
        s << "|" << param->getValue();
    auto& m = p.getGlobalData();
    for (int pat = 0; pat < 12; ++pat)
        for (int st = 0; st < 16; ++st)
            s << m.laneC.getStep (pat, st) << m.laneB.getStep (pat, st);
    return s;
}

/** A host play head that the test moves by hand. */
struct ManualPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> position;
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    void set (double bpm, double ppq, bool playing)
    {
        PositionInfo p;
        p.setBpm (bpm);
        p.setPpqPosition (ppq);
        p.setIsPlaying (playing);
        position = p;
    }
};

/** Runs blocks through a processor and collects its MIDI with absolute sample positions. */
struct ProcessorRig
{
    DormikAudioProcessor processor;
    ManualPlayHead head;
    double sampleRate = 48000.0;
    int blockSize = 512;
    juce::int64 samplesDone = 0;

    struct Event
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };
    std::vector<Event> output;

    ProcessorRig()
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    /** One block with the given input MIDI; the transport advances when playing. */
    juce::MidiBuffer block (juce::MidiBuffer input = {}, int numSamples = -1)
    {
        const int n = numSamples < 0 ? blockSize : numSamples;
        juce::AudioBuffer<float> audio (2, n);
        audio.clear();
        processor.processBlock (audio, input);
        for (const auto m : input)
            output.push_back ({ samplesDone + m.samplePosition, m.getMessage() });
        if (head.position && head.position->getIsPlaying())
        {
            auto p = *head.position;
            p.setPpqPosition (*p.getPpqPosition() + n * *p.getBpm() / 60.0 / sampleRate);
            head.position = p;
        }
        samplesDone += n;
        return input;
    }

    void play (double bpm = 120.0, double ppq = 0.0) { head.set (bpm, ppq, true); }

    std::vector<Event> noteOns() const
    {
        std::vector<Event> r;
        for (const auto& e : output)
            if (e.message.isNoteOn())
                r.push_back (e);
        return r;
    }
};

/** Turns a processor's host state into a block and back, as a host does. */
inline juce::MemoryBlock stateOf (DormikAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

/** The processor's preset document with one value changed: the "maintree" property id set to
    property (removed when there is none), and the host parameter id set to parameter (its
    entry removed when there is none). */
inline std::unique_ptr<juce::XmlElement> documentWith (DormikAudioProcessor& p, const juce::String& id,
                                                       std::optional<int> property, std::optional<int> parameter)
{
    auto document = std::make_unique<juce::XmlElement> (p.getXmlStateForSaveingPreset());
    if (auto* tree = document->getChildByName ("maintree"))
    {
        if (property)
            tree->setAttribute (id, *property);
        else
            tree->removeAttribute (id);
    }
    if (auto* params = document->getChildByName ("mainparams"))
    {
        auto* entry = params->getChildByAttribute ("id", id);
        if (entry != nullptr && parameter)
            entry->setAttribute ("value", *parameter);
        else if (entry != nullptr)
            params->removeChildElement (entry, true);
    }
    return document;
}

/** A host parameter's plain value. */
inline float plainParameter (DormikAudioProcessor& p, const juce::String& id)
{
    return p.parameterState.getRawParameterValue (id)->load();
}

inline juce::MemoryBlock blockFromText (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    if (const auto parsed = juce::parseXML (xmlText))
        juce::AudioProcessor::copyXmlToBinary (*parsed, block);
    return block;
}
} // namespace testsupport
