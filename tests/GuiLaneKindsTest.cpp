/*
 * Checks that each of the fourteen lane rows, built through LaneRig, becomes the right panel class
 * and binds the expected tree properties, slider ranges, look-and-feels, texts and tooltips. The
 * same lanes are then driven through randomizing, resetting, rotating, playhead lighting and undo.
 * The helpers at the top find a lane's value or toggle step panel among its children, so one check
 * can reach the strip steps whichever kind the lane holds. Results that arrive through the message
 * loop are awaited with pumpUntil. Each GUI test first holds a MouseAtScreen at farAway.
 */
#include "gui/lanes/CcLanePanel.h"
#include "gui/lanes/OctLanePanel.h"
#include "gui/lanes/PitchLanePanel.h"
#include "gui/lanes/PitchProbLanelPanel.h"
#include "gui/lanes/RatchetLanePanel.h"
#include "gui/lanes/SlideLanePanel.h"
#include "gui/lanes/StepLengLanePanel.h"
#include "gui/lanes/StepOnOffLanePanel.h"
#include "gui/lanes/StepTexts.h"
#include "gui/lanes/TranspLanePanel.h"
#include "gui/lanes/TrigChanceLanePanel.h"
#include "gui/lanes/VeloLanePanel.h"

#include "support/LaneRig.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace testsupport;

namespace
{
// Returns the first child that is a ValueStepPanel, or nullptr when the lane holds a toggle strip
// instead.
ValueStepPanel* valuePanel (LaneBasePanel& lane)
{
    for (auto* child : lane.getChildren())
        if (auto* panel = dynamic_cast<ValueStepPanel*> (child))
            return panel;
    return nullptr;
}

// Returns the first child that is a ToggleStepPanel, or nullptr for value lanes; the toggle-style
// rows in the table (Gate, Hold) are checked through this.
ToggleStepPanel* togglePanel (LaneBasePanel& lane)
{
    for (auto* child : lane.getChildren())
        if (auto* panel = dynamic_cast<ToggleStepPanel*> (child))
            return panel;
    return nullptr;
}

// Prefers the value panel and otherwise dereferences the toggle lookup, so the lane must hold one
// of the two kinds.
StepPanelBase& stepPanel (LaneBasePanel& lane)
{
    if (auto* panel = valuePanel (lane))
        return *panel;
    return *togglePanel (lane);
}

// Tests the lane's dynamic class; each table row stores one instantiation as its isItsClass
// predicate.
template <typename T>
bool isA (LaneBasePanel& lane)
{
    return dynamic_cast<T*> (&lane) != nullptr;
}

/** Whether the step of a lane lights the playhead. */
bool isLit (LaneBasePanel& lane, int step)
{
    // Reads the trigState flag of one step, which is what the playhead lights; step indexes the
    // steps array directly, so it must lie within the strip's steps.
    if (auto* panel = valuePanel (lane))
        return panel->strip.steps[(size_t) step].trigState;
    return togglePanel (lane)->strip.steps[(size_t) step].trigState;
}

int litSteps (LaneBasePanel& lane)
{
    // Counts lit steps among indexes 0..15: one while the playhead sits on a step, zero when it
    // marks none.
    int count = 0;
    for (int i = 0; i < 16; ++i)
        count += isLit (lane, i) ? 1 : 0;
    return count;
}

// Returns the playPosChanged flag of the row's int lane, or of its float lane when the row has no
// int lane; tests wait for it to fall back to false before reading the lights.
std::atomic<bool>& positionMark (GlobalData& model, int row)
{
    if (auto* lane = model.intLaneForRow (row))
        return lane->playPosChanged;
    return model.floatLaneForRow (row)->playPosChanged;
}

// Builds a synthetic move with the main mouse source, no modifiers, pressure 1, zero clicks and no
// drag, using the same point as both position and mouse-down position and the strip as both event
// and originating component.
juce::MouseEvent moveEvent (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, now, position, now, 0, false);
}
} // namespace

