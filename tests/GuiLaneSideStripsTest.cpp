/*
 * Tests the two control strips on either side of a sequencer lane. The left strip holds a name
 * label, a play-direction box, an optional CC number box and a direction pop-up. The right strip
 * holds a step-count box, dice and menu buttons, and hidden density and random-range sliders.
 * ProbeLane is a LaneBasePanel that records the step sizes, randomize requests and CC numbers its
 * strips report. SideStripEditorRig opens a real editor, so pop-up placement, zoom and window
 * ownership can be checked. Tests send synthesized mouse events straight to components and pump
 * the message loop wherever tree or parameter changes arrive later.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/lanes/DirSelWindow.h"
#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/LaneColours.h"
#include "gui/lanes/LeftCtrlPanel.h"
#include "gui/lanes/RightCtrlPanel.h"
#include "gui/toolkit/ZuParamAttacher.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testsupport;

namespace
{
/** A lane frame that records what its strips ask of it. */
struct ProbeLane : LaneBasePanel
{
    // Passes the processor's global data and main tree to the base. The random-range flag decides
    // whether the right strip gets random-range attachments, as HiddenSlidersMirrorTheirParameters
    // checks.
    ProbeLane (DormikAudioProcessor& p, const char* letter, bool hasRandomRange = true)
        : LaneBasePanel (p.getGlobalData(), p.getMainTree(), hasRandomRange, false)
    {
        // Must be set before bind, which builds the parameter ids from it. Letter "J" gives "J_a",
        // which drives the step-count box, and "J_b", which drives the play-direction box.
        laneLetter = letter;
    }

    // The row picks the lane colour. Row 9 colours both strips cyan in
    // BindingColoursTheStripsByRow, and it is also the pop-up's "prmindex".
    void bind (DormikAudioProcessor& p, int row)
    {
        // Binds both strips at once. The tests expect the stored values to be clamped here, the
        // current step count to be reported once, and the row colour to be applied.
        setAttachment (p.parameterState, *p.paramAttacher, laneLetter + "_a", laneLetter + "_b", row);
    }

    // Each override only records its arguments, so the tests can count the calls and read their
    // values. Step shifting is ignored.
    void stepSizeChanged (int last) override { stepSizes.push_back (last); }
    void trigRndRst (int mode, float amount) override { randomizes.push_back ({ mode, amount }); }
    void shiftStepValues (int) override {}
    void setCcNumber (int n) override { ccNumbers.push_back (n); }

    // Receives the last step index rather than a count. The default of 16 steps arrives as 15.
    std::vector<int> stepSizes;
    // Pairs of randomize mode and amount. A dice click with density 0.25 is expected to add {0,
    // 0.25}.
    std::vector<std::pair<int, float>> randomizes;
    // CC numbers in plain parameter units, one entry per report from the left strip.
    std::vector<int> ccNumbers;
};

/** A processor and its window, opened as a host opens it, at a stored zoom. */
struct SideStripEditorRig
{
    // Declared before the editor, so the editor is destroyed first if close has not already run.
    DormikAudioProcessor processor;
    std::unique_ptr<DormikAudioProcessorEditor> editor;

    // The zoom is stored before the editor is created, so the window opens at that scale the way
    // it would from saved state.
    explicit SideStripEditorRig (float zoom = 1.0f)
    {
        processor.windowScaleFactor = zoom;
        // Ownership passes to the unique_ptr. The dynamic_cast yields null if the processor
        // returns another editor type.
        editor.reset (dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        // EXPECT rather than ASSERT, because ASSERT cannot return from a constructor. A failed
        // start-up is reported and the test keeps running.
        EXPECT_TRUE (pumpUntil ([this] { return editor->mainPanel->hasStartedUp(); }));
    }

    ~SideStripEditorRig() { close(); }

    // Tells the processor about the deletion before deleting, so it drops its pointer to the
    // editor. The null check lets the destructor call this again after an explicit close.
    void close()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    /** A lane bound to a row, placed in the main panel at design coordinates. */
    std::unique_ptr<ProbeLane> addLane (const char* letter, int row, juce::Rectangle<int> bounds)
    {
        // The caller keeps ownership. The main panel only gets it as a child, so a lane destroyed
        // by the test must leave the window cleanly, as PopupLeavesTheWindowWithItsLane checks.
        auto lane = std::make_unique<ProbeLane> (processor, letter);
        // Parented before binding, so the strips already have an editor ancestor when they are
        // attached.
        editor->mainPanel->addAndMakeVisible (*lane);
        lane->bind (processor, row);
        lane->setBounds (bounds);
        return lane;
    }

    // The pop-up is found by its component ID among the editor's direct children. Null means no
    // direction pop-up is open.
    juce::Component* openPopup() const { return editor->findChildWithID ("dirwndw"); }
    juce::ValueTree tree() { return processor.getMainTree(); }
    juce::UndoManager& undo() { return processor.getUndoManager(); }

    // Converts a plain value to the parameter's 0..1 range before notifying the host. ASSERT_NE
    // returns from this void helper if the id is unknown.
    void setParameter (const char* id, float plain)
    {
        auto* parameter = processor.parameterState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }
};

// Builds an event whose event component and originator are both the given component. Positions are
// in its local coordinates, and the down time equals the event time. The click count lets double
// clicks be sent as the event itself.
juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt,
                             juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, now, downAt, now, clicks, false);
}

