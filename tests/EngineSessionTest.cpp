#include <gtest/gtest.h>

#include "engine/ZuDsp.h"
#include "support/EngineSession.h"
#include "support/EngineTestSupport.h"
#include "support/FakePlayHead.h"

#include <cmath>

using trelvo::test::EngineSession;
using trelvo::test::PlayedNote;

namespace
{
constexpr double sessionRate = 48000.0;

/** Phase increment per sample of a division at a tempo (one cycle is 16 steps). */
double incrementPerSample (int division, double bpm)
{
    return CalcUtils::getCyclesPerQuarter (division + 7, 0) * bpm / 60.0 / sessionRate;
}

/** Step start in phasor cycles. */
double stepStartPhase (int n)
{
    return n / 16.0;
}

/** The swing warp: within each pair the first step takes amount of the two step lengths. */
double warp (double p, double amount)
{
    const double F = 8.0 * p;
    const double pair = std::floor (F);
    const double h = 2.0 * (F - pair);
    const double mapped = h < amount ? h / amount : (h - amount) / (2.0 - amount) + 1.0;
    return (2.0 * pair + mapped) / 16.0;
}

/**
    Expected onset of each step of the first cycle for a start at ppq 0: the first sample
    whose warped phase reaches the step (output i holds the phase after i + 1 increments);
    step 0 begins at sample 0 of the first block and so plays at 1.
*/
std::vector<juce::int64> expectedOnsets (int division, double bpm, double amount, int count)
{
    const double f = incrementPerSample (division, bpm);
    std::vector<juce::int64> result { 1 };
    juce::int64 i = 0;

    for (int n = 1; n < count; ++n)
    {
        while (warp (static_cast<double> (i + 1) * f, amount) < stepStartPhase (n))
            ++i;
        result.push_back (i);
    }

    return result;
}

void expectOnsetsNear (const std::vector<juce::int64>& actual, const std::vector<juce::int64>& expected,
                       juce::int64 tolerance = 1)
{
    ASSERT_GE (actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR (static_cast<double> (actual[k]), static_cast<double> (expected[k]),
                     static_cast<double> (tolerance))
            << "step " << k;
}

/** Every note-on has its note-off after it, and no note is open at the end. */
void expectEveryNoteClosed (const EngineSession& s)
{
    for (const auto& n : s.notes())
    {
        EXPECT_GE (n.release, n.onset) << "note " << n.note << " at " << n.onset;
    }
}

//==============================================================================
struct DivisionCase
{
    int division;
    int steps; // steps to check
};

class DivisionOnsets : public ::testing::TestWithParam<DivisionCase>
{};

TEST_P (DivisionOnsets, StepsStartWhereTheClockReachesThem)
{
    const auto c = GetParam();
    EngineSession s (sessionRate, 512);
    s.basicSequence (c.division, 0.0f, 0.5f);
    s.play (0.0);

    const auto expected = expectedOnsets (c.division, 120.0, 1.0, c.steps);
    s.runUntil (expected.back() + 48000);

    expectOnsetsNear (s.onsets(), expected);
    EXPECT_EQ (s.allocations(), 0);
    EXPECT_EQ (s.eventsOutsideBlock(), 0);
}

// Divisions whose steps are longer than a block: every step sounds.
INSTANTIATE_TEST_SUITE_P (At120Bpm48k, DivisionOnsets,
                          ::testing::Values (DivisionCase { 3, 6 },    // 1/4: 24000 samples
                                             DivisionCase { 5, 10 },   // 1/8: 12000
                                             DivisionCase { 6, 12 },   // 1/12: 8000
                                             DivisionCase { 7, 16 },   // 1/16: 6000
                                             DivisionCase { 8, 16 },   // 1/24: 4000
                                             DivisionCase { 9, 16 })); // 1/32: 3000

TEST (EngineSession, SixteenthsAt120BpmLast6000SamplesAndNotesLastTheirLength)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.play (0.0);
    s.runUntil (96000 + 6000);

    EXPECT_FLOAT_EQ (s.engine().getClockContext().samplesPerStep, 6000.0f);
    const auto notes = s.notes();
    ASSERT_GE (notes.size(), 16u);

    for (size_t k = 1; k < 16; ++k)
    {
        EXPECT_NEAR (static_cast<double> (notes[k].onset - notes[k - 1].onset), 6000.0, 2.0) << k;
        // remaining = offset + length + 1: the note-off comes length + 1 samples after the note-on
        EXPECT_EQ (notes[k].length(), 3001) << k;
    }

    EXPECT_TRUE (s.model().transport.isPlaying.load());
    EXPECT_DOUBLE_EQ (s.model().transport.bpm.load(), 120.0);
    EXPECT_EQ (s.allocations(), 0);
}

//==============================================================================
struct SessionSwingCase
{
    float parameter;
    double amount;
    int evenLength, oddLength; // int(w x 6000 x 0.5)
};

class SwingOnsets : public ::testing::TestWithParam<SessionSwingCase>
{};

TEST_P (SwingOnsets, OddStepsMoveAndShareThePairLength)
{
    const auto c = GetParam();
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, c.parameter, 0.5f);
    s.play (0.0);
    s.runUntil (96000);