//==============================================================================
TEST (LaneStepTexts, AreWholeNumbersComputedInSinglePrecision)
{
    // One formatter call: the text function, its input, and the string it must return.
    struct Case
    {
        std::function<juce::String (double)> text;
        double value;
        const char* expected;
    };
    // Worked examples: transpose centres at 12, so 13 gives "+1" and 0 gives "-12"; ratchet n
    // shows "/n+1", so 2.0 gives "/3"; velocity 0.79 scales to about 100.3 of 127 and shows "100".
    const Case cases[] {
        { steptexts::transpose, 12.0, "0" },       { steptexts::transpose, 13.0, "+1" },
        { steptexts::transpose, 0.0, "-12" },      { steptexts::transpose, 24.0, "+12" },
        { steptexts::probability, 0.26, "26/74" }, { steptexts::probability, 0.79, "79/20" },
        { steptexts::probability, 1.0, "100/0" },  { steptexts::probability, 0.0, "0/100" },
        { steptexts::velocity, 0.79, "100" },      { steptexts::velocity, 1.0, "127" },
        { steptexts::velocity, 0.0, "0" },         { steptexts::percent, 0.5, "50" },
        { steptexts::percent, 0.29, "29" }, // 28 in double precision        { steptexts::percent, 1.0, "100" },
        { steptexts::ratchet, 0.0, "/1" },         { steptexts::ratchet, 2.0, "/3" },
        { steptexts::ratchet, 3.0, "/4" },         { steptexts::ccValue, 127.0, "127" },
        { steptexts::ccValue, 0.0, "0" },
    };
    // Each failure reports the input value that produced it.
    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value), c.expected) << c.value;

    // CC number 0 means no controller ("CC --"); any other number n is named CC n-1, so 1 gives
    // "CC 0" and 128 gives "CC 127".
    EXPECT_EQ (steptexts::ccLaneName (0), "CC --");
    EXPECT_EQ (steptexts::ccLaneName (1), "CC 0");
    EXPECT_EQ (steptexts::ccLaneName (128), "CC 127");
}