// Sends only a mouseDown at the component's centre, with no mouseUp and no dispatch through the
// desktop. This matches the direction box, which is expected to act on the press.
void press (juce::Component& component)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    component.mouseDown (mouseEvent (component, centre, centre));
}

// Returns the single toggled mode button, -1 if none is on, or -2 as soon as a second one is
// found. With modes 2 and 4 both on, the loop sets on to 2 and returns -2 at i = 4.
int shownMode (DirSelWindow& popup)
{
    int on = -1;
    for (int i = 0; i < DirSelWindow::numModes; ++i)
        if (popup.getButton (i).getToggleState())
        {
            if (on >= 0)
                return -2; // more than one
            on = i;
        }
    return on;
}

/** Waits past the processor's transaction timer, so a burst of edits has become one undo step. */
void settleUndo()
{
    // Runs the message loop for 150 ms, so checks of the undo history see settled transactions.
    pump (150);
}
} // namespace

//==============================================================================
TEST (LaneSideStrips, LaneColoursFollowTheRow)
{
    // Row and expected ARGB pairs. Rows -1 and 14, outside the 0..13 table, expect the same value
    // as rows 3, 5, 8, 12 and 13.
    const std::pair<int, juce::uint32> cases[] {
        { 0, 0xffedaf91 },  { 1, 0xffffe484 },  { 2, 0xfff6c481 },  { 3, 0xffffafe4 },
        { 4, 0xff9be198 },  { 5, 0xffffafe4 },  { 6, 0xff9be198 },  { 7, 0xff9be198 },
        { 8, 0xffffafe4 },  { 9, 0xff8dd0db },  { 10, 0xff8dd0db }, { 11, 0xff8dd0db },
        { 12, 0xffffafe4 }, { 13, 0xffffafe4 }, { -1, 0xffffafe4 }, { 14, 0xffffafe4 },
    };
    for (const auto& [row, argb] : cases)
        EXPECT_EQ (laneColourForRow (row).getARGB(), argb) << "row " << row;

    // 0.625 of each channel, cut; alpha kept.
    EXPECT_EQ (laneButtonOnColour (juce::Colour (0xffffafe4)).getARGB(), 0xff9f6d8eu);
    // A worked case of the rule: 0xffffafe4 has channels 255, 175 and 228, which become 159, 109
    // and 142, or 0x9f6d8e. Here 141, 208 and 219 become 88, 130 and 136 (0x588288), and alpha
    // 0x80 stays as it was.
    EXPECT_EQ (laneButtonOnColour (juce::Colour (0x808dd0db)).getARGB(), 0x80588288u);
}

//==============================================================================
TEST (LaneSideStrips, LeftStripLayout)
{
    // Each case gives the strip size, whether it is a CC lane, and the expected bounds of the
    // label, direction box and CC box.
    struct Case
    {
        int w, h;
        bool cc;
        juce::Rectangle<int> label, direction, ccBox;
    };
    // In CC mode the label is expected to have empty bounds and the direction box sits one pixel
    // lower. Tiny sizes expect zero-sized or negatively placed boxes rather than a failure.
    const Case cases[] {
        { 160, 52, false, { 16, 15, 90, 22 }, { 116, 10, 32, 32 }, {} },
        { 160, 68, false, { 16, 15, 90, 38 }, { 116, 18, 32, 32 }, {} },
        { 160, 20, false, { 16, 15, 90, 0 }, { 116, -1, 32, 32 }, {} },
        { 10, 52, false, { 10, 15, 0, 22 }, { 116, 10, 32, 32 }, {} },
        { 160, 68, true, {}, { 116, 19, 32, 32 }, { 8, 19, 91, 32 } },
        { 160, 52, true, {}, { 116, 11, 32, 32 }, { 8, 19, 91, 16 } },
        { 60, 30, true, {}, { 116, 3, 32, 32 }, { 8, 19, 52, 0 } },
    };
    for (const auto& c : cases)
    {
        LeftCtrlPanel strip;
        strip.setSize (c.w, c.h);
        // The flag is set before the explicit resized call, so the bounds checked are those of the
        // final CC or non-CC layout.
        if (c.cc)
            strip.setCcFlag();
        strip.resized();
        const auto where = juce::String (c.w) + " x " + juce::String (c.h) + (c.cc ? " CC" : "");
        EXPECT_EQ (strip.nameLabel.getBounds(), c.label) << where;
        EXPECT_EQ (strip.directionBox.getBounds(), c.direction) << where;
        // The CC box is checked only in CC mode, because a plain strip never parents it.
        if (c.cc)
        {
            EXPECT_EQ (strip.ccNumberBox.getBounds(), c.ccBox) << where;
        }
    }
}

