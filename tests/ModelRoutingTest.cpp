/*
 * Tests GlobalData's defaults and the per-kind storage of RowRecord lanes. It also tests how
 * parameterChanged and treePropertyChanged route string ids, a letter, an underscore and a key
 * with an optional step number, to lane, global, arpeggiator and scale fields. Ids outside that
 * scheme change nothing, and out-of-range or non-finite values are clamped or replaced. Lane and
 * arpeggiator edits go to the pattern on show rather than curPattern. A Y_a change records the
 * shown pattern in prevPattern and toggles patternSwitchValue once through a timer that the tests
 * drive with testsupport::pumpUntil. setStepPos and the row lookups tie lane rows to the letters C
 * D E B F G H I J K L M N O.
 */
#include <gtest/gtest.h>

#include "model/ZuData.h"
#include "support/MessagePump.h"

#include <cmath>
#include <limits>

TEST (GlobalDataDefaults, FreshModelPlaysPatternZeroWithLaneDefaults)
{
    GlobalData m;
    EXPECT_EQ (m.getCurPattern(), 0);
    // -1 until the first Y_a switch records the pattern it leaves.
    EXPECT_EQ (m.prevPattern.load(), -1);
    for (int p = 0; p < trelvo::numPatterns; ++p)
    {
        for (int row = 0; row < trelvo::numLanes; ++row)
        {
            // Only integer lanes are checked for these two values: each pattern's last step
            // defaults to 15, the final step, and its direction to 0.
            if (auto* i = m.intLaneForRow (row))
            {
                EXPECT_EQ (i->getLastStep (p), 15);
                EXPECT_EQ (i->getDirection (p), 0);
            }
        }
        EXPECT_FLOAT_EQ (m.laneC.getStep (p, 3), 0.26f);
        EXPECT_FLOAT_EQ (m.laneE.getStep (p, 0), 1.0f);
        EXPECT_EQ (m.laneB.getStep (p, 15), 0);
        EXPECT_FLOAT_EQ (m.laneF.getStep (p, 7), 0.79f);
        EXPECT_FLOAT_EQ (m.laneG.getStep (p, 7), 0.5f);
        EXPECT_EQ (m.laneH.getStep (p, 1), 2);
        EXPECT_EQ (m.laneI.getStep (p, 1), 12);
    }
    EXPECT_TRUE (m.laneC.playPosChanged.load());
    EXPECT_EQ ((int) m.patternSwitchValue.getValue(), 0);
}

TEST (RowRecord, SetParamValStoresByKind)
{
    GlobalData m;
    m.laneC.setParamVal (20, 1.0f, 3); // lock of step 4
    EXPECT_EQ (m.laneC.stepLock[3][4].load(), 1);
    m.laneC.setParamVal (5, 0.7f, 3);
    EXPECT_FLOAT_EQ (m.laneC.getStep (3, 5), 0.7f);
    m.laneH.setParamVal (5, 0.7f, 3);
    // The integer lane laneH stores 0.7 as 0, while the float lane laneC keeps 0.7.
    EXPECT_EQ (m.laneH.getStep (3, 5), 0);

    // Randomise settings and unknown kinds are not model data.
    m.laneC.setParamVal ('e', 0.9f, 0);
    m.laneC.setParamVal (99, 0.9f, 0);
    m.laneC.setParamVal (-3, 0.9f, 0);
    // Kinds 'e', 99 and -3 leave steps 15 and 0 at their 0.26 default.
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 15), 0.26f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 0), 0.26f);

    // Out-of-range patterns never index outside the records.
    m.laneC.setParamVal (0, 0.5f, 40);
    // Pattern 40 is clamped to the last pattern, 11, and -7 to pattern 0.
    EXPECT_FLOAT_EQ (m.laneC.getStep (11, 0), 0.5f);
    m.laneC.setParamVal (0, 0.4f, -7);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 0), 0.4f);

    // Non-finite values never become undefined integers.
    m.laneH.setParamVal (2, std::numeric_limits<float>::quiet_NaN(), 0);
    // NaN into an integer lane stores 0; infinity into a float lane stores some finite value.
    EXPECT_EQ (m.laneH.getStep (0, 2), 0);
    m.laneC.setParamVal (2, std::numeric_limits<float>::infinity(), 0);
    EXPECT_TRUE (std::isfinite (m.laneC.getStep (0, 2)));
}

