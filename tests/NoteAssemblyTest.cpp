/*
 * Tests how step data becomes notes. It starts with the pure note functions: folding into 0..127,
 * picking a scale note from a pitch value, and moving an arpeggiator note onto the scale. It then
 * plays whole steps through HandlerRig, where gate, pitch, length, velocity, slide and ratchet
 * lanes combine with the globals into NoteInfo entries in rig.newNotes. Most rig tests turn the
 * gate on for every step, set lanes or globals, call playStep or playBlock, and read the notes
 * that block produced. Ratchet tests also read the handler's queue of pending sub-notes, which
 * later blocks drain and a new step clears.
 */
#include "engine/NoteAssembly.h"
#include "support/HandlerRig.h"

#include <gtest/gtest.h>

using testsupport::HandlerRig;
using testsupport::gateOnEveryStep;

namespace
{
// One switch per pitch class starting at C; the true entries sit at 0, 2, 4, 5, 7, 9 and 11, the
// same degrees the rig tests pass to setLiveScale.
const std::array<bool, 12> cMajorSwitches {
    true, false, true, false, true, true, false, true, false, true, false, true
};
} // namespace

//==============================================================================
namespace
{
// One foldNote input and the note it must give.
struct FoldCase
{
    int in, out;
};
} // namespace

namespace
{
class NoteFold : public ::testing::TestWithParam<FoldCase>
{};
} // namespace

TEST_P (NoteFold, BringsNotesIntoMidiRange)
{
    EXPECT_EQ (trelvo::notes::foldNote (GetParam().in), GetParam().out);
}

// Every case fits one pattern: below 0 a note keeps its pitch class in 0..11 (-25 gives 11), above
// 127 it keeps its pitch class in 108..119 (139 is 7 above 132, so it gives 115), and 0 to 127
// pass unchanged.
INSTANTIATE_TEST_SUITE_P (Notes, NoteFold,
                          ::testing::Values (FoldCase { 130, 118 }, FoldCase { -5, 7 }, FoldCase { -12, 0 },
                                             FoldCase { -1, 11 }, FoldCase { -25, 11 }, FoldCase { 0, 0 },
                                             FoldCase { 127, 127 }, FoldCase { 128, 116 }, FoldCase { 139, 115 }));

//==============================================================================
namespace
{
// One scaleNote call: major picks the C major tables over the chromatic ones, root, rootShift and
// order fill ScaleSettings, x is the pitch value, and octave and transpose go straight to the
// call.
struct ScaleCase
{
    const char* name;
    bool major;
    int root;
    bool rootShift;
    int order;
    double x;
    int octave, transpose;
    int expected;
};
} // namespace

namespace
{
class ScaleNoteCases : public ::testing::TestWithParam<ScaleCase>
{};
} // namespace

TEST_P (ScaleNoteCases, GiveTheExpectedNote)
{
    const auto& c = GetParam();
    const auto tables = c.major ? ScaleTables::fromSwitches (cMajorSwitches) : ScaleTables::chromatic();
    const trelvo::notes::ScaleSettings settings { c.root, c.rootShift, c.order };
    // The case name goes into the failure message so a failing case can be told apart.
    EXPECT_EQ (trelvo::notes::scaleNote (tables, settings, c.x, c.octave, c.transpose), c.expected) << c.name;
}

