/*
 * Tests the lane engines through a HandlerRig: each test writes lane settings into the rig's
 * GlobalData, plays one or more steps or blocks, then checks the resulting StepTuple, the MIDI
 * events in the rig's output, the recorded new notes, or the lane play positions. Three
 * parameterised suites cover how each lane fills its tuple field, the bytes a CC lane sends, and
 * where a gate step begins within a block. The plain tests cover the advance modes, the loop-end
 * freeze, publishing of play positions with and without power, and reset. Most tests call
 * gateOnEveryStep before playing.
 */
#include "engine/LaneEngines.h"
#include "support/HandlerRig.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::Event;
using testsupport::HandlerRig;
using testsupport::gateOnEveryStep;

//==============================================================================
namespace
{
// One case: a label streamed on failure, a setUp that writes lane values into the model before
// step 0 plays, and a predicate on the tuple that step produces.
struct TupleCase
{
    const char* name;
    std::function<void (GlobalData&)> setUp;
    std::function<bool (const StepTuple&)> check;
};
} // namespace

namespace
{
class LaneFillsItsField : public ::testing::TestWithParam<TupleCase>
{};
} // namespace

// setUp runs after gateOnEveryStep, so a case can overwrite anything that call stored. Only step 0
// is played, which reads step[0][0] of each lane.
TEST_P (LaneFillsItsField, OnTheFirstStep)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    GetParam().setUp (rig.data);
    rig.playStep (0);
    EXPECT_TRUE (GetParam().check (rig.tuple())) << GetParam().name;
}

// Worked mappings these cases pin down: octave is 12 x (value − 2), so 0 gives −24 and 3 gives 12,
// and the huge value clamps to 24. Transpose is value − 12, so 24 gives 12 and 0 gives −12.
// Ratchet is kept within 0..3, so 9 gives 3 and −4 gives 0. The last case sets nothing and expects
// a trigger with arpNote −1.
INSTANTIATE_TEST_SUITE_P (
    Lanes, LaneFillsItsField,
    ::testing::Values (TupleCase { "pitch A", [] (GlobalData& g) { g.laneC.step[0][0].store (0.75f); },
                                   [] (const StepTuple& s) { return s.pitchA == 0.75; } },
                       TupleCase { "pitch B", [] (GlobalData& g) { g.laneD.step[0][0].store (0.25f); },
                                   [] (const StepTuple& s) { return s.pitchB == 0.25; } },
                       TupleCase { "A/B chance", [] (GlobalData& g) { g.laneE.step[0][0].store (0.3f); },
                                   [] (const StepTuple& s) { return s.abProbability == 0.3f; } },
                       TupleCase { "velocity in range",
                                   [] (GlobalData& g) {
                                       // Linear map into the range: 0.2 + 0.5 x (0.6 − 0.2) = 0.4.
                                       g.laneF.minValue.store (0.2f);
                                       g.laneF.maxValue.store (0.6f);
                                       g.laneF.step[0][0].store (0.5f);
                                   },
                                   [] (const StepTuple& s) { return std::abs (s.velocity - 0.4f) < 1.0e-6f; } },
                       TupleCase { "velocity in a reversed range",
                                   [] (GlobalData& g) {
                                       // With min above max and a step of 0, the expected velocity
                                       // is 0.2, the lower of the two bounds, not minValue.
                                       g.laneF.minValue.store (0.6f);
                                       g.laneF.maxValue.store (0.2f);
                                       g.laneF.step[0][0].store (0.0f);
                                   },
                                   [] (const StepTuple& s) { return std::abs (s.velocity - 0.2f) < 1.0e-6f; } },
                       TupleCase { "length factor",
                                   [] (GlobalData& g) {
                                       // A step of 1.0 reaches maxValue, so the factor is 0.5.
                                       g.laneG.maxValue.store (0.5f);
                                       g.laneG.step[0][0].store (1.0f);
                                   },
                                   [] (const StepTuple& s) { return s.lengthFactor == 0.5f; } },
                       TupleCase { "octave 0", [] (GlobalData& g) { g.laneH.step[0][0].store (0); },
                                   [] (const StepTuple& s) { return s.octave == -24; } },
                       TupleCase { "octave 3", [] (GlobalData& g) { g.laneH.step[0][0].store (3); },
                                   [] (const StepTuple& s) { return s.octave == 12; } },
                       TupleCase { "damaged octave", [] (GlobalData& g) { g.laneH.step[0][0].store (1000000000); },
                                   [] (const StepTuple& s) { return s.octave == 24; } },
                       TupleCase { "transpose 24", [] (GlobalData& g) { g.laneI.step[0][0].store (24); },
                                   [] (const StepTuple& s) { return s.transpose == 12; } },
                       TupleCase { "transpose 0", [] (GlobalData& g) { g.laneI.step[0][0].store (0); },
                                   [] (const StepTuple& s) { return s.transpose == -12; } },
                       TupleCase { "slide", [] (GlobalData& g) { g.laneJ.step[0][0].store (1); },
                                   [] (const StepTuple& s) { return s.slide; } },
                       TupleCase { "ratchet", [] (GlobalData& g) { g.laneO.step[0][0].store (2); },
                                   [] (const StepTuple& s) { return s.ratchet == 2; } },
                       TupleCase { "damaged ratchet", [] (GlobalData& g) { g.laneO.step[0][0].store (9); },
                                   [] (const StepTuple& s) { return s.ratchet == 3; } },
                       TupleCase { "negative ratchet", [] (GlobalData& g) { g.laneO.step[0][0].store (-4); },
                                   [] (const StepTuple& s) { return s.ratchet == 0; } },
                       TupleCase { "no arpeggiator note in sequencer mode", [] (GlobalData&) {},
                                   [] (const StepTuple& s) { return s.arpNote == -1 && s.trigger; } }));

