#pragma once

#include "engine/ZuMainEngBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

/**
    The real-time sequencer. Once per audio block it follows the host transport, decides
    whether the sequence starts, stops or runs free (arpeggiator with the transport stopped),
    drives the master clock and lets the lanes and the note output turn it into MIDI.

    Real-time contract of processBlock: no allocation, no lock, no system call. Everything is
    allocated in prepare(); the caller reserves the output MIDI buffer (reserveOutput).
*/
class MainEngine : public ZuMainEngBase
{
public:
    static constexpr int allNotesOffDelay = 1024; // samples without a running block

    /**
        The most MIDI events processBlock writes into a block of numSamples, whatever the tempo,
        division, ratchets or lanes: the notes sounding at the block's start end at most once
        (at most NoteHandler::capacity); each sub-block is at least a sample long and adds at
        most maxNewEventsPerSubBlock (one new note with its note-off, one controller per CC
        lane); a stop's all-notes-off needs more than allNotesOffDelay stopped samples after a
        running one, so a block holds at most one, plus one per allNotesOffDelay samples. At
        512 samples: 64 + 128 + 512 x 5 = 2752 events, 24,768 bytes.
    */
    static constexpr int maxEventsPerBlock (int numSamples) noexcept
    {
        const int n = numSamples > 1 ? numSamples : 1;
        return NoteHandler::capacity + allNotesOffEvents * (1 + n / allNotesOffDelay) + n * maxNewEventsPerSubBlock;
    }

    /** Message thread: out empty, with room for the output of any block of up to maxBlockSize
        samples, so that processBlock never has to grow it. */
    static void reserveOutput (juce::MidiBuffer& out, int maxBlockSize)
    {
        reserveMidiEvents (out, maxEventsPerBlock (maxBlockSize));
    }

    explicit MainEngine (GlobalData& globalData);

    /** Message thread: sizes every buffer for blocks of up to maxBlockSize samples, then resets. */
    void prepare (double sampleRate, int maxBlockSize);

    /** Audio thread: one block; events land at samples 0..numSamples - 1 of out. A running
        block is processed in sub-blocks short enough that no lane meets two steps in one, each
        with its host position computed from the block's start; so the output does not depend
        on the host's block size, and blocks longer than the prepared maximum need no care. */
    void processBlock (juce::MidiBuffer& out, juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                       HeldNotes& heldNotes, int numSamples);

    /** Clears the running state; the next started block plays from the start of the sequence. */
    void reset();

    /** Hosts that start a little before the beat: wait for the beat before starting. */
    void setStartSync (bool shouldSync) noexcept { startSyncFlag.store (shouldSync); }
    bool getStartSync() const noexcept { return startSyncFlag.load(); }

    /** Audio thread, before processBlock: a trigger note at this sample of the coming block.
        It plays only if the block runs; it never carries over into a later block. */
    void setMidiTrigger (int sample) noexcept
    {
        triggerPending = true;
        pendingTriggerSample = sample;
    }

    /** Any thread: end every sounding note at the end of the next running block. */
    void requestFlush() noexcept { flushRequested.store (true, std::memory_order_release); }

    bool isLoopEndSet() const noexcept { return loopEndFlag; }
    bool isFreeRunning() const noexcept { return freeRunning; }

private:
    struct HostState
    {
        bool hasPosition = false;
        bool playing = false;
        bool loopActive = false; // the host's loop switch
        bool looping = false;    // loop on and the position inside it
        double ppq = 0.0;
        double loopStart = 0.0;
        double loopEnd = 0.0;
        double tempo = 0.0;    // 0 when the position has none
        bool hasTempo = false; // the position carries a tempo
    };

    static HostState readHost (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position) noexcept;
    /** The host position offset samples into the block, wrapped at the host's loop. */
    static HostState atOffset (const HostState& host, int offset, double quartersPerSample) noexcept;
    /** Samples until the position reaches the end of a count-in or the loop point. */
    static int samplesToBoundary (const HostState& host, double quartersPerSample) noexcept;

    /** Arpeggiator mode with held (or held-on) notes and no running host. */
    bool runsFree (const HostState& host, const HeldNotes& held) const noexcept;
    /** reset(), after ending every sounding note at the start of out. */
    void restart (juce::MidiBuffer& out);

    void processChunk (juce::MidiBuffer& out, const HostState& host, HeldNotes& heldNotes, int numSamples);
    void publishTempo (double tempo) noexcept;
    bool decideStart (const HostState& host) noexcept;
    void processStopped (juce::MidiBuffer& out, const HostState& host, int numSamples);
    void updateLoopEnd (const HostState& host, int numSamples) noexcept;

    std::atomic<bool> startSyncFlag { false };
    std::atomic<bool> flushRequested { false };

    bool waitingForStart = true;
    bool synced = false;
    bool needsReset = true;
    bool loopEndFlag = false;
    bool freeRunning = false;
    bool arpLatch = false;
    double lastLoopPpq = -1.0;

    bool triggerPending = false;
    int pendingTriggerSample = 0;

    bool allNotesOffArmed = false;
    int allNotesOffCountdown = 0;

    JUCE_DECLARE_NON_COPYABLE (MainEngine)
};