    EXPECT_NEAR (s.engine().getClockContext().swingFactor, c.amount, 1.0e-6);

    const auto expected = expectedOnsets (7, 120.0, c.amount, 16);
    expectOnsetsNear (s.onsets(), expected);

    const auto notes = s.notes();
    ASSERT_GE (notes.size(), 15u);
    for (size_t k = 0; k + 1 < 15; ++k)
        EXPECT_EQ (notes[k].length(), (k % 2 == 0 ? c.evenLength : c.oddLength) + 1) << "step " << k;

    EXPECT_EQ (s.allocations(), 0);
}

INSTANTIATE_TEST_SUITE_P (Amounts, SwingOnsets,
                          ::testing::Values (SessionSwingCase { -1.0f, 0.51, 1530, 4470 },
                                             SessionSwingCase { -0.5f, 0.8775, 2632, 3367 },
                                             SessionSwingCase { 0.0f, 1.0, 3000, 3000 },
                                             SessionSwingCase { 0.5f, 1.1225, 3367, 2632 },
                                             SessionSwingCase { 1.0f, 1.49, 4470, 1530 }));

//==============================================================================
TEST (EngineSession, StartAtPpqOnePlaysStepFourInItsFirstBlock)
{
    for (double start : { 1.0, 7201.0 }) // at once and an hour into the song
    {
        EngineSession s (sessionRate, 512);
        s.basicSequence (7, 0.0f, 0.5f);
        s.play (start);
        s.runBlocks (1);

        const auto ons = s.onsets();
        ASSERT_EQ (ons.size(), 1u) << start;
        // Step 4 begins at the block start (a step other than 0 keeps offset 0).
        EXPECT_NEAR (static_cast<double> (ons[0]), 0.0, 1.0) << start;

        s.runUntil (48000);
        const auto later = s.onsets();
        ASSERT_GE (later.size(), 5u);
        // Step 5 at ppq 1.25: 6000 samples in.
        EXPECT_NEAR (static_cast<double> (later[1]), 6000.0, 1.0) << start;
        EXPECT_EQ (s.allocations(), 0);
    }
}

TEST (EngineSession, TempoChangeKeepsStepsOnTheHostGrid)
{
    // Blocks of 400: the change lands at ppq 0.9833, step 4 begins 344 samples later, well
    // inside the 5 ms a frequency ramp would take.
    EngineSession s (sessionRate, 400);
    s.basicSequence (7, 0.0f, 0.25f);
    s.play (0.0);
    const juce::int64 changeAt = 400 * 59;
    s.at (changeAt, [] (EngineSession& e) { e.setTempo (140.0); });
    s.runUntil (changeAt + 96000);

    // Where the host is at each sample after the change, and so where each step must start.
    const double ppqAtChange = changeAt * 120.0 / 60.0 / sessionRate;
    const double qps = 140.0 / 60.0 / sessionRate;
    auto expectedSample = [&] (int step) {
        const double stepPpq = step * 0.25 * stepStartPhase (1) * 16.0;
        return changeAt + static_cast<juce::int64> (std::ceil ((stepPpq - ppqAtChange) / qps)) - 1;
    };

    std::vector<juce::int64> after;
    for (auto o : s.onsets())
        if (o >= changeAt)
            after.push_back (o);

    ASSERT_GE (after.size(), 10u);
    for (size_t k = 0; k < 10; ++k)
        EXPECT_NEAR (static_cast<double> (after[k]), static_cast<double> (expectedSample (static_cast<int> (k) + 4)),
                     1.0)
            << k;

    EXPECT_NEAR (s.engine().getClockContext().samplesPerStep, 6000.0 * 120.0 / 140.0, 0.01);
    EXPECT_EQ (s.allocations(), 0);
}