//==============================================================================
namespace
{
// One CC case; a non-empty bytes holds status, controller and value, in that order.
struct CcCase
{
    int ccNumber;
    float minValue, maxValue;
    int stepValue;
    std::vector<int> bytes; // empty: nothing is sent
};
} // namespace

namespace
{
class CcLaneOutput : public ::testing::TestWithParam<CcCase>
{};
} // namespace

// The CC lane is switched on, so a silent result comes from the case values alone.
TEST_P (CcLaneOutput, SendsTheControllerBytes)
{
    const auto& c = GetParam();
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.data.laneK.enabled.store (true);
    rig.data.laneK.ccNumber.store (c.ccNumber);
    rig.data.laneK.minValue.store (c.minValue);
    rig.data.laneK.maxValue.store (c.maxValue);
    rig.data.laneK.step[0][0].store (c.stepValue);

    rig.playStep (0);
    const auto events = testsupport::eventsOf (rig.out);

    if (c.bytes.empty())
    {
        EXPECT_TRUE (events.empty());
        return;
    }
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0], (Event { 1, c.bytes[0], c.bytes[1], c.bytes[2] })); // step 0 at the block start: offset 1
}

// The cases show the controller byte is ccNumber − 1, capped at 0x7F (128 and 500 both give 0x7F),
// and that ccNumber 0 sends nothing. A reversed range of 0.5..0 with a step of 64 gives 32, and a
// step of 1000 is capped at 0x7F.
INSTANTIATE_TEST_SUITE_P (Lanes, CcLaneOutput,
                          ::testing::Values (CcCase { 0, 0.0f, 1.0f, 127, {} },
                                             CcCase { 1, 0.0f, 1.0f, 127, { 0xB0, 0x00, 0x7F } },
                                             CcCase { 1, 0.0f, 1.0f, 0, { 0xB0, 0x00, 0x00 } },
                                             CcCase { 8, 0.0f, 1.0f, 64, { 0xB0, 0x07, 64 } },
                                             CcCase { 128, 0.0f, 1.0f, 127, { 0xB0, 0x7F, 0x7F } },
                                             CcCase { 500, 0.0f, 1.0f, 127, { 0xB0, 0x7F, 0x7F } },
                                             CcCase { 2, 0.5f, 0.0f, 64, { 0xB0, 0x01, 32 } },
                                             CcCase { 2, 0.0f, 1.0f, 1000, { 0xB0, 0x01, 0x7F } }));

