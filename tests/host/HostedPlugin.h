#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>

namespace trelvo::host
{
enum class PluginFormat
{
    vst3,
    lv2
};

std::string toString (PluginFormat);

/** Loads the built bundle in the given format, prepared for the given rate and block size.
    Returns null and sets error when the bundle cannot be found or instantiated. */
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (PluginFormat, double sampleRate, int blockSize,
                                                       juce::String& error);

/** Hands the plug-in's own state block to a hosted instance, wrapped the way that format's host
    state carries it (VST3: the component state inside JUCE's host XML; LV2: the state string
    inside the lilv state). Must be called on the message thread. */
bool restorePluginState (PluginFormat, juce::AudioPluginInstance&, const juce::MemoryBlock& pluginState);

/** The plug-in's own state block read back out of a hosted instance's host state; empty when
    the host state does not carry one. Must be called on the message thread. */
juce::MemoryBlock readPluginState (PluginFormat, juce::AudioPluginInstance&);

/** A saved state with every gate step on in pattern 1 and the other settings at their defaults. */
juce::MemoryBlock makeGateStepsState();

/** A file of tests/fixtures (empty when missing). */
juce::MemoryBlock readFixture (const char* name);

/** Frees the hosting formats; call once before JUCE shuts down. */
void releaseFormats();

/** Runs blocks through a hosted instance with a buffer sized for its buses. */
class BlockRunner
{
public:
    BlockRunner (juce::AudioPluginInstance&, int maxBlockSize);

    /** Processes one block of numSamples with the given input MIDI; returns the output MIDI. */
    juce::MidiBuffer process (int numSamples, const juce::MidiBuffer& input = {});

    /** Processes one block with midi as input and output, allocating nothing itself: with room
        reserved in midi, whatever the block allocates is the hosting's or the plug-in's. */
    void processInPlace (int numSamples, juce::MidiBuffer& midi);

private:
    juce::AudioPluginInstance& plugin;
    juce::AudioBuffer<float> buffer;
};

/** True when every event lies inside the block and is a channel message a synth can take. */
bool eventsAreWellFormed (const juce::MidiBuffer&, int numSamples);
} // namespace trelvo::host