//==============================================================================
TEST (EngineSession, StopSendsNoteOffsAtLastSampleThenAllNotesOffOnThirdBlock)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 1.0f);
    s.play (0.0);
    s.runUntil (3000);
    ASSERT_EQ (s.onsets().size(), 1u);
    const juce::int64 stopAt = s.now();
    s.stop();
    s.clearEvents();
    s.runBlocks (4);

    const auto offs = s.eventsOfKind (0x80);
    ASSERT_EQ (offs.size(), 1u + 128u);
    EXPECT_EQ (offs[0].sample, stopAt + 511);
    EXPECT_EQ (offs[0].block, offs[1].block - 2);

    for (int note = 0; note < 128; ++note)
    {
        const auto& e = offs[static_cast<size_t> (note) + 1];
        EXPECT_EQ (e.sample, stopAt + 2 * 512); // sample 0 of the third stopped block
        EXPECT_EQ (e.data1, note);
        EXPECT_EQ (e.status, 0x80);
    }

    EXPECT_FALSE (s.model().transport.isPlaying.load());
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineSession, CountInIsSilentAndKeepsSoundingNotes)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 1.0f);
    s.play (-2.0);
    s.runUntil (48000 - 512); // still before ppq 0
    EXPECT_TRUE (s.events().empty());
    EXPECT_FALSE (s.model().transport.isPlaying.load());

    s.runUntil (48000 + 6000);
    const auto ons = s.onsets();
    ASSERT_GE (ons.size(), 1u);
    EXPECT_GE (ons[0], 48000 - 512);
    EXPECT_LE (ons[0], 48000 + 512);
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineSession, RestartPlaysFromTheStartOfTheSequenceAgain)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.setGates ({ 1, 0, 0 });
    s.model().laneB.length[0].store (2); // three steps: plays every third clock step
    s.play (0.0);
    s.runUntil (5 * 6000 + 3000); // into step 5 (position 2, silent)
    ASSERT_EQ (s.onsets().size(), 2u);

    s.stop();
    s.runBlocks (4);
    s.clearEvents();
    const auto restartAt = s.now();
    s.play (0.0);
    s.runBlocks (1);

    const auto ons = s.onsets();
    ASSERT_EQ (ons.size(), 1u);
    EXPECT_EQ (ons[0], restartAt + 1);
    EXPECT_EQ (s.engine().getClockContext().barCount, 0);
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineSession, RatchetsPendingAtAStopNeverSoundAfterTheRestart)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.setGates ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    s.model().laneO.enabled.store (true);
    for (int step = 0; step < 16; ++step)
        s.model().laneO.step[0][(size_t) step].store (3);
    s.play (0.0);
    s.runBlocks (1); // step 0 sounds; its three sub-notes are still queued
    s.stop();
    s.runBlocks (4);
    s.clearEvents();

    // Restart in the silent middle of the sequence: nothing may sound until the next gate step.
    s.play (1.0);
    s.runBlocks (8);
    EXPECT_TRUE (s.onsets().empty());
}

TEST (EngineSession, RestartCopiesTheStartSyncFlagForTheArpeggiator)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence();
    s.play (0.0);
    s.runBlocks (2);
    EXPECT_FALSE (s.model().startSync.load());

    s.engine().setStartSync (true);
    s.stop();
    s.runBlocks (1);
    s.play (0.0);
    s.runBlocks (1);
    EXPECT_TRUE (s.model().startSync.load());
    EXPECT_TRUE (s.engine().getStartSync());
}