TEST (LaneSideStrips, RightStripLayout)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> stepCount, dice, menu;
    };
    // The dice and menu height is the strip height minus 20 (32 at 52, 48 at 68) and clamps to 0
    // at height 4. A 60-wide strip squeezes the dice to width 10 and the menu to 0.
    const Case cases[] {
        { 116, 52, { 8, 1, 32, 50 }, { 42, 10, 32, 32 }, { 76, 10, 32, 32 } },
        { 116, 68, { 8, 9, 32, 50 }, { 42, 10, 32, 48 }, { 76, 10, 32, 48 } },
        { 60, 52, { 8, 1, 32, 50 }, { 42, 10, 10, 32 }, { 52, 10, 0, 32 } },
        { 10, 4, { 8, -20, 0, 50 }, { 8, 10, 0, 0 }, { 8, 10, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        // Each case gets a fresh processor, because the strip's constructor needs its global data.
        DormikAudioProcessor processor;
        RightCtrlPanel strip (processor.getGlobalData(), true, false);
        strip.setSize (c.w, c.h);
        strip.resized();
        const auto where = juce::String (c.w) + " x " + juce::String (c.h);
        EXPECT_EQ (strip.stepSizeBox.getBounds(), c.stepCount) << where;
        EXPECT_EQ (strip.diceButton.getBounds(), c.dice) << where;
        EXPECT_EQ (strip.menuButton.getBounds(), c.menu) << where;
    }
}

//==============================================================================
TEST (LaneSideStrips, ConstructedStrips)
{
    // Checks the defaults before any binding: a white "NAME" label, and a CC box and pop-up that
    // stay unparented.
    DormikAudioProcessor processor;
    LeftCtrlPanel left;
    EXPECT_EQ (left.nameLabel.getText(), "NAME");
    EXPECT_EQ (left.nameLabel.getParentComponent(), &left);
    EXPECT_EQ (left.nameLabel.findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_NE (dynamic_cast<ZuCLAF_NameLabel*> (&left.nameLabel.getLookAndFeel()), nullptr);
    EXPECT_EQ (left.directionBox.getName(), "Directions");
    EXPECT_NE (dynamic_cast<ZuCLAF_Dirbox*> (&left.directionBox.getLookAndFeel()), nullptr);
    EXPECT_EQ (left.directionBox.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (left.directionBox.getTooltip(), "Play direction. Click to open the play mode menu.");
    EXPECT_EQ (left.ccNumberBox.getParentComponent(), nullptr);
    EXPECT_FALSE (left.dirSelWindow.isVisible());
    EXPECT_EQ (left.dirSelWindow.getParentComponent(), nullptr);

    // Each mode button's text and "index" property equal its position. The shared radio group 1000
    // keeps at most one toggled, which shownMode relies on.
    for (int i = 0; i < DirSelWindow::numModes; ++i)
    {
        auto& button = left.dirSelWindow.getButton (i);
        EXPECT_EQ (button.getButtonText(), juce::String (i));
        EXPECT_EQ ((int) button.getProperties()["index"], i);
        EXPECT_EQ (button.getRadioGroupId(), 1000);
        EXPECT_TRUE (button.isVisible());
        EXPECT_NE (dynamic_cast<ZuCLAF_DirSvgButton*> (&button.getLookAndFeel()), nullptr);
    }
    // Tooltips are compared verbatim, including the space before the closing parenthesis.
    EXPECT_EQ (left.dirSelWindow.getButton (3).getTooltip(), "Play mode: Pendulum (repeats the first and last step ).");
    EXPECT_EQ (left.dirSelWindow.getButton (5).getTooltip(), "Play mode: Random (no step repeat).");

    // With the flags false and true this strip reports live and without a random range. Its
    // density slider still has no parent.
    RightCtrlPanel right (processor.getGlobalData(), false, true);
    EXPECT_TRUE (right.isLive());
    EXPECT_FALSE (right.hasRandomRange());
    EXPECT_EQ (right.diceButton.getButtonText(), "dice");
    EXPECT_EQ (right.menuButton.getButtonText(), "menu");
    // Before binding, the dice's on colour expects the same value that out-of-range rows get from
    // laneColourForRow.
    EXPECT_EQ (right.diceButton.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xffffafe4u);
    EXPECT_EQ (right.stepSizeBox.getName(), "Step Size");
    EXPECT_NE (dynamic_cast<ZuCLAF_StepSizebox*> (&right.stepSizeBox.getLookAndFeel()), nullptr);
    // The box shows the value plus one, so the range 0..15 with interval 1 appears as 1..16 steps.
    EXPECT_EQ (right.stepSizeBox.getTextFromValue (0.0), "1");
    EXPECT_EQ (right.stepSizeBox.getTextFromValue (15.0), "16");
    EXPECT_EQ (right.stepSizeBox.getMaximum(), 15.0);
    EXPECT_EQ (right.stepSizeBox.getInterval(), 1.0);
    EXPECT_EQ (right.densitySlider.getParentComponent(), nullptr);
    // Spot checks of two entries in the lane menu height table.
    EXPECT_EQ (RightCtrlPanel::laneMenuHeights[3], 232);
    EXPECT_EQ (RightCtrlPanel::laneMenuHeights[9], 411);
}

TEST (LaneSideStrips, BindingColoursTheStripsByRow)
{
    DormikAudioProcessor processor;
    ProbeLane lane (processor, "K");
    lane.bind (processor, 9);

    // The expected colour for row 9, matching the table in LaneColoursFollowTheRow.
    const juce::Colour cyan (0xff8dd0db);
    EXPECT_EQ (lane.leftStrip.getLaneRow(), 9);
    EXPECT_EQ (lane.leftStrip.getCcIndex(), 0);
    EXPECT_EQ (lane.leftStrip.nameLabel.findColour (juce::Label::textColourId), cyan);
    EXPECT_EQ (lane.leftStrip.directionBox.findColour (juce::Slider::textBoxTextColourId), cyan);
    EXPECT_EQ (lane.rightStrip.getLaneLetter(), "K");
    EXPECT_EQ (lane.rightStrip.stepSizeBox.findColour (juce::Slider::textBoxTextColourId), cyan);
    for (auto* button : { &lane.rightStrip.diceButton, &lane.rightStrip.menuButton })
    {
        // This is laneButtonOnColour of cyan, the 0xff588288 traced in LaneColoursFollowTheRow
        // with full alpha.
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff588288u);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), cyan);
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), cyan);
        EXPECT_FLOAT_EQ (button->onBrightness, 0.19f);
        EXPECT_FLOAT_EQ (button->offBrightness, 0.8f);
    }

    // The play direction and the step count follow their properties of the lane tree.
    processor.getMainTree().setProperty ("K_b", 4, nullptr);
    // Written with no undo manager. The boxes are read straight after, with no pump in between.
    processor.getMainTree().setProperty ("K_a", 6, nullptr);
    EXPECT_EQ (lane.leftStrip.directionBox.getValue(), 4.0);
    EXPECT_EQ (lane.rightStrip.stepSizeBox.getValue(), 6.0);
}