// laneK is filled with 100 while still disabled, so the first block shows that a disabled lane
// sends nothing even with a value present. The second block enables it but zeroes laneB, showing
// that the gate lane can silence it.
TEST (LaneCc, NothingWhenTheLaneIsOffOrTheStepIsSilent)
{
    HandlerRig rig;
    rig.data.laneK.ccNumber.store (1);
    testsupport::fillLane (rig.data.laneK, 100);

    gateOnEveryStep (rig.data);
    rig.playStep (0); // lane off
    EXPECT_TRUE (rig.out.isEmpty());

    rig.data.laneK.enabled.store (true);
    testsupport::fillLane (rig.data.laneB, 0);
    rig.playStep (1); // gate off
    EXPECT_TRUE (rig.out.isEmpty());
}

TEST (LaneCc, ThreeLanesAtTheStepOffsetAlsoWithPowerOff)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    int cc = 10;
    for (auto* lane : { &rig.data.laneK, &rig.data.laneL, &rig.data.laneM })
    {
        lane->enabled.store (true);
        lane->ccNumber.store (cc++);
        testsupport::fillLane (*lane, 127);
    }

    // The clock moves from step 4 to 5 at sample 200 with power off. All three lanes send at 200,
    // and their ccNumbers 10, 11 and 12 come out as controllers 9, 10 and 11. No new notes are
    // recorded.
    rig.playBlock (rig.clockBlock.stepChange (4, 5, 200, 512), 512, false);
    EXPECT_EQ (testsupport::eventsOf (rig.out),
               (std::vector<Event> { { 200, 0xB0, 9, 127 }, { 200, 0xB0, 10, 127 }, { 200, 0xB0, 11, 127 } }));
    EXPECT_TRUE (rig.newNotes.empty());
}

//==============================================================================
namespace
{
// before and after are clock steps, switchAt is the sample where the clock changes, and expected
// is the offset the step must report.
struct OffsetCase
{
    int before, after, switchAt, expected;
};
} // namespace

namespace
{
class GateStepOffset : public ::testing::TestWithParam<OffsetCase>
{};
} // namespace

// The offset is checked both on the tuple and on the single new note, so the two must agree.
TEST_P (GateStepOffset, IsWhereTheStepBegins)
{
    const auto& c = GetParam();
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.playBlock (rig.clockBlock.stepChange (c.before, c.after, c.switchAt, 512), 512);
    EXPECT_TRUE (rig.tuple().trigger);
    EXPECT_EQ (rig.tuple().stepOffset, c.expected);
    ASSERT_EQ (rig.newNotes.size(), 1u);
    EXPECT_EQ (rig.newNotes[0].offset, c.expected);
}

// The onset equals the switch sample, with one exception: step 0 at sample 0 is moved to 1. A step
// other than 0 starting at sample 0, as in case 3 → 3, keeps offset 0.
INSTANTIATE_TEST_SUITE_P (Lanes, GateStepOffset,
                          ::testing::Values (OffsetCase { 2, 3, 100, 100 }, OffsetCase { 15, 0, 311, 311 },
                                             OffsetCase { 3, 3, 0, 0 }, // begins at the block start
                                             OffsetCase { 0, 0, 0, 1 }, // step 0 at the block start moves in by one
                                             OffsetCase { 7, 8, 511, 511 }));

