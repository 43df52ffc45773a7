/*
 * Tests the arpeggiator lane on its own. ArpRig wires an ArpRowEngine to a model, a clock context,
 * a display buffer and a held-note list, and plays one clock step per block. press replaces the
 * held notes and raises the changed flag, which the engine clears once it has taken the list.
 * Settings go in through the atomics of data.arp[0], and each step's note comes back in the tuple.
 * The tests cover orders, directions, octave ranges, hold, start sync, advance modes, the display
 * and the engine's control methods.
 */
#include "engine/ArpRowEngine.h"
#include "support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using testsupport::ClockBlock;

namespace
{
/** The arpeggiator lane alone, one clock step per block. */
struct ArpRig
{
    // With withDisplay false, the third argument is true and the display pointer is null;
    // OfflineArpeggiatorPublishesNothing uses this form.
    explicit ArpRig (bool withDisplay = true)
        : arp (data, clock, ! withDisplay, 5, withDisplay ? &display : nullptr, changed)
    {
        out.ensureSize (1024);
        held.reserve (trelvo::maxHeldNotes);
    }

    // Replaces the whole held list, each note with a second field of 0; the engine sees the change
    // only through the flag.
    void press (std::initializer_list<int> notes)
    {
        held.clear();
        for (int n : notes)
            held.emplace_back (n, 0);
        changed.store (true);
    }

    /** Plays clock step k; returns the arpeggiator note (-1 for none). */
    int step (int k, int numSamples = 2048, bool trigger = false)
    {
        StepTuple tuple;
        tuple.trigger = trigger;
        // Step k is split into bar and step: k = numSteps + 1 gives bar 1, step 1.
        clock.barCount = k / trelvo::numSteps;
        // The clock block is for step k % numSteps and lasts numSamples samples. The tuple carries
        // trigger in and arpNote out.
        arp.process (true, false, clockBlock.constantStep (k % trelvo::numSteps, numSamples), tuple, out, 0, false,
                     held, numSamples);
        return tuple.arpNote;
    }

    // Continues from nextStep, so successive calls keep counting steps and bars instead of
    // restarting at 0.
    std::vector<int> play (int count, int numSamples = 2048)
    {
        std::vector<int> notes;
        for (int k = 0; k < count; ++k)
            notes.push_back (step (nextStep++, numSamples));
        return notes;
    }

    GlobalData data;
    ClockContext clock;
    std::atomic<bool> changed { false };
    ArpDisplayBuffer display;
    ArpRowEngine arp;
    ClockBlock clockBlock;
    juce::MidiBuffer out;
    HeldNotes held;
    int nextStep = 0;
};

// Only the values these tests name are listed; the cases also use raw values, where order 1
// behaves as played and order 7 as descending.
enum Order
{
    asPlayed = 0,
    ascending = 2,
    descending = 3
};
enum Mode
{
    up = 0,
    upDown = 1,
    randomMode = 2
};
} // namespace

//==============================================================================
namespace
{
struct ArpSequenceCase
{
    // order, mode and range go into data.arp[0]; held is in press order; expected lists the notes
    // of consecutive steps from step 0.
    const char* name;
    int order, mode, range;
    std::vector<int> held;
    std::vector<int> expected;
};
} // namespace

namespace
{
class ArpSequences : public ::testing::TestWithParam<ArpSequenceCase>
{};
} // namespace

TEST_P (ArpSequences, PlayInOrder)
{
    const auto& c = GetParam();
    ArpRig rig;
    rig.data.arp[0].noteOrder.store (c.order);
    rig.data.arp[0].direction.store (c.mode);
    rig.data.arp[0].octaveRange.store (c.range);
    rig.held.clear();
    for (int n : c.held)
        rig.held.emplace_back (n, 0);
    rig.changed.store (true);

    EXPECT_EQ (rig.play ((int) c.expected.size()), c.expected) << c.name;
    // The flag is false after the steps, so the engine consumed the change and took the held list.
    EXPECT_FALSE (rig.changed.load());
}