//==============================================================================
TEST (LaneSideStrips, UnshowableStoredValuesAreReplacedWithoutUndo)
{
    struct Case
    {
        const char* id;
        juce::var stored;
        double expected;
    };
    // The direction is clamped to 0..5 and the step count to 0..15. Fractions round to the nearest
    // value (2.4 to 2, 3.6 to 4), and the string "7" is read as 7.
    const Case cases[] {
        { "J_b", -3, 0.0 },  { "J_b", 9, 5.0 },  { "J_b", 2.4, 2.0 }, { "J_b", 3, 3.0 },
        { "J_a", 20, 15.0 }, { "J_a", -1, 0.0 }, { "J_a", 3.6, 4.0 }, { "J_a", "7", 7.0 },
    };
    for (const auto& c : cases)
    {
        DormikAudioProcessor processor;
        auto tree = processor.getMainTree();
        tree.setProperty (c.id, c.stored, nullptr);
        // Settling and then clearing the history keeps the seeded value out of the undo check that
        // follows.
        settleUndo();
        processor.getUndoManager().clearUndoHistory();

        ProbeLane lane (processor, "J", false);
        lane.bind (processor, 8);
        settleUndo();

        const auto where = juce::String (c.id) + " = " + c.stored.toString();
        // Binding writes the corrected value back into the tree. canUndo must then stay false, so
        // the correction never shows up as a user edit.
        EXPECT_EQ ((double) tree.getProperty (c.id), c.expected) << where;
        EXPECT_FALSE (processor.getUndoManager().canUndo()) << where;
        // Picks the box by the id suffix. Both boxes are used through their juce::Slider base.
        auto& box = juce::String (c.id).endsWith ("b") ? (juce::Slider&) lane.leftStrip.directionBox
                                                       : (juce::Slider&) lane.rightStrip.stepSizeBox;
        EXPECT_EQ (box.getValue(), c.expected) << where;
    }
}

//==============================================================================
TEST (LaneSideStrips, PopupOpensUnderTheBoxAndFollowsTheZoom)
{
    struct Case
    {
        float zoom;
        juce::Rectangle<int> expected;
    };
    // Each case pairs a zoom with the pop-up bounds expected in editor coordinates. At zoom 2
    // every value is about twice the zoom-1 value, but y is 251 rather than 250. The 288-pixel
    // width is five 47-pixel buttons plus one of 53.
    for (const auto& c : { Case { 1.0f, { 11, 125, 288, 48 } }, Case { 2.0f, { 22, 251, 576, 96 } } })
    {
        SideStripEditorRig rig (c.zoom);
        // The lane's bounds are in design coordinates inside the main panel. The pop-up is a child
        // of the editor, so its position includes the zoom.
        auto gate = rig.addLane ("B", 3, { 0, 81, 1205, 52 });
        auto& strip = gate->leftStrip;

        press (strip.directionBox);
        ASSERT_EQ (rig.openPopup(), &strip.dirSelWindow) << c.zoom;
        EXPECT_TRUE (strip.dirSelWindow.isVisible());
        EXPECT_EQ (strip.dirSelWindow.getBounds(), c.expected) << c.zoom;
        // The pop-up carries the lane row as "prmindex". OnePopupAtATimeInTheWindow uses this to
        // tell pop-ups apart.
        EXPECT_EQ ((int) strip.dirSelWindow.getProperties()["prmindex"], 3);
        EXPECT_EQ (strip.dirSelWindow.laneRow, 3);
        // Above the main panel.
        EXPECT_GT (rig.editor->getIndexOfChildComponent (&strip.dirSelWindow),
                   rig.editor->getIndexOfChildComponent (rig.editor->mainPanel.get()));

        // A second press on the same box closes it.
        press (strip.directionBox);
        // Closing removes the pop-up from the editor as well as hiding it, so findChildWithID no
        // longer sees it.
        EXPECT_EQ (rig.openPopup(), nullptr);
        EXPECT_EQ (strip.dirSelWindow.getParentComponent(), nullptr);
        EXPECT_FALSE (strip.dirSelWindow.isVisible());
    }
}

