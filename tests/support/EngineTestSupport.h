#pragma once

#include "engine/RowEngineBase.h"
#include "model/ZuData.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <initializer_list>

/** Helpers that drive lane engines without a host: hand-made clock blocks and scales. */
namespace testsupport
{
/** Clock value in the middle of a step 0..15. */
inline float midStep (int step)
{
    return (float) (step * RowEngineBase::stepValueScale + RowEngineBase::stepValueScale / 2);
}

/** A one-channel clock buffer of a fixed capacity, refilled block by block. */
class ClockBlock
{
public:
    explicit ClockBlock (int capacity = 4096) : buffer (1, capacity) { buffer.clear(); }

    /** The whole block sits on one step. */
    juce::dsp::AudioBlock<float>& constantStep (int step, int numSamples)
    {
        return constantValue (midStep (step), numSamples);
    }

    juce::dsp::AudioBlock<float>& constantValue (float value, int numSamples)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, value);
        return wrap (numSamples);
    }

    /** Samples 0..switchAt-1 on stepBefore, the rest on stepAfter. */
    juce::dsp::AudioBlock<float>& stepChange (int stepBefore, int stepAfter, int switchAt, int numSamples)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, midStep (i < switchAt ? stepBefore : stepAfter));
        return wrap (numSamples);
    }

    /** A linear ramp of clock values from first to last over the block. */
    juce::dsp::AudioBlock<float>& ramp (float first, float last, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (0, i, first + (last - first) * (float) i / (float) juce::jmax (1, numSamples - 1));
        return wrap (numSamples);
    }

private:
    juce::dsp::AudioBlock<float>& wrap (int numSamples)
    {
        block = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) numSamples);
        return block;
    }

    juce::AudioBuffer<float> buffer;
    juce::dsp::AudioBlock<float> block;
};

/** Makes a scale of the given pitch classes the live scale of the model. */
inline void setLiveScale (GlobalData& data, std::initializer_list<int> pitchClasses)
{
    juce::ValueTree tree ("scaletree");
    for (size_t k = 0; k < 12; ++k)
        tree.setProperty (data.scaleData.noteSwitchIds[k], 0, nullptr);
    for (int pc : pitchClasses)
        tree.setProperty (data.scaleData.noteSwitchIds[(size_t) pc], 1, nullptr);

    data.scaleData.setScaleTree (tree);
    data.scaleData.stopTimer (ScaleData::timerRebuildScale);
    data.scaleData.updateType1ScaleList();
    data.scaleData.adoptStagedTables();
}

inline void setLaneSteps (RowParamDataBase<int>& lane, std::initializer_list<int> values, int pattern = 0)
{
    int s = 0;
    for (int v : values)
        lane.step[(size_t) pattern][(size_t) s++].store (v);
}

inline void setLaneSteps (RowParamDataBase<float>& lane, std::initializer_list<float> values, int pattern = 0)
{
    int s = 0;
    for (float v : values)
        lane.step[(size_t) pattern][(size_t) s++].store (v);
}

template <typename T>
void fillLane (RowParamDataBase<T>& lane, T value, int pattern = 0)
{
    for (auto& s : lane.step[(size_t) pattern])
        s.store (value);
}

/** Every gate step of the first pattern on. */
inline void gateOnEveryStep (GlobalData& data)
{
    fillLane (data.laneB, 1);
}
} // namespace testsupport