//==============================================================================
struct StartSyncCase
{
    bool startSync;
    double startPpq;
    juce::int64 firstOnsetBlock; // block of the first note
};

class StartSync : public ::testing::TestWithParam<StartSyncCase>
{};

TEST_P (StartSync, WaitsForTheBeatOnlyWhenAsked)
{
    const auto c = GetParam();
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.engine().setStartSync (c.startSync);
    s.play (c.startPpq);
    s.runBlocks (40);

    const auto& ev = s.events();
    ASSERT_FALSE (ev.empty());
    EXPECT_EQ (ev.front().block, c.firstOnsetBlock);
    EXPECT_TRUE (ev.front().isNoteOn());
    EXPECT_EQ (s.allocations(), 0);
}

// Blocks of 512 at 120 bpm advance 0.02133 quarter notes: from 1.5 the 24th block begins at 2.012.
INSTANTIATE_TEST_SUITE_P (Starts, StartSync,
                          ::testing::Values (StartSyncCase { false, 1.5, 0 }, StartSyncCase { true, 1.5, 24 },
                                             StartSyncCase { true, 2.05, 0 },   // within 0.09 of the beat
                                             StartSyncCase { true, 2.2, 38 })); // 2.2 + 38 x 0.02133 = 3.011

TEST (EngineSession, StartSyncWaitsWhenJustBeforeTheLoopStart)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.engine().setStartSync (true);
    s.setLoop (4.0, 8.0);
    s.play (3.7);     // 0.3 before the loop start: the host is about to jump there
    s.runBlocks (14); // up to ppq 3.999
    EXPECT_TRUE (s.events().empty());
    s.runBlocks (2);
    EXPECT_FALSE (s.events().empty());
}

//==============================================================================
TEST (EngineSession, LoopEndFreezesTheLanesUntilTheJumpBack)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.setLoop (0.0, 4.0);
    s.play (0.0);

    bool sawFlag = false;
    for (int b = 0; b < 3 * 188; ++b)
    {
        s.runBlocks (1);
        sawFlag = sawFlag || s.engine().isLoopEndSet();
    }
    EXPECT_TRUE (sawFlag);

    // 16 steps per pass, each sounding within its pass, none doubled at the loop point. The
    // harness reports the jump at a block boundary; the engine wraps at the loop point itself.
    const auto ons = s.onsets();
    const juce::int64 passLength = 96000;
    ASSERT_GE (ons.size(), 32u);
    for (size_t k = 1; k < ons.size(); ++k)
        EXPECT_GT (ons[k] - ons[k - 1], 5000) << k;

    int firstPass = 0;
    for (auto o : ons)
        if (o < passLength)
            ++firstPass;
    EXPECT_EQ (firstPass, 16);
    EXPECT_EQ (s.allocations(), 0);
}

/** Plays a one-bar loop until the engine marks the loop end. */
void playIntoTheLoopEndMark (EngineSession& s)
{
    s.basicSequence (7, 0.0f, 0.5f);
    s.setLoop (0.0, 4.0);
    s.play (0.0);
    while (! s.engine().isLoopEndSet())
        s.runBlocks (1);
}

TEST (EngineSession, LoopEndMarkClearsWhenTheHostStopsLooping)
{
    EngineSession s (sessionRate, 512);
    playIntoTheLoopEndMark (s);

    // The host leaves the loop while the mark is set and plays on past its end.
    s.clearLoop();
    s.clearEvents();
    s.runBlocks (1);
    EXPECT_FALSE (s.engine().isLoopEndSet());
    s.runUntil (s.now() + 96000);
    EXPECT_GE (s.onsets().size(), 15u); // the lanes still move
}