//==============================================================================
TEST (LaneKinds, TheFourteenLanesAreBuiltAndBoundAsTheirKindsSay)
{
    // Chooses the look-and-feel of a value lane's sliders; toggle marks the rows whose strip holds
    // toggle steps and no sliders.
    enum Style
    {
        plain,
        prob,
        oct,
        transp,
        ratchet,
        toggle
    };
    // Expected facts for one row: start, end and interval are the slider range (interval 0 means
    // continuous), defaultValue is what every _c property holds in a fresh processor, and
    // defaultText is how a step shows it.
    struct Lane
    {
        int row;
        const char* letter;
        std::function<bool (LaneBasePanel&)> isItsClass;
        const char* name;
        bool randomRange, pitchLane;
        Style style;
        float defaultValue;
        double start, end, interval;
        const char* laneName;
        const char* help; // the value strip's help text, or the toggle strip's tooltip
        const char* defaultText;
    };
    // clang-format off
    const Lane lanes[] {
        { 0, "C", isA<PitchLanePanel>, "Pitch A", true, true, plain, 0.26f, 0, 1, 0, "Pitch A",
          "Adjust the pitch. Notes can only be heard when a gate step is active.", "C1" },
        { 1, "D", isA<PitchLanePanel>, "Pitch B", true, true, plain, 0.26f, 0, 1, 0, "Pitch B",
          "Adjust the pitch. Notes can only be heard when a gate step is active.", "C1" },
        { 2, "E", isA<PitchProbLanelPanel>, "Prob A/B", true, false, prob, 1.0f, 0, 1, 0, "Prob A/B",
          "Adjust the probability between pitch lanes. 100/0 always selects Pitch A and 0/100 selects Pitch B.", "100/0" },
        { 3, "B", isA<StepOnOffLanePanel>, "Gate", false, false, toggle, 0.0f, 0, 1, 1, "",
          "Enable steps to generate notes according to the pitch correspondence.", "" },
        { 4, "F", isA<VeloLanePanel>, "Velocity", true, false, plain, 0.79f, 0, 1, 0, "Velocity",
          "Adjust the velocity. Global settings apply when the lane is disabled.", "100" },
        { 5, "G", isA<StepLengLanePanel>, "Length", true, false, plain, 0.5f, 0, 1, 0, "Length",
          "Adjust the gate length as a percentage of the clock division value. Global settings apply when the lane is disabled.", "50" },
        { 6, "H", isA<OctLanePanel>, "Octave", false, false, oct, 2.0f, 0, 4, 1, "Octave",
          "Adjust the octave. Global settings apply when the lane is disabled.", "2" },
        { 7, "I", isA<TranspLanePanel>, "Transpose", true, false, transp, 12.0f, 0, 24, 1, "Transpose",
          "Adjust the transposition. Global settings apply when the lane is disabled.", "0" },
        { 8, "J", isA<SlideLanePanel>, "Hold", false, false, toggle, 0.0f, 0, 1, 1, "",
          "Enable steps to hold note until the next active gate.", "" },
        { 9, "K", isA<CcLanePanel>, "CC1", true, false, plain, 0.0f, 0, 127, 1, "CC --",
          "Adjust the corresponding Midi CC value.", "0" },
        { 10, "L", isA<CcLanePanel>, "CC2", true, false, plain, 0.0f, 0, 127, 1, "CC --",
          "Adjust the corresponding Midi CC value.", "0" },
        { 11, "M", isA<CcLanePanel>, "CC3", true, false, plain, 0.0f, 0, 127, 1, "CC --",
          "Adjust the corresponding Midi CC value.", "0" },
        { 12, "N", isA<TrigChanceLanePanel>, "Chance", true, false, plain, 1.0f, 0, 1, 0, "Chance",
          "Adjust the probability of the gate activity. A value of 100% always activates the gate.", "100" },
        { 13, "O", isA<RatchetLanePanel>, "Ratchet", false, false, ratchet, 0.0f, 0, 3, 1, "Ratchet",
          "Adjust the note repetition amount within the corresponding step.", "/1" },
    };
    // clang-format on

    juce::SharedResourcePointer<ZuCLAF_MSlider> plainStyle;
    // SharedResourcePointer hands every holder the same instance while any pointer to it lives, so
    // the addresses taken below equal the look-and-feel objects the panels use.
    juce::SharedResourcePointer<ZuCLAF_MSliderPrb> probStyle;
    juce::SharedResourcePointer<ZuCLAF_MSliderOct> octStyle;
    juce::SharedResourcePointer<ZuCLAF_MSliderTp> transpStyle;
    juce::SharedResourcePointer<ZuCLAF_MSliderRcht> ratchetStyle;
    // Keyed by Style so a step's look-and-feel can be compared by address; toggle has no entry and
    // is never looked up, because toggle rows leave the loop early.
    const std::map<Style, juce::LookAndFeel*> styles { { plain, &plainStyle.get() },
                                                       { prob, &probStyle.get() },
                                                       { oct, &octStyle.get() },
                                                       { transp, &transpStyle.get() },
                                                       { ratchet, &ratchetStyle.get() } };

    // Keeps the mouse far from the lanes while they are built and hovered.
    MouseAtScreen mouse (farAway);
    for (const auto& l : lanes)
    {
        SCOPED_TRACE (l.letter);
        // Each row gets a fresh rig and processor, so every property read below is at its default.
        LaneRig rig (l.row, 52);
        auto& lane = *rig.lane;
        const juce::String letter (l.letter);
        auto tree = rig.tree();

        // Class, letter, row, displayed name and the random-range and pitch flags must all agree
        // with the table.
        EXPECT_TRUE (l.isItsClass (lane));
        EXPECT_EQ (lane.laneLetter, letter);
        EXPECT_EQ (stepPanel (lane).laneRow, l.row);
        EXPECT_EQ (lane.leftStrip.nameLabel.getText(), l.name);
        EXPECT_EQ (lane.hasRandomRangeParameters(), l.randomRange);
        EXPECT_EQ (lane.rightStrip.hasRandomRange(), l.randomRange);
        EXPECT_EQ (lane.rightStrip.isPitchLane(), l.pitchLane);

        // The lane's live properties exist, at their defaults in a fresh processor.
        EXPECT_EQ ((int) tree.getProperty (letter + "_a"), 15);
        // The _a property is the lane's last step (the reset test below sets I_a to 3 and reads
        // getLastStep 3), so 15 means all 16 steps are active.
        EXPECT_EQ ((int) tree.getProperty (letter + "_b"), 0);
        for (int i = 0; i < 16; ++i)
        {
            // Every step index 0..15 needs a _c value at the default and a _d property; the
            // reset-locks test treats B_d as the gate lane's per-step lock.
            ASSERT_TRUE (tree.hasProperty (letter + "_c" + juce::String (i))) << i;
            EXPECT_NEAR ((double) tree.getProperty (letter + "_c" + juce::String (i)), l.defaultValue, 1.0e-6) << i;
            ASSERT_TRUE (tree.hasProperty (letter + "_d" + juce::String (i))) << i;
        }

        // Toggle strips carry their help text directly as tooltip and have no slider facts to
        // check.
        if (l.style == toggle)
        {
            auto* panel = togglePanel (lane);
            ASSERT_NE (panel, nullptr);
            EXPECT_EQ (panel->strip.getTooltip(), l.help);
            EXPECT_EQ (panel->strip.getLaneRow(), l.row);
            continue;
        }

        auto* panel = valuePanel (lane);
        ASSERT_NE (panel, nullptr);
        auto& strip = panel->strip;
        EXPECT_EQ (strip.getLaneRow(), l.row);
        EXPECT_EQ (strip.isOctLane, l.style == oct);
        EXPECT_EQ (strip.isTranspLane, l.style == transp);
        // The three CC lanes share the plain style with other lanes, so they are told apart by
        // their rows, 9 to 11.
        EXPECT_EQ (strip.isCcLane, l.row >= 9 && l.row <= 11);
        EXPECT_EQ (strip.isRatchetLane, l.style == ratchet);
        EXPECT_EQ (strip.laneName, l.laneName);
        // The value strip stores its help text with one leading space.
        EXPECT_EQ (strip.tooltipText, " " + juce::String (l.help));
        for (auto& step : strip.steps)
        {
            EXPECT_EQ (&step.getLookAndFeel(), styles.at (l.style));
            EXPECT_EQ (step.getMinimum(), l.start);
            EXPECT_EQ (step.getMaximum(), l.end);
            EXPECT_EQ (step.getInterval(), l.interval);
            // Ratchet sliders do not jump to the clicked position; every other value lane's
            // sliders do.
            EXPECT_EQ (step.getSliderSnapsToMousePosition(), l.style != ratchet);
        }
        // All steps hold the default, so step 3's text is the default text, for example "2" for
        // Octave or "/1" for Ratchet.
        EXPECT_EQ (strip.steps[3].getTextFromValue (strip.steps[3].getValue()), l.defaultText);

        // The tooltip of a hovered step: lane name, value text, then the help text.
        strip.mouseMove (moveEvent (strip, { 57.0f * 3 + 20.0f, 26.0f }));
        // The hover point (191, 26) lies over a step; for the Octave row the expected tooltip
        // reads "Octave Value: 2_ Adjust the octave. ...".
        EXPECT_EQ (strip.getTooltip(), juce::String (l.laneName) + " Value: " + l.defaultText + "_ " + l.help);
    }
}

