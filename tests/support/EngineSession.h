#pragma once

#include "engine/MainEngine.h"
#include "model/ZuData.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace trelvo::test
{
/** One output message with its absolute sample position (raw bytes as the engine wrote them). */
struct RecordedEvent
{
    juce::int64 sample = 0;
    juce::uint8 status = 0, data1 = 0, data2 = 0;
    int block = 0;

    int kind() const noexcept { return status & 0xF0; }
    /** Note-on with a velocity above 0. */
    bool isNoteOn() const noexcept { return kind() == 0x90 && data2 > 0; }
    /** Note-off, or a note-on with velocity 0 (which ends a note too). */
    bool isNoteOff() const noexcept { return kind() == 0x80 || (kind() == 0x90 && data2 == 0); }
};

/** A note-on matched with the next note-off of the same channel and number. */
struct PlayedNote
{
    int note = 0;
    int velocity = 0;
    juce::int64 onset = 0;
    juce::int64 release = -1; // -1 while still open
    juce::int64 length() const noexcept { return release - onset; }
};

/**
    Drives a MainEngine like a host: blocks of a chosen size at a chosen rate, a transport
    scripted at block boundaries (tempo, stop, restart, locate, loop, no position), held
    notes and MIDI triggers, and actions at absolute sample positions. Records every output
    message with its absolute position and counts allocations inside processBlock.
*/
class EngineSession
{
public:
    explicit EngineSession (double sampleRate = 48000.0, int blockSize = 512, int preparedBlockSize = 0);

    GlobalData& model() noexcept { return *data; }
    MainEngine& engine() noexcept { return *mainEngine; }

    // Model set-up --------------------------------------------------------------------------
    /** Gate lane steps of pattern 0: 1 plays, 0 rests; 16 values (shorter lists repeat). */
    void setGates (const std::vector<int>& steps);
    /** All gate steps on, division, swing and master length in one go. */
    void basicSequence (int division = 7, float swing = 0.0f, float length = 1.0f);

    // Transport (takes effect at the next block boundary) -----------------------------------
    void setTempo (double bpm) noexcept { tempo = bpm; }
    void play (double fromPpq) noexcept
    {
        playing = true;
        ppq = fromPpq;
    }
    void stop() noexcept { playing = false; }
    void locate (double newPpq) noexcept { ppq = newPpq; }
    void setLoop (double start, double end) noexcept
    {
        looping = true;
        loopStart = start;
        loopEnd = end;
    }
    void clearLoop() noexcept { looping = false; }
    void setReportsPosition (bool reports) noexcept { reportsPosition = reports; }
    void setBlockSize (int n) noexcept { blockSize = n; }

    // Input -----------------------------------------------------------------------------------
    HeldNotes& heldNotes() noexcept { return held; }
    /** A MIDI trigger at an absolute sample (delivered in the block that contains it). */
    void triggerAt (juce::int64 sample);
    /** Runs an action before the first block that ends after the given sample. */
    void at (juce::int64 sample, std::function<void (EngineSession&)> action);

    // Running ---------------------------------------------------------------------------------
    void runBlocks (int count);
    /** Runs whole blocks until at least the given absolute sample has been processed. */
    void runUntil (juce::int64 sample);

    juce::int64 now() const noexcept { return position; }
    double currentPpq() const noexcept { return ppq; }
    int blocksRun() const noexcept { return blockCount; }

    // Results ---------------------------------------------------------------------------------
    const std::vector<RecordedEvent>& events() const noexcept { return recorded; }
    std::vector<RecordedEvent> eventsOfKind (int kind) const;
    std::vector<PlayedNote> notes() const;
    std::vector<juce::int64> onsets() const;
    void clearEvents() { recorded.clear(); }

    /** Allocations inside processBlock so far. */
    juce::int64 allocations() const noexcept { return allocationCount; }
    /** Events the engine placed outside the block it was given. */
    int eventsOutsideBlock() const noexcept { return outsideBlock; }

private:
    struct Action
    {
        juce::int64 sample;
        std::function<void (EngineSession&)> run;
        bool done = false;
    };

    juce::Optional<juce::AudioPlayHead::PositionInfo> buildPosition() const;
    void runOneBlock();

    std::unique_ptr<GlobalData> data;
    std::unique_ptr<MainEngine> mainEngine;
    double sampleRate;
    int blockSize;

    double tempo = 120.0;
    bool playing = false;
    double ppq = 0.0;
    bool looping = false;
    double loopStart = 0.0, loopEnd = 0.0;
    bool reportsPosition = true;

    HeldNotes held;
    std::vector<juce::int64> triggers;
    std::vector<Action> actions;

    juce::MidiBuffer out;
    juce::int64 position = 0;
    int blockCount = 0;
    std::vector<RecordedEvent> recorded;
    juce::int64 allocationCount = 0;
    int outsideBlock = 0;
};
} // namespace trelvo::test