TEST (ModelRouting, LaneIdsReachTheirFields)
{
    GlobalData m;
    // C_cN sets step N of lane C in the shown pattern, 0 on a fresh model; B_dN sets that step's
    // lock in lane B.
    m.parameterChanged ("C_c5", 0.7f);
    m.parameterChanged ("C_c15", 0.9f);
    m.parameterChanged ("B_d3", 1.0f);
    // F_z enables lane F, which is also seen as isLaneEnabled(4) because F is row 4 in the order C
    // D E B F.
    m.parameterChanged ("F_z", 1.0f);
    m.parameterChanged ("K_y", 5.0f);
    // D_a and E_b store into the pattern-0 slots of length and direction; F_h and F_i set lane F's
    // minimum and maximum.
    m.parameterChanged ("D_a", 4.0f);
    m.parameterChanged ("E_b", 3.0f);
    m.parameterChanged ("F_h", 0.25f);
    m.parameterChanged ("F_i", 0.75f);

    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 5), 0.7f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 15), 0.9f);
    EXPECT_EQ (m.laneB.stepLock[0][3].load(), 1);
    EXPECT_TRUE (m.laneF.enabled.load());
    EXPECT_TRUE (m.isLaneEnabled (4));
    EXPECT_EQ (m.laneK.ccNumber.load(), 5);
    EXPECT_EQ (m.laneD.length[0].load(), 4);
    EXPECT_EQ (m.laneE.direction[0].load(), 3);
    EXPECT_FLOAT_EQ (m.laneF.minValue.load(), 0.25f);
    EXPECT_FLOAT_EQ (m.laneF.maxValue.load(), 0.75f);
}

TEST (ModelRouting, NamesOutsideTheSchemeChangeNothing)
{
    // Each id breaks the scheme once: steps out of range (C_c16, C_c-1), a leading zero (C_c05),
    // trailing text (C_c1x), a lowercase or unused letter, empty or cut-short names, or keys that
    // the letter does not accept.
    const char* ignored[] = { "B_d",   "F_e",   "C_dir", "C_stpl1", "P_dir", "P_adv", "Z_e3", "roworder", "A_c",
                              "C_c16", "C_c05", "C_c1x", "C_x",     "C_q",   "Q_a",   "c_c1", "A_bb",     "C_",
                              "",      "C",     "C_c",   "C_c-1",   "A_q",   "A_x",   "A_y",  "Y_c",      "A_z" };
    for (auto* id : ignored)
    {
        // A fresh model per id, so one id's effect cannot hide another's.
        GlobalData m;
        m.parameterChanged (id, 0.123f);
        for (int s = 0; s < trelvo::numSteps; ++s)
        {
            EXPECT_FLOAT_EQ (m.laneC.getStep (0, s), 0.26f) << id;
            EXPECT_EQ (m.laneB.stepLock[0][(size_t) s].load(), 0) << id;
            EXPECT_EQ (m.laneC.stepLock[0][(size_t) s].load(), 0) << id;
        }
        // Defaults that any misrouted id would change: masterClock 4, pattern 0, lane F disabled.
        EXPECT_EQ (m.masterClock.load(), 4) << id;
        EXPECT_EQ (m.getCurPattern(), 0) << id;
        EXPECT_FALSE (m.laneF.enabled.load()) << id;
    }
}

TEST (ModelRouting, GlobalIdsReachTheirFields)
{
    GlobalData m;
    // A_a 0 switches devicePower off; A_k stores 1 in seqMode, and A_j and Y_b set their flags.
    m.parameterChanged ("A_a", 0.0f);
    m.parameterChanged ("A_b", 7.0f);
    m.parameterChanged ("A_d", 0.3f);
    m.parameterChanged ("A_e", 0.6f);
    // swingAmount keeps -0.5 as given, so negative swing is in range.
    m.parameterChanged ("A_f", -0.5f);
    m.parameterChanged ("A_g", 2.0f);
    m.parameterChanged ("A_h", 3.0f);
    m.parameterChanged ("A_i", 13.0f);
    m.parameterChanged ("A_j", 1.0f);
    m.parameterChanged ("A_k", 1.0f);
    m.parameterChanged ("Y_b", 1.0f);
    EXPECT_FALSE (m.devicePower.load());
    EXPECT_EQ (m.masterClock.load(), 7);
    EXPECT_FLOAT_EQ (m.masterLength.load(), 0.3f);
    EXPECT_FLOAT_EQ (m.masterVelocity.load(), 0.6f);
    EXPECT_FLOAT_EQ (m.swingAmount.load(), -0.5f);
    EXPECT_EQ (m.advMode.load(), 2);
    EXPECT_EQ (m.globalOctave.load(), 3);
    EXPECT_EQ (m.globalTranspose.load(), 13);
    EXPECT_TRUE (m.midiTranspose.load());
    EXPECT_EQ (m.seqMode.load(), 1);
    EXPECT_TRUE (m.midiPatternSelect.load());
}

