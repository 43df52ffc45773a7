#pragma once

#include "engine/ArpRowEngine.h"
#include "engine/LaneEngines.h"
#include "engine/NoteInfo.h"
#include "engine/StepTuple.h"

#include <array>
#include <atomic>
#include <vector>

/**
    The fifteen lane engines of one sequencer and the note assembly.

    Once per block process() runs the engines into one StepTuple and turns a sounding step
    into at most one new note (pitch, scale fold, octave, transposition, length, velocity,
    slide), splitting a ratchet step into sub-notes that are released one per following
    block. The live engine and the offline render each own one handler; they share nothing
    but the read-only model: each brings its own clock context, held-notes mark and (live
    only) display buffer.

    newNotes must have capacity reserved by the caller (at least 1; 8 is plenty): the handler
    appends at most one note per block and never grows the vector. out must be reserved too.
*/
class RowEngineHandler
{
public:
    static constexpr int maxRatchets = 3;
    static constexpr int numEngines = 15;
    static constexpr int numCcLanes = 3;          // K, L, M: at most one controller each per block
    static constexpr int maxNewNotesPerBlock = 1; // a step's note or one released ratchet sub-note

    /** One pending ratchet sub-note. */
    struct DivNoteData
    {
        int note = 0;
        bool slide = false;
        float velocity = 0.0f;
        int length = 0;
        int delay = 0; // samples until it starts, from the start of the next block
    };

    RowEngineHandler (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, ArpDisplayBuffer* display,
                      std::atomic<bool>& heldNotesChanged);

    /** One block: runs the lanes and appends at most one note to newNotes; CC messages go to out. */
    void process (bool power, bool loopEnd, juce::dsp::AudioBlock<float>& clock, std::vector<NoteInfo>& newNotes,
                  juce::MidiBuffer& out, HeldNotes& held, int numSamples);

    /** Resets all fifteen engines (the ratchet queue is left as it is). */
    void reset();

    /** Whether the next process() call starts a host block or continues one (a sub-block). */
    void setAtHostBlockStart (bool isStart) noexcept { gate.setAtHostBlockStart (isStart); }

    /** The host jumped back: each clock-driven lane plays the step it lands on. */
    void markClockStepsStale() noexcept;

    /** Drops pending ratchet sub-notes (a restart or a new render must not play them). */
    void clearRatchets() noexcept { clearQueue(); }

    /** Message thread (tests, reproducible renders): reseeds every generator from one seed. */
    void setSeed (juce::int64 seed);

    ArpRowEngine& getArpEngine() noexcept { return arp; }
    const ArpRowEngine& getArpEngine() const noexcept { return arp; }

    /** Engine of a lane row 0..14, nullptr for anything else. */
    const RowEngineBase* getEngineForRow (int laneRow) const noexcept;

    /** The step record of the last processed block. */
    const StepTuple& getLastStepTuple() const noexcept { return lastTuple; }

    int getNumPendingRatchets() const noexcept { return queueCount; }
    const DivNoteData& getPendingRatchet (int index) const noexcept;

private:
    /** The fifteen engines in storage order. */
    std::array<RowEngineBase*, numEngines> allEngines() noexcept;

    void assembleNote (const StepTuple& step, std::vector<NoteInfo>& newNotes, int numSamples, bool power,
                       bool arpMode);
    void releaseRatchet (std::vector<NoteInfo>& newNotes, int numSamples);
    static void appendNote (std::vector<NoteInfo>& newNotes, const NoteInfo& note);

    void clearQueue() noexcept { queueHead = queueCount = 0; }
    void pushQueue (const DivNoteData& entry) noexcept;
    void popQueue() noexcept;
    DivNoteData& queueFront() noexcept { return queue[(size_t) queueHead]; }

    GlobalData& model;
    ClockContext& clockContext;

    // Storage order; the processing order is fixed in process().
    PitchRowEngine pitchA, pitchB;
    PitchProbRowEngine pitchProb;
    StepOnOffRowEngine gate;
    VeloRowEngine velocity;
    StepLengRowEngine stepLength;
    OctRowEngine octave;
    TpRowEngine transpose;
    SlideRowEngine slide;
    StepTrigChRowEngine trigChance;
    CcRowEngine cc1, cc2, cc3;
    RatchetRowEngine ratchet;
    ArpRowEngine arp;

    juce::Random random; // pitch A/B choice

    std::array<DivNoteData, maxRatchets> queue {};
    int queueHead = 0;
    int queueCount = 0;
    int swungStep = 0;

    StepTuple lastTuple;

    JUCE_DECLARE_NON_COPYABLE (RowEngineHandler)
};