// Pitch step texts come from the processor's scale data, after the value is reduced to float
// precision as the step texts test above requires.
TEST (LaneKinds, PitchTextsFollowTheScale)
{
    MouseAtScreen mouse (farAway);
    LaneRig rig (0, 52);
    auto& step = valuePanel (*rig.lane)->strip.steps[0];
    auto& scale = rig.processor.getGlobalData().scaleData;

    // Includes values between whole notes (0.26, 0.77) as well as both ends of the range.
    for (const double value : { 0.0, 0.26, 0.5, 0.77, 1.0 })
        EXPECT_EQ (step.getTextFromValue (value), scale.getScaledPitch ((double) (float) value)) << value;
}

// The CC index given to the constructor is clamped to 0..2, and it sets the letter (K, L, M) and
// the row (9 plus the index).
TEST (LaneKinds, TheCcLaneTakesItsLetterFromAClampedIndexAndItsNameFromTheCcNumber)
{
    // given is the constructor argument; index, row and letter are what the lane must derive from
    // it, for example -9 becomes 0, row 9, "K" and 7 becomes 2, row 11, "M".
    struct Index
    {
        int given, index, row;
        const char* letter;
    };
    const Index indices[] {
        { -9, 0, 9, "K" }, { 0, 0, 9, "K" }, { 1, 1, 10, "L" }, { 2, 2, 11, "M" }, { 7, 2, 11, "M" }
    };

    // One processor serves every constructed lane; each lane is destroyed at the end of its loop
    // turn.
    DormikAudioProcessor processor;
    for (const auto& i : indices)
    {
        CcLanePanel lane (processor.getGlobalData(), processor.mainTree, i.given);
        EXPECT_EQ (lane.ccIndex, i.index) << i.given;
        EXPECT_EQ (lane.laneLetter, i.letter) << i.given;
        EXPECT_EQ (lane.stepPanel.laneRow, i.row) << i.given;
    }

    MouseAtScreen mouse (farAway);
    // Row 10 is the second CC lane, letter L, whose CC number parameter is L_y.
    LaneRig rig (10, 68);
    auto& strip = valuePanel (*rig.lane)->strip;
    struct Name
    {
        float ccNumber;
        const char* name;
    };
    // The lane name follows the CC number parameter: 1 shows "CC 0", 128 shows "CC 127" and 0
    // shows "CC --".
    for (const auto& n : { Name { 1.0f, "CC 0" }, Name { 128.0f, "CC 127" }, Name { 0.0f, "CC --" } })
    {
        rig.setParameter ("L_y", n.ccNumber);
        // The name updates through the message loop, so the check waits for it and reports the
        // last name seen.
        EXPECT_TRUE (pumpUntil ([&] { return strip.laneName == n.name; })) << n.name << ": " << strip.laneName;
    }
}