TEST (LaneSideStrips, PopupButtonsTakeTheLaneColourAndShowTheMode)
{
    SideStripEditorRig rig;
    auto lane = rig.addLane ("C", 0, { 0, 174, 1205, 68 });
    auto& popup = lane->leftStrip.dirSelWindow;

    // Set from outside (a pattern switch, an undo) after binding.
    for (const int mode : { 2, 5, 0 })
    {
        // Each mode is written to the tree after binding. Opening the pop-up must show it, and the
        // second press closes the pop-up before the next mode is written.
        rig.tree().setProperty ("C_b", mode, nullptr);
        press (lane->leftStrip.directionBox);
        ASSERT_EQ (rig.openPopup(), &popup);
        EXPECT_EQ (shownMode (popup), mode);
        press (lane->leftStrip.directionBox);
    }

    press (lane->leftStrip.directionBox);
    const juce::Colour salmon (0xffedaf91);
    for (int i = 0; i < DirSelWindow::numModes; ++i)
    {
        auto& button = popup.getButton (i);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), salmon);
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), salmon);
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), salmon);
        // This matches the background the pop-up paints, as PopupPaintsARoundedGreyBackground
        // checks.
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff40434au);
        EXPECT_FLOAT_EQ (button.onBrightness, 0.2f);
        EXPECT_FLOAT_EQ (button.offBrightness, 0.08f);
        // Buttons sit side by side at 47-pixel steps. The last one is 53 wide, so six buttons fill
        // 5 × 47 + 53 = 288.
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (47 * i, 0, i < 5 ? 47 : 53, 48)) << i;
    }
}

TEST (LaneSideStrips, StoredModesOutsideTheRangeAreShownAtTheEnds)
{
    // Stored modes -3 and 9 are expected to clamp to 0 and 5 without an undo step. The pop-up then
    // toggles the clamped mode.
    for (const auto& [stored, expected] : { std::pair { -3, 0 }, std::pair { 9, 5 } })
    {
        SideStripEditorRig rig;
        rig.tree().setProperty ("J_b", stored, nullptr);
        settleUndo();
        rig.undo().clearUndoHistory();

        auto lane = rig.addLane ("J", 8, { 0, 300, 1205, 52 });
        settleUndo();
        EXPECT_EQ ((int) rig.tree()["J_b"], expected);
        EXPECT_FALSE (rig.undo().canUndo());

        press (lane->leftStrip.directionBox);
        EXPECT_EQ (shownMode (lane->leftStrip.dirSelWindow), expected) << stored;
    }
}

TEST (LaneSideStrips, AChoiceSetsTheModeAsOneUndoStepAndCloses)
{
    SideStripEditorRig rig;
    auto lane = rig.addLane ("J", 8, { 0, 300, 1205, 52 });
    rig.tree().setProperty ("J_b", 1, nullptr);
    settleUndo();
    rig.undo().clearUndoHistory();

    press (lane->leftStrip.directionBox);
    auto& button = lane->leftStrip.dirSelWindow.getButton (4);
    // The tree is polled because the chosen mode lands only after the message loop runs. The
    // pop-up must be closed by then.
    button.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) rig.tree()["J_b"] == 4; }));
    EXPECT_EQ (rig.openPopup(), nullptr);
    EXPECT_FALSE (lane->leftStrip.dirSelWindow.isVisible());
    EXPECT_EQ (lane->leftStrip.directionBox.getValue(), 4.0);

    settleUndo();
    // Exactly one undo step must bring back mode 1 and leave the history empty, so the choice is a
    // single transaction.
    ASSERT_TRUE (rig.undo().canUndo());
    rig.undo().undo();
    EXPECT_EQ ((int) rig.tree()["J_b"], 1);
    EXPECT_FALSE (rig.undo().canUndo());
}

TEST (LaneSideStrips, OnePopupAtATimeInTheWindow)
{
    SideStripEditorRig rig;
    auto gate = rig.addLane ("B", 3, { 0, 81, 1205, 52 });
    auto pitch = rig.addLane ("C", 0, { 0, 174, 1205, 68 });

    // Another lane's box moves the pop-up to that lane.
    press (gate->leftStrip.directionBox);
    press (pitch->leftStrip.directionBox);
    EXPECT_EQ (rig.openPopup(), &pitch->leftStrip.dirSelWindow);
    EXPECT_EQ (gate->leftStrip.dirSelWindow.getParentComponent(), nullptr);
    EXPECT_FALSE (gate->leftStrip.dirSelWindow.isVisible());
    int open = 0;
    // Counts every editor child with the pop-up ID, to prove the first lane's pop-up was removed
    // and not just hidden.
    for (auto* child : rig.editor->getChildren())
        open += child->getComponentID() == "dirwndw" ? 1 : 0;
    EXPECT_EQ (open, 1);

    // Any strip closes whichever pop-up is open.
    gate->leftStrip.closeDirSelWindow();
    EXPECT_EQ (rig.openPopup(), nullptr);
    EXPECT_FALSE (pitch->leftStrip.dirSelWindow.isVisible());

    // The arpeggiator's pop-up carries "prmindex" 0: a press on lane C (row 0) only closes it,
    // on any other lane it opens that lane's pop-up in its place.
    for (auto* lane : { pitch.get(), gate.get() })
    {
        // A plain component on the stack with the pop-up ID and "prmindex" 0. The press must take
        // it out of the editor before it goes out of scope.
        juce::Component arpPopup;
        arpPopup.setComponentID ("dirwndw");
        arpPopup.getProperties().set ("prmindex", 0);
        rig.editor->addAndMakeVisible (arpPopup);

        press (lane->leftStrip.directionBox);
        EXPECT_EQ (arpPopup.getParentComponent(), nullptr);
        // Lane C is bound to row 0, the same as the arpeggiator pop-up's "prmindex", so its press
        // only closes. Lane B at row 3 opens its own pop-up instead.
        if (lane == pitch.get())
            EXPECT_EQ (rig.openPopup(), nullptr);
        else
            EXPECT_EQ (rig.openPopup(), &gate->leftStrip.dirSelWindow);
        // Closes whatever is open, so the next iteration starts with no pop-up in the window.
        gate->leftStrip.closeDirSelWindow();
    }
}

