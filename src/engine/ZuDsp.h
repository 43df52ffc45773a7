#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/**
    The master clock: a phasor whose one cycle spans 16 steps of the chosen division.
    The increment per sample follows a new target linearly over 5 ms; while it is settled
    the phasor computes four samples at a time.
*/
class ZuSimdPhasor
{
public:
    /** Linear smoother of the phase increment. */
    struct LinearSmoother
    {
        float current = 0.0f;
        float target = 0.0f;
        int countdown = 0;
        float step = 0.0f;
        int rampLength = 0;

        bool isRamping() const noexcept { return countdown > 0; }
        /** Accepts a target that differs by more than float tolerance; ramps or jumps. */
        void setTarget (float newTarget) noexcept;
        /** Ends any ramp at the target. */
        void settle() noexcept;
        float next() noexcept;
    };

    /** Stores the rate (at least 1000 Hz) and derives the 5 ms ramp and samples per beat. */
    void setSampleRate (double sampleRate) noexcept;
    /** Tempo in bpm (at least 10); recomputes the samples per beat. */
    void setTempo (float bpm) noexcept;

    /** Hands a new phase increment per sample to the smoother. */
    void setTargetFrequency (float incrementPerSample) noexcept { smoother.setTarget (incrementPerSample); }
    /** Jumps to the current target without a ramp. */
    void settleFrequency() noexcept { smoother.settle(); }

    /** Fills the first numSamples values of channel 0 with the running phase. */
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;
    void process (float* out, int numSamples) noexcept;

    void setPhase (float newPhase) noexcept { phase = newPhase; }
    float getPhase() const noexcept { return phase; }

    /** Back to phase 0, no settled frequency, no ramp. */
    void resetState() noexcept;

    float getSampleRate() const noexcept { return sampleRate; }
    float getInverseSampleRate() const noexcept { return inverseSampleRate; }
    float getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    float getTempo() const noexcept { return tempo; }
    float getSettledFrequency() const noexcept { return settledFrequency; }
    float getTargetFrequency() const noexcept { return smoother.target; }
    bool isRamping() const noexcept { return smoother.isRamping(); }
    int getRampLength() const noexcept { return smoother.rampLength; }

private:
    LinearSmoother smoother;
    float sampleRate = 1000.0f;
    float inverseSampleRate = 1.0f / 1000.0f;
    float samplesPerBeat = 500.0f;
    float tempo = 120.0f;
    float phase = 0.0f;
    float settledFrequency = 0.0f;
};

/** Tempo-synced rates of the clock divisions. */
class CalcUtils
{
public:
    static constexpr int numDivisions = 14;
    static constexpr int rateIndexOffset = 7; // rate index = division ("A_b") + 7

    /** Frequency in Hz of one phasor cycle (16 steps). kind 1 triplet-like (x 2/3), 2 dotted (x 1.5). */
    static float getSyncedRateHz (int rateIndex, int kind, float tempo) noexcept;

    /** Phasor cycles per quarter note for a rate index, in double precision (tempo cancels out). */
    static double getCyclesPerQuarter (int rateIndex, int kind) noexcept;

    /** Step time factor k of a division: one step lasts k / max(tempo, 10) seconds. */
    static float getStepFactor (int division) noexcept;

    /** Limits a division index from the model to 0..13. */
    static int clampDivision (int division) noexcept { return juce::jlimit (0, numDivisions - 1, division); }

    static constexpr std::array<float, numDivisions> stepFactors { 240.0f, 120.0f, 80.0f, 60.0f, 40.0f, 30.0f, 20.0f,
                                                                   15.0f, 9.999999f, 7.5f, 4.9999995f, 3.75f,
                                                                   2.4999995f, 1.875f };
};

namespace zu::zudsp
{
/**
    Swing as a time warp of the phasor: within each pair of steps the first step takes
    `amount` of the two step lengths and the second 2 - amount (1 = straight).
    The warp is a 512-point table, rebuilt only when the amount changes.
*/
template <typename FloatType>
class ZuSwinger
{
public:
    static constexpr int numPoints = 512;
    static constexpr int period = 16;

    void setAmount (FloatType newAmount) noexcept { amount = newAmount; }
    FloatType getAmount() const noexcept { return amount; }
    void setInterpolate (bool shouldInterpolate) noexcept { interpolate = shouldInterpolate; }

    /** Rebuilds the table when the amount differs from the one it was built for. */
    void updateSwingTable() noexcept;

    /** Warps a phase value 0..1. */
    FloatType warp (FloatType p) const noexcept;

    /** Warps numSamples values in place. */
    void process (FloatType* data, int numSamples) const noexcept;

    const std::array<FloatType, numPoints + 1>& getTable() const noexcept { return table; }

private:
    FloatType amount = FloatType (1);
    FloatType lastAmount = FloatType (0);
    const FloatType y0 = FloatType (0), y1 = FloatType (1), y2 = FloatType (2);
    bool interpolate = true;
    std::array<FloatType, numPoints + 1> table {};
    const FloatType scale = FloatType (numPoints - 1);
    std::array<FloatType, numPoints> work {};
};

extern template class ZuSwinger<float>;

static constexpr float minSwing = 0.51f;
static constexpr float maxSwing = 1.49f;

/** Swing parameter -1..1 to warp amount: exactly 1 when straight, else 0.51..1.49. */
float swingAmountFromParameter (float swingParameter) noexcept;

/** A phasor value times this stands for step int(v / 240); just under 16 x 240 so it never reaches 16. */
static constexpr float clockScale = 3839.78f;
} // namespace zu::zudsp
