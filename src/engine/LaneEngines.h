#pragma once

#include "engine/RowEngineBase.h"

/** A lane engine bound to one lane record: length and direction follow the current pattern. */
template <typename T>
class LaneRowEngine : public RowEngineBase
{
public:
    LaneRowEngine (GlobalData& globalData, ClockContext& clockCtx, int row, bool isOffline, juce::int64 seed,
                   RowParamDataBase<T>& laneRecord)
        : RowEngineBase (globalData, clockCtx, row, isOffline, seed), lane (laneRecord)
    {}

    using RowEngineBase::updateParams;

    void updateParams (int pattern) override
    {
        lastStep = lane.getLastStep (pattern);
        direction = lane.getDirection (pattern);
    }

protected:
    T stepValue (int pattern) const noexcept { return lane.getStep (pattern, position); }

    RowParamDataBase<T>& lane;
};

/** Lanes C (pitch A) and D (pitch B), chosen by lane row. */
class PitchRowEngine : public LaneRowEngine<float>
{
public:
    PitchRowEngine (GlobalData& globalData, ClockContext& clockCtx, int row, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane E: chance of pitch A against pitch B. */
class PitchProbRowEngine : public LaneRowEngine<float>
{
public:
    PitchProbRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane B: the gate; sets the trigger and the step's sample offset. */
class StepOnOffRowEngine : public LaneRowEngine<int>
{
public:
    StepOnOffRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane N: the chance that a gate trigger survives (only while the lane is on). */
class StepTrigChRowEngine : public LaneRowEngine<float>
{
public:
    StepTrigChRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane F: velocity within the lane's range. */
class VeloRowEngine : public LaneRowEngine<float>
{
public:
    VeloRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane G: note length factor within the lane's range. */
class StepLengRowEngine : public LaneRowEngine<float>
{
public:
    StepLengRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane H: octave 0..4 as -24..+24 semitones. */
class OctRowEngine : public LaneRowEngine<int>
{
public:
    OctRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane I: transposition 0..24 as -12..+12. */
class TpRowEngine : public LaneRowEngine<int>
{
public:
    TpRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane J: slide on/off. */
class SlideRowEngine : public LaneRowEngine<int>
{
public:
    SlideRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lanes K, L, M, chosen by lane row: a controller message on every sounding step. */
class CcRowEngine : public LaneRowEngine<int>
{
public:
    CcRowEngine (GlobalData& globalData, ClockContext& clockCtx, int row, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};

/** Lane O: ratchet count 0..3. */
class RatchetRowEngine : public LaneRowEngine<int>
{
public:
    RatchetRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed);
    using RowEngineBase::getStepVal;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern) override;
};
