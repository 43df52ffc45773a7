/*
 * Tests how a pitch lane's engine moves its play position in each direction mode. DirectionRig
 * gives one PitchRowEngine its own GlobalData and clock, stores the lane's last-step index and
 * direction before building it, then plays absolute clock steps as 256-sample blocks and reads
 * getPosition after each. Ordered modes are checked against exact sequences; random modes are
 * checked for range, coverage, seed reproducibility and, for the no-repeat mode, that each run of
 * the lane's length is a permutation. Further tests cover shortening mid-shuffle, an unknown
 * direction, reset, and the uniformity of shuffled orders.
 */
#include "engine/LaneEngines.h"
#include "support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

using testsupport::ClockBlock;

namespace
{
// These plain ints are stored in laneC.direction, so their values must match the engine's
// direction codes.
enum Direction
{
    forward = 0,
    backward = 1,
    pendulum = 2,
    pendulumRepeat = 3,
    randomDir = 4,
    randomNoRepeat = 5
};

/** One pitch lane driven one clock step per block (clock 1/16, blocks inside a step). */
struct DirectionRig
{
    // lastStep is an index, so a five-step lane takes 4. Length and direction are stored before
    // the engine is built. Equal seeds must give equal random positions, as
    // SameSeedSameRandomPositions checks.
    explicit DirectionRig (int lastStep, int direction, juce::int64 seed = 1234)
    {
        data.laneC.length[0].store (lastStep);
        data.laneC.direction[0].store (direction);
        engine = std::make_unique<PitchRowEngine> (data, clock, 0, false, seed);
        out.ensureSize (1024);
    }

    /** Plays absolute clock step k (16 per clock cycle) and returns the position. */
    int playStep (int k)
    {
        // The bar count comes from the absolute step: k = 17 gives bar 1, and the block plays step
        // 1 of that bar.
        clock.barCount = k / trelvo::numSteps;
        StepTuple step;
        engine->process (true, false, clockBlock.constantStep (k % trelvo::numSteps, 256), step, out, 0, false, held,
                         256);
        return engine->getPosition();
    }

    std::vector<int> play (int numSteps)
    {
        std::vector<int> positions;
        for (int k = 0; k < numSteps; ++k)
            positions.push_back (playStep (k));
        return positions;
    }

    GlobalData data;
    ClockContext clock;
    ClockBlock clockBlock;
    std::unique_ptr<PitchRowEngine> engine;
    juce::MidiBuffer out;
    HeldNotes held;
};

// A sorted copy must read 0..count-1 exactly, so duplicates fail: {1,0,1} sorts to {0,1,1} and
// breaks at index 2. The caller keeps first + count within the vector.
bool isPermutationOfRange (const std::vector<int>& values, size_t first, int count)
{
    std::vector<int> part (values.begin() + (long) first, values.begin() + (long) first + count);
    std::sort (part.begin(), part.end());
    for (int i = 0; i < count; ++i)
        if (part[(size_t) i] != i)
            return false;
    return true;
}
} // namespace

//==============================================================================
namespace
{
struct OrderedCase
{
    int direction;
    std::vector<int> expected; // 32 steps = two clock cycles, 5-step lane
};
} // namespace

namespace
{
class FiveStepOrderedDirections : public ::testing::TestWithParam<OrderedCase>
{};
} // namespace

TEST_P (FiveStepOrderedDirections, PlayTwoClockCyclesExactly)
{
    // A last step of 4 means five steps, the lane the expected rows are written for.
    DirectionRig rig (4, GetParam().direction);
    EXPECT_EQ (rig.play (32), GetParam().expected);
}

// The plain pendulum touches each end once, for a period of 8 = 2 x (5 - 1). The repeating
// pendulum plays each end twice, for a period of 10.
INSTANTIATE_TEST_SUITE_P (
    Lanes, FiveStepOrderedDirections,
    ::testing::Values (OrderedCase { forward, { 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0,
                                                1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1 } },
                       OrderedCase { backward, { 4, 3, 2, 1, 0, 4, 3, 2, 1, 0, 4, 3, 2, 1, 0, 4,
                                                 3, 2, 1, 0, 4, 3, 2, 1, 0, 4, 3, 2, 1, 0, 4, 3 } },
                       OrderedCase { pendulum, { 0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1,
                                                 0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1 } },
                       OrderedCase { pendulumRepeat, { 0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 4,
                                                       3, 2, 1, 0, 0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1 } }));

