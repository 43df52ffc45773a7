/*
 * Tests ScaleTables and ScaleData: tables built from twelve note switches (nearest scale note, one
 * note list per root, note count), names for pitch-lane values, scale-degree steps through
 * processTp, the rule for reading a switch, and the two-stage handoff. In that handoff a timer
 * rebuilds staged tables from the scale tree, and adoptStagedTables makes them live for the
 * engine. BoundScale wires a model to a tree and builds and adopts its tables at once, so a test
 * starts with live tables that match the given switches.
 */
#include <gtest/gtest.h>

#include "model/ZuData.h"
#include "support/MessagePump.h"

#include <atomic>
#include <thread>

namespace
{
// Each listed pitch class must lie in 0..11; unlisted ones stay false.
std::array<bool, 12> switches (std::initializer_list<int> on)
{
    std::array<bool, 12> s {};
    for (int p : on)
        s[(size_t) p] = true;
    return s;
}

const std::initializer_list<int> cMajor { 0, 2, 4, 5, 7, 9, 11 };

/** A scale model bound to a "maintree" with a "scaletree" holding the given switches. */
struct BoundScale
{
    juce::ValueTree mainTree { "maintree" };
    juce::ValueTree scaleTree { "scaletree" };
    ScaleData scale;

    // Writes all twelve switches explicitly as 1 or 0, because a missing switch counts as on.
    explicit BoundScale (std::initializer_list<int> on)
    {
        mainTree.appendChild (scaleTree, nullptr);
        const auto s = switches (on);
        for (size_t k = 0; k < 12; ++k)
            scaleTree.setProperty (scale.noteSwitchIds[k], s[k] ? 1 : 0, nullptr);
        scale.listenToMainTree (mainTree);
        scale.scaleTree = scaleTree;
        // Rebuilds at once instead of waiting for the rebuild timer, and the adoption that follows
        // makes the live tables match immediately.
        scale.updateType1ScaleList();
        scale.adoptStagedTables();
    }
};

} // namespace

TEST (ScaleTables, AllOnAndAllOffAreChromatic)
{
    // An empty switch set gives the same chromatic tables as all switches on.
    for (const auto& s : { switches ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }), switches ({}) })
    {
        const auto t = ScaleTables::fromSwitches (s);
        EXPECT_EQ (t.numNotes, 12);
        for (int p = 0; p < 12; ++p)
        {
            EXPECT_EQ (t.nearestNote[(size_t) p], p);
            for (int r = 0; r < 12; ++r)
                EXPECT_EQ (t.rootLists[(size_t) r][(size_t) p], p);
        }
    }
}

TEST (ScaleTables, NearestNotePrefersTheNoteAbove)
{
    const auto onlyC = ScaleTables::fromSwitches (switches ({ 0 }));
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ (onlyC.nearestNote[(size_t) p], p <= 5 ? 0 : 12) << p;
    EXPECT_EQ (onlyC.numNotes, 1);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ (onlyC.rootLists[(size_t) r][0], r);

    const auto ce = ScaleTables::fromSwitches (switches ({ 0, 4 }));
    // With C and E, pitch 2 ties between 0 and 4 and goes to 4, and pitch 8 ties between 4 and 12
    // and goes to 12.
    EXPECT_EQ (ce.nearestNote[2], 4);
    EXPECT_EQ (ce.nearestNote[8], 12);
    EXPECT_EQ (ce.nearestNote[3], 4);
    EXPECT_EQ (ce.nearestNote[1], 0);

    const auto major = ScaleTables::fromSwitches (switches (cMajor));
    // Root 2 shifts C major up two semitones: 2,4,6,7,9,11 and 13 wrapped to 1, sorted ascending.
    const std::array<int, 7> root2 { 1, 2, 4, 6, 7, 9, 11 };
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ (major.rootLists[2][i], root2[i]);
}

TEST (ScaleNames, PitchLaneValuesNameScaleNotes)
{
    struct Case
    {
        std::initializer_list<int> on;
        int root;
        bool shift;
        double value;
        const char* name;
    };
    // The 0..1 value spans four octaves of the list. With rootShift the range starts at the root
    // (D0 to C#4); without it, at the list's lowest entry (C#0 to B3). -3 names the same note as
    // 0.
    const Case cases[] = {
        { cMajor, 2, true, 0.0, "D0" },
        { cMajor, 2, true, 1.0, "C#4" },
        { cMajor, 2, false, 0.0, "C#0" },
        { cMajor, 2, false, 1.0, "B3" },
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 0, false, 0.0, "C0" },
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 0, false, 1.0, "B3" },
        { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 0, false, -3.0, "C0" },
    };
    for (const auto& c : cases)
    {
        BoundScale b (c.on);
        b.scale.scaleRoot = c.root;
        b.scale.rootShift = c.shift;
        EXPECT_EQ (b.scale.getScaledPitch (c.value), juce::String (c.name)) << c.name;
    }
}