// Range 1 walks the notes, then the same notes 12 up, before wrapping (60 64 67 72 76 79). Up-down
// does not repeat the end notes (60 64 67 64), and over two octaves each octave bounces on its
// own. With 120 at range 2, 132 and 144 are clamped to 127. With no notes, every step gives -1.
INSTANTIATE_TEST_SUITE_P (
    Arp, ArpSequences,
    ::testing::Values (
        ArpSequenceCase { "as played", asPlayed, up, 0, { 64, 60, 67 }, { 64, 60, 67, 64, 60, 67 } },
        ArpSequenceCase { "order 1 is as played too", 1, up, 0, { 64, 60, 67 }, { 64, 60, 67, 64 } },
        ArpSequenceCase { "ascending", ascending, up, 0, { 64, 60, 67 }, { 60, 64, 67, 60, 64 } },
        ArpSequenceCase { "descending", descending, up, 0, { 64, 60, 67 }, { 67, 64, 60, 67, 64 } },
        ArpSequenceCase { "descending beyond 3", 7, up, 0, { 64, 60, 67 }, { 67, 64, 60 } },
        ArpSequenceCase { "one octave more", ascending, up, 1, { 64, 60, 67 }, { 60, 64, 67, 72, 76, 79, 60, 64 } },
        ArpSequenceCase {
            "two octaves more", ascending, up, 2, { 64, 60, 67 }, { 60, 64, 67, 72, 76, 79, 84, 88, 91, 60 } },
        ArpSequenceCase { "up-down with two notes", ascending, upDown, 0, { 64, 60 }, { 60, 64, 60, 64, 60 } },
        ArpSequenceCase {
            "up-down with three notes", ascending, upDown, 0, { 64, 60, 67 }, { 60, 64, 67, 64, 60, 64, 67, 64 } },
        ArpSequenceCase {
            "up-down with four notes", ascending, upDown, 0, { 60, 64, 67, 72 }, { 60, 64, 67, 72, 67, 64, 60 } },
        ArpSequenceCase {
            "up-down over two octaves", ascending, upDown, 1, { 64, 60, 67 }, { 60, 64, 67, 64, 72, 76, 79, 76, 60 } },
        ArpSequenceCase { "one note", asPlayed, up, 0, { 50 }, { 50, 50, 50 } },
        ArpSequenceCase { "top octave is limited", ascending, up, 2, { 120 }, { 120, 127, 127, 120 } },
        ArpSequenceCase { "no notes", asPlayed, up, 0, {}, { -1, -1 } }));

TEST (Arp, RandomModePicksHeldNotesInEveryOctave)
{
    ArpRig rig;
    rig.data.arp[0].direction.store (randomMode);
    rig.data.arp[0].octaveRange.store (1);
    rig.press ({ 60, 64, 67 });

    std::set<int> seen;
    for (int n : rig.play (400))
        seen.insert (n);
    // Over 400 random steps at range 1, every held note and its copy an octave up appear, and
    // nothing else.
    EXPECT_EQ (seen, (std::set<int> { 60, 64, 67, 72, 76, 79 }));
}

TEST (Arp, SixteenthHeldNoteIsIgnored)
{
    ArpRig rig;
    rig.data.arp[0].noteOrder.store (ascending);
    for (int n = 40; n < 56; ++n)
        rig.held.emplace_back (n, 0);
    rig.changed.store (true);

    const auto notes = rig.play (16);
    // Of 16 held notes only 15 enter the list: 55 never plays, and step 15 wraps back to 40.
    EXPECT_EQ (rig.arp.getNumNotes(), 15);
    EXPECT_EQ (notes[14], 54);
    EXPECT_EQ (notes[15], 40);
    EXPECT_EQ (std::count (notes.begin(), notes.end(), 55), 0);
}

TEST (Arp, HoldKeepsThePatternUntilANewKey)
{
    ArpRig rig;
    rig.data.arp[0].hold.store (true);
    rig.data.arp[0].noteOrder.store (ascending);
    rig.press ({ 64, 60 });
    EXPECT_EQ (rig.play (2), (std::vector<int> { 60, 64 }));

    // With hold, letting go of every key keeps the pattern running; a later press replaces it
    // rather than adding to it.
    rig.press ({}); // every key let go
    EXPECT_EQ (rig.play (3), (std::vector<int> { 60, 64, 60 }));
    EXPECT_TRUE (rig.arp.hasNotes());

    rig.press ({ 72 });
    EXPECT_EQ (rig.play (2), (std::vector<int> { 72, 72 }));
}

TEST (Arp, WithoutHoldReleasingStopsIt)
{
    ArpRig rig;
    rig.press ({ 60 });
    rig.play (2);
    rig.press ({});
    EXPECT_EQ (rig.play (2), (std::vector<int> { -1, -1 }));
    EXPECT_FALSE (rig.arp.hasNotes());
    // Without hold, the release empties the list and the step index returns to 0.
    EXPECT_EQ (rig.arp.getStepIndex(), 0);
}

TEST (Arp, StartSyncSkipsStepsCloserThan1024Samples)
{
    ArpRig rig;
    rig.data.startSync.store (true);
    rig.press ({ 60, 62 });
    // 512-sample blocks put steps 0..4 at 0, 512, 1024, 1536 and 2048 samples. Only steps at least
    // 1024 samples after the last note sound: 60 at 0, 62 at 1024, 60 at 2048. In the next call,
    // step 5 is 512 after 2048 and stays silent; step 6 is 1536 after and sounds.
    EXPECT_EQ (rig.play (5, 512), (std::vector<int> { 60, -1, 62, -1, 60 }));
    // 512 samples after the last note the first long block is still too close.
    EXPECT_EQ (rig.play (3, 1024), (std::vector<int> { -1, 62, 60 }));

    rig.data.startSync.store (false);
    // With start sync off, every 512-sample step sounds again, continuing the pattern.
    EXPECT_EQ (rig.play (3, 512), (std::vector<int> { 62, 60, 62 }));
}

