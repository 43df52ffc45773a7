/*
 * Each lane engine reads the value at its position in the current pattern's lane record and writes
 * it into one field of the step tuple; lanes with a range (velocity, length, CC) map that value
 * through the lane's minimum and maximum. The gate lane sets the tuple's trigger and sample
 * offset, and the trigger-chance and CC engines read them back, so they see the gate's result only
 * when they run after it on the same tuple.
 */
#include "engine/LaneEngines.h"

#include <algorithm>
#include <cmath>

using trelvo::lanes::rowOf;

namespace
{
/** lo + (hi - lo) * v with the lane's minimum and maximum in either order. */
float mapToRange (const std::atomic<float>& minValue, const std::atomic<float>& maxValue, float v) noexcept
{
    const float a = minValue.load (std::memory_order_relaxed);
    const float b = maxValue.load (std::memory_order_relaxed);
    // Sorting the two ends lets a lane be set up inverted: min 0.8, max 0.2 and v 0.25 give 0.2 +
    // 0.6 * 0.25 = 0.35.
    const float lo = std::min (a, b);
    const float hi = std::max (a, b);
    return lo + (hi - lo) * v;
}

RowParamDataBase<float>& pitchLane (GlobalData& data, int row) noexcept
{
    // Any row other than D falls back to lane C; the constructor makes the same choice for
    // laneRow, so the record and the row always agree.
    return row == rowOf ('D') ? data.laneD : data.laneC;
}

RowParamDataBase<int>& ccLane (GlobalData& data, int row) noexcept
{
    // Rows other than L and M fall back to lane K, matching the row the constructor picks.
    return row == rowOf ('M') ? data.laneM : (row == rowOf ('L') ? data.laneL : data.laneK);
}
} // namespace

//==============================================================================
PitchRowEngine::PitchRowEngine (GlobalData& globalData, ClockContext& clockCtx, int row, bool isOffline,
                                juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, row == rowOf ('D') ? rowOf ('D') : rowOf ('C'), isOffline, seed,
                     pitchLane (globalData, row))
{}

void PitchRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    if (laneRow == rowOf ('D'))
        step.pitchB = (double) stepValue (pattern);
    else
        step.pitchA = (double) stepValue (pattern);
}

//==============================================================================
PitchProbRowEngine::PitchProbRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline,
                                        juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('E'), isOffline, seed, globalData.laneE)
{}

void PitchProbRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    step.abProbability = stepValue (pattern);
}

//==============================================================================
StepOnOffRowEngine::StepOnOffRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline,
                                        juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, gateLaneRow, isOffline, seed, globalData.laneB)
{}

void StepOnOffRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    step.trigger = stepValue (pattern) != 0;
    // The tuple takes the engine's sample offset; the CC lane later places its message at it.
    step.stepOffset = stepOffset;
}

//==============================================================================
StepTrigChRowEngine::StepTrigChRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline,
                                          juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('N'), isOffline, seed, globalData.laneN)
{}

void StepTrigChRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    // With the lane off or no gate trigger, the tuple is left as the gate set it.
    if (! lane.enabled.load (std::memory_order_relaxed) || ! step.trigger)
        return;

    const float chance = stepValue (pattern);

    // The negated test also drops the step when chance is NaN. A chance of 1 or more keeps the
    // step without drawing a random number; chance 0.3 with a draw of 0.5 drops it.
    if (! (chance > 0.0f))
        step.trigger = false;
    else if (chance < 1.0f && random.nextFloat() > chance)
        step.trigger = false;
}

//==============================================================================
VeloRowEngine::VeloRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('F'), isOffline, seed, globalData.laneF)
{}

void VeloRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    step.velocity = mapToRange (lane.minValue, lane.maxValue, stepValue (pattern));
}

//==============================================================================
StepLengRowEngine::StepLengRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('G'), isOffline, seed, globalData.laneG)
{}

void StepLengRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    step.lengthFactor = mapToRange (lane.minValue, lane.maxValue, stepValue (pattern));
}

//==============================================================================
OctRowEngine::OctRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('H'), isOffline, seed, globalData.laneH)
{}

void OctRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    // Values outside 0..4 are clamped first: 0 gives -24, 2 gives 0, 4 gives +24 semitones.
    step.octave = 12 * std::clamp (stepValue (pattern), 0, 4) - 24;
}

//==============================================================================
TpRowEngine::TpRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('I'), isOffline, seed, globalData.laneI)
{}

void TpRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    // 0 gives -12, 12 gives 0, 24 gives +12; values outside 0..24 are clamped.
    step.transpose = std::clamp (stepValue (pattern), 0, 24) - 12;
}

//==============================================================================
SlideRowEngine::SlideRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('J'), isOffline, seed, globalData.laneJ)
{}

void SlideRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    step.slide = stepValue (pattern) != 0;
}

//==============================================================================
CcRowEngine::CcRowEngine (GlobalData& globalData, ClockContext& clockCtx, int row, bool isOffline, juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, row == rowOf ('M') || row == rowOf ('L') ? row : rowOf ('K'), isOffline,
                     seed, ccLane (globalData, row))
{}

void CcRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern)
{
    const int ccNumber = lane.ccNumber.load (std::memory_order_relaxed);

    // A controller number of 0 or below turns the lane off; numbers are stored from 1, so 1..128
    // map to controllers 0..127.
    if (! lane.enabled.load (std::memory_order_relaxed) || ! step.trigger || ccNumber <= 0)
        return;

    // The lane's step value is clamped to 0..127 and normalised to 0..1 before range mapping.
    const float v = (float) std::clamp (stepValue (pattern), 0, 127) * (1.0f / 127.0f);
    const float x = mapToRange (lane.minValue, lane.maxValue, v);
    // Scaling by 127.5 lets x = 1 reach 127 after the clamp; x = 0.5 gives 63.75, truncated to 63.
    const float scaled = x * 127.5f;
    // A non-finite result sends value 0 rather than an undefined cast.
    const int value = std::isfinite (scaled) ? (int) std::clamp (scaled, 0.0f, 127.0f) : 0;

    // Status 0xB0 is a controller change on MIDI channel 1; numbers above 128 are capped, so they
    // send controller 127.
    const juce::uint8 message[3] { 0xB0, (juce::uint8) ((std::min (ccNumber, 128) - 1) & 0x7F), (juce::uint8) value };

    // The event sample is kept inside the block; with a block size of 0 it falls to sample 0.
    const int sample = std::clamp (step.stepOffset, 0, std::max (blockSize - 1, 0));
    out.addEvent (message, 3, sample);
}

//==============================================================================
RatchetRowEngine::RatchetRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed)
    : LaneRowEngine (globalData, clockCtx, rowOf ('O'), isOffline, seed, globalData.laneO)
{}

void RatchetRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern)
{
    // Counts outside 0..3 are clamped.
    step.ratchet = std::clamp (stepValue (pattern), 0, 3);
}