TEST (LaneSideStrips, ResizingTheLaneClosesThePopup)
{
    SideStripEditorRig rig;
    auto gate = rig.addLane ("B", 3, { 0, 81, 1205, 52 });
    press (gate->leftStrip.directionBox);
    ASSERT_NE (rig.openPopup(), nullptr);

    // Only the height changes, from 52 to 68. That is enough to close the pop-up.
    gate->setSize (1205, 68);
    EXPECT_EQ (rig.openPopup(), nullptr);
    EXPECT_FALSE (gate->leftStrip.dirSelWindow.isVisible());
}

TEST (LaneSideStrips, DoubleClicks)
{
    SideStripEditorRig rig;
    auto lane = rig.addLane ("J", 8, { 0, 300, 1205, 52 });
    rig.tree().setProperty ("J_b", 3, nullptr);
    rig.tree().setProperty ("J_a", 5, nullptr);
    pump (50); // the boxes take tree changes asynchronously

    // The play-direction box: the two presses open and close the pop-up, the mode stays.
    auto& direction = lane->leftStrip.directionBox;
    const auto centre = direction.getLocalBounds().getCentre().toFloat();
    // The two presses open and then close the pop-up. The double click that follows must neither
    // change mode 3 nor reopen it.
    press (direction);
    press (direction);
    direction.mouseDoubleClick (mouseEvent (direction, centre, centre, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ ((int) rig.tree()["J_b"], 3);
    EXPECT_EQ (rig.openPopup(), nullptr);

    // The step-count box: 16 steps.
    auto& stepCount = lane->rightStrip.stepSizeBox;
    // A double click on the step-count box is expected to set 15, the maximum, which is 16 steps.
    stepCount.mouseDoubleClick (mouseEvent (stepCount, centre, centre, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ ((int) rig.tree()["J_a"], 15);
}

TEST (LaneSideStrips, PressingTheDirectionBoxNeverDragsTheMode)
{
    SideStripEditorRig rig;
    auto lane = rig.addLane ("J", 8, { 0, 300, 1205, 52 });
    rig.tree().setProperty ("J_b", 2, nullptr);

    auto& box = lane->leftStrip.directionBox;
    const juce::Point<float> start (16.0f, 16.0f);
    // A 216-pixel upward drag followed by a release must leave mode 2 in place, so the box never
    // behaves as a dragged slider.
    box.mouseDown (mouseEvent (box, start, start));
    box.mouseDrag (mouseEvent (box, { 16.0f, -200.0f }, start));
    box.mouseUp (mouseEvent (box, { 16.0f, -200.0f }, start));
    EXPECT_EQ ((int) rig.tree()["J_b"], 2);
}

//==============================================================================
TEST (LaneSideStrips, StepCountReachesTheLane)
{
    SideStripEditorRig rig;
    auto lane = rig.addLane ("J", 8, { 0, 300, 1205, 52 });
    auto& mainPanel = *rig.editor->mainPanel;

    // Binding reports the length once at once.
    ASSERT_EQ (lane->stepSizes.size(), 1u);
    EXPECT_EQ (lane->stepSizes.back(), 15);
    mainPanel.stopTimer (MainPanel::timerLaneLengthCheck);

    // From outside: through the value listener, later.
    lane->stepSizes.clear();
    rig.tree().setProperty ("J_a", 7, nullptr);
    // A tree change from outside is not reported within the setProperty call. It arrives only
    // after pumping, and it does not start the length check.
    EXPECT_TRUE (lane->stepSizes.empty());
    ASSERT_TRUE (pumpUntil ([&] { return ! lane->stepSizes.empty(); }));
    EXPECT_EQ (lane->stepSizes.back(), 7);
    EXPECT_FALSE (mainPanel.isTimerRunning (MainPanel::timerLaneLengthCheck));

    // In the box: at once, and the main panel rechecks the lengths; one undoable edit.
    settleUndo();
    rig.undo().clearUndoHistory();
    lane->stepSizes.clear();
    // A synchronous edit in the box reports 3 at once, starts the main panel's length check, and
    // writes the tree. After settling, a single undo returns to 7.
    lane->rightStrip.stepSizeBox.setValue (3, juce::sendNotificationSync);
    ASSERT_FALSE (lane->stepSizes.empty());
    EXPECT_EQ (lane->stepSizes.front(), 3);
    EXPECT_TRUE (mainPanel.isTimerRunning (MainPanel::timerLaneLengthCheck));
    EXPECT_EQ ((int) rig.tree()["J_a"], 3);
    settleUndo();
    rig.undo().undo();
    EXPECT_EQ ((int) rig.tree()["J_a"], 7);
}

TEST (LaneSideStrips, DiceRandomizesWithTheDensity)
{
    DormikAudioProcessor processor;
    ProbeLane lane (processor, "F");
    lane.bind (processor, 4);

    auto* density = processor.parameterState.getParameter ("F_d");
    ASSERT_NE (density, nullptr);
    // Sets density to 0.25 normalized. The hidden slider reads 0.25 once the attachment has
    // delivered it.
    density->setValueNotifyingHost (0.25f);
    ASSERT_TRUE (pumpUntil ([&] { return lane.rightStrip.densitySlider.getValue() == 0.25; }));

    // One dice click is expected to produce exactly one randomize request, in mode 0 with the
    // slider's density as the amount.
    lane.rightStrip.diceButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! lane.randomizes.empty(); }));
    EXPECT_EQ (lane.randomizes.size(), 1u);
    EXPECT_EQ (lane.randomizes[0].first, 0);
    EXPECT_FLOAT_EQ (lane.randomizes[0].second, 0.25f);
}

TEST (LaneSideStrips, HiddenSlidersMirrorTheirParameters)
{
    struct Case
    {
        const char* letter;
        int row;
        bool randomRange;
    };
    for (const auto& c : { Case { "F", 4, true }, Case { "H", 6, false } })
    {
        DormikAudioProcessor processor;
        ProbeLane lane (processor, c.letter, c.randomRange);
        lane.bind (processor, c.row);
        auto& strip = lane.rightStrip;

        // The density attachment exists for both lanes. The low and high attachments exist only
        // for the lane built with a random range, so "H" stops here.
        EXPECT_NE (strip.densityAttachment, nullptr) << c.letter;
        EXPECT_EQ (strip.randomLowAttachment != nullptr, c.randomRange) << c.letter;
        EXPECT_EQ (strip.randomHighAttachment != nullptr, c.randomRange) << c.letter;
        if (! c.randomRange)
            continue;

        auto* low = processor.parameterState.getParameter (juce::String (c.letter) + "_f");
        auto* high = processor.parameterState.getParameter (juce::String (c.letter) + "_g");
        low->setValueNotifyingHost (0.2f);
        high->setValueNotifyingHost (0.6f);
        // The sliders hold plain values, so each is compared with its parameter's convertFrom0to1
        // of the normalized value that was set.
        ASSERT_TRUE (pumpUntil ([&] {
            return strip.randomLowSlider.getValue() == (double) low->convertFrom0to1 (0.2f)
                   && strip.randomHighSlider.getValue() == (double) high->convertFrom0to1 (0.6f);
        }));
    }
}

TEST (LaneSideStrips, MenuButtonTogglesOpensNothingWithoutAWindowAndItsTimerSwitchesItOff)
{
    DormikAudioProcessor processor;
    ProbeLane lane (processor, "B");
    lane.bind (processor, 3);
    auto& menu = lane.rightStrip.menuButton;

    // Without an editor the click switches it on and opens nothing; the next click switches it off.
    menu.triggerClick();
    // With no editor, the toggle still switches but getLaneMenu stays null.
    ASSERT_TRUE (pumpUntil ([&] { return menu.getToggleState(); }));
    EXPECT_EQ (lane.rightStrip.getLaneMenu(), nullptr);
    menu.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! menu.getToggleState(); }));

    // Switches the button on silently and then starts the menu-off timer directly. When the timer
    // fires it clears the toggle and stops itself.
    menu.setToggleState (true, juce::dontSendNotification);
    lane.rightStrip.startTimer (RightCtrlPanel::timerMenuOff, RightCtrlPanel::menuOffDelayMs);
    ASSERT_TRUE (pumpUntil ([&] { return ! menu.getToggleState(); }));
    EXPECT_FALSE (lane.rightStrip.isTimerRunning (RightCtrlPanel::timerMenuOff));
}