// With x at 0 and 1 giving 24 and 71, the pitch value spans four octaves. Order 0 counts transpose
// in scale degrees: C 24 up one degree is D 26, and 3 degrees down is B, A, G, so 19. Order 1 adds
// semitones (25), and with order 2 the transpose of 1 leaves 24. Octave adds semitones (12 gives
// 36). Sums out of range are folded (24 - 24 - 5 = -5 gives 7), and a huge x is held at the top
// note 71.
INSTANTIATE_TEST_SUITE_P (
    Notes, ScaleNoteCases,
    ::testing::Values (ScaleCase { "chromatic bottom", false, 0, false, 1, 0.0, 0, 0, 24 },
                       ScaleCase { "chromatic top", false, 0, false, 1, 1.0, 0, 0, 71 },
                       ScaleCase { "major top", true, 0, false, 1, 1.0, 0, 0, 71 },
                       ScaleCase { "major root D shifted: bottom is D", true, 2, true, 0, 0.0, 0, 0, 26 },
                       ScaleCase { "major root D shifted: next degree", true, 2, true, 0, 0.04, 0, 0, 28 },
                       ScaleCase { "major root D unshifted: lowest scale note from C", true, 2, false, 0, 0.0, 0, 0,
                                   25 },
                       ScaleCase { "transpose before: one degree", true, 0, false, 0, 0.0, 0, 1, 26 },
                       ScaleCase { "transpose after: one semitone", true, 0, false, 1, 0.0, 0, 1, 25 },
                       ScaleCase { "other order: no transposition", true, 0, false, 2, 0.0, 0, 1, 24 },
                       ScaleCase { "degrees below the first octave", true, 0, false, 0, 0.0, 0, -3, 19 },
                       ScaleCase { "octave added", false, 0, false, 0, 0.0, 12, 0, 36 },
                       ScaleCase { "folded from below", false, 0, false, 1, 0.0, -24, -12, 0 },
                       ScaleCase { "folded from below 2", false, 0, false, 1, 0.0, -24, -5, 7 },
                       ScaleCase { "damaged pitch value", false, 0, false, 1, 1.0e12, 0, 0, 71 }));

//==============================================================================
namespace
{
// One arpNote call on the C major tables with order 0: a is the incoming note and octave shifts it
// in semitones.
struct ArpNoteCase
{
    int root;
    bool rootShift;
    int a, octave, expected;
};
} // namespace

namespace
{
class ArpNoteCases : public ::testing::TestWithParam<ArpNoteCase>
{};
} // namespace

TEST_P (ArpNoteCases, MoveToTheScale)
{
    const auto& c = GetParam();
    const auto tables = ScaleTables::fromSwitches (cMajorSwitches);
    const trelvo::notes::ScaleSettings settings { c.root, c.rootShift, 0 };
    // The callback fails the test if arpNote ever calls it, so none of these cases may reach it.
    const int note = trelvo::notes::arpNote (tables, settings, c.a, c.octave, 0, [] (int&, int) { FAIL(); });
    EXPECT_EQ (note, c.expected);
}

// A note off the scale moves up to the next scale note, counted from the root: with root D
// unshifted, C 60 becomes C# 61. 127 plus 24 is 151, which folds to 115 just as 139 does in
// foldNote.
INSTANTIATE_TEST_SUITE_P (Notes, ArpNoteCases,
                          ::testing::Values (ArpNoteCase { 0, false, 60, 0, 60 },
                                             ArpNoteCase { 0, false, 61, 0, 62 }, // C# -> D (upward first)
                                             ArpNoteCase { 2, false, 60, 0, 61 }, // relative to the root D
                                             ArpNoteCase { 2, true, 61, 0, 64 },
                                             ArpNoteCase { 0, false, 127, 24, 115 }, // folded from above
                                             ArpNoteCase { 0, false, 0, -24, 0 }));

//==============================================================================
TEST (NoteAssembly, PitchLaneEndsMakeNotes24And71)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    // Lane values 0 and 1 on steps 0 and 1 are the two ends of the pitch range; with order 1 and
    // no transpose nothing else moves them.
    testsupport::setLaneSteps (rig.data.laneC, { 0.0f, 1.0f });
    rig.data.scaleData.processOrder.store (1);

    rig.playStep (0);
    ASSERT_EQ (rig.newNotes.size(), 1u);
    EXPECT_EQ (rig.newNotes[0].note, 24);
    rig.playStep (1);
    ASSERT_EQ (rig.newNotes.size(), 1u);
    EXPECT_EQ (rig.newNotes[0].note, 71);
}

TEST (NoteAssembly, GlobalTransposeFollowsTheOrder)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    testsupport::setLiveScale (rig.data, { 0, 2, 4, 5, 7, 9, 11 });
    testsupport::fillLane (rig.data.laneC, 0.0f);
    // A stored global transpose of 13 acts as +1 here, and 14 acts as +2 in the arpeggiator test,
    // so 12 leaves the pitch where it is.
    rig.data.globalTranspose.store (13);

    rig.data.scaleData.processOrder.store (0);
    rig.playStep (0);
    EXPECT_EQ (rig.newNotes.at (0).note, 26); // one scale degree

    rig.data.scaleData.processOrder.store (1);
    rig.playStep (1);
    EXPECT_EQ (rig.newNotes.at (0).note, 25); // one semitone
}

