/*
 * Pins down tempo-synced timing: CalcUtils' rate and step tables, the ZuSimdPhasor oscillator and
 * the ZuSwinger swing warp. Rate and swing-amount cases are table-driven through parameterized
 * suites. The phasor tests call process on buffers and check phase range, wraps, the 240-sample
 * frequency ramp at 48 kHz and reset. The swing tests compare warp against idealWarp, a
 * double-precision pair warp, and tableWarp, the same warp sampled at 512 points and interpolated.
 * Each swing test calls setAmount and then updateSwingTable before warp.
 */
#include <gtest/gtest.h>

#include "engine/ZuDsp.h"

#include <cmath>
#include <vector>

using zu::zudsp::ZuSwinger;

namespace
{
struct RateCase
{
    // The rate index, kind and tempo passed to getSyncedRateHz, and the frequency it must give
    // within a relative 1e-6.
    int rateIndex;
    int kind;
    float tempo;
    double expectedHz;
};

class SyncedRate : public ::testing::TestWithParam<RateCase>
{};

TEST_P (SyncedRate, MatchesDivisionAndTempo)
{
    const auto c = GetParam();
    // The table counts a cycle as 16 steps, with one bar of 2 s at 120 bpm, so index 14 at kind 0
    // gives 0.5 Hz. Kind 1 scales that by 0.666667 and kind 2 by 1.5. Index 21 and index -1 both
    // give 0.0625. Tempo 0 is read as 10 bpm, making a bar last 24 s.
    EXPECT_NEAR (CalcUtils::getSyncedRateHz (c.rateIndex, c.kind, c.tempo), c.expectedHz, c.expectedHz * 1.0e-6);
}

// One cycle is 16 steps: at 120 bpm a bar lasts 2 s.
INSTANTIATE_TEST_SUITE_P (
    Table, SyncedRate,
    ::testing::Values (RateCase { 7, 0, 120.0f, 0.0625 * 1 / 2.0 }, RateCase { 10, 0, 120.0f, 0.0625 * 4 / 2.0 },
                       RateCase { 14, 0, 120.0f, 0.5 }, RateCase { 15, 0, 120.0f, 0.0625 * 24 / 2.0 },
                       RateCase { 20, 0, 120.0f, 0.0625 * 128 / 2.0 },
                       RateCase { 14, 0, 140.0f, 0.0625 * 16 / (240.0 / 140.0) },
                       RateCase { 14, 1, 120.0f, 0.5 * 0.6666670 }, RateCase { 14, 2, 120.0f, 0.75 },
                       RateCase { 0, 0, 120.0f, 0.0625 / (128 * 2.0) }, RateCase { 6, 0, 120.0f, 0.0625 / (2 * 2.0) },
                       RateCase { 14, 0, 0.0f, 0.0625 * 16 / 24.0 }, // tempo 0 counts as 10
                       RateCase { 21, 0, 120.0f, 0.0625 }, RateCase { -1, 0, 120.0f, 0.0625 }));

TEST (CalcUtils, CyclesPerQuarterAgreesWithRateAtAnyTempo)
{
    for (int division = 0; division < CalcUtils::numDivisions; ++division)
        for (float tempo : { 60.0f, 120.0f, 137.5f, 200.0f })
        {
            // rateIndexOffset shifts a division number to its rate index. Multiplying Hz by 60 /
            // tempo gives cycles per beat, which getCyclesPerQuarter must return without being
            // given a tempo.
            const int rateIndex = division + CalcUtils::rateIndexOffset;
            const double viaRate = CalcUtils::getSyncedRateHz (rateIndex, 0, tempo) * 60.0 / tempo;
            EXPECT_NEAR (CalcUtils::getCyclesPerQuarter (rateIndex, 0), viaRate, viaRate * 1.0e-6);
        }
}

TEST (CalcUtils, StepFactorsAreSingleStepDurations)
{
    // Each factor is 240 / steps, which divided by the tempo gives seconds per step. For index 7,
    // 240 / 16 = 15, and 15 / 120 × 48000 = 6000 samples.
    const int steps[] = { 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128 };

    for (int d = 0; d < CalcUtils::numDivisions; ++d)
        EXPECT_NEAR (CalcUtils::getStepFactor (d), 240.0 / steps[d], 1.0e-5) << d;

    // The triplet-like entries stay just below the round values.
    EXPECT_EQ (CalcUtils::getStepFactor (8), 9.999999f);
    // Exact float equality fixes the stored entries just below 10, 5 and 2.5. Indices 14 and -1
    // give 0.
    EXPECT_EQ (CalcUtils::getStepFactor (10), 4.9999995f);
    EXPECT_EQ (CalcUtils::getStepFactor (12), 2.4999995f);
    EXPECT_EQ (CalcUtils::getStepFactor (14), 0.0f);
    EXPECT_EQ (CalcUtils::getStepFactor (-1), 0.0f);

    // 1/16 at 120 bpm and 48 kHz: 6000 samples per step.
    EXPECT_FLOAT_EQ (CalcUtils::getStepFactor (7) / 120.0f * 48000.0f, 6000.0f);
}

//==============================================================================
TEST (ZuSimdPhasor, PreparesFromSampleRateAndTempo)
{
    ZuSimdPhasor p;
    p.setSampleRate (48000.0);
    // At 48 kHz the ramp lasts 240 samples (5 ms), and a beat lasts 24000 samples before any tempo
    // is set. Tempo 0 becomes 10 bpm, and a 200 Hz sample rate is raised to 1000.
    EXPECT_EQ (p.getRampLength(), 240);
    EXPECT_FLOAT_EQ (p.getSamplesPerBeat(), 24000.0f);
    p.setTempo (0.0f);
    EXPECT_FLOAT_EQ (p.getTempo(), 10.0f);
    p.setSampleRate (200.0);
    EXPECT_FLOAT_EQ (p.getSampleRate(), 1000.0f);
}

TEST (ZuSimdPhasor, OneCycleOfSixteenStepsLasts96000SamplesAt120Bpm)
{
    ZuSimdPhasor p;
    p.setSampleRate (48000.0);
    p.setTempo (120.0f);
    // 0.5 Hz at 48 kHz gives 1/96000 of a cycle per sample.
    const float f = CalcUtils::getSyncedRateHz (14, 0, 120.0f) * p.getInverseSampleRate();
    p.setTargetFrequency (f);
    p.settleFrequency();
    EXPECT_NEAR (f, 1.0 / 96000.0, 1.0e-12);

    std::vector<float> buf (512);
    int wraps = 0;
    float last = 0.0f;
    int sample = 0;
    int wrapAt = -1;

    for (int block = 0; block < 200; ++block)
    {
        p.process (buf.data(), 512);

        for (float v : buf)
        {
            ASSERT_GE (v, 0.0f);
            ASSERT_LT (v, 1.0f);
            // A drop in value marks a wrap. 200 blocks of 512 samples make 102400 samples, so
            // exactly one wrap fits.
            if (v < last)
            {
                ++wraps;
                if (wrapAt < 0)
                    wrapAt = sample;
            }
            last = v;
            ++sample;
        }
    }

    EXPECT_EQ (wraps, 1);
    // Output n - 1 is the phase after n increments; float accumulation over a whole cycle
    // drifts by a few samples (the engine re-locks the phase every block).
    EXPECT_NEAR (wrapAt, 95999, 16);
    EXPECT_EQ (p.getSettledFrequency(), f);
}

TEST (ZuSimdPhasor, FourAtATimeMatchesOneByOne)
{
    // Lengths below, at and past multiples of four cover the four-at-a-time loop and its
    // remainder.
    for (int n : { 1, 3, 4, 5, 64, 67, 512 })
    {
        ZuSimdPhasor p;
        p.setSampleRate (44100.0);
        p.setTargetFrequency (0.013f);
        p.settleFrequency();
        p.setPhase (0.9f);

        std::vector<float> buf (static_cast<size_t> (n));
        p.process (buf.data(), n);

        double ref = 0.9;
        for (int i = 0; i < n; ++i)
        {
            // The reference adds the float 0.013f, as the phasor does, and wraps with floor in
            // double precision.
            ref += 0.013f;
            ref -= std::floor (ref);
            EXPECT_NEAR (buf[static_cast<size_t> (i)], ref, 1.0e-5) << "n " << n << " i " << i;
        }
    }
}

TEST (ZuSimdPhasor, NewTargetRampsOverFiveMilliseconds)
{
    ZuSimdPhasor p;
    p.setSampleRate (48000.0);
    p.setTargetFrequency (1.0e-4f);
    p.settleFrequency();

    std::vector<float> buf (512);
    p.process (buf.data(), 512);
    EXPECT_EQ (p.getSettledFrequency(), 1.0e-4f);

    // A new target starts the ramp at once.
    p.setTargetFrequency (2.0e-4f);
    EXPECT_TRUE (p.isRamping());
    const float start = p.getPhase();
    p.process (buf.data(), 240);
    EXPECT_FALSE (p.isRamping());
    // Increments k = 1..240 are old + k x (new - old) / 240.
    EXPECT_NEAR (buf[239] - start, 240 * 1.0e-4 + 1.0e-4 / 240.0 * (240.0 * 241.0 / 2.0), 1.0e-6);
    // The settled frequency is only recorded in blocks without a ramp.
    EXPECT_EQ (p.getSettledFrequency(), 1.0e-4f);
    p.process (buf.data(), 8);
    EXPECT_EQ (p.getSettledFrequency(), 2.0e-4f);
}

TEST (ZuSimdPhasor, TargetWithinFloatToleranceDoesNotRamp)
{
    ZuSimdPhasor p;
    p.setSampleRate (48000.0);
    p.setTargetFrequency (1.0e-4f);
    p.settleFrequency();
    // A target one float ulp above the current frequency is treated as equal and starts no ramp.
    p.setTargetFrequency (std::nextafter (1.0e-4f, 1.0f));
    EXPECT_FALSE (p.isRamping());
}

TEST (ZuSimdPhasor, ResetZeroesPhaseSettledFrequencyAndRamp)
{
    ZuSimdPhasor p;
    p.setSampleRate (48000.0);
    p.setTargetFrequency (1.0e-4f);
    std::vector<float> buf (300);
    p.process (buf.data(), 300);
    p.setTargetFrequency (3.0e-4f);
    // Reset comes after the new target is set. The next sample is 3e-4, one full increment from
    // phase 0 with no ramp.
    p.resetState();
    EXPECT_EQ (p.getPhase(), 0.0f);
    EXPECT_EQ (p.getSettledFrequency(), 0.0f);
    EXPECT_FALSE (p.isRamping());
    p.process (buf.data(), 1);
    EXPECT_FLOAT_EQ (buf[0], 3.0e-4f);
}

//==============================================================================
struct SwingCase
{
    float parameter;
    float amount;
};

class SwingAmount : public ::testing::TestWithParam<SwingCase>
{};

TEST_P (SwingAmount, MapsParameterToWarpAmount)
{
    // The expected amounts fit 1 + 0.49 × sign(x) × x²: a parameter of ±0.5 gives 1 ± 0.1225.
    EXPECT_NEAR (zu::zudsp::swingAmountFromParameter (GetParam().parameter), GetParam().amount, 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Table, SwingAmount,
                          ::testing::Values (SwingCase { -1.0f, 0.51f }, SwingCase { -0.5f, 0.8775f },
                                             SwingCase { 0.0f, 1.0f }, SwingCase { 0.5f, 1.1225f },
                                             SwingCase { 1.0f, 1.49f }));

TEST (ZuSwinger, StraightAmountIsIdentity)
{
    ZuSwinger<float> s;
    s.setAmount (1.0f);
    s.updateSwingTable();
    // Amount 1 is straight time, and the table has 513 entries.
    EXPECT_EQ (s.getTable().size(), 513u);

    for (int i = 0; i <= 1000; ++i)
    {
        // Scaling by 0.9999 keeps inputs below 1.
        const float p = static_cast<float> (i) / 1000.0f * 0.9999f;
        EXPECT_NEAR (s.warp (p), p, 2.0e-6) << p;
    }
}

TEST (ZuSwinger, TableEndsRepeatFirstEntryAndSpanOneCycle)
{
    ZuSwinger<float> s;
    s.setAmount (1.3f);
    s.updateSwingTable();
    const auto& t = s.getTable();
    // Entry 512 repeats entry 0. Entries 0 to 511 rise from 0 to 1, checked as non-decreasing.
    EXPECT_EQ (t[512], t[0]);
    EXPECT_FLOAT_EQ (t[0], 0.0f);
    EXPECT_FLOAT_EQ (t[511], 1.0f);

    for (size_t i = 1; i < 512; ++i)
        EXPECT_GE (t[i], t[i - 1]);
}

class SwingPairs : public ::testing::TestWithParam<float>
{};

/** The ideal pair warp: the first step of each pair takes `amount` of the two step lengths. */
double idealWarp (double p, double amount)
{
    // F = 8p picks one of eight step pairs, and x runs from 0 to 2 across that pair. The first
    // step takes x below `amount`. With amount 1.49 and p = 0.05: F = 0.4, x = 0.8, mapped =
    // 0.537, and the result is 0.537 / 16, about 0.0336.
    const double F = 8.0 * p;
    const double pair = std::floor (F);
    const double x = 2.0 * (F - pair);
    const double mapped = x < amount ? x / amount : (x - amount) / (2.0 - amount) + 1.0;
    return (2.0 * pair + mapped) / 16.0;
}

/** The same warp sampled at 512 points and interpolated, in double precision. */
double tableWarp (double p, double amount)
{
    // Spaces 512 points over 511 intervals across [0, 1] and interpolates linearly between the two
    // neighbours of p.
    const double q = p * 511.0;
    const auto k = static_cast<int> (q);
    const double a = idealWarp (k / 511.0, amount);
    const double b = idealWarp ((k + 1) / 511.0, amount);
    return a + (b - a) * (q - k);
}

TEST_P (SwingPairs, FollowsTheSampledPairWarp)
{
    const float amount = GetParam();
    ZuSwinger<float> s;
    s.setAmount (amount);
    s.updateSwingTable();

    for (int i = 0; i < 4000; ++i)
    {
        const double p = i / 4000.0;
        // Agreement within 2e-6 of the sampled warp means warp follows the 512-point table.
        EXPECT_NEAR (s.warp (static_cast<float> (p)), tableWarp (p, amount), 2.0e-6) << p;
        // Sampling rounds the corners at pair and odd-step starts by less than a table interval.
        EXPECT_NEAR (s.warp (static_cast<float> (p)), idealWarp (p, amount), 1.0e-3) << p;
    }
}

TEST_P (SwingPairs, OddStepStartsAtAmountOfAStep)
{
    const double amount = GetParam();
    const double spacing = 1.0 / 511.0;

    for (int pair = 0; pair < 8; ++pair)
    {
        // Where the warped clock reaches the odd step, within one table interval of the ideal.
        const double target = (2.0 * pair + 1.0) / 16.0;
        // Bisects within the pair for 60 rounds; this relies on tableWarp rising, as the table
        // test checks. The odd step should start `amount` of a step into the pair, at (2 × pair +
        // amount) / 16.
        double lo = pair / 8.0, hi = (pair + 1) / 8.0;
        for (int it = 0; it < 60; ++it)
        {
            const double mid = 0.5 * (lo + hi);
            (tableWarp (mid, amount) < target ? lo : hi) = mid;
        }
        EXPECT_NEAR (lo, (2.0 * pair + amount) / 16.0, spacing);
    }
}

INSTANTIATE_TEST_SUITE_P (Amounts, SwingPairs, ::testing::Values (0.51f, 0.8775f, 1.0f, 1.1225f, 1.49f));

TEST (ZuSwinger, ChangingAmountRebuildsOnlyOnChange)
{
    ZuSwinger<float> s;
    s.setAmount (1.49f);
    s.updateSwingTable();
    // Keeps a copy. Rebuilding with the same amount must leave the table equal, and a new amount
    // must change it.
    const auto before = s.getTable();
    s.updateSwingTable();
    EXPECT_EQ (before, s.getTable());
    s.setAmount (0.51f);
    s.updateSwingTable();
    EXPECT_NE (before, s.getTable());
}

TEST (ZuSwinger, OutOfRangeInputStaysInsideTable)
{
    ZuSwinger<float> s;
    s.setAmount (1.2f);
    s.updateSwingTable();
    // Inputs outside [0, 1] are held at the table's ends.
    EXPECT_FLOAT_EQ (s.warp (-3.0f), 0.0f);
    EXPECT_FLOAT_EQ (s.warp (700.0f), 1.0f);
}
} // namespace