TEST (ModelRouting, ArpeggiatorIdsGoToThePatternOnShow)
{
    GlobalData m;
    m.setShownPattern (4);
    m.curPattern = 7; // "Y_a" or MIDI may name another pattern before the switch shows it
    // Arpeggiator ids write arp[4], the shown pattern, and leave arp[0] and arp[7] at their
    // defaults.
    m.parameterChanged ("P_a", 1.0f);
    m.parameterChanged ("P_c", 2.0f);
    m.parameterChanged ("P_d", 2.0f);
    m.parameterChanged ("P_e", 2.0f);
    EXPECT_EQ (m.arp[4].direction.load(), 1);
    EXPECT_EQ (m.arp[4].noteOrder.load(), 2);
    EXPECT_EQ (m.arp[4].octaveRange.load(), 2);
    EXPECT_EQ (m.arp[4].advance.load(), 2);
    EXPECT_EQ (m.arp[0].direction.load(), 0);
    EXPECT_EQ (m.arp[7].direction.load(), 0);

    // Hold going from on to off asks for a rebuild of the note list; off to off does not.
    m.parameterChanged ("P_b", 0.0f);
    EXPECT_FALSE (m.heldNotesChanged.load());
    // Turning hold on does not ask for a rebuild.
    m.parameterChanged ("P_b", 1.0f);
    EXPECT_TRUE (m.arp[4].hold.load());
    EXPECT_FALSE (m.heldNotesChanged.load());
    m.parameterChanged ("P_b", 0.0f);
    EXPECT_TRUE (m.heldNotesChanged.load());
    EXPECT_FALSE (m.arp[4].hold.load());
}

TEST (ModelRouting, ScaleIdsAndTheTwoOrderConventions)
{
    GlobalData m;
    m.parameterChanged ("Z_d", 7.0f);
    EXPECT_EQ (m.scaleData.scaleRoot.load(), 7);
    // exchange(false) reads the mark and clears it, so each later check sees only the mark its own
    // id set.
    EXPECT_TRUE (m.scaleData.scaleChangedMark.exchange (false));

    m.parameterChanged ("Z_e", 1.0f);
    EXPECT_TRUE (m.scaleData.rootShift.load());
    EXPECT_TRUE (m.scaleData.scaleChangedMark.exchange (false));

    m.parameterChanged ("Z_a", 1.0f);
    EXPECT_TRUE (m.scaleData.scaleChangedMark.exchange (false));

    // Host parameter "Scale Order": 0 before the scale, 1 after; no scale mark.
    m.parameterChanged ("Z_b", 1.0f);
    EXPECT_EQ (m.scaleData.processOrder.load(), 1);
    m.parameterChanged ("Z_b", 0.0f);
    EXPECT_EQ (m.scaleData.processOrder.load(), 0);
    // Neither Z_b change set the scale mark.
    EXPECT_FALSE (m.scaleData.scaleChangedMark.load());

    // Window selector property: id 1 "Before Scale", 2 "After Scale".
    m.treePropertyChanged ("Z_b", 2.0f);
    EXPECT_EQ (m.scaleData.processOrder.load(), 1);
    m.treePropertyChanged ("Z_b", 1.0f);
    EXPECT_EQ (m.scaleData.processOrder.load(), 0);

    // Other properties pass through unchanged.
    m.treePropertyChanged ("C_c2", 0.5f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 2), 0.5f);
}

TEST (ModelRouting, PatternSwitchRemembersTheShownPatternAndTogglesOnce)
{
    GlobalData m;
    // The first Y_a stores the shown pattern 0 in prevPattern, 3 in curPattern, and starts a
    // pending switch.
    m.parameterChanged ("Y_a", 3.0f);
    EXPECT_EQ (m.prevPattern.load(), 0);
    EXPECT_EQ (m.getCurPattern(), 3);
    EXPECT_TRUE (m.switchPending.load());

    // A second change inside the delay still switches away from the shown pattern, once.
    m.parameterChanged ("Y_a", 5.0f);
    EXPECT_EQ (m.prevPattern.load(), 0);
    // pumpUntil runs the message loop until the switch timer stops; two changes toggled
    // patternSwitchValue once, from 0 to 1.
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! m.isTimerRunning (GlobalData::timerPatternSwitch); }));
    EXPECT_EQ ((int) m.patternSwitchValue.getValue(), 1);

    m.setShownPattern (5);
    m.parameterChanged ("Y_a", 2.0f);
    // prevPattern follows the shown pattern 5, not curPattern; the next toggle takes the value
    // back to 0.
    EXPECT_EQ (m.prevPattern.load(), 5);
    EXPECT_TRUE (testsupport::pumpUntil ([&] { return ! m.isTimerRunning (GlobalData::timerPatternSwitch); }));
    EXPECT_EQ ((int) m.patternSwitchValue.getValue(), 0);
}