TEST (EngineSession, ResetClearsTheLoopEndMark)
{
    EngineSession s (sessionRate, 512);
    playIntoTheLoopEndMark (s);

    s.stop();
    s.runBlocks (2);
    s.clearLoop();
    s.clearEvents();
    s.play (0.0);
    s.runBlocks (1);
    EXPECT_FALSE (s.engine().isLoopEndSet());
    EXPECT_EQ (s.onsets().size(), 1u);
}

//==============================================================================
TEST (EngineSession, LongBlocksAreProcessedInChunksOfThePreparedSize)
{
    EngineSession chunked (sessionRate, 1536, 256);
    EngineSession plain (sessionRate, 256);

    for (auto* s : { &chunked, &plain })
    {
        s->basicSequence (7, 0.3f, 0.7f);
        s->play (0.0);
        s->runUntil (2 * 96000);
    }

    // The same events within a sample (where a step starts on an exact sample, rounding of the
    // host's position may put it either side); the last sample may hold one more.
    ASSERT_GT (plain.events().size(), 40u);
    const auto& a = chunked.events();
    const auto& b = plain.events();
    ASSERT_NEAR ((double) a.size(), (double) b.size(), 1.0);
    for (size_t k = 0; k < std::min (a.size(), b.size()); ++k)
    {
        EXPECT_NEAR ((double) a[k].sample, (double) b[k].sample, 1.0) << k;
        EXPECT_EQ (a[k].status, b[k].status) << k;
        EXPECT_EQ (a[k].data1, b[k].data1) << k;
    }

    EXPECT_EQ (chunked.eventsOutsideBlock(), 0);
    EXPECT_EQ (chunked.allocations(), 0);
}

TEST (EngineSession, FlushEndsEverySoundingNoteInTheNextRunningBlock)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 1.0f);
    s.play (0.0);
    s.runUntil (2048);
    ASSERT_EQ (s.notes().size(), 1u);
    ASSERT_LT (s.notes()[0].release, 0);

    s.engine().requestFlush();
    s.runBlocks (1);
    const auto notes = s.notes();
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_GE (notes[0].release, s.now() - 512);
    EXPECT_LT (notes[0].release, s.now());
    EXPECT_EQ (s.engine().getNoteHandler().getSoundingNotes().size(), 0);
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineSession, NoPositionMeansStopped)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence();
    s.setReportsPosition (false);
    s.runBlocks (10);
    EXPECT_TRUE (s.events().empty());
    EXPECT_FALSE (s.model().transport.isPlaying.load());
}

TEST (EngineTransport, TheTempoOfAStoppedPositionIsPublishedButNeverAMissingOne)
{
    // What an export takes as its tempo: the tempo shown now, also while stopped.
    using trelvo::test::PositionBuilder;
    GlobalData model;
    MainEngine engine (model);
    engine.prepare (sessionRate, 512);
    juce::MidiBuffer out;
    MainEngine::reserveOutput (out, 512);
    HeldNotes held;
    EXPECT_DOUBLE_EQ (model.transport.bpm.load(), 120.0); // no tempo from anywhere yet

    struct Block
    {
        const char* what;
        juce::Optional<juce::AudioPlayHead::PositionInfo> position;
        double bpm;
    };
    const Block blocks[] = {
        { "stopped at 90", PositionBuilder().tempo (90.0).ppq (0.0).stopped().build(), 90.0 },
        { "stopped without a tempo", PositionBuilder().noTempo().ppq (0.0).stopped().build(), 90.0 },
        { "no position", PositionBuilder::none(), 90.0 },
        { "playing at 140", PositionBuilder().tempo (140.0).ppq (0.0).playing().build(), 140.0 },
        { "stopped again", PositionBuilder().noTempo().ppq (1.0).stopped().build(), 140.0 },
        { "tempo changed while stopped", PositionBuilder().tempo (75.0).ppq (1.0).stopped().build(), 75.0 },
    };
    for (const auto& b : blocks)
    {
        auto position = b.position;
        out.clear();
        engine.processBlock (out, position, held, 512);
        EXPECT_DOUBLE_EQ (model.transport.bpm.load(), b.bpm) << b.what;
    }
}