TEST (ScaleDegrees, ProcessTpStepsThroughTheScale)
{
    BoundScale b (cMajor);
    struct Case
    {
        int from;
        int steps;
        int expected;
    };
    // In C major, seven degrees make one octave (0 by 7 gives 12, 2 by -7 gives -10), and 0 by -8
    // goes one degree past an octave down to -13. Pitch 1, which is not in the scale, and 40 come
    // back unchanged.
    const Case cases[] = { { 11, 1, 12 }, { 0, -1, -1 }, { 0, -8, -13 }, { 1, 3, 1 },  { 4, 0, 4 },
                           { 0, 7, 12 },  { 0, 14, 24 }, { 2, -7, -10 }, { 40, 1, 40 } };
    for (const auto& c : cases)
    {
        int v = c.from;
        b.scale.processTp (v, c.steps);
        EXPECT_EQ (v, c.expected) << c.from << " by " << c.steps;
    }
}

TEST (ScaleSwitches, OnMeansLeadingIntegerOneAndMissingCountsAsOn)
{
    // A missing value counts as on. 1 and "1.0" are on; 0, 2 and 0.5 are off.
    EXPECT_TRUE (ScaleData::isSwitchOn (juce::var()));
    EXPECT_TRUE (ScaleData::isSwitchOn (1));
    EXPECT_TRUE (ScaleData::isSwitchOn ("1.0"));
    EXPECT_FALSE (ScaleData::isSwitchOn (0));
    EXPECT_FALSE (ScaleData::isSwitchOn (2));
    EXPECT_FALSE (ScaleData::isSwitchOn (0.5));
}

TEST (ScaleRebuild, SwitchEditsRebuildOnceAndTheAudioThreadAdoptsAtItsNextBlock)
{
    using testsupport::pumpUntil;
    juce::ValueTree mainTree ("maintree");
    juce::ValueTree scaleTree ("scaletree");
    mainTree.appendChild (scaleTree, nullptr);

    ScaleData scale;
    scale.listenToMainTree (mainTree);
    scale.setScaleTree (scaleTree);
    // With no switch properties every note counts as on, so the staged tables are chromatic.
    ASSERT_TRUE (pumpUntil ([&] { return scale.tablesRebuilt.load(); })); // no switches: chromatic, staged

    // Adoption clears tablesRebuilt and raises scaleChangedMark; the exchange resets the mark
    // again.
    scale.adoptStagedTables();
    EXPECT_FALSE (scale.tablesRebuilt.load());
    EXPECT_TRUE (scale.scaleChangedMark.exchange (false));

    // Properties that are not note switches start no rebuild.
    mainTree.setProperty ("Z_g", 1, nullptr);
    mainTree.setProperty ("sc_presetname", "x", nullptr);
    EXPECT_FALSE (scale.isTimerRunning (ScaleData::timerRebuildScale));

    // Switch every black key off in a burst: each edit restarts the wait, one rebuild follows.
    for (auto id : { "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" })
    {
        scaleTree.setProperty (id, 0, nullptr);
        EXPECT_TRUE (scale.isTimerRunning (ScaleData::timerRebuildScale));
        EXPECT_FALSE (scale.tablesRebuilt.load());
    }
    ASSERT_TRUE (pumpUntil ([&] { return scale.tablesRebuilt.load(); }));

    // The display sees the new scale at once; the engine only after adoption.
    EXPECT_EQ (scale.getNewestTables().numNotes, 7);
    EXPECT_EQ (scale.getLiveTables().numNotes, 12);
    EXPECT_EQ (scale.getScaledPitch (1.0), "B3");

    scale.adoptStagedTables();
    EXPECT_EQ (scale.getLiveTables().numNotes, 7);
}

TEST (ScaleRebuild, AdoptionNeverWaitsForTheLock)
{
    BoundScale b (cMajor);
    // Turning Z_f1 back on makes eight notes, staged at once by the direct rebuild.
    b.scaleTree.setProperty ("Z_f1", 1, nullptr);
    b.scale.updateType1ScaleList();

    std::atomic<bool> held { false }, release { false };
    std::thread holder ([&] {
        const juce::ScopedLock sl (b.scale.tableLock);
        held = true;
        while (! release)
            std::this_thread::yield();
    });
    // Spins until the holder owns tableLock, so the adoption below meets a lock that is taken.
    while (! held)
        std::this_thread::yield();

    b.scale.adoptStagedTables(); // must return although the lock is taken
    // The live tables keep the seven-note scale and tablesRebuilt stays set, so the later call can
    // retry the adoption.
    EXPECT_EQ (b.scale.getLiveTables().numNotes, 7);
    EXPECT_TRUE (b.scale.tablesRebuilt.load());

    release = true;
    holder.join();
    b.scale.adoptStagedTables();
    EXPECT_EQ (b.scale.getLiveTables().numNotes, 8);
}

TEST (ScaleRebuild, InvalidScaleTreeChangesNothing)
{
    ScaleData scale;
    // With no scale tree bound, the rebuild stages nothing and the live tables stay chromatic.
    scale.updateType1ScaleList();
    EXPECT_FALSE (scale.tablesRebuilt.load());
    EXPECT_EQ (scale.getLiveTables().numNotes, 12);
}
