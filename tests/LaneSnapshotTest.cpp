/*
 * Tests how GlobalData loads one pattern slot of every lane from a snapshot ValueTree, and how
 * each lane writes its slot back into one. Snapshot keys are the lane letter, an underscore and a
 * field name. Step and lock keys count from 1, so "C_stp1" is step 0 and "C_stpl16" is the lock of
 * step 15. Through setParamVal, indices 0..15 set step values and 16..31 set the matching step
 * locks; the letters 'a' and 'b' set what the round trip reads back as length and direction. The
 * last argument of each call is the pattern slot.
 */
#include <gtest/gtest.h>

#include "model/ZuData.h"

TEST (LaneSnapshot, EmptySnapshotLoadsTheDefaults)
{
    GlobalData m;
    // Non-default values are set first, so the load below has to overwrite each of them.
    m.laneC.setParamVal ('a', 3.0f, 2);
    m.laneC.setParamVal (4, 0.9f, 2);
    m.laneH.setParamVal (20, 1.0f, 2);

    // A tree with no properties resets the checked fields of slot 2: length 15, direction 0, steps
    // to their lane's default (0.26 for C, 2 for H) and the lock cleared.
    m.loadSinglePatternDataFromVt (juce::ValueTree ("snap3"), 2);
    EXPECT_EQ (m.laneC.length[2].load(), 15);
    EXPECT_EQ (m.laneC.direction[2].load(), 0);
    EXPECT_FLOAT_EQ (m.laneC.getStep (2, 4), 0.26f);
    EXPECT_EQ (m.laneH.getStep (2, 4), 2);
    EXPECT_EQ (m.laneH.stepLock[2][4].load(), 0);

    // An invalid tree behaves like an empty one.
    m.laneC.setParamVal (4, 0.9f, 2);
    m.loadSinglePatternDataFromVt (juce::ValueTree(), 2);
    EXPECT_FLOAT_EQ (m.laneC.getStep (2, 4), 0.26f);
}

TEST (LaneSnapshot, TextValuesConvertByLaneKind)
{
    GlobalData m;
    juce::ValueTree snap ("snap1");
    snap.setProperty ("H_stp1", "3.7", nullptr);
    snap.setProperty ("C_stp1", "3.7", nullptr);
    snap.setProperty ("C_stp2", "garbage", nullptr);
    snap.setProperty ("C_size", "7", nullptr);
    snap.setProperty ("C_stpl16", "1", nullptr);
    // The same text "3.7" becomes 3 in the whole-number lane H and 3.7 in the value lane C; text
    // that does not parse, as in C_stp2, reads as 0.
    m.loadSinglePatternDataFromVt (snap, 0);
    EXPECT_EQ (m.laneH.getStep (0, 0), 3);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 0), 3.7f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 1), 0.0f);
    EXPECT_EQ (m.laneC.length[0].load(), 7);
    EXPECT_EQ (m.laneC.stepLock[0][15].load(), 1);
}