//==============================================================================
TEST (LaneKinds, RandomizeDrawsWithinTheLanesRange)
{
    // Per row: the _f and _g parameters to set, and the random range the value panel must report.
    struct Case
    {
        int row;
        std::vector<std::pair<const char*, float>> parameters;
        juce::Range<double> expected;
    };
    // Transpose orders its bounds, so 20 and 4 give 4..20; CC reports 0..1 even though its steps
    // span 0..127; ratchet ignores its parameters.
    const Case cases[] {
        { 7, { { "I_f", 20.0f }, { "I_g", 4.0f } }, { 4.0, 20.0 } },
        { 4, { { "F_f", 0.25f }, { "F_g", 0.75f } }, { 0.25, 0.75 } },
        { 9, { { "K_f", 0.0f }, { "K_g", 1.0f } }, { 0.0, 1.0 } },
        { 13, { { "O_f", 0.5f }, { "O_g", 0.6f } }, { 0.0, 3.0 } }, // ratchet: always 0..3
        { 6, {}, { 0.0, 0.0 } },                                    // octave: unbound, whole octaves anyway
    };

    MouseAtScreen mouse (farAway);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        LaneRig rig (c.row, 52);
        // Parameters are set through the rig before the panel's range is read.
        for (const auto& [id, value] : c.parameters)
            rig.setParameter (id, value);

        auto* panel = valuePanel (*rig.lane);
        const auto range = panel->randomRange();
        EXPECT_NEAR (range.getStart(), c.expected.getStart(), 1.0e-6);
        EXPECT_NEAR (range.getEnd(), c.expected.getEnd(), 1.0e-6);

        // Seeded draws through the lane's dice operation land within the range (or its whole
        // steps); locks off.
        std::set<int> drawn;
        // Eight seeds give reproducible draws, and their union is checked below.
        for (int seed = 1; seed <= 8; ++seed)
        {
            // Fixing the seed makes the following draw repeat on every run.
            panel->strip.setRandomSeed (seed);
            // Mode 0 with 1.0 randomizes every step; the reset test below shows mode 1 writing a
            // fixed value.
            rig.lane->trigRndRst (0, 1.0f);
            for (auto& step : panel->strip.steps)
                drawn.insert (juce::roundToInt (step.getValue() * (c.row == 4 ? 100.0 : 1.0)));
        }
        if (c.row == 7)
        {
            // Transpose draws stay between 4 and 19 inside its 4..20 range.
            EXPECT_GE (*drawn.begin(), 4);
            EXPECT_LE (*drawn.rbegin(), 19);
        }
        if (c.row == 4)
        {
            EXPECT_GE (*drawn.begin(), 25);
            EXPECT_LE (*drawn.rbegin(), 75);
        }
        if (c.row == 13)
        {
            // Eight seeds across all steps reach every ratchet amount 0 to 3.
            EXPECT_EQ (drawn, (std::set<int> { 0, 1, 2, 3 }));
        }
        if (c.row == 6)
        {
            // Octave draws cover whole octaves 0 to 4 although its reported range is 0..0.
            EXPECT_EQ (drawn, (std::set<int> { 0, 1, 2, 3, 4 }));
        }
        if (c.row == 9)
        {
            // CC draws reach above 100, so the 0..1 range spans the steps' 0..127 values rather
            // than limiting them to 0..1.
            EXPECT_GT (*drawn.rbegin(), 100);
        }
    }
}

