/*
 * Drives NoteHandler directly with hand-made NoteInfo lists and checks the MIDI it writes. Each
 * OutputRig block clears the buffer, passes the new notes to handleNoteOn, and then lets
 * processGate count the sounding notes down. The tests pin how a new note ends the one before it,
 * how slides tie or overlap, and how velocity and channel become bytes. They also cover what the
 * forced, release and clear calls do with notes still sounding. The last suite runs HandlerRig
 * into a separate NoteHandler over many random blocks and checks that note-ons and note-offs match
 * and stay inside their blocks.
 */
#include "engine/NoteHandler.h"
#include "support/HandlerRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using testsupport::Event;
using testsupport::eventsOf;

namespace
{
// Builds a note on channel 1 with velocity 0.5 unless told otherwise; offset and remaining are
// sample positions from the block start, so remaining 10 gives a note-off at sample 10.
NoteInfo makeNote (int note, int offset, int remaining, bool slide = false, bool ratchet = false, float velocity = 0.5f)
{
    NoteInfo n;
    n.note = note;
    n.offset = offset;
    n.remaining = remaining;
    n.slide = slide;
    n.ratchet = ratchet;
    n.velocity = velocity;
    n.channel = 1;
    return n;
}

/** A note handler with its buffers, one block at a time. */
struct OutputRig
{
    OutputRig()
    {
        // Reserves room for events and notes before any block runs.
        out.ensureSize (8192);
        newNotes.reserve (128);
    }

    /** One block: handleNoteOn with the given new notes, then processGate. */
    std::vector<Event> block (std::vector<NoteInfo> notes, int numSamples = 512)
    {
        out.clear();
        newNotes = std::move (notes);
        // processGate runs after handleNoteOn, so a note started in this block can also end in it,
        // as GateCountsDown shows.
        handler.handleNoteOn (out, newNotes, numSamples);
        handler.processGate (out, numSamples);
        return eventsOf (out);
    }

    NoteHandler handler;
    juce::MidiBuffer out;
    std::vector<NoteInfo> newNotes;
};

// Events on channel 1; velocity 64 is what the default 0.5 becomes.
Event on (int sample, int note, int velocity = 64)
{
    return { sample, 0x90, note, velocity };
}
Event off (int sample, int note)
{
    return { sample, 0x80, note, 0 };
}
} // namespace

//==============================================================================
TEST (NoteOutput, ConsecutiveNotesEndOneSampleBeforeTheNext)
{
    OutputRig rig;
    EXPECT_EQ (rig.block ({ makeNote (60, 0, 1000) }), (std::vector<Event> { on (0, 60) }));
    // The second note at 200 ends the first one sample earlier, at 199.
    EXPECT_EQ (rig.block ({ makeNote (62, 200, 1000) }), (std::vector<Event> { off (199, 60), on (200, 62) }));
    ASSERT_EQ (rig.handler.getSoundingNotes().size(), 1);
    EXPECT_EQ (rig.handler.getSoundingNotes()[0].note, 62);
}

TEST (NoteOutput, NextNoteAtSampleZeroMovesToSampleOne)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 1000) });
    // Sample 0 leaves no earlier sample, so the old note ends at 0 and the new one is pushed to 1.
    EXPECT_EQ (rig.block ({ makeNote (64, 0, 1000) }), (std::vector<Event> { off (0, 60), on (1, 64) }));
}

TEST (NoteOutput, RetriggeredPitchEndsBeforeItStartsAgain)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 2000) });
    // The same pitch ends at 99 and starts again at 100, and only one entry for it stays sounding.
    EXPECT_EQ (rig.block ({ makeNote (60, 100, 1000) }), (std::vector<Event> { off (99, 60), on (100, 60) }));
    EXPECT_EQ (rig.handler.getSoundingNotes().size(), 1);
}

TEST (NoteOutput, NoteEndsAtItsOwnTimeWhenThatComesFirst)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 600) }); // 88 left after the first block
    // 600 - 512 = 88 comes before 300 - 1, so the old note ends at its own time.
    EXPECT_EQ (rig.block ({ makeNote (62, 300, 1000) }), (std::vector<Event> { off (88, 60), on (300, 62) }));
}