TEST (NoteAssembly, LaneValuesReplaceTheGlobalsOnlyWhenTheLaneIsOn)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    testsupport::fillLane (rig.data.laneC, 0.0f);
    testsupport::fillLane (rig.data.laneH, 4);
    testsupport::fillLane (rig.data.laneI, 14);
    testsupport::fillLane (rig.data.laneF, 0.5f);
    // While the lanes are off only the globals count: octave 3 lifts 24 to 36, and velocity is the
    // master 0.25.
    rig.data.scaleData.processOrder.store (1);
    rig.data.globalOctave.store (3);
    rig.data.masterVelocity.store (0.25f);

    rig.playStep (0);
    EXPECT_EQ (rig.newNotes.at (0).note, 36);
    EXPECT_FLOAT_EQ (rig.newNotes.at (0).velocity, 0.25f);

    rig.data.laneH.enabled.store (true);
    rig.data.laneI.enabled.store (true);
    rig.data.laneF.enabled.store (true);
    // Once the lanes are on their values win: octave 4 adds 24 and transpose 14 adds 2 semitones,
    // giving 50, and velocity is the lane's 0.5.
    rig.playStep (1);
    EXPECT_EQ (rig.newNotes.at (0).note, 24 + 24 + 2);
    EXPECT_FLOAT_EQ (rig.newNotes.at (0).velocity, 0.5f);
}

TEST (NoteAssembly, ABChanceChoosesThePitch)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    testsupport::fillLane (rig.data.laneC, 0.0f); // 24
    testsupport::fillLane (rig.data.laneD, 1.0f); // 71

    // Fills the chance lane, plays that many steps, and counts how often the A pitch 24 won over
    // the B pitch 71.
    const auto countA = [&rig] (float chance, int steps) {
        testsupport::fillLane (rig.data.laneE, chance);
        int a = 0;
        for (int k = 0; k < steps; ++k)
        {
            rig.playStep (k);
            a += rig.newNotes.at (0).note == 24 ? 1 : 0;
        }
        return a;
    };

    EXPECT_EQ (countA (1.0f, 200), 200);
    EXPECT_EQ (countA (0.0f, 200), 0);
    // At 0.5 over 2000 steps the count should be near 1000; the bounds allow about 150 either way,
    // several times the spread of a fair coin (about 22), so the test stays stable.
    const int half = countA (0.5f, 2000);
    EXPECT_GT (half, 850);
    EXPECT_LT (half, 1150);
}

TEST (NoteAssembly, LengthAndOffsetMakeTheRemainingTime)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.data.masterLength.store (0.5f);
    // Step 1 changes to step 2 at sample 40 of a 512-sample block. The expected remaining time is
    // offset plus length plus one sample: 40 + 0.5 × 4000 + 1, with the rig's 4000-sample step.
    rig.playBlock (rig.clockBlock.stepChange (1, 2, 40, 512), 512);
    ASSERT_EQ (rig.newNotes.size(), 1u);
    const auto& n = rig.newNotes[0];
    EXPECT_EQ (n.offset, 40);
    EXPECT_EQ (n.remaining, 40 + 2000 + 1);
    EXPECT_FALSE (n.slide);
    EXPECT_EQ (n.channel, 1);

    rig.data.laneG.enabled.store (true);
    // With laneG on, its 0.25 replaces the master length: 0 + 1000 + 1.
    testsupport::fillLane (rig.data.laneG, 0.25f);
    rig.playBlock (rig.clockBlock.stepChange (2, 3, 0, 512), 512);
    EXPECT_EQ (rig.newNotes.at (0).remaining, 0 + 1000 + 1);
}

