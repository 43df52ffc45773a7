#include <gtest/gtest.h>

#include "engine/ZuDsp.h"
#include "support/EngineSession.h"
#include "support/EngineTestSupport.h"

#include <cmath>

using trelvo::test::EngineSession;
using trelvo::test::PlayedNote;

namespace
{
//==============================================================================
// The output measured against the exact grid, for hosts of every block size.

struct GridCase
{
    double rate;
    int block;
    int prepared; // 0: the host block
    double bpm;
    int division; // "A_b"
    float swing;  // "A_f"
};

std::ostream& operator<< (std::ostream& os, const GridCase& c)
{
    return os << c.rate << " Hz, blocks of " << c.block << " (prepared " << c.prepared << "), " << c.bpm
              << " bpm, division " << c.division << ", swing " << c.swing;
}

constexpr double loopQuarters = 4.0;
constexpr int passes = 2;
constexpr float noteLength = 0.5f;

/** Plays a one-bar loop for two passes with every gate on, then stops. */
EngineSession& playLoop (EngineSession& s, const GridCase& c)
{
    s.basicSequence (c.division, c.swing, noteLength);
    s.setTempo (c.bpm);
    s.setLoop (0.0, loopQuarters);
    s.play (0.0);
    s.runUntil ((juce::int64) std::llround (passes * loopQuarters * 60.0 / c.bpm * c.rate));
    s.stop();
    s.runBlocks (2);
    return s;
}

/** The notes that start in the two passes (the last block may reach into a third). */
std::vector<PlayedNote> notesOfTwoPasses (const EngineSession& s, const GridCase& c)
{
    const double end = passes * loopQuarters * 60.0 / c.bpm * c.rate - 1.0;
    std::vector<PlayedNote> result;
    for (const auto& n : s.notes())
        if ((double) n.onset < end)
            result.push_back (n);
    return result;
}

int stepsPerBar (int division)
{
    static constexpr int steps[] = { 1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128 };
    return steps[division];
}

/**
    The exact onsets: step k of pass p at p x bar + k x step, odd steps moved by the swing.
    A step that starts within the loop-end guard (0.05 quarter notes plus the longest
    sub-block) before the loop point does not play: the lanes wait there for the jump back.
*/
struct GridStep
{
    double onset; // samples
    int step;     // within the bar
};

std::vector<GridStep> gridSteps (const GridCase& c)
{
    const int steps = stepsPerBar (c.division);
    const double stepQuarters = loopQuarters / steps;
    const double samplesPerQuarter = 60.0 / c.bpm * c.rate;
    const double amount = zu::zudsp::swingAmountFromParameter (c.swing);
    const double guard = 0.05 + stepQuarters * zu::zudsp::minSwing / 4.0;

    std::vector<GridStep> result;
    for (int p = 0; p < passes; ++p)
        for (int k = 0; k < steps; ++k)
        {
            const double start = (k % 2 == 1 ? k - 1 + amount : k) * stepQuarters;
            if (loopQuarters - start < guard)
                continue;
            result.push_back ({ (p * loopQuarters + start) * samplesPerQuarter, k });
        }
    return result;
}

/**
    The length the note assembly gives a step (single-precision step time, as the engine has
    it): remaining = offset + length + 1. A step that begins a 16-step cycle at the start of a block starts one sample
   in; a block of one sample has no room for that, so the note-on stays at 0 and the note is a sample longer.
*/
juce::int64 expectedLength (const GridCase& c, int step)
{
    const bool oddStep = step % 2 == 1;
    const float samplesPerStep =
        static_cast<float> (1.0 / c.bpm) * CalcUtils::getStepFactor (c.division) * static_cast<float> (c.rate);
    const float amount = zu::zudsp::swingAmountFromParameter (c.swing);
    const float w = oddStep ? 2.0f - amount : amount;
    return static_cast<juce::int64> (w * samplesPerStep * noteLength) + 1 + (c.block == 1 && step % 16 == 0 ? 1 : 0);
}

class EngineGrid : public ::testing::TestWithParam<GridCase>
{};

TEST_P (EngineGrid, EveryStepOnTheGridWhateverTheHostBlock)
{
    const auto c = GetParam();
    SCOPED_TRACE (::testing::PrintToString (c));

    EngineSession s (c.rate, c.block, c.prepared);
    const auto notes = notesOfTwoPasses (playLoop (s, c), c);
    const auto grid = gridSteps (c);

    ASSERT_EQ (notes.size(), grid.size());
    double worst = 0.0;
    for (size_t k = 0; k < grid.size(); ++k)
    {
        const double error = static_cast<double> (notes[k].onset) - grid[k].onset;
        worst = std::max (worst, std::abs (error));
        EXPECT_LE (std::abs (error), 1.0) << "note " << k << " at " << notes[k].onset << ", grid " << grid[k].onset;

        ASSERT_GE (notes[k].release, notes[k].onset) << "note " << k << " never ends";
        EXPECT_EQ (notes[k].length(), expectedLength (c, grid[k].step)) << "note " << k;
    }
    RecordProperty ("worst_onset_error", std::to_string (worst));

    // The same music as a host calling with 32-sample blocks: where a step starts on an exact
    // sample, rounding may put one run a sample before it and the other a sample after.
    EngineSession small (c.rate, 32);
    const auto reference = notesOfTwoPasses (playLoop (small, c), c);
    ASSERT_EQ (reference.size(), notes.size());
    for (size_t k = 0; k < notes.size(); ++k)
        EXPECT_LE (std::abs (notes[k].onset - reference[k].onset), 2)
            << "note " << k << ": " << notes[k].onset << " against " << reference[k].onset << ", grid "
            << grid[k].onset;

    EXPECT_EQ (s.eventsOutsideBlock(), 0);
    EXPECT_EQ (s.allocations(), 0);
}

// Corners of rates 22.05 to 192 kHz, host blocks 1 to 8192 (some above the prepared size),
// 20 to 300 bpm and divisions 1/1, 1/4, 1/16, 1/128 (the runs with the most samples are the
// slow ones; blocks of 1 only where a run is short).
INSTANTIATE_TEST_SUITE_P (
    Corners, EngineGrid,
    ::testing::Values (GridCase { 22050.0, 1, 0, 300.0, 13, 0.0f }, GridCase { 22050.0, 64, 0, 97.0, 7, 0.0f },
                       GridCase { 22050.0, 8192, 512, 20.0, 0, 0.0f }, GridCase { 44100.0, 511, 0, 120.0, 7, 0.3f },
                       GridCase { 44100.0, 1024, 0, 300.0, 13, 0.0f }, GridCase { 44100.0, 4096, 0, 97.0, 3, 0.0f },
                       GridCase { 44100.0, 64, 0, 20.0, 13, 0.0f }, GridCase { 48000.0, 512, 0, 120.0, 7, 0.0f },
                       GridCase { 48000.0, 1024, 0, 120.0, 13, 0.0f }, GridCase { 48000.0, 8192, 0, 20.0, 0, 0.0f },
                       GridCase { 48000.0, 4096, 0, 120.0, 3, 1.0f }, GridCase { 48000.0, 8192, 1024, 300.0, 7, -1.0f },
                       GridCase { 96000.0, 511, 0, 97.0, 13, 0.0f }, GridCase { 96000.0, 8192, 0, 120.0, 0, 0.0f },
                       GridCase { 96000.0, 1, 0, 300.0, 13, 0.0f }, GridCase { 192000.0, 8192, 0, 20.0, 3, 0.0f },
                       GridCase { 192000.0, 4096, 0, 97.0, 7, -0.5f }, GridCase { 192000.0, 512, 256, 300.0, 13, 0.0f },
                       GridCase { 192000.0, 1024, 0, 20.0, 0, 0.0f }));

//==============================================================================
// Faults a musician hears.

constexpr double rate = 48000.0;

/** Every note-on has its note-off before the same pitch sounds again. */
void expectNoStuckNotes (const EngineSession& s)
{
    const auto notes = s.notes();
    for (size_t k = 0; k < notes.size(); ++k)
    {
        ASSERT_GE (notes[k].release, notes[k].onset) << "note " << notes[k].note << " at " << notes[k].onset;
        for (size_t j = k + 1; j < notes.size(); ++j)
            if (notes[j].note == notes[k].note)
            {
                EXPECT_LE (notes[k].release, notes[j].onset) << "note " << notes[k].note << " at " << notes[k].onset;
                break;
            }
    }
}

/** Arpeggiator mode, a few stopped blocks, then two held keys; all gates on. */
void holdArpeggiatorKeys (EngineSession& s)
{
    s.basicSequence (7, 0.0f, 0.5f);
    s.model().seqMode.store (1);
    s.runBlocks (3);
    s.heldNotes().push_back ({ 60, 0 });
    s.heldNotes().push_back ({ 64, 0 });
    s.model().heldNotesChanged.store (true);
}

TEST (EngineFaults, AHostStartEndsTheNotesOfTheFreeRunningArpeggiator)
{
    // Sliding notes sound until something ends them: the start must, in its own block.
    EngineSession s (rate, 512);
    holdArpeggiatorKeys (s);
    testsupport::fillLane (s.model().laneJ, 1);
    s.model().laneJ.enabled.store (true);
    s.runUntil (20000);
    ASSERT_TRUE (s.engine().isFreeRunning());
    ASSERT_FALSE (s.engine().getNoteHandler().getSoundingNotes().empty());

    const auto startAt = s.now();
    const auto before = s.notes();
    s.play (0.0);
    s.runBlocks (1);
    const auto after = s.notes();
    for (size_t k = 0; k < before.size(); ++k)
        if (before[k].release < 0)
        {
            EXPECT_GE (after[k].release, startAt) << after[k].note;
            EXPECT_LT (after[k].release, startAt + 512) << after[k].note;
        }

    s.runUntil (s.now() + 5 * 48000);
    s.heldNotes().clear();
    s.model().heldNotesChanged.store (true);
    s.stop();
    s.runBlocks (2);
    expectNoStuckNotes (s);
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineFaults, LeavingAFreeRunEndsItsNotesInThatBlock)
{
    struct Leave
    {
        const char* name;
        void (*apply) (EngineSession&);
    };
    for (const auto leave : { Leave { "keys released",
                                      [] (EngineSession& e) {
                                          e.heldNotes().clear();
                                          e.model().heldNotesChanged.store (true);
                                      } },
                              Leave { "sequencer mode", [] (EngineSession& e) { e.model().seqMode.store (0); } } })
    {
        SCOPED_TRACE (leave.name);
        EngineSession s (rate, 512);
        holdArpeggiatorKeys (s);
        s.model().masterLength.store (1.0f); // notes last their whole step
        s.runUntil (20000);
        ASSERT_FALSE (s.engine().getNoteHandler().getSoundingNotes().empty());

        const auto leaveAt = s.now();
        leave.apply (s);
        s.runBlocks (1);
        for (const auto& n : s.notes())
        {
            ASSERT_GE (n.release, 0) << n.note;
            EXPECT_LT (n.release, leaveAt + 512) << n.note;
        }
        EXPECT_EQ (s.allocations(), 0);
    }
}

TEST (EngineFaults, ATriggerWhileStoppedNeverPlaysLater)
{
    EngineSession s (rate, 512);
    s.basicSequence();
    s.setGates ({ 0 });
    s.model().advMode.store (2); // "Midi Trig"
    s.runBlocks (2);
    s.triggerAt (s.now() + 100);
    s.runBlocks (1);

    s.play (0.0);
    s.runBlocks (8);
    EXPECT_TRUE (s.onsets().empty());

    // A trigger while running plays at its own sample.
    s.triggerAt (s.now() + 300);
    const auto expected = s.now() + 300;
    s.runBlocks (1);
    ASSERT_EQ (s.onsets().size(), 1u);
    EXPECT_EQ (s.onsets()[0], expected);
}

TEST (EngineFaults, ATriggerKeepsItsSampleInBlocksLongerThanTheSubBlocks)
{
    for (const int prepared : { 512, 8192 })
    {
        SCOPED_TRACE (prepared);
        EngineSession s (rate, 8192, prepared);
        s.basicSequence();
        s.setGates ({ 0 });
        s.model().advMode.store (2);
        s.play (0.0);
        s.runBlocks (1);
        const auto blockStart = s.now();
        s.triggerAt (blockStart + 5000);
        s.runBlocks (1);
        ASSERT_EQ (s.onsets().size(), 1u);
        EXPECT_EQ (s.onsets()[0], blockStart + 5000);
        EXPECT_EQ (s.allocations(), 0);
    }
}

TEST (EngineFaults, PowerOffReleasesASlidingNoteAtOnce)
{
    EngineSession s (rate, 512);
    s.basicSequence (7, 0.0f, 0.5f);
    s.setGates ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    testsupport::fillLane (s.model().laneJ, 1);
    s.model().laneJ.enabled.store (true);
    s.play (0.0);
    s.runUntil (20000);
    ASSERT_EQ (s.notes().size(), 1u);
    ASSERT_LT (s.notes()[0].release, 0);

    const auto offAt = s.now();
    s.model().devicePower.store (false);
    s.runBlocks (1);
    ASSERT_GE (s.notes()[0].release, offAt);
    EXPECT_LT (s.notes()[0].release, offAt + 512);

    s.runUntil (2 * 96000);
    EXPECT_EQ (s.notes().size(), 1u); // and nothing new while off
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineFaults, AnArpeggiatorWithoutKeysEndsItsSlideAtTheNotesOwnLength)
{
    EngineSession s (rate, 512);
    holdArpeggiatorKeys (s);
    testsupport::fillLane (s.model().laneJ, 1);
    s.model().laneJ.enabled.store (true);
    s.play (0.0);
    s.runUntil (30000);
    ASSERT_FALSE (s.engine().getNoteHandler().getSoundingNotes().empty());

    const auto releasedAt = s.now();
    s.heldNotes().clear();
    s.model().heldNotesChanged.store (true);
    s.runUntil (releasedAt + 48000);

    // The last note's own length is half a step (3000 samples) plus one.
    for (const auto& n : s.notes())
    {
        ASSERT_GE (n.release, 0) << n.note << " at " << n.onset;
        EXPECT_LE (n.release, releasedAt + 512 + 3001) << n.note;
    }

    // Slides into rests while keys are held stay as written: the note waits for the next one.
    EXPECT_EQ (s.allocations(), 0);
}

TEST (EngineFaults, TheFreeRunningArpeggiatorKeepsExactTime)
{
    struct Case
    {
        double rate;
        double bpm;
        int division;
        int steps;
    };
    for (const auto c : { Case { 192000.0, 60.0, 3, 6 }, Case { 48000.0, 30.0, 0, 3 } })
    {
        SCOPED_TRACE (c.rate);
        EngineSession s (c.rate, 1024);
        holdArpeggiatorKeys (s);
        s.basicSequence (c.division, 0.0f, 0.5f);
        s.model().seqMode.store (1);
        s.setTempo (c.bpm); // the host reports a tempo but is not playing
        const double stepSamples = CalcUtils::getStepFactor (c.division) / c.bpm * c.rate;
        s.runUntil ((juce::int64) (stepSamples * c.steps) + 2048);

        const auto ons = s.onsets();
        ASSERT_GE (ons.size(), (size_t) c.steps);
        // The clock ramps to its tempo over the first 5 ms; from then on, steps are exact.
        for (size_t k = 2; k < ons.size(); ++k)
            EXPECT_NEAR ((double) (ons[k] - ons[1]), (double) (k - 1) * stepSamples, 1.0) << k;
    }
}
} // namespace