// The ramp runs from 490 to 970 over 512 samples; at 240 per step it starts in step 2 and ends in
// step 4. Step 4 begins at 960, about (960 − 490) / 480 x 512 ≈ 501 samples in, which is why the
// offset is above 400.
TEST (LaneAdvance, OneMovePerBlockAtItsLastSample)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    // One block spans steps 2, 3 and 4: only step 4 plays.
    rig.playBlock (rig.clockBlock.ramp (2.0f * 240.0f + 10.0f, 4.0f * 240.0f + 10.0f, 512), 512);
    EXPECT_EQ (rig.position (0), 4);
    EXPECT_EQ (rig.position (RowEngineBase::gateLaneRow), 4);
    EXPECT_GT (rig.tuple().stepOffset, 400);

    // The next block on the same step does not move again.
    rig.playStep (4);
    EXPECT_FALSE (rig.tuple().trigger);
    EXPECT_EQ (rig.position (0), 4);
}

// The fourth argument marks the block as the loop end. All 14 rows stay at position 1 and nothing
// triggers, yet the next normal step moves straight to 3.
TEST (LaneAdvance, LoopEndBlockFreezesClockLanes)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.playStep (0);
    rig.playStep (1);
    rig.playBlock (rig.clockBlock.constantStep (2, 512), 512, true, true);
    EXPECT_FALSE (rig.tuple().trigger);
    for (int row = 0; row < 14; ++row)
        EXPECT_EQ (rig.position (row), 1) << "row " << row;

    rig.playStep (3);
    EXPECT_EQ (rig.position (0), 3);
}

// The clock's oddStep flag tracks the parity of the step just played.
TEST (LaneAdvance, GateWritesOddStep)
{
    HandlerRig rig;
    for (int k = 0; k < 6; ++k)
    {
        rig.playStep (k);
        EXPECT_EQ (rig.clock.oddStep, (k & 1) == 1) << "step " << k;
    }
}

// advMode 1 is gate mode. The gate fires at clock steps 0, 2, 3, 5, 6 and 7, and N moves on each
// of them. At step 5, N reaches its position 3, whose chance is 0, so that trigger is dropped. C
// therefore moves only on the five surviving triggers after the first, and stays at 2 through step
// 5.
TEST (LaneAdvance, GateModeMovesOnlyOnSurvivingTriggers)
{
    HandlerRig rig;
    rig.data.advMode.store (1);
    testsupport::setLaneSteps (rig.data.laneB, { 1, 0, 1, 1, 0, 1, 1, 1 });
    // Lane N is on and itself gate-advanced: its fourth move (clock step 5) has chance 0.
    rig.data.laneN.enabled.store (true);
    testsupport::setLaneSteps (rig.data.laneN, { 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f });

    std::vector<int> cPositions, nPositions;
    std::vector<bool> triggers;
    for (int k = 0; k < 8; ++k)
    {
        rig.playStep (k);
        cPositions.push_back (rig.position (0));
        nPositions.push_back (rig.position (12));
        triggers.push_back (rig.tuple().trigger);
    }

    // The gate lane follows the clock; N moves on every gate trigger, C only on surviving ones.
    EXPECT_EQ (triggers, (std::vector<bool> { true, false, true, true, false, false, true, true }));
    EXPECT_EQ (nPositions, (std::vector<int> { 0, 0, 1, 2, 2, 3, 4, 5 }));
    EXPECT_EQ (cPositions, (std::vector<int> { 0, 0, 1, 2, 2, 2, 3, 4 }));
    EXPECT_EQ (rig.position (RowEngineBase::gateLaneRow), 7);
}

// advMode 2 takes triggers from clock.midiTrigger, and the handler clears that flag after each
// step. Triggers at k = 1, 2 and 4 give three moves, so the rows end at 2, while the gate row
// never leaves 0. The note offset is the trigger sample, 300.
TEST (LaneAdvance, MidiTriggerModeMovesEveryLaneButTheGate)
{
    HandlerRig rig;
    rig.data.advMode.store (2);
    testsupport::fillLane (rig.data.laneB, 0); // the gate lane plays no part

    for (int k = 0; k < 6; ++k)
    {
        const bool trigger = k == 1 || k == 2 || k == 4;
        rig.clock.midiTrigger = trigger;
        rig.clock.midiTriggerSample = 300;
        rig.playStep (k);

        EXPECT_FALSE (rig.clock.midiTrigger) << "a trigger never carries over";
        EXPECT_EQ (rig.tuple().trigger, trigger);
        if (trigger)
        {
            ASSERT_EQ (rig.newNotes.size(), 1u);
            EXPECT_EQ (rig.newNotes[0].offset, 300);
        }
        else
        {
            EXPECT_TRUE (rig.newNotes.empty());
        }
    }

    EXPECT_EQ (rig.position (0), 2); // three moves: 0, 1, 2
    EXPECT_EQ (rig.position (13), 2);
    EXPECT_EQ (rig.position (RowEngineBase::gateLaneRow), 0);
}