TEST (LaneDirections, ForwardContinuesAcrossTheClockCycle)
{
    DirectionRig rig (4, forward);
    const auto positions = rig.play (17);
    // Step 16 opens the second clock cycle, yet the lane carries on: 16 mod 5 = 1, not a reset to
    // 0.
    EXPECT_EQ (positions[16], 1); // absolute step 16
}

TEST (LaneDirections, BackwardLengthFour)
{
    DirectionRig rig (3, backward);
    EXPECT_EQ (rig.play (5), (std::vector<int> { 3, 2, 1, 0, 3 }));
}

TEST (LaneDirections, PendulumExamplesLengthFour)
{
    DirectionRig plain (3, pendulum);
    EXPECT_EQ (plain.play (8), (std::vector<int> { 0, 1, 2, 3, 2, 1, 0, 1 }));

    DirectionRig repeated (3, pendulumRepeat);
    EXPECT_EQ (repeated.play (10), (std::vector<int> { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 }));
}

TEST (LaneDirections, FiveStepRandomStaysInRange)
{
    DirectionRig rig (4, randomDir);
    std::set<int> seen;
    for (int p : rig.play (200))
    {
        ASSERT_GE (p, 0);
        ASSERT_LE (p, 4);
        seen.insert (p);
    }
    // Two hundred draws over five values should reach each of them.
    EXPECT_EQ (seen.size(), 5u);
}

TEST (LaneDirections, FiveStepRandomWithoutRepeatsPlaysPermutations)
{
    DirectionRig rig (4, randomNoRepeat);
    // Thirty steps are exactly six orders of five, so the loop checks every chunk.
    const auto positions = rig.play (30); // two clock cycles and a bit: six whole orders
    for (size_t first = 0; first + 5 <= positions.size(); first += 5)
        EXPECT_TRUE (isPermutationOfRange (positions, first, 5)) << "order starting at " << first;
}

//==============================================================================
// Every direction x every length: invariants that must always hold.
namespace
{
class EveryDirectionEveryLength : public ::testing::TestWithParam<std::tuple<int, int>>
{};
} // namespace

TEST_P (EveryDirectionEveryLength, PositionsFollowTheirDirection)
{
    const int direction = std::get<0> (GetParam());
    const int last = std::get<1> (GetParam());
    const int count = last + 1;

    // Each direction and length pair gets its own seed, so each random case draws a different
    // stream.
    DirectionRig rig (last, direction, 99 + direction * 16 + last);
    // Three clock cycles for every step of the lane: last = 15 gives 3 x 16 x 16 = 768 steps.
    const auto positions = rig.play (3 * trelvo::numSteps * count);

    for (size_t k = 0; k < positions.size(); ++k)
    {
        ASSERT_GE (positions[k], 0);
        ASSERT_LE (positions[k], last);
    }

    // A one-step lane must stay at 0 in every mode. The returns skips the step checks, which the
    // plain pendulum's difference of 1 would fail.
    if (last == 0)
    {
        EXPECT_TRUE (std::all_of (positions.begin(), positions.end(), [] (int p) { return p == 0; }));
        return;
    }

    for (size_t k = 1; k < positions.size(); ++k)
    {
        const int prev = positions[k - 1];
        const int cur = positions[k];

        switch (direction)
        {
            case forward: ASSERT_EQ (cur, (prev + 1) % count) << "step " << k; break;
            // Adding count before the modulo keeps it non-negative: prev 0 with count 5 gives 4.
            case backward: ASSERT_EQ (cur, (prev + count - 1) % count) << "step " << k; break;
            case pendulum: ASSERT_EQ (std::abs (cur - prev), 1) << "step " << k; break;
            // The repeating pendulum may hold its position, but only at either end.
            case pendulumRepeat:
                ASSERT_LE (std::abs (cur - prev), 1) << "step " << k;
                if (cur == prev)
                {
                    ASSERT_TRUE (cur == 0 || cur == last) << "repeat away from the ends at step " << k;
                }
                break;
            default: break;
        }
    }

    // Both pendulums start at 0 and must reach the last step within the run.
    if (direction == pendulum || direction == pendulumRepeat)
    {
        EXPECT_EQ (*std::max_element (positions.begin(), positions.end()), last);
        EXPECT_EQ (positions.front(), 0);
    }

    if (direction == randomNoRepeat)
    {
        // A trailing partial chunk is skipped by the loop condition.
        for (size_t first = 0; first + (size_t) count <= positions.size(); first += (size_t) count)
            ASSERT_TRUE (isPermutationOfRange (positions, first, count)) << "order starting at " << first;
    }
}

INSTANTIATE_TEST_SUITE_P (Lanes, EveryDirectionEveryLength,
                          ::testing::Combine (::testing::Range (0, 6), ::testing::Range (0, trelvo::numSteps)));

