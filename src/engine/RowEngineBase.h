#pragma once

#include "engine/ClockContext.h"
#include "engine/ShuffledOrder.h"
#include "engine/StepTuple.h"
#include "model/ModelConstants.h"
#include "model/ZuData.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

/**
    Advance and play-direction logic shared by all lane engines.

    Once per block process() decides whether the lane moves (clock, gate or MIDI-trigger
    advance), computes the new play position from the lane's length and direction, publishes
    it for the step highlight and lets the subclass write its value into the block's
    StepTuple. A lane moves at most once per block: the step at the block's last sample (the
    engine's sub-blocks are short enough that no block holds two steps).

    Everything here runs on the audio thread of its owner and never allocates. The lane's
    generator is seeded from a seed given at construction; reset() derives a fresh seed from an
    internal seed source instead of asking the system for entropy. A shuffled order gets a
    Mersenne Twister of its own, seeded from the lane's generator and gone once the order is
    drawn: its state lives on the stack for a moment instead of in every lane.
*/
class RowEngineBase
{
public:
    static constexpr int gateLaneRow = trelvo::lanes::rowOf ('B'); // the gate lane drives clock timing
    static constexpr int stepValueScale = 240;                     // clock value / 240 = step number

    RowEngineBase (GlobalData& globalData, ClockContext& clockCtx, int row, bool isOffline, juce::int64 seed,
                   bool usesHeldNotes = false);
    virtual ~RowEngineBase() = default;

    /** Subclass part of reset(). */
    virtual void resetLcl() {}
    /** Reads the lane's last step and direction for this pattern (every block). */
    virtual void updateParams (int pattern);
    virtual void updateParams (int pattern, const HeldNotes& held);
    /** Writes the lane's value of the current position into the tuple (only when it moves). */
    virtual void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern);
    virtual void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern, const HeldNotes& held);
    /** 0 clock, 1 gate, 2 MIDI trigger. */
    virtual int getAdvMode (int pattern);

    /** One block. clock holds the scaled, swung phasor (value / 240 = step 0..15.999);
        only its first numSamples values belong to this block. */
    void process (bool publish, bool loopEnd, juce::dsp::AudioBlock<float>& clock, StepTuple& step,
                  juce::MidiBuffer& out, int pattern, bool midiTrig, const HeldNotes& held, int numSamples);

    /** Sets the position from the absolute step, last step and direction; tries counts the
        entries taken from the shuffled order. */
    void seqDirProcess (int& tries);

    /** Replaces the shuffled order by a fresh uniform permutation of 0..count-1 (draws from the
        lane's generator when count is 2 or more). */
    void generateRnd2TrigList (int count);

    void reset();

    /** Whether the next block processed starts a host block (not one of the engine's sub-blocks). */
    void setAtHostBlockStart (bool isStart) noexcept { atHostBlockStart = isStart; }

    /** The host jumped: in clock mode the lane moves at the next block even onto the same step. */
    void markClockStepStale() noexcept { clockStepStale = true; }

    /** Message thread (or tests): restarts this engine's generators from one seed. */
    void setSeed (juce::int64 seed);

    /** A seed from the system's entropy source. Message thread only. */
    static juce::int64 drawSeed();

    int getPosition() const noexcept { return position; }
    int getLaneRow() const noexcept { return laneRow; }
    int getLastStep() const noexcept { return lastStep; }
    int getDirection() const noexcept { return direction; }
    int getSampleCounter() const noexcept { return sampleCounter; }
    int getPendingShuffled() const noexcept { return shuffled.pending(); }

    /** Step number 0..15 of a clock value; garbage reads as step 0. */
    static int stepOfClockValue (float value) noexcept;

protected:
    GlobalData& model;
    ClockContext& clockContext;
    const int laneRow;
    const bool offline;
    const bool heldNoteVariant;

    juce::int64 clockStep = -1;   // clock step of the last move (clock mode) or count of moves
    bool clockStepStale = false;  // clock mode: move even if the step number is unchanged
    bool atHostBlockStart = true; // gate lane: the block being processed starts a host block
    int lastStep = trelvo::numSteps - 1;
    int position = 0;
    juce::int64 absoluteStep = 0;
    int direction = 0;
    int stepOffset = 0;    // gate lane only: where the current step began in its block
    int sampleCounter = 0; // samples since the last reset (saturating)
    int blockSize = 0;     // samples of the block being processed
    juce::Random random;   // the lane's generator: random positions, chances, shuffled orders

private:
    void move (StepTuple& step, juce::MidiBuffer& out, int pattern, const HeldNotes& held, bool publish);
    int findStepStart (const float* values, int numSamples, int stepNumber) const noexcept;

    ShuffledOrder shuffled;
    juce::Random seedSource; // seeds the lane's generator at every reset

    JUCE_DECLARE_NON_COPYABLE (RowEngineBase)
};