TEST (NoteOutput, SlideIntoTheSamePitchTiesAndEndsWhereTheSecondWould)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 300, true) });
    // The second note adds no note-on; the tied note ends at 400, where the second note would end,
    // and nothing is left sounding.
    EXPECT_EQ (rig.block ({ makeNote (60, 50, 400) }), (std::vector<Event> { off (400, 60) }));
    EXPECT_TRUE (rig.handler.getSoundingNotes().empty());
}

TEST (NoteOutput, SlideIntoTheSamePitchSlidingAgainContinues)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 300, true) });
    // When the second note also slides, its end at 400 passes without a note-off and the note
    // holds through an empty block, still marked as sliding.
    EXPECT_TRUE (rig.block ({ makeNote (60, 50, 400, true) }).empty());
    EXPECT_TRUE (rig.block ({}).empty());
    ASSERT_EQ (rig.handler.getSoundingNotes().size(), 1);
    EXPECT_TRUE (rig.handler.getSoundingNotes()[0].slide);
}

namespace
{
struct OverlapCase
{
    int oldRemaining, newRemaining, blockSize;
    int oldOffAt; // sample of the old note's note-off within that block (or later blocks of the same size)
};
} // namespace

namespace
{
class SlideIntoOtherPitch : public ::testing::TestWithParam<OverlapCase>
{};
} // namespace

TEST_P (SlideIntoOtherPitch, OldNoteSoundsOnBriefly)
{
    const auto& c = GetParam();
    OutputRig rig;
    rig.block ({ makeNote (60, 0, c.oldRemaining, true) }, c.blockSize);
    // The new note-on comes before the old note-off, so the two pitches overlap briefly.
    const auto events = rig.block ({ makeNote (64, 0, c.newRemaining) }, c.blockSize);

    ASSERT_GE (events.size(), 2u);
    EXPECT_EQ (events[0], on (0, 64));
    EXPECT_EQ (events[1], off (c.oldOffAt, 60));
}

INSTANTIATE_TEST_SUITE_P (Notes, SlideIntoOtherPitch,
                          ::testing::Values (OverlapCase { 500, 400, 512, 399 }, // one sample before the new note ends
                                             OverlapCase { 500, 4000, 2048, 1000 }, // a quarter of the new note
                                             OverlapCase { 30, 40, 512, 16 },       // a quarter, but at least 16
                                             OverlapCase { 500, 0, 512, 0 }));      // never negative

TEST (NoteOutput, RatchetAlwaysEndsASlidingNote)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 300, true) });
    // A ratchet note never ties: the pitch is the same, yet the old note ends at 99 and the new
    // one starts at 100 and ends at 400.
    EXPECT_EQ (rig.block ({ makeNote (60, 100, 400, false, true) }),
               (std::vector<Event> { off (99, 60), on (100, 60), off (400, 60) }));
}

TEST (NoteOutput, PatternSwitchLetsSlidesRunOut)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 700, true) });
    // After clearSlideMarks the held note no longer waits for a next note and gets its note-off
    // without any new note arriving.
    rig.handler.clearSlideMarks();
    EXPECT_TRUE (rig.block ({}).empty()); // 700 - 512 = 188 left
    EXPECT_EQ (rig.block ({}), (std::vector<Event> { off (188, 60) }));
}

//==============================================================================
namespace
{
struct VelocityCase
{
    float velocity;
    int expected;
};
} // namespace

namespace
{
class NoteOnVelocity : public ::testing::TestWithParam<VelocityCase>
{};
} // namespace