//==============================================================================
TEST (LaneDirections, RandomWithLengthOneAlwaysGivesZero)
{
    DirectionRig rig (0, randomDir);
    for (int p : rig.play (64))
        EXPECT_EQ (p, 0);
}

TEST (LaneDirections, UnknownDirectionKeepsThePosition)
{
    // An eight-step forward lane stands at position 2 after three steps.
    DirectionRig rig (7, forward);
    rig.play (3);
    // 9 lies outside the six known directions, so the position must stay at 2.
    rig.data.laneC.direction[0].store (9);
    for (int k = 3; k < 10; ++k)
        EXPECT_EQ (rig.playStep (k), 2);
}

TEST (LaneDirections, ShorteningDuringAShuffledOrderDropsStaleEntries)
{
    constexpr juce::int64 seed = 777;

    // A twin with the same seed reveals the order the lane is about to play.
    DirectionRig twin (3, randomNoRepeat, seed);
    // A twin with the same seed plays the order of four that the rig is about to play.
    const auto order = twin.play (4);
    ASSERT_TRUE (isPermutationOfRange (order, 0, 4));

    DirectionRig rig (3, randomNoRepeat, seed);
    EXPECT_EQ (rig.playStep (0), order[0]);
    // After one step, three entries of that order are still pending.
    EXPECT_EQ (rig.engine->getPendingShuffled(), 3);

    // Storing 1 as the last step makes the lane two steps long.
    rig.data.laneC.length[0].store (1); // now two steps long

    std::vector<int> expected;
    // The pending entries still inside 0..1 keep their order. With order {3,1,0,2}, the pending
    // {1,0,2} gives expected {1,0}.
    for (size_t i = 1; i < 4; ++i)
        if (order[i] <= 1)
            expected.push_back (order[i]);

    std::vector<int> played;
    for (int k = 1; k <= (int) expected.size(); ++k)
        played.push_back (rig.playStep (k));
    EXPECT_EQ (played, expected);

    // Afterwards fresh orders of 0..1.
    std::vector<int> later;
    for (int k = 0; k < 20; ++k)
        later.push_back (rig.playStep (10 + k));
    for (size_t first = 0; first + 2 <= later.size(); first += 2)
        EXPECT_TRUE (isPermutationOfRange (later, first, 2));
}

TEST (LaneDirections, ShuffledOrdersAreUniformPermutations)
{
    // Length 3 has six orders; each should turn up about as often as the others.
    GlobalData data;
    ClockContext clock;
    PitchRowEngine engine (data, clock, 0, true, 4242);

    std::map<std::vector<int>, int> counts;
    constexpr int orders = 6000;

    for (int n = 0; n < orders; ++n)
    {
        // Each round starts a new list of three, then steps the lane three times. Each step
        // re-stores the length and direction and refreshes parameters before advancing, and the
        // three positions are recorded as one order.
        engine.generateRnd2TrigList (3);
        std::vector<int> order;
        data.laneC.length[0].store (2);
        data.laneC.direction[0].store (randomNoRepeat);
        for (int i = 0; i < 3; ++i)
        {
            // tries is passed by reference to seqDirProcess, but its value is not checked.
            int tries = 0;
            engine.updateParams (0);
            engine.seqDirProcess (tries);
            order.push_back (engine.getPosition());
        }
        ++counts[order];
    }

    ASSERT_EQ (counts.size(), 6u);
    double chiSquare = 0.0;
    for (const auto& [order, count] : counts)
    {
        // 6000 orders over six outcomes gives 1000 expected for each.
        const double expected = orders / 6.0;
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT (chiSquare, 25.0); // 5 degrees of freedom: far beyond the 0.1 % quantile (20.5)
}

TEST (LaneDirections, SameSeedSameRandomPositions)
{
    DirectionRig a (9, randomDir, 55), b (9, randomDir, 55);
    EXPECT_EQ (a.play (64), b.play (64));

    DirectionRig c (9, randomNoRepeat, 56), d (9, randomNoRepeat, 56);
    EXPECT_EQ (c.play (64), d.play (64));
}

TEST (LaneDirections, ResetRestartsFromStepZero)
{
    DirectionRig rig (4, forward);
    rig.play (7);
    // Reset must put the position at 0 before any step, and the next steps restart the count.
    rig.engine->reset();
    EXPECT_EQ (rig.engine->getPosition(), 0);
    EXPECT_EQ (rig.playStep (0), 0);
    EXPECT_EQ (rig.playStep (1), 1);
}