// Reset and rotation act only on the steps up to the lane's last step.
TEST (LaneKinds, ResetAndRotationGoThroughTheLaneToItsSteps)
{
    MouseAtScreen mouse (farAway);
    LaneRig rig (7, 52);
    auto& lane = *rig.lane;
    auto tree = rig.tree();
    // Last step 3 limits the lane to steps 0..3; the strip picks this up through the message loop.
    tree.setProperty ("I_a", 3, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return valuePanel (lane)->strip.getLastStep() == 3; }));

    // Mode 1 writes 5 into steps 0..3, and steps 4..15 keep transpose's default of 12.
    lane.trigRndRst (1, 5.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ ((int) tree.getProperty ("I_c" + juce::String (i)), i < 4 ? 5 : 12) << i;

    for (int i = 0; i < 4; ++i)
        tree.setProperty ("I_c" + juce::String (i), 10 + i, nullptr);
    // Rotating right by one turns 10,11,12,13 into 13,10,11,12, that is 10 + (i+3) % 4, leaving
    // steps past 3 alone.
    lane.shiftStepValues (1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ ((int) tree.getProperty ("I_c" + juce::String (i)), 10 + (i + 3) % 4) << i;
    // Two left rotations from 13,10,11,12 give 11,12,13,10, that is 10 + (i+1) % 4.
    lane.shiftStepValues (0);
    lane.shiftStepValues (0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ ((int) tree.getProperty ("I_c" + juce::String (i)), 10 + (i + 1) % 4) << i;
}

//==============================================================================
TEST (LaneKinds, ThePlayheadLightsTheMarkedStepOfEachLane)
{
    MouseAtScreen mouse (farAway);
    // Covers a toggle lane (3) and value lanes with float and int models (0, 4, 6), since
    // positionMark reads whichever model the row has.
    for (const int row : { 3, 0, 4, 6 })
    {
        SCOPED_TRACE (row);
        LaneRig rig (row, 52);
        auto& model = rig.processor.getGlobalData();

        // A fresh model marks step 1.
        ASSERT_TRUE (pumpUntil ([&] { return isLit (*rig.lane, 0); }));

        struct Case
        {
            int position;
            int lit; // -1: none
        };
        // Positions 0..15 light exactly that step; 16 and -1 are outside the strip and light none.
        for (const auto& c : { Case { 5, 5 }, Case { 15, 15 }, Case { 16, -1 }, Case { 2, 2 }, Case { -1, -1 } })
        {
            // setStepPos raises the row's playPosChanged flag, which the lane clears once it has
            // shown the new position.
            model.setStepPos (c.position, row);
            // Waiting for the flag to drop ensures the lane has handled this position before its
            // lights are counted.
            ASSERT_TRUE (pumpUntil ([&] { return ! positionMark (model, row).load(); }));
            EXPECT_EQ (litSteps (*rig.lane), c.lit >= 0 ? 1 : 0) << c.position;
            if (c.lit >= 0)
            {
                EXPECT_TRUE (isLit (*rig.lane, c.lit)) << c.position;
            }
        }

        // A rebuilt lane lights nothing until the next marked position.
        model.setStepPos (4, row);
        // Step 4 is lit before the lane is destroyed, so the rebuilt lane starts from a marked
        // position.
        ASSERT_TRUE (pumpUntil ([&] { return isLit (*rig.lane, 4); }));
        // Destroys the lane before build makes a new one on the same processor.
        rig.lane.reset();
        rig.build (row, 52);
        // Pumps for a while so a rebuilt lane that wrongly picked up the old position would have
        // shown it.
        pump (150);
        EXPECT_EQ (litSteps (*rig.lane), 0);
        model.setStepPos (9, row);
        // A new position lights the rebuilt lane normally again.
        ASSERT_TRUE (pumpUntil ([&] { return isLit (*rig.lane, 9); }));
        EXPECT_EQ (litSteps (*rig.lane), 1);
    }
}

TEST (LaneKinds, DisablingTheGateLanePutsOutItsLight)
{
    MouseAtScreen mouse (farAway);
    LaneRig rig (3, 52);
    auto& model = rig.processor.getGlobalData();
    auto& panel = *togglePanel (*rig.lane);

    model.setStepPos (6, 3);
    ASSERT_TRUE (pumpUntil ([&] { return isLit (*rig.lane, 6); }));

    // Disabling the parent clears the light and flashStep at once, with no pumping.
    rig.parent.setEnabled (false);
    EXPECT_EQ (litSteps (*rig.lane), 0);
    EXPECT_EQ (panel.strip.flashStep, -1);

    rig.parent.setEnabled (true);
    // After re-enabling, a new position lights a step again, and only that one.
    model.setStepPos (7, 3);
    ASSERT_TRUE (pumpUntil ([&] { return isLit (*rig.lane, 7); }));
    EXPECT_EQ (litSteps (*rig.lane), 1);
}

//==============================================================================
TEST (LaneKinds, EachProcessorsLanesEditThroughItsOwnUndoHistory)
{
    // Two rigs own two processors, each with its own tree and undo manager.
    MouseAtScreen mouse (farAway);
    LaneRig first (0, 52);
    LaneRig second (0, 52);
    // Clearing both histories makes canUndo reflect only the edit below.
    first.processor.getUndoManager().clearUndoHistory();
    second.processor.getUndoManager().clearUndoHistory();

    // A synchronous slider change writes C_c3 of the first processor only.
    valuePanel (*first.lane)->strip.steps[3].setValue (0.5, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) first.tree().getProperty ("C_c3"), 0.5);
    // The second tree keeps the pitch default 0.26, and its undo manager records nothing.
    EXPECT_NEAR ((double) second.tree().getProperty ("C_c3"), 0.26, 1.0e-6);
    EXPECT_TRUE (first.processor.getUndoManager().canUndo());
    EXPECT_FALSE (second.processor.getUndoManager().canUndo());

    // Undoing on the first processor restores its default.
    ASSERT_TRUE (first.processor.getUndoManager().undo());
    EXPECT_NEAR ((double) first.tree().getProperty ("C_c3"), 0.26, 1.0e-6);
}