TEST (ModelRouting, PatternFromADamagedDocumentIsClamped)
{
    GlobalData m;
    m.parameterChanged ("Y_a", 20.0f);
    // 20 is clamped to the last pattern, 11; -4 and NaN both become 0.
    EXPECT_EQ (m.curPattern.load(), 11);
    m.parameterChanged ("Y_a", -4.0f);
    EXPECT_EQ (m.curPattern.load(), 0);
    m.parameterChanged ("Y_a", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (m.curPattern.load(), 0);

    // Even a raw store that bypasses the router reads back as a valid index.
    m.curPattern.store (99);
    // getCurPattern and getShownPattern clamp on read, so the lane edit that follows goes to
    // pattern 11.
    EXPECT_EQ (m.getCurPattern(), 11);
    m.setShownPattern (99);
    EXPECT_EQ (m.getShownPattern(), 11);
    m.parameterChanged ("C_c1", 0.9f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (11, 1), 0.9f);
}

TEST (ModelRouting, LaneEditsGoToThePatternOnShowNotTheNextOne)
{
    GlobalData m;
    m.setShownPattern (2);
    m.parameterChanged ("Y_a", 6.0f); // the switch has not shown pattern 6 yet
    m.parameterChanged ("C_c1", 0.9f);
    m.parameterChanged ("B_d3", 1.0f);
    m.parameterChanged ("H_a", 5.0f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (2, 1), 0.9f);
    EXPECT_EQ (m.laneB.stepLock[2][3].load(), 1);
    EXPECT_EQ (m.laneH.length[2].load(), 5);
    // Pattern 6 keeps its default step 1 and length 15.
    EXPECT_FLOAT_EQ (m.laneC.getStep (6, 1), m.laneC.getStep (0, 1));
    EXPECT_EQ (m.laneH.length[6].load(), 15);
    // Stops the switch timer that Y_a started, so it does not fire after the test ends.
    m.stopTimer (GlobalData::timerPatternSwitch);
}

TEST (ModelRouting, GlobalValuesFromADamagedDocumentStayInTheirRanges)
{
    GlobalData m;
    struct Case
    {
        const char* id;
        float value;
    };
    for (auto c : { Case { "A_b", 99.0f }, Case { "A_g", 7.0f }, Case { "A_h", -3.0f }, Case { "A_i", 1.0e9f },
                    Case { "A_k", 5.0f }, Case { "A_f", std::numeric_limits<float>::infinity() } })
        m.parameterChanged (c.id, c.value);
    // Each value is clamped into its range: masterClock 13, advMode 2, globalOctave 0,
    // globalTranspose 24, seqMode 1; infinite swing becomes 0.
    EXPECT_EQ (m.masterClock.load(), 13);
    EXPECT_EQ (m.advMode.load(), 2);
    EXPECT_EQ (m.globalOctave.load(), 0);
    EXPECT_EQ (m.globalTranspose.load(), 24);
    EXPECT_EQ (m.seqMode.load(), 1);
    EXPECT_FLOAT_EQ (m.swingAmount.load(), 0.0f);
}

TEST (ModelRouting, StepPositionsFollowTheLaneRowNumbering)
{
    GlobalData m;
    // Cleared first, so the true read below comes from setStepPos.
    m.laneN.playPosChanged = false;
    // Row 12 is lane N in the row order below, so position 7 goes to laneN.
    m.setStepPos (7, 12);
    EXPECT_EQ (m.laneN.playPos.load(), 7);
    EXPECT_TRUE (m.laneN.playPosChanged.load());

    // Rows 14, -1 and 99 name no lane and leave every playPos at 0.
    for (int row : { 14, -1, 99 })
    {
        GlobalData fresh;
        fresh.setStepPos (7, row);
        for (int r = 0; r < trelvo::numLanes; ++r)
        {
            if (auto* i = fresh.intLaneForRow (r))
            {
                EXPECT_EQ (i->playPos.load(), 0);
            }
            else
            {
                EXPECT_EQ (fresh.floatLaneForRow (r)->playPos.load(), 0);
            }
        }
    }

    // Lane rows name the lanes C D E B F G H I J K L M N O.
    const char rowLetters[] = "CDEBFGHIJKLMNO";
    // Each row's lane must be the same object that its letter finds.
    for (int row = 0; row < trelvo::numLanes; ++row)
    {
        const auto letter = (juce::juce_wchar) rowLetters[row];
        if (auto* i = m.intLaneForRow (row))
        {
            EXPECT_EQ (i, m.intLaneForLetter (letter)) << row;
        }
        else
        {
            EXPECT_EQ (m.floatLaneForRow (row), m.floatLaneForLetter (letter)) << row;
        }
    }
}