//==============================================================================
TEST (LaneSideStrips, CcNumberBoxFollowsItsParameterAndReportsOnRelease)
{
    DormikAudioProcessor processor;
    ProbeLane lane (processor, "K");
    lane.bind (processor, 9);
    auto& strip = lane.leftStrip;
    auto* parameter = processor.parameterState.getParameter ("K_y");
    ASSERT_NE (parameter, nullptr);
    // The parameter is set to 3 before the CC flag and the binding, so setAttachment2 must pick up
    // the current value.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (3.0f));

    // Setting the flag parents and shows the CC box and gives it the row colour, the lane already
    // being bound to row 9.
    strip.setCcFlag();
    EXPECT_TRUE (strip.isCcLane());
    EXPECT_EQ (strip.ccNumberBox.getParentComponent(), &strip);
    EXPECT_TRUE (strip.ccNumberBox.isVisible());
    EXPECT_EQ (strip.ccNumberBox.getName(), "CC");
    EXPECT_NE (dynamic_cast<ZuCLAF_CtrlBoxCc*> (&strip.ccNumberBox.getLookAndFeel()), nullptr);
    EXPECT_EQ (strip.ccNumberBox.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xff8dd0dbu);
    EXPECT_EQ (strip.ccNumberBox.getTooltip(), "Define the CC to be controlled.");

    strip.setAttachment2 (processor.parameterState, "K");
    ASSERT_EQ (lane.ccNumbers.size(), 1u);
    EXPECT_EQ (lane.ccNumbers.back(), 3);
    // The box shows value minus one, with 0 as "CC --". So 5 reads "CC 4".
    EXPECT_EQ (strip.ccNumberBox.getTextFromValue (0.0), "CC --");
    EXPECT_EQ (strip.ccNumberBox.getTextFromValue (5.0), "CC 4");

    // The host moves the parameter: the lane follows.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (10.0f));
    ASSERT_TRUE (pumpUntil ([&] { return lane.ccNumbers.back() == 10; }));

    // A drag reaches the parameter and the lane only when the mouse is released.
    lane.ccNumbers.clear();
    auto& box = strip.ccNumberBox;
    // The end point is 50 pixels above the start, which raises the box value above 10 while the
    // button is held.
    const juce::Point<float> start (40.0f, 16.0f), end (40.0f, -34.0f);
    box.mouseDown (mouseEvent (box, start, start));
    box.mouseDrag (mouseEvent (box, end, start));
    EXPECT_GT (box.getValue(), 10.0);
    pump (50);
    // After 50 ms of pumping mid-drag, the parameter is still 10 and nothing has been reported.
    // The release alone commits the value.
    EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), 10.0f);
    EXPECT_TRUE (lane.ccNumbers.empty());

    box.mouseUp (mouseEvent (box, end, start));
    ASSERT_TRUE (pumpUntil ([&] { return ! lane.ccNumbers.empty(); }));
    EXPECT_EQ (lane.ccNumbers.back(), (int) box.getValue());
    // On release the parameter takes the box value cut to an integer, and the lane gets that same
    // number.
    EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValue()), (float) (int) box.getValue());
}

