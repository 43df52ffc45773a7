#pragma once

#include "HostedPlugin.h"
#include "support/MessagePump.h"

#include <atomic>
#include <thread>

namespace trelvo::host
{
/** A few notes as a keyboard would send them into one block. */
inline juce::MidiBuffer someInputNotes (int numSamples)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.5f), numSamples / 2);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), numSamples - 1);
    return midi;
}

/** Processes blocks on its own thread, as a host's audio thread does, until destroyed. */
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& plugin, int blockSize, int blocksBefore = 0)
        : blocks (blocksBefore), thread ([this, &plugin, blockSize] {
              BlockRunner runner (plugin, blockSize);
              const auto input = someInputNotes (blockSize);
              while (! stop.load())
              {
                  if (! eventsAreWellFormed (runner.process (blockSize, input), blockSize))
                      ++badBlocks;
                  ++blocks;
              }
          })
    {}

    ~AudioThread() { finish(); }

    void finish()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }

    /** Waits, serving messages, until at least this many blocks have run. */
    void waitForBlocks (int count)
    {
        testsupport::pumpUntil ([this, count] { return blocks.load() >= count; }, 60000);
    }

    int getBadBlocks() const { return badBlocks.load(); }
    int getBlocks() const { return blocks.load(); }

private:
    std::atomic<bool> stop { false };
    std::atomic<int> blocks;
    std::atomic<int> badBlocks { 0 };
    std::thread thread;
};
} // namespace trelvo::host