TEST (NoteAssembly, SwingStretchesEvenStepsAndShrinksOddOnes)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.data.masterLength.store (1.0f);
    rig.clock.swingFactor = 1.49f;

    rig.playStep (0);
    // Remaining minus offset minus one is the note length, and at master length 1 it equals the
    // swung step: about 1.49 × 4000 = 5960 samples for step 0 and 0.51 × 4000 = 2040 for step 1.
    EXPECT_EQ (rig.newNotes.at (0).remaining - rig.newNotes[0].offset - 1, (int) (1.49f * 4000.0f));
    rig.playStep (1);
    EXPECT_EQ (rig.newNotes.at (0).remaining - rig.newNotes[0].offset - 1, (int) ((2.0f - 1.49f) * 4000.0f));
}

TEST (NoteAssembly, SlideNeedsTheLaneOn)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    testsupport::fillLane (rig.data.laneJ, 1);
    rig.playStep (0);
    EXPECT_FALSE (rig.newNotes.at (0).slide);
    rig.data.laneJ.enabled.store (true);
    rig.playStep (1);
    EXPECT_TRUE (rig.newNotes.at (0).slide);
}

TEST (NoteAssembly, PowerOffMakesNoNotesButLanesRun)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.data.laneO.enabled.store (true);
    testsupport::fillLane (rig.data.laneO, 3);
    for (int k = 0; k < 4; ++k)
    {
        // The false argument plays the step with the power off. No notes and no queued ratchets
        // appear, yet the position expected after the loop shows the lanes stepped on to 3.
        rig.playStep (k, 512, false);
        EXPECT_TRUE (rig.newNotes.empty());
        EXPECT_EQ (rig.handler.getNumPendingRatchets(), 0);
    }
    EXPECT_EQ (rig.position (0), 3);
}

TEST (NoteAssembly, ZeroLengthMakesNoStepNote)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.data.masterLength.store (0.0f);
    rig.playStep (0);
    EXPECT_TRUE (rig.newNotes.empty());
}

TEST (NoteAssembly, NeverGrowsTheNoteListPastItsReservation)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    // The note list passed here has no reserved room, and process must leave it empty rather than
    // grow it.
    std::vector<NoteInfo> unreserved;
    rig.handler.process (true, false, rig.clockBlock.constantStep (0, 512), unreserved, rig.out, rig.held, 512);
    EXPECT_TRUE (unreserved.empty());
}

//==============================================================================
// Ratchet 3, len 1000, swung step 4000, offset 100, blocks of 512.
TEST (NoteAssemblyRatchets, ThreeSubNotesFollowTheStepNote)
{
    HandlerRig rig;
    testsupport::setLaneSteps (rig.data.laneB, { 1 });
    rig.data.laneO.enabled.store (true);
    testsupport::setLaneSteps (rig.data.laneO, { 3 });
    rig.data.laneJ.enabled.store (true);
    testsupport::setLaneSteps (rig.data.laneJ, { 1 });
    rig.data.masterLength.store (0.25f);

    struct Started
    {
        int start, length;
        bool slide, ratchet;
    };
    std::vector<Started> notes;

    constexpr int blockSize = 512;
    // Step 15 wraps to step 0 at sample 100, so the step note starts at 100 and the ratchet parts
    // follow every 1000 samples.
    rig.playBlock (rig.clockBlock.stepChange (15, 0, 100, blockSize), blockSize);
    // The first pass collects the step block's notes, and each later pass plays one more block of
    // the same step. Eleven blocks of 512 (5632 samples) cover the last sub-note at 3100.
    for (int b = 0;; ++b)
    {
        for (const auto& n : rig.newNotes)
            notes.push_back ({ b * blockSize + n.offset, n.remaining - n.offset, n.slide, n.ratchet });
        if (b == 10)
            break;
        rig.playStep (0, blockSize); // same step: no new step, the queue drains
    }

    // The step note plus three sub-notes, and nothing may be left in the queue.
    ASSERT_EQ (notes.size(), 4u);
    EXPECT_EQ (notes[0].start, 100);
    EXPECT_EQ (rig.handler.getNumPendingRatchets(), 0);

    // The step note: length 250, remaining 351, ratchet mark, no slide.
    EXPECT_EQ (notes[0].length, 251);
    // The step note carries the ratchet mark and gives up the slide, even though the slide lane is
    // on.
    EXPECT_TRUE (notes[0].ratchet);
    EXPECT_FALSE (notes[0].slide);

    // Sub-notes start 1000 apart after the step note, each lasting 0.25 of its 1000-sample part.
    const int starts[] = { 1100, 2100, 3100 };
    for (size_t i = 1; i < 4; ++i)
    {
        EXPECT_EQ (notes[i].start, starts[i - 1]) << "sub-note " << i;
        EXPECT_EQ (notes[i].length, 250) << "sub-note " << i;
        EXPECT_FALSE (notes[i].ratchet);
        EXPECT_EQ (notes[i].slide, i == 3) << "only the last keeps the slide";
    }
}