TEST (LaneAdvance, TriggerChanceOnlyWhileTheLaneIsOn)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    testsupport::fillLane (rig.data.laneN, 0.0f);

    rig.playStep (0);
    EXPECT_TRUE (rig.tuple().trigger);

    rig.data.laneN.enabled.store (true);
    rig.playStep (1);
    EXPECT_FALSE (rig.tuple().trigger);

    testsupport::fillLane (rig.data.laneN, 0.5f);
    int survived = 0;
    for (int k = 2; k < 2002; ++k)
    {
        rig.playStep (k);
        survived += rig.tuple().trigger ? 1 : 0;
    }
    EXPECT_GT (survived, 850);
    EXPECT_LT (survived, 1150);
}

//==============================================================================
TEST (LanePublishing, LiveEnginesPublishOnlyWithPower)
{
    // The third playStep argument is the power flag. playPosChanged is cleared after step 0, so
    // any later true must come from a powered block.
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    rig.playStep (0);
    rig.data.laneC.playPosChanged.store (false);

    rig.playStep (3, 512, false);
    EXPECT_FALSE (rig.data.laneC.playPosChanged.load());
    EXPECT_EQ (rig.position (0), 3); // still moves

    rig.playStep (5, 512, true);
    EXPECT_TRUE (rig.data.laneC.playPosChanged.load());
    EXPECT_EQ (rig.data.laneC.playPos.load(), 5);
    EXPECT_EQ (rig.data.laneO.playPos.load(), 5);
    EXPECT_EQ (rig.data.laneB.playPos.load(), 5);
}

TEST (LanePublishing, OfflineEnginesNeverPublish)
{
    // The constructor argument makes an offline handler. Its lanes still advance to 4, but playPos
    // stays at 0 and no changed flag is raised.
    HandlerRig rig (true);
    gateOnEveryStep (rig.data);
    rig.data.laneC.playPosChanged.store (false);
    rig.data.laneB.playPosChanged.store (false);
    rig.data.laneN.playPosChanged.store (false);

    for (int k = 0; k < 5; ++k)
        rig.playStep (k);

    EXPECT_EQ (rig.position (0), 4);
    EXPECT_FALSE (rig.data.laneC.playPosChanged.load());
    EXPECT_FALSE (rig.data.laneB.playPosChanged.load());
    EXPECT_EQ (rig.data.laneC.playPos.load(), 0);
}

// Even after three gate steps, an offline handler leaves arpDisplay empty.
TEST (LanePublishing, OfflineHandlerLeavesTheArpeggiatorDisplayAlone)
{
    HandlerRig rig (true);
    gateOnEveryStep (rig.data);
    for (int k = 0; k < 3; ++k)
        rig.playStep (k);

    EXPECT_TRUE (rig.data.arpDisplay.isEmpty());
}

// The loop runs through arpLaneRow inclusive, so every row up to the arpeggiator lane is checked
// after reset.
TEST (LaneAdvance, ResetReturnsEveryLaneToItsStart)
{
    HandlerRig rig;
    gateOnEveryStep (rig.data);
    for (int k = 0; k < 5; ++k)
        rig.playStep (k);
    rig.handler.reset();
    for (int row = 0; row <= trelvo::arpLaneRow; ++row)
        EXPECT_EQ (rig.position (row), 0);

    // Clock step -1 after reset: even the step just played counts as a new one.
    rig.playStep (4);
    EXPECT_TRUE (rig.tuple().trigger);
}