TEST (Arp, ClockAdvanceMovesOnEveryStepGateAdvanceOnlyOnSoundingOnes)
{
    ArpRig rig;
    rig.data.arp[0].noteOrder.store (ascending);
    rig.press ({ 60, 62, 64 });
    // advance 0 gives mode 0, where every step moves on. advance 2 gives mode 1, where a step
    // without trigger is silent and the list holds, so 64 follows 62 across the silent step 2.
    EXPECT_EQ (rig.arp.getAdvMode (0), 0);
    EXPECT_EQ (rig.step (0), 60);
    EXPECT_EQ (rig.step (1), 62);

    rig.data.arp[0].advance.store (2);
    EXPECT_EQ (rig.arp.getAdvMode (0), 1);
    EXPECT_EQ (rig.step (2, 2048, false), -1);
    EXPECT_EQ (rig.step (3, 2048, true), 64);
    EXPECT_EQ (rig.step (4, 2048, false), -1);
    EXPECT_EQ (rig.step (5, 2048, true), 60);
}

TEST (Arp, DisplayShowsScaleNotesAndTheCurrentOne)
{
    ArpRig rig;
    testsupport::setLiveScale (rig.data, { 0, 2, 4, 5, 7, 9, 11 });
    rig.data.scaleData.scaleRoot.store (2);
    rig.data.scaleData.rootShift.store (false);
    rig.data.arp[0].octaveRange.store (1);
    rig.press ({ 60, 64 });

    ArpDisplayBuffer::Entries entries {};
    // Two held notes give two entries. After step 2, the first note of the second octave, entry 0
    // is current with an octave offset of 12.
    rig.step (0);
    ASSERT_EQ (rig.display.read (entries), 2);
    EXPECT_EQ (entries[0].note, 61); // C shown as C sharp, the nearest scale note relative to D
    EXPECT_EQ (entries[0].isCurrent, 1);
    EXPECT_EQ (entries[0].octaveOffset, 0);
    EXPECT_EQ (entries[1].isCurrent, 0);

    rig.step (1);
    rig.step (2); // second octave
    ASSERT_EQ (rig.display.read (entries), 2);
    EXPECT_EQ (entries[0].isCurrent, 1);
    EXPECT_EQ (entries[0].octaveOffset, 12);
}

TEST (Arp, DisplayWithRootShift)
{
    ArpRig rig;
    testsupport::setLiveScale (rig.data, { 0, 2, 4, 5, 7, 9, 11 });
    rig.data.scaleData.scaleRoot.store (2);
    rig.data.scaleData.rootShift.store (true);
    rig.press ({ 61 });
    rig.step (0);

    ArpDisplayBuffer::Entries entries {};
    ASSERT_EQ (rig.display.read (entries), 1);
    EXPECT_EQ (entries[0].note, 2 + 2 + 60); // C sharp maps to D, shifted by the root
}

TEST (Arp, OfflineArpeggiatorPublishesNothing)
{
    ArpRig rig (false);
    rig.press ({ 60 });
    EXPECT_EQ (rig.step (0), 60);
    // The offline rig still produces the note but leaves the display empty.
    EXPECT_TRUE (rig.display.isEmpty());
}

TEST (Arp, MainEngineControls)
{
    ArpRig rig;
    HeldNotes held { { 65, 0 }, { 63, 0 } };
    // Fills the list directly, without the changed flag; the order as played gives 65, 63.
    rig.arp.setNotesFromHeld (held);
    EXPECT_TRUE (rig.arp.hasNotes());
    EXPECT_EQ (rig.arp.getNumNotes(), 2);
    EXPECT_EQ (rig.play (3), (std::vector<int> { 65, 63, 65 }));

    // resetIndices restarts at the first note but keeps the list. clearNoteList empties it, so the
    // next step is -1.
    rig.arp.resetIndices();
    EXPECT_EQ (rig.arp.getStepIndex(), 0);
    EXPECT_EQ (rig.play (1), (std::vector<int> { 65 }));

    rig.arp.clearNoteList();
    EXPECT_FALSE (rig.arp.hasNotes());
    EXPECT_EQ (rig.play (1), (std::vector<int> { -1 }));
}

TEST (Arp, ResetZeroesIndexAndOctave)
{
    ArpRig rig;
    rig.data.arp[0].octaveRange.store (1);
    rig.press ({ 60, 62 });
    rig.play (3);
    // Two notes at range 1: the third step is in the second octave, so the counter is 1. reset
    // zeroes the index and the octave but keeps the notes.
    EXPECT_EQ (rig.arp.getOctaveCounter(), 1);
    rig.arp.reset();
    EXPECT_EQ (rig.arp.getStepIndex(), 0);
    EXPECT_EQ (rig.arp.getOctaveCounter(), 0);
    EXPECT_TRUE (rig.arp.hasNotes());
    EXPECT_EQ (rig.play (1), (std::vector<int> { 60 }));
}
