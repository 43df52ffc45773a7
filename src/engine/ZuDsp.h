#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/**
    The master clock: a phasor whose one cycle spans 16 steps of the chosen division.
    The increment per sample follows a new target linearly over 5 ms.
*/
class ZuSimdPhasor
{
public:
    /** Linear smoother of the phase increment. */
    struct LinearSmoother
    {
        double current = 0.0;
        double target = 0.0;
        int countdown = 0;
        double step = 0.0;
        int rampLength = 0;

        bool isRamping() const noexcept { return countdown > 0; }
        /** Accepts a target that differs by more than float tolerance; ramps or jumps. */
        void setTarget (double newTarget) noexcept;
        /** Ends any ramp at the target. */
        void settle() noexcept;
        double next() noexcept;
    };

    /** Stores the rate (at least 1000 Hz) and derives the 5 ms ramp and samples per beat. */
    void setSampleRate (double sampleRate) noexcept;
    /** Tempo in bpm (at least 10); recomputes the samples per beat. */
    void setTempo (float bpm) noexcept;

    /** Hands a new phase increment per sample to the smoother. */
    void setTargetFrequency (double incrementPerSample) noexcept { smoother.setTarget (incrementPerSample); }
    /** Jumps to the current target without a ramp. */
    void settleFrequency() noexcept { smoother.settle(); }

    /**
        Fills the first numSamples values with the running phase; the first value is the start
        phase plus one increment. The phase is kept in double precision: at slow divisions and
        high sample rates an increment is smaller than a float's resolution near 1, and a float
        phase would stall or drift. While settled, every value is computed from the start phase
        (start + k x increment), so nothing accumulates within a call.
    */
    void process (double* out, int numSamples) noexcept;
    /** The same, narrowed to float. */
    void process (float* out, int numSamples) noexcept;
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    void setPhase (double newPhase) noexcept { phase = newPhase; }
    double getPhase() const noexcept { return phase; }

    /** Back to phase 0, no settled frequency, no ramp. */
    void resetState() noexcept;

    float getSampleRate() const noexcept { return sampleRate; }
    double getExactSampleRate() const noexcept { return exactSampleRate; }
    float getInverseSampleRate() const noexcept { return inverseSampleRate; }
    float getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    float getTempo() const noexcept { return tempo; }
    double getSettledFrequency() const noexcept { return settledFrequency; }
    double getTargetFrequency() const noexcept { return smoother.target; }
    bool isRamping() const noexcept { return smoother.isRamping(); }
    int getRampLength() const noexcept { return smoother.rampLength; }

private:
    static constexpr int scratchSize = 64;

    LinearSmoother smoother;
    double exactSampleRate = 1000.0;
    float sampleRate = 1000.0f;
    float inverseSampleRate = 1.0f / 1000.0f;
    float samplesPerBeat = 500.0f;
    float tempo = 120.0f;
    double phase = 0.0;
    double settledFrequency = 0.0;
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

    static constexpr std::array<float, numDivisions> stepFactors { 240.0f,     120.0f, 80.0f,      60.0f,     40.0f,
                                                                   30.0f,      20.0f,  15.0f,      9.999999f, 7.5f,
                                                                   4.9999995f, 3.75f,  2.4999995f, 1.875f };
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

/**
    The warp the swing table samples, evaluated exactly at p (0..1): the table's linear
    interpolation cuts the corner at each pair's break point and would start swung odd steps
    up to 0.8 % of a step early. The engine's clock uses this; amount 1 is the identity.
*/
double swingWarpExact (double p, double amount) noexcept;

/** swingWarpExact with its amount's constants worked out once, for warping many values. */
struct SwingWarp
{
    explicit SwingWarp (double amount) noexcept;

    double operator() (double p) const noexcept
    {
        if (straight)
            return p;

        const double F = (ZuSwinger<float>::period / 2) * juce::jlimit (0.0, 1.0, p);
        const double pair = static_cast<double> (static_cast<int> (F)); // F >= 0
        const double x = 2.0 * (F - pair);
        const double mapped = x < breakPoint ? x * firstSlope : (x - breakPoint) * secondSlope + 1.0;
        return (pair * 2.0 + mapped) * (1.0 / ZuSwinger<float>::period);
    }

    const bool straight;
    const double breakPoint, firstSlope, secondSlope;
};

/** A warped phasor value times this stands for step int(v / 240): one cycle spans 16 x 240. */
static constexpr double clockScale = 3840.0;
/** Step units per step of the scaled clock. */
static constexpr double stepUnits = 240.0;

/** Step number (0..15 within a cycle, unbounded above) of a scaled clock value v >= 0. */
inline juce::int64 clockStepOf (double v) noexcept
{
    return static_cast<juce::int64> (v / stepUnits);
}

/**
    Narrows a scaled clock value to float without moving it into a neighbouring step: near a
    step boundary the nearest float can lie on the other side, which would put the step start
    a sample or more off at slow divisions.
*/
float narrowNearBoundary (double v) noexcept;

inline float narrowClockValue (double v) noexcept
{
    // Far from a step boundary the nearest float is on the same side: below 3840 a float
    // resolves 0.00024 step units.
    // (A multiplication is close enough for this test and much cheaper than the division.)
    const double steps = v * (1.0 / stepUnits);
    const double inStep = (steps - static_cast<double> (static_cast<juce::int64> (steps))) * stepUnits;
    if (inStep > 0.01 && inStep < stepUnits - 0.01)
        return static_cast<float> (v);
    return narrowNearBoundary (v);
}
} // namespace zu::zudsp
