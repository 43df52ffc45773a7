/*
 * Builds the sequencer's clock signals. A phasor's per-sample increment is ramped linearly when
 * its target changes. Rate helpers convert tempo-synced rate indices to frequencies. A swing warp
 * remaps phasor values through a break-point table. The phasor computes in double, in closed form
 * at a settled rate or sample by sample while ramping, and caps its float output just below 1.
 * ZuSwinger rebuilds its table only when the amount changes and then warps each sample by lookup
 * with optional interpolation. The remaining functions build an exact swing warp, convert a swing
 * parameter to an amount, and keep a float on the clock step of its double.
 */
#include "engine/ZuDsp.h"

#include <cmath>
#include <limits>

namespace
{
/** True when two floats differ by more than single-precision tolerance. */
bool differsBeyondTolerance (float a, float b) noexcept
{
    // With a non-finite value only exact equality counts as the same, so NaN always differs.
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a != b;

    const auto diff = std::abs (a - b);
    // Differences below the smallest normal float count as equal.
    if (diff <= std::numeric_limits<float>::min())
        return false;

    // Relative tolerance: one float epsilon of the larger magnitude.
    return diff > std::max (std::abs (a), std::abs (b)) * std::numeric_limits<float>::epsilon();
}
} // namespace

//==============================================================================
void ZuSimdPhasor::LinearSmoother::setTarget (double newTarget) noexcept
{
    // Compared in float, so a change too small for float does not restart the ramp.
    if (! differsBeyondTolerance (static_cast<float> (newTarget), static_cast<float> (target)))
        return;

    target = newTarget;

    if (rampLength > 0)
    {
        countdown = rampLength;
        // Linear steps reach the target in rampLength samples: 240 samples from 0.001 to 0.002
        // step by about 4.17e-6.
        step = (target - current) / static_cast<double> (rampLength);
    }
    else
    {
        settle();
    }
}

void ZuSimdPhasor::LinearSmoother::settle() noexcept
{
    current = target;
    countdown = 0;
    step = 0.0;
}

double ZuSimdPhasor::LinearSmoother::next() noexcept
{
    if (countdown <= 0)
        return target;

    --countdown;
    // The last step lands exactly on target, so rounding from repeated adds does not linger.
    current = countdown == 0 ? target : current + step;
    return current;
}

//==============================================================================
void ZuSimdPhasor::setSampleRate (double newRate) noexcept
{
    // The rate is floored at 1000 Hz so the inverse and the ramp length stay usable.
    exactSampleRate = std::max (newRate, 1000.0);
    sampleRate = static_cast<float> (exactSampleRate);
    inverseSampleRate = 1.0f / sampleRate;
    // The ramp lasts 5 ms: 240 samples at 48 kHz.
    smoother.rampLength = static_cast<int> (std::floor (0.005 * static_cast<double> (sampleRate)));
    samplesPerBeat = 60.0f * sampleRate / tempo;
}

void ZuSimdPhasor::setTempo (float bpm) noexcept
{
    tempo = std::max (bpm, 10.0f);
    samplesPerBeat = 60.0f * sampleRate / tempo;
}

void ZuSimdPhasor::resetState() noexcept
{
    phase = 0.0;
    settledFrequency = 0.0;
    smoother.settle();
}

void ZuSimdPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const auto n = std::min (numSamples, static_cast<int> (block.getNumSamples()));
    process (block.getChannelPointer (0), n);
}

void ZuSimdPhasor::process (float* out, int numSamples) noexcept
{
    // A phase just below 1 must not round up to 1 in float.
    const float belowOne = std::nextafter (1.0f, 0.0f);
    // Works through a stack buffer in chunks of scratchSize, so any length is handled without
    // allocating.
    double scratch[scratchSize];

    for (int done = 0; done < numSamples;)
    {
        const int n = std::min (scratchSize, numSamples - done);
        process (scratch, n);
        for (int i = 0; i < n; ++i)
            out[done + i] = std::min (static_cast<float> (scratch[i]), belowOne);
        done += n;
    }
}