TEST (LaneSideStrips, CcBindingTakesLetterOrIdAndIgnoresUnknownIds)
{
    DormikAudioProcessor processor;
    // Binding works from either the lane letter or the full id. Each new lane must get exactly one
    // report.
    for (const char* name : { "L", "L_y" })
    {
        ProbeLane lane (processor, "L");
        lane.bind (processor, 10);
        lane.leftStrip.setCcFlag();
        lane.leftStrip.setAttachment2 (processor.parameterState, name);
        EXPECT_EQ (lane.ccNumbers.size(), 1u) << name;
    }

    // This lane is never bound, and "B" resolves to no CC parameter, so nothing may reach it.
    ProbeLane lane (processor, "B");
    lane.leftStrip.setCcFlag();
    lane.leftStrip.setAttachment2 (processor.parameterState, "B");
    EXPECT_TRUE (lane.ccNumbers.empty());
}

//==============================================================================
TEST (LaneSideStrips, StripsWithoutAncestorsIgnoreTheirActions)
{
    // The strips sit in a plain parent with no lane or editor above them. Every action below must
    // return without effect, except that playModeChosen still writes the tree. SUCCEED marks that
    // the end was reached.
    DormikAudioProcessor processor;
    juce::Component parent;
    LeftCtrlPanel left;
    RightCtrlPanel right (processor.getGlobalData(), true, false);
    parent.addAndMakeVisible (left);
    parent.addAndMakeVisible (right);
    auto tree = processor.getMainTree();
    // The left strip takes the full property id and the right strip only the letter, the same
    // split ProbeLane::bind makes.
    left.setAttachment (*processor.paramAttacher, tree, "J_b", 8);
    right.setAttachment (*processor.paramAttacher, tree, "J", 8);
    right.attachParameters (processor.parameterState);
    left.setCcFlag();
    left.setAttachment2 (processor.parameterState, "K");

    press (left.directionBox);
    EXPECT_FALSE (left.dirSelWindow.isVisible());
    left.playModeChosen (3);
    EXPECT_EQ ((int) tree["J_b"], 3);
    right.diceButton.triggerClick();
    right.stepSizeBox.setValue (4, juce::sendNotificationSync);
    tree.setProperty ("J_a", 9, nullptr);
    pump (50);
    parent.setSize (10, 10);
    left.closeDirSelWindow();
    SUCCEED();
}

TEST (LaneSideStrips, PopupLeavesTheWindowWithItsLane)
{
    // The lane goes while its pop-up is open.
    {
        SideStripEditorRig rig;
        auto lane = rig.addLane ("B", 3, { 0, 81, 1205, 52 });
        press (lane->leftStrip.directionBox);
        ASSERT_NE (rig.openPopup(), nullptr);
        // Destroying the lane while its pop-up is open must take the pop-up out of the editor. The
        // pump then lets pending callbacks run with the lane gone.
        lane.reset();
        EXPECT_EQ (rig.openPopup(), nullptr);
        pump (50);
    }

    // The window closes while a pop-up is open, and the lane goes afterwards.
    {
        SideStripEditorRig rig;
        auto lane = rig.addLane ("B", 3, { 0, 81, 1205, 52 });
        press (lane->leftStrip.directionBox);
        ASSERT_NE (rig.openPopup(), nullptr);
        // Closing the window first must unparent the pop-up. The lane is destroyed afterwards, at
        // the end of the scope, because it was declared after the rig.
        rig.close();
        EXPECT_EQ (lane->leftStrip.dirSelWindow.getParentComponent(), nullptr);
        pump (50);
    }
}

TEST (LaneSideStrips, PopupPaintsARoundedGreyBackground)
{
    LeftCtrlPanel strip;
    auto& popup = strip.dirSelWindow;
    popup.setSize (288, 48);
    // The image is cleared to transparent, so any pixel the paint leaves alone keeps alpha 0.
    juce::Image image (juce::Image::ARGB, 288, 48, true);
    {
        juce::Graphics g (image);
        // The Graphics object goes out of scope here, before the pixels are read.
        popup.paint (g);
    }
    // The centre shows the solid background. Each corner stays mostly transparent because the
    // background is rounded.
    EXPECT_EQ (image.getPixelAt (144, 24).getARGB(), 0xff40434au);
    for (const auto corner : { juce::Point<int> (0, 0), { 287, 0 }, { 0, 47 }, { 287, 47 } })
        EXPECT_LT (image.getPixelAt (corner.x, corner.y).getAlpha(), 0x80) << corner.toString();
}