TEST (EngineSession, ArpeggiatorRunsFreeWhileKeysAreHeldWithTheTransportStopped)
{
    EngineSession s (sessionRate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.model().seqMode.store (1);
    s.setReportsPosition (false);
    s.heldNotes().push_back ({ 60, 0 });
    s.heldNotes().push_back ({ 64, 0 });
    s.model().heldNotesChanged.store (true);
    s.runUntil (96000);

    EXPECT_TRUE (s.engine().isFreeRunning());
    EXPECT_DOUBLE_EQ (s.model().transport.bpm.load(), 120.0); // no position: 120
    EXPECT_FALSE (s.model().transport.isPlaying.load());
    const auto notes = s.notes();
    EXPECT_GE (notes.size(), 15u);

    s.heldNotes().clear();
    s.model().heldNotesChanged.store (true);
    s.runBlocks (4);
    EXPECT_FALSE (s.engine().isFreeRunning());
    expectEveryNoteClosed (s);
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineSession, AStopEmptiesTheArpeggiatorUnlessHoldIsOn)
{
    for (const bool hold : { false, true })
    {
        SCOPED_TRACE (hold ? "hold on" : "hold off");
        EngineSession s (sessionRate, 512);
        s.basicSequence (7, 0.0f, 0.5f);
        s.model().seqMode.store (1);
        s.model().arp[0].hold.store (hold);
        s.heldNotes().push_back ({ 60, 0 });
        s.heldNotes().push_back ({ 67, 0 });
        s.model().heldNotesChanged.store (true);
        s.play (0.0);
        s.runUntil (48000);
        auto& arp = s.engine().getRowEngineHandler().getArpEngine();
        ASSERT_TRUE (arp.hasNotes());
        ASSERT_FALSE (s.model().arpDisplay.isEmpty());

        // Keys let go as the host stops (keys held at a stop would latch a free run).
        s.heldNotes().clear();
        s.model().heldNotesChanged.store (true);
        s.stop();
        s.runBlocks (4);
        EXPECT_TRUE (s.model().arpDisplay.isEmpty());
        EXPECT_EQ (arp.getStepIndex(), 0);
        EXPECT_EQ (arp.hasNotes(), hold);
        expectEveryNoteClosed (s);
        EXPECT_EQ (s.allocations(), 0);
    }
}

TEST (EngineSession, APatternSwitchLetsASlidingNoteRunOut)
{
    for (const bool switchPattern : { false, true })
    {
        SCOPED_TRACE (switchPattern ? "switch" : "no switch");
        EngineSession s (sessionRate, 512);
        s.basicSequence (7, 0.0f, 0.5f);
        s.setGates ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
        testsupport::fillLane (s.model().laneJ, 1);
        s.model().laneJ.enabled.store (true);
        s.play (0.0);
        s.runUntil (30000);
        ASSERT_EQ (s.notes().size(), 1u);
        ASSERT_LT (s.notes()[0].release, 0); // sliding: it waits for a following note

        if (switchPattern)
            s.model().switchPending.store (true);
        s.runUntil (40000);
        EXPECT_EQ (s.notes()[0].release >= 0, switchPattern);
        EXPECT_FALSE (s.model().switchPending.load());
        EXPECT_EQ (s.allocations(), 0);
    }
}

TEST (EngineSession, EveryNoteOnGetsItsNoteOffAcrossStopsAndTempoChanges)
{
    EngineSession s (sessionRate, 480);
    s.basicSequence (9, 0.4f, 0.9f);
    s.play (0.0);
    s.at (40000, [] (EngineSession& e) { e.setTempo (97.0); });
    s.at (90000, [] (EngineSession& e) { e.stop(); });
    s.at (100000, [] (EngineSession& e) { e.play (3.3); });
    s.at (150000, [] (EngineSession& e) { e.locate (0.5); });
    s.at (200000, [] (EngineSession& e) { e.stop(); });
    s.runUntil (210000);

    for (const auto& n : s.notes())
        EXPECT_GE (n.release, n.onset) << "note at " << n.onset;

    EXPECT_EQ (s.eventsOutsideBlock(), 0);
    EXPECT_EQ (s.allocations(), 0);
}
} // namespace