void ZuSimdPhasor::process (double* out, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    if (! smoother.isRamping())
    {
        const double f = smoother.target;
        const double start = phase;
        settledFrequency = f;

        for (int i = 0; i < numSamples; ++i)
        {
            // Closed form from the block's start phase, so error does not build up per sample:
            // start 0.9 and f 0.05 give 0.95, then 1.0, which wraps to 0.
            double v = start + static_cast<double> (i + 1) * f;
            if (v >= 1.0 || v < 0.0)
                v -= std::floor (v);
            out[i] = v;
        }

        // The next block continues from the last output.
        phase = out[numSamples - 1];
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // While ramping, the increment changes each sample, so the phase accumulates and wraps
            // one sample at a time.
            phase += smoother.next();
            phase -= std::floor (phase);
            out[i] = phase;
        }
    }

    // A value that rounds up to 1 is the start of the next cycle.
    if (phase >= 1.0)
        phase = 0.0;
}

//==============================================================================
namespace
{
// Rate indices 7..20 pick a count from the first table, and indices 0..6 pick a count of bars from
// the second.
constexpr std::array<int, 14> stepsPerBar { 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128 };
constexpr std::array<int, 7> barsPerCycle { 128, 64, 32, 16, 8, 4, 2 };

template <typename T>
T kindFactor (int kind) noexcept
{
    if (kind == 1)
        return static_cast<T> (0.6666670f);
    if (kind == 2)
        return static_cast<T> (1.5);
    // Any kind other than 1 or 2 leaves the rate unscaled.
    return static_cast<T> (1);
}
} // namespace

float CalcUtils::getSyncedRateHz (int rateIndex, int kind, float tempo) noexcept
{
    const float f = kindFactor<float> (kind);
    // Bar length in seconds is 240 / tempo, with tempo floored at 10: 2 s at 120 BPM.
    const float bar = 240.0f / std::max (tempo, 10.0f);

    // Index 14 at kind 0 and 120 BPM: 0.0625 × 16 / 2 = 0.5 Hz.
    if (rateIndex >= 7 && rateIndex <= 20)
        return 0.0625f * f * static_cast<float> (stepsPerBar[static_cast<size_t> (rateIndex - 7)]) / bar;

    if (rateIndex >= 0 && rateIndex <= 6)
        return 0.0625f / (f * static_cast<float> (barsPerCycle[static_cast<size_t> (rateIndex)]) * bar);

    // Any other index falls back to 0.0625 Hz.
    return 0.0625f;
}

double CalcUtils::getCyclesPerQuarter (int rateIndex, int kind) noexcept
{
    const double f = kindFactor<double> (kind);

    // The same rates per quarter note, independent of tempo: index 14 gives 0.0625 × 16 / 4 =
    // 0.25.
    if (rateIndex >= 7 && rateIndex <= 20)
        return 0.0625 * f * static_cast<double> (stepsPerBar[static_cast<size_t> (rateIndex - 7)]) / 4.0;

    if (rateIndex >= 0 && rateIndex <= 6)
        return 0.0625 / (f * static_cast<double> (barsPerCycle[static_cast<size_t> (rateIndex)]) * 4.0);

    return 0.0;
}

float CalcUtils::getStepFactor (int division) noexcept
{
    // An out-of-range division gives factor 0 instead of reading past the table.
    if (division < 0 || division >= numDivisions)
        return 0.0f;

    return stepFactors[static_cast<size_t> (division)];
}