TEST (NoteAssemblyRatchets, StepNoteRemainingIs351)
{
    HandlerRig rig;
    testsupport::setLaneSteps (rig.data.laneB, { 1 });
    rig.data.laneO.enabled.store (true);
    testsupport::setLaneSteps (rig.data.laneO, { 3 });
    rig.data.masterLength.store (0.25f);
    rig.playBlock (rig.clockBlock.stepChange (15, 0, 100, 512), 512);
    ASSERT_EQ (rig.newNotes.size(), 1u);
    EXPECT_EQ (rig.newNotes[0].remaining, 351);
    ASSERT_EQ (rig.handler.getNumPendingRatchets(), 3);
    // Delays count from the start of the next block: the first sub-note is due at 1100, which is
    // 1100 - 512 = 588 samples into that block. Each later sub-note waits 1000 after the one
    // before.
    EXPECT_EQ (rig.handler.getPendingRatchet (0).delay, 100 - 512 + 1000);
    EXPECT_EQ (rig.handler.getPendingRatchet (1).delay, 1000);
}

TEST (NoteAssemblyRatchets, ANewStepDropsPendingSubNotes)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.data.laneO.enabled.store (true);
    // Step 0 asks for three sub-notes, step 1 for none.
    testsupport::setLaneSteps (rig.data.laneO, { 3, 0 });
    rig.playStep (0);
    EXPECT_EQ (rig.handler.getNumPendingRatchets(), 3);
    rig.playStep (1);
    EXPECT_EQ (rig.handler.getNumPendingRatchets(), 0);
    EXPECT_FALSE (rig.newNotes.at (0).ratchet);
}

TEST (NoteAssemblyRatchets, RatchetNeedsTheLaneOn)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    testsupport::fillLane (rig.data.laneO, 3);
    rig.playStep (0);
    EXPECT_EQ (rig.handler.getNumPendingRatchets(), 0);
    EXPECT_FALSE (rig.newNotes.at (0).ratchet);
}

TEST (NoteAssemblyRatchets, ResetKeepsTheQueue)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.data.laneO.enabled.store (true);
    testsupport::fillLane (rig.data.laneO, 2);
    rig.playStep (0);
    // reset is expected to leave the pending sub-notes in place.
    rig.handler.reset();
    EXPECT_EQ (rig.handler.getNumPendingRatchets(), 2);
}

//==============================================================================
TEST (NoteAssemblyArp, ArpeggiatorNoteReplacesThePitchLanes)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    // Mode 1 takes the pitch from the held notes instead of the pitch lanes.
    rig.data.seqMode.store (1);
    rig.held = { { 64, 0 } };
    // heldChanged is raised after each change to held, here and below, before the step that should
    // use the list.
    rig.heldChanged.store (true);

    rig.playStep (0);
    ASSERT_EQ (rig.newNotes.size(), 1u);
    EXPECT_EQ (rig.newNotes[0].note, 64);

    // With no held note the step stays silent.
    rig.held.clear();
    rig.heldChanged.store (true);
    rig.playStep (1);
    EXPECT_TRUE (rig.newNotes.empty());
}

TEST (NoteAssemblyArp, TranspositionCountsScaleSteps)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    testsupport::setLiveScale (rig.data, { 0, 2, 4, 5, 7, 9, 11 });
    rig.data.seqMode.store (1);
    rig.data.scaleData.processOrder.store (1); // ignored in arpeggiator mode
    rig.data.globalTranspose.store (14);       // two scale steps up
    rig.held = { { 60, 0 } };
    rig.heldChanged.store (true);

    rig.playStep (0);
    ASSERT_EQ (rig.newNotes.size(), 1u);
    // C 60 up two degrees of C major is E 64; two semitones would have given 62.
    EXPECT_EQ (rig.newNotes[0].note, 64);
}