TEST_P (NoteOnVelocity, RoundsToNearestEven)
{
    // Velocity is scaled by 127 and rounded: 0.5 gives 63.5, which becomes 64, and 0.79 gives
    // 100.33, which becomes 100. Values outside 0..1 are clamped, and NaN gives 0.
    EXPECT_EQ (NoteHandler::velocityByte (GetParam().velocity), GetParam().expected);

    OutputRig rig;
    // The same byte must appear in the note-on the handler writes.
    const auto events = rig.block ({ makeNote (60, 3, 100, false, false, GetParam().velocity) });
    ASSERT_FALSE (events.empty());
    EXPECT_EQ (events[0], on (3, 60, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P (Notes, NoteOnVelocity,
                          ::testing::Values (VelocityCase { 0.5f, 64 }, VelocityCase { 0.0f, 0 },
                                             VelocityCase { 1.0f, 127 }, VelocityCase { 0.79f, 100 },
                                             VelocityCase { 2.0f, 127 }, VelocityCase { -1.0f, 0 },
                                             VelocityCase { std::numeric_limits<float>::quiet_NaN(), 0 }));

TEST (NoteOutput, StatusBytesFollowTheChannel)
{
    OutputRig rig;
    auto n = makeNote (60, 0, 10);
    n.channel = 16;
    // Channel 16 gives status bytes 0x9F and 0x8F, and channel 0 is expected to come out like
    // channel 1.
    EXPECT_EQ (rig.block ({ n }), (std::vector<Event> { { 0, 0x9F, 60, 64 }, { 10, 0x8F, 60, 0 } }));
    n.channel = 0;
    EXPECT_EQ (rig.block ({ n }), (std::vector<Event> { { 0, 0x90, 60, 64 }, { 10, 0x80, 60, 0 } }));
}

TEST (NoteOutput, GateCountsDown)
{
    OutputRig rig;
    // Both notes start at 0; the one with 300 ends in this block, and the one with 600 has 88 left
    // for the next.
    EXPECT_EQ (rig.block ({ makeNote (60, 0, 300), makeNote (61, 0, 600) }),
               (std::vector<Event> { on (0, 60), on (0, 61), off (300, 60) }));
    EXPECT_EQ (rig.block ({}), (std::vector<Event> { off (88, 61) }));
    EXPECT_TRUE (rig.handler.getSoundingNotes().empty());
}

TEST (NoteOutput, ForcedNoteOffsOnA256Block)
{
    OutputRig rig;
    // After the first 512 samples the notes have 100 and 1000 samples left, and the third is a
    // held slide.
    rig.block ({ makeNote (60, 0, 100 + 512), makeNote (61, 0, 1000 + 512), makeNote (62, 0, 10, true) });
    rig.out.clear();
    rig.handler.forceToNoteOffIfNes (rig.out, 256);
    // In a 256-sample block a note ending inside it keeps its time, and every later or held note
    // ends on the last sample, 255.
    EXPECT_EQ (eventsOf (rig.out), (std::vector<Event> { off (100, 60), off (255, 61), off (255, 62) }));
    EXPECT_TRUE (rig.handler.getSoundingNotes().empty());
}

TEST (NoteOutput, ReleaseAllFrontToBack)
{
    OutputRig rig;
    rig.block ({ makeNote (60, 0, 5000), makeNote (50, 0, 5000, true) });
    rig.out.clear();
    // All sounding notes end at 511 in list order, 60 before 50, whether sliding or not.
    rig.handler.releaseAllAt (rig.out, 511);
    EXPECT_EQ (eventsOf (rig.out), (std::vector<Event> { off (511, 60), off (511, 50) }));
    EXPECT_TRUE (rig.handler.getSoundingNotes().empty());

    rig.block ({ makeNote (60, 0, 5000) });
    // clearWithoutNoteOffs empties the list silently, so the next block has nothing to end.
    rig.handler.clearWithoutNoteOffs();
    EXPECT_TRUE (rig.handler.getSoundingNotes().empty());
    EXPECT_TRUE (rig.block ({}).empty());
}

TEST (NoteOutput, FullListEndsTheOldestNote)
{
    OutputRig rig;
    std::vector<NoteInfo> many;
    // Six notes more than the list holds, all far too long to end in this block.
    for (int i = 0; i < NoteHandler::capacity + 6; ++i)
        many.push_back (makeNote (i, 0, 100000));

    const auto events = rig.block (many);
    int ons = 0, offs = 0;
    for (const auto& e : events)
        (e.b0 == 0x90 ? ons : offs) += 1;

    // Every note gets its note-on, the six oldest (0 to 5) are ended to make room, and the list is
    // left full with note 6 at the front.
    EXPECT_EQ (ons, NoteHandler::capacity + 6);
    EXPECT_EQ (offs, 6);
    EXPECT_EQ (rig.handler.getSoundingNotes().size(), NoteHandler::capacity);
    EXPECT_EQ (rig.handler.getSoundingNotes()[0].note, 6);
}

//==============================================================================
// The whole chain over many blocks of random lanes: every note-on gets its note-off, in order,
// and no event leaves its block.
namespace
{
class EngineOutputInvariants : public ::testing::TestWithParam<int>
{};
} // namespace

TEST_P (EngineOutputInvariants, NotesPairUpAndStayInTheirBlocks)
{
    const int blockSize = GetParam();
    testsupport::HandlerRig rig (false, 31 + blockSize);
    auto& d = rig.data;

    // Seeded with the block size, so each instance gets its own lanes and the same lanes on every
    // run.
    juce::Random values (blockSize);
    for (int s = 0; s < trelvo::numSteps; ++s)
    {
        // About two gates in three, low pitch values, random slides, ratchets from 0 to 3, and
        // lengths up to 1.5.
        d.laneB.step[0][(size_t) s].store (values.nextInt (3) > 0 ? 1 : 0);
        d.laneC.step[0][(size_t) s].store (values.nextFloat() * 0.2f);
        d.laneJ.step[0][(size_t) s].store (values.nextInt (2));
        d.laneO.step[0][(size_t) s].store (values.nextInt (4));
        d.laneG.step[0][(size_t) s].store (values.nextFloat() * 1.5f);
    }
    d.laneJ.enabled.store (true);
    d.laneO.enabled.store (true);
    d.laneG.enabled.store (true);
    d.laneC.direction[0].store (4);
    d.laneJ.direction[0].store (5);
    d.laneO.length[0].store (6);
    // Each step lasts 3000 samples.
    rig.clock.samplesPerStep = 3000.0f;

    NoteHandler output;
    std::array<bool, 128> sounding {};
    const float samplesPerBlock = (float) blockSize;
    float phase = 0.0f;

    // Checks that every event lies in 0..n-1, that no pitch starts twice without ending, and that
    // no pitch ends without having started.
    const auto check = [&] (const juce::MidiBuffer& buffer, int n) {
        for (const auto e : eventsOf (buffer))
        {
            ASSERT_GE (e.sample, 0);
            ASSERT_LT (e.sample, n);
            if (e.b0 == 0x90)
            {
                ASSERT_FALSE (sounding[(size_t) e.b1]) << "second note-on of " << e.b1;
                sounding[(size_t) e.b1] = true;
            }
            else if (e.b0 == 0x80)
            {
                ASSERT_TRUE (sounding[(size_t) e.b1]) << "note-off without note-on of " << e.b1;
                sounding[(size_t) e.b1] = false;
            }
        }
    };

    for (int b = 0; b < 2000; ++b)
    {
        const float start = phase;
        // The phase advances 240 units per 3000-sample step, so a 512-sample block moves it 40.96
        // units. A bar is 16 × 240 = 3840 units, and each wrap counts one more bar.
        phase += samplesPerBlock / 3000.0f * 240.0f;
        if (phase >= 16.0f * 240.0f)
        {
            phase -= 16.0f * 240.0f;
            ++rig.clock.barCount;
        }
        // Across a wrap the end is lifted by one bar so the ramp keeps rising; the fmod below
        // brings each sample back into 0..3840.
        const float end = phase < start ? phase + 16.0f * 240.0f : phase;
        auto& block = rig.clockBlock.ramp (start, end, blockSize);
        for (size_t i = 0; i < (size_t) blockSize; ++i)
            block.setSample (0, (int) i, std::fmod (block.getSample (0, (int) i), 16.0f * 240.0f));

        rig.playBlock (block, blockSize);
        // The rig's new notes go through this test's own NoteHandler, which writes into rig.out.
        output.handleNoteOn (rig.out, rig.newNotes, blockSize);
        output.processGate (rig.out, blockSize);
        check (rig.out, blockSize);
        // An ASSERT inside check only leaves the lambda, so the loop has to stop here after a
        // fatal failure.
        if (HasFatalFailure())
            return;
    }

    rig.out.clear();
    // After 2000 blocks, every note still sounding must be forced off inside one last block.
    output.forceToNoteOffIfNes (rig.out, blockSize);
    check (rig.out, blockSize);
    EXPECT_TRUE (output.getSoundingNotes().empty());
    for (size_t n = 0; n < 128; ++n)
        EXPECT_FALSE (sounding[n]) << "note " << n << " left hanging";
}

INSTANTIATE_TEST_SUITE_P (Notes, EngineOutputInvariants, ::testing::Values (64, 256, 512, 1024, 4096));