//==============================================================================
namespace zu::zudsp
{
template <typename FloatType>
void ZuSwinger<FloatType>::updateSwingTable() noexcept
{
    // The table is rebuilt only when the amount changes exactly.
    if (amount == lastAmount)
        return;

    lastAmount = amount;

    // Keep both break-point divisions finite whatever amount arrives.
    const FloatType a = juce::jlimit (FloatType (0.01), FloatType (1.99), amount);
    const FloatType dt = FloatType (1) / FloatType (numPoints - 1);
    const FloatType halfPeriod = FloatType (period / 2);

    for (int i = 0; i < numPoints; ++i)
    {
        const FloatType t = static_cast<FloatType> (i) * dt;
        const FloatType F = halfPeriod * t;
        const FloatType h = F - std::floor (F);
        const FloatType x = FloatType (2) * h;
        // Piecewise linear: below the break point a it maps y0..a onto y0..y1, and above it maps
        // a..y2 onto y1..y2.
        const FloatType mapped = x < a ? (x - y0) * (y1 - y0) / (a - y0) + y0 : (x - a) * (y2 - y1) / (y2 - a) + y1;
        // Twice the whole part of F plus the warped fraction, divided by period, returns the point
        // to the 0..1 phasor range.
        work[static_cast<size_t> (i)] = ((F - h) * FloatType (2) + mapped) / FloatType (period);
    }

    std::copy (work.begin(), work.end(), table.begin());
    // The extra last entry repeats the first, so interpolating at the last index reads a valid
    // neighbour.
    table[static_cast<size_t> (numPoints)] = work[0];
}

template <typename FloatType>
FloatType ZuSwinger<FloatType>::warp (FloatType p) const noexcept
{
    // The table spans one phasor cycle: values outside 0..1 cannot occur but must not index past it.
    const FloatType q = juce::jlimit (FloatType (0), FloatType (1), p) * scale;
    // k stays at most numPoints - 1, so k + 1 indexes the extra entry at most.
    const int k = std::min (static_cast<int> (q), numPoints - 1);
    const auto ku = static_cast<size_t> (k);

    if (! interpolate)
        return table[ku];

    return table[ku] + (table[ku + 1] - table[ku]) * (q - static_cast<FloatType> (k));
}

template <typename FloatType>
void ZuSwinger<FloatType>::process (FloatType* data, int numSamples) const noexcept
{
    for (int i = 0; i < numSamples; ++i)
        data[i] = warp (data[i]);
}

// Only the float version is instantiated here.
template class ZuSwinger<float>;

SwingWarp::SwingWarp (double amount) noexcept
    : straight (amount == 1.0), breakPoint (juce::jlimit (0.01, 1.99, amount)), // the table's limits on the break point
      firstSlope (1.0 / breakPoint), secondSlope (1.0 / (2.0 - breakPoint))
{}

double swingWarpExact (double p, double amount) noexcept
{
    // Builds a SwingWarp for each call.
    return SwingWarp (amount) (p);
}

float narrowNearBoundary (double v) noexcept
{
    auto f = static_cast<float> (v);
    // Narrowing to float can round across a step boundary. The loops step the float toward zero
    // while its step is later than the double's, then upward while it is earlier.
    const auto step = clockStepOf (v);

    while (clockStepOf (static_cast<double> (f)) > step)
        f = std::nextafter (f, 0.0f);
    while (clockStepOf (static_cast<double> (f)) < step)
        f = std::nextafter (f, std::numeric_limits<float>::max());

    return f;
}

float swingAmountFromParameter (float s) noexcept
{
    const float sign = s > 0.0f ? 1.0f : (s < 0.0f ? -1.0f : 0.0f);
    // sign × s² keeps the sign while squaring, so s in -1..1 maps to a in 0..1: 0.5 gives 0.625,
    // and -0.5 gives 0.375.
    const float a = (sign * s * s + 1.0f) * 0.5f;

    // s = 0 gives a = 0.5, which means straight timing, amount 1.
    if (a == 0.5f)
        return 1.0f;

    // Otherwise a interpolates linearly between minSwing and maxSwing.
    return minSwing + (maxSwing - minSwing) * a;
}
} // namespace zu::zudsp