TEST (LaneSnapshot, StoreThenLoadRoundTripsEveryLane)
{
    GlobalData a;
    // Fourteen letters, B through O; each letter has either an int lane or a float lane, and each
    // gets values of its own kind.
    const juce::String letters ("BCDEFGHIJKLMNO");
    for (int i = 0; i < letters.length(); ++i)
    {
        const auto letter = letters[i];
        for (int s = 0; s < trelvo::numSteps; ++s)
        {
            if (auto* il = a.intLaneForLetter (letter))
            {
                // Values depend on both the step and the lane index i, so a swapped key or slot
                // would fail the comparison after reload; int lanes cycle 0..2, and float lanes
                // rise by 0.05 per step.
                il->setParamVal (s, (float) ((s + i) % 3), 6);
                il->setParamVal (16 + s, (float) (s % 2), 6);
            }
            else if (auto* fl = a.floatLaneForLetter (letter))
            {
                fl->setParamVal (s, 0.05f * (float) s + 0.01f * (float) i, 6);
                fl->setParamVal (16 + s, (float) ((s + 1) % 2), 6);
            }
        }
    }
    a.laneE.setParamVal ('a', 4.0f, 6);
    a.laneE.setParamVal ('b', 5.0f, 6);

    juce::ValueTree snap ("snap7");
    for (int i = 0; i < letters.length(); ++i)
    {
        const auto l = juce::String::charToString (letters[i]);
        if (auto* il = a.intLaneForLetter (letters[i]))
            il->updatePatternVt (snap, 6, l);
        else if (auto* fl = a.floatLaneForLetter (letters[i]))
            fl->updatePatternVt (snap, 6, l);
    }
    // Fourteen lanes times 34 keys each: 16 step keys, 16 lock keys and two more per lane.
    EXPECT_EQ (snap.getNumProperties(), 14 * 34);
    EXPECT_TRUE (snap.hasProperty ("E_stp16"));
    EXPECT_TRUE (snap.hasProperty ("E_stpl1"));

    GlobalData b;
    // A fresh GlobalData loads the snapshot, so every matching value below came through the tree.
    b.loadSinglePatternDataFromVt (snap, 6);
    for (int row = 0; row < trelvo::numLanes; ++row)
    {
        for (int s = 0; s < trelvo::numSteps; ++s)
        {
            if (auto* il = a.intLaneForRow (row))
            {
                EXPECT_EQ (b.intLaneForRow (row)->getStep (6, s), il->getStep (6, s));
                EXPECT_EQ (b.intLaneForRow (row)->stepLock[6][(size_t) s].load(), il->stepLock[6][(size_t) s].load());
            }
            else
            {
                EXPECT_FLOAT_EQ (b.floatLaneForRow (row)->getStep (6, s), a.floatLaneForRow (row)->getStep (6, s));
                EXPECT_EQ (b.floatLaneForRow (row)->stepLock[6][(size_t) s].load(),
                           a.floatLaneForRow (row)->stepLock[6][(size_t) s].load());
            }
        }
    }
    // The 'a' and 'b' values set on lane E come back as its length and direction.
    EXPECT_EQ (b.laneE.length[6].load(), 4);
    EXPECT_EQ (b.laneE.direction[6].load(), 5);
}

TEST (LaneSnapshot, StepOnlyLoadersLeaveLengthAndLocksAlone)
{
    GlobalData m;
    m.laneC.setParamVal ('a', 5.0f, 1);
    m.laneC.setParamVal (16, 1.0f, 1);

    juce::ValueTree snap ("snap2");
    // Values may be numbers here, not only text as in the previous test.
    snap.setProperty ("C_stp1", 0.4, nullptr);
    snap.setProperty ("C_size", 2, nullptr);
    // Loads only the step values of slot 1: C_size is ignored, so length stays 5, and the lock set
    // on step 0 through index 16 stays on.
    m.laneC.loadPatternStpDataFromVt (snap, 1, "C");
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 0), 0.4f);
    // Step 1 has no key and reads the lane default of 0.26.
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 1), 0.26f);
    EXPECT_EQ (m.laneC.length[1].load(), 5);
    EXPECT_EQ (m.laneC.stepLock[1][0].load(), 1);

    juce::ValueTree live ("maintree");
    live.setProperty ("C_c0", 0.8, nullptr);
    live.setProperty ("C_c15", 0.1, nullptr);
    // This loader takes the full key prefix and counts from 0, so "C_c0" is step 0 and "C_c15" is
    // step 15; step 7 has no key and still reads 0.26.
    m.laneC.loadPatternStpDataFromVt2 (live, 1, "C_c");
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 0), 0.8f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 15), 0.1f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 7), 0.26f);
    EXPECT_EQ (m.laneC.length[1].load(), 5);
}

TEST (LaneSnapshot, DocumentLengthsAreLimitedWhereTheyAreUsed)
{
    GlobalData m;
    juce::ValueTree snap ("snap1");
    // Out-of-range lengths are stored, but they are limited when read: -1 gives last step 0, and
    // 99 gives 15.
    snap.setProperty ("B_size", -1, nullptr);
    snap.setProperty ("C_size", 99, nullptr);
    m.loadSinglePatternDataFromVt (snap, 0);
    EXPECT_EQ (m.laneB.getLastStep (0), 0);
    EXPECT_EQ (m.laneC.getLastStep (0), 15);
    // A step index past the end, here 200, reads the same as step 15.
    EXPECT_EQ (m.laneC.getStep (0, 200), m.laneC.getStep (0, 15));
}
