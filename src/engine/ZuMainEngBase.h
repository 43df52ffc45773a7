#pragma once

#include "engine/ClockContext.h"
#include "engine/NoteHandler.h"
#include "engine/NoteInfo.h"
#include "engine/RowEngineHandler.h"
#include "engine/ZuDsp.h"
#include "model/ZuData.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

/**
    The clock and note pieces shared by the live engine and the offline render: phasor
    buffer, phasor, swing warp, clock context, lane handler and note output. Each engine has
    its own, so a render never touches the live engine's values.
*/
class ZuMainEngBase
{
public:
    ZuMainEngBase (GlobalData& globalData, bool offline, ArpDisplayBuffer* display,
                   std::atomic<bool>& heldNotesChanged);
    virtual ~ZuMainEngBase() = default;

    /** JUCE's MidiBuffer stores a sample position (4 bytes) and a size (2) with each event. */
    static constexpr int midiBytesPerEvent = (int) (sizeof (juce::int32) + sizeof (juce::uint16)) + 3;
    /** A stop's all-notes-off: a note-off for every note number. */
    static constexpr int allNotesOffEvents = 128;
    /** The most a call of the lanes adds besides ending notes that were sounding before it: the
        new note's note-on and its note-off (it can end in the same call) and a controller per
        CC lane. A sub-block is at least one sample long, so this is also the most per sample. */
    static constexpr int maxNewEventsPerSubBlock =
        2 * RowEngineHandler::maxNewNotesPerBlock + RowEngineHandler::numCcLanes;
    /** The most MIDI events one sub-block carries: a note-off for every sounding note, and either
        a stop's all-notes-off (stopped) or the lanes' new events (running). */
    static constexpr int maxEventsPerSubBlock =
        NoteHandler::capacity
        + (allNotesOffEvents > maxNewEventsPerSubBlock ? allNotesOffEvents : maxNewEventsPerSubBlock);

    /** Empty, with room for exactly that many events (JUCE's ensureSize would allocate half as
        much again). Allocates: never on the audio thread. */
    static void reserveMidiEvents (juce::MidiBuffer& buffer, int numEvents);

    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }

    RowEngineHandler& getRowEngineHandler() noexcept { return handler; }
    NoteHandler& getNoteHandler() noexcept { return noteHandler; }
    const ZuSimdPhasor& getPhasor() const noexcept { return phasor; }
    const ClockContext& getClockContext() const noexcept { return clock; }

protected:
    static constexpr int newNotesCapacity = 16;

    /** Allocates everything a block needs; the block functions below never allocate. */
    void prepareClock (double newSampleRate, int maxBlockSize);

    /** Zeroes the clock, forgets sounding notes (no note-offs) and resets the lanes. */
    void resetClock() noexcept;

    /** Tempo of the phasor (at least 10 bpm) and its samples per beat. */
    void setClockTempo (double tempo) noexcept;

    /** Longest internal sub-block at this tempo and division: short enough that no lane has
        two events in one sub-block, so the output does not depend on the host's block size. */
    int subBlockLength (double tempo) const noexcept;

    /**
        Fills the phasor buffer for one block: rate from the division and tempo, optional lock
        to a host position, phasor, swing warp, cycle counter, step time, scaling to step units.
    */
    void runClock (int numSamples, double tempo, bool lockToPosition, double ppq) noexcept;

    /** The lanes and the note assembly for one block, then the note-ons of the new notes. */
    void runLanes (bool power, bool loopEnd, HeldNotes& held, juce::MidiBuffer& out, int numSamples);

    /** The division index 0..13 of the model. */
    int currentDivision() const noexcept;

    GlobalData& model;
    ClockContext clock; // before the handler, whose lane engines keep a reference to it

    double sampleRate = 1000.0;
    int blockSize = 0;

    juce::AudioBuffer<float> phasorBuffer;
    juce::HeapBlock<double> clockValues; // the clock of one block in double precision
    ZuSimdPhasor phasor;
    zu::zudsp::ZuSwinger<float> swinger;
    std::vector<NoteInfo> newNotes;
    juce::MidiBuffer subBlockBuffer; // one sub-block's events before they join the block
    RowEngineHandler handler;
    NoteHandler noteHandler;
    double lastWarped = 0.0;

    JUCE_DECLARE_NON_COPYABLE (ZuMainEngBase)
};
