/*
 * Tests the lane menu (LaneCtrlPanel) at three levels: the pure layout arithmetic in lanemenu
 * (menu kind per row, content height, box rectangles and call-out placement under zoom), menus
 * bound to a LaneRig's parameters outside any call-out, and menus opened in a full editor through
 * a lane's menu button inside a juce::CallOutBox. The last group destroys the lane, the window or
 * the processor while a menu is open and expects the menu to be detached from its parameters at
 * once and deleted by its call-out afterwards. The helpers hold menus and call-outs through
 * SafePointers so that a check can see them vanish. Opened menus close on their own in a headless
 * run, so checks of an open menu come right after it opens.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/lanes/LaneCtrlPanel.h"
#include "gui/lanes/LaneMenuLayout.h"
#include "model/ZuData.h"

#include "support/EditorRig.h"
#include "support/LaneRig.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

using namespace testsupport;

namespace
{
using MenuRect = juce::Rectangle<int>;

/** A menu on a lane of a LaneRig, bound as opening binds it but in no call-out. */
struct MenuOnLane
{
    // Builds the menu from the lane's right strip, colour and row, binds it to the lane's
    // parameters by letter, then gives it the content size the layout computes for that row so its
    // boxes sit where an opened menu's would.
    explicit MenuOnLane (LaneRig& rig, bool locksEnabled = true)
        : menu (rig.lane->rightStrip, rig.processor.getGlobalData(), rig.lane->rightStrip.getLaneColour(),
                rig.lane->rightStrip.getLaneRow(), locksEnabled)
    {
        menu.bindParameters (rig.processor.parameterState, rig.letter());
        const int row = rig.lane->rightStrip.getLaneRow();
        menu.setSize (lanemenu::contentWidth, lanemenu::contentHeight (row));
    }

    LaneCtrlPanel menu;
};

// Finds the call-out box that encloses the menu; a null menu, for example one already deleted,
// yields nullptr.
juce::CallOutBox* menuCallOut (LaneCtrlPanel* menu)
{
    return menu != nullptr ? menu->findParentComponentOfClass<juce::CallOutBox>() : nullptr;
}

// A menu counts as open only while its call-out exists, is modal at any level (false does not
// require it to be the foremost modal component) and is visible.
bool menuIsOpen (LaneCtrlPanel* menu)
{
    auto* box = menuCallOut (menu);
    return box != nullptr && box->isCurrentlyModal (false) && box->isVisible();
}

/** Clicks a lane's "menu" and waits for its menu. Headless, JUCE closes a call-out 200 ms after
    it opened (the process is never in front): checks of the open menu follow at once. */
juce::Component::SafePointer<LaneCtrlPanel> clickMenu (LaneBasePanel& lane)
{
    // triggerClick delivers the click through the message loop, so the menu appears only after
    // pumping.
    lane.rightStrip.menuButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return lane.rightStrip.getLaneMenu() != nullptr; }));
    // The SafePointer becomes null once the call-out deletes the menu.
    return lane.rightStrip.getLaneMenu();
}

// Converts the parameter's normalised value back to its own range, so it can be compared with what
// a box was set to.
float plainValue (DormikAudioProcessor& p, const juce::String& id)
{
    auto* parameter = p.parameterState.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}
} // namespace

//==============================================================================
TEST (LaneMenuLayout, KindsRowsAndBoxesByLane)
{
    // Expected layout for one row: kind, height, which range sections show, and the rows that
    // differ between kinds.
    struct Case
    {
        int row;
        lanemenu::Kind kind;
        int height;
        bool range, outputRange;
        MenuRect density, high, defaultBox, resetLocks;
    };
    // The empty rectangle stands for the high box of kinds that show no random range.
    const MenuRect none;
    // Pitch (row 0) widens its high and default boxes to 56 px at x 127, Prob (row 2) widens its
    // default box to 72 px at x 111, and the plain kind (rows 3 and 13) has no high box and a
    // shorter menu.
    const Case cases[] {
        // Velocity: the full kind; the last row gets the 22 px that are left.
        { 4,
          lanemenu::Kind::full,
          450,
          true,
          true,
          { 131, 108, 52, 28 },
          { 131, 140, 52, 28 },
          { 131, 368, 52, 28 },
          { 8, 420, 175, 22 } },
        { 0,
          lanemenu::Kind::randomRange,
          343,
          true,
          false,
          { 131, 108, 52, 28 },
          { 127, 140, 56, 28 },
          { 127, 256, 56, 28 },
          { 8, 308, 175, 24 } },
        { 2,
          lanemenu::Kind::randomRange,
          343,
          true,
          false,
          { 131, 108, 52, 28 },
          { 131, 140, 52, 28 },
          { 111, 256, 72, 28 },
          { 8, 308, 175, 24 } },
        { 3,
          lanemenu::Kind::plain,
          271,
          false,
          false,
          { 131, 108, 52, 28 },
          none,
          { 131, 188, 52, 28 },
          { 8, 240, 175, 23 } },
        { 13,
          lanemenu::Kind::plain,
          271,
          false,
          false,
          { 131, 108, 52, 28 },
          none,
          { 131, 188, 52, 28 },
          { 8, 240, 175, 23 } },
        { 11,
          lanemenu::Kind::full,
          450,
          true,
          true,
          { 131, 108, 52, 28 },
          { 131, 140, 52, 28 },
          { 131, 368, 52, 28 },
          { 8, 420, 175, 22 } },
    };
    for (const auto& c : cases)
    {
        const auto where = "row " + std::to_string (c.row);
        // kindForRow, contentHeight and compute must agree for the row.
        EXPECT_EQ (lanemenu::kindForRow (c.row), c.kind) << where;
        EXPECT_EQ (lanemenu::contentHeight (c.row), c.height) << where;
        const auto l = lanemenu::compute (lanemenu::contentWidth, c.height, c.row);
        EXPECT_EQ (l.showsRandomRange, c.range) << where;
        EXPECT_EQ (l.showsOutputRange, c.outputRange) << where;
        // The nudge, randomize and density caption rows sit at the same places in every kind.
        EXPECT_EQ (l.nudgeHeading, MenuRect (8, 8, 175, 16)) << where;
        EXPECT_EQ (l.nudgeLeft, MenuRect (8, 32, 87, 24)) << where;
        EXPECT_EQ (l.nudgeRight, MenuRect (95, 32, 88, 24)) << where;
        EXPECT_EQ (l.randomize, MenuRect (8, 80, 175, 24)) << where;
        EXPECT_EQ (l.density.caption, MenuRect (8, 108, 80, 28)) << where;
        EXPECT_EQ (l.density.box, c.density) << where;
        EXPECT_EQ (l.high.box, c.high) << where;
        EXPECT_EQ (l.defaultValue.box, c.defaultBox) << where;
        EXPECT_EQ (l.resetLocks, c.resetLocks) << where;
        // The range heading and minimum box come with the output range; the low box comes with the
        // random range.
        EXPECT_EQ (l.rangeHeading.isEmpty(), ! c.outputRange) << where;
        EXPECT_EQ (l.minimum.isShown(), c.outputRange) << where;
        EXPECT_EQ (l.low.isShown(), c.range) << where;
    }

    // The full kind's rows in order; the reset block follows the output range.
    const auto full = lanemenu::compute (191, 450, 4);
    // Full-kind rows from top to bottom: density 108, high 140, low 176, heading 228, maximum 252,
    // minimum 288, reset 340, default 368, reset locks 420.
    EXPECT_EQ (full.low.box, MenuRect (131, 176, 52, 28));
    EXPECT_EQ (full.rangeHeading, MenuRect (8, 228, 175, 16));
    EXPECT_EQ (full.maximum.box, MenuRect (131, 252, 52, 28));
    EXPECT_EQ (full.minimum.box, MenuRect (131, 288, 52, 28));
    EXPECT_EQ (full.reset, MenuRect (8, 340, 175, 24));

    // Rows outside 0..13 are clamped; a content too short squeezes its last rows to nothing.
    EXPECT_EQ (lanemenu::contentHeight (-3), 343);
    // Row -3 clamps to row 0 (343 px) and row 40 to row 13 (271 px).
    EXPECT_EQ (lanemenu::contentHeight (40), 271);
    // At height 60 the randomize row starts at y 52 with 0 height and the reset-locks row is
    // empty.
    const auto tiny = lanemenu::compute (191, 60, 4);
    EXPECT_EQ (tiny.randomize, MenuRect (8, 52, 175, 0));
    EXPECT_TRUE (tiny.resetLocks.isEmpty());
    // At width 60 the density caption gets 44 px and its box gets none.
    const auto narrow = lanemenu::compute (60, 450, 4);
    EXPECT_EQ (narrow.density.caption.getWidth(), 44);
    EXPECT_EQ (narrow.density.box.getWidth(), 0);
}

// placeCallOut turns the button's upper half, the zoom and the row into the call-out's target,
// pivot, arrow size and transform.
TEST (LaneMenuLayout, CallOutPointsAtTheButtonAndZoomsAboutItsAnchor)
{
    struct Case
    {
        float zoom;
        int row;
        MenuRect target;
        float pivotY, arrow;
    };
    // The upper half of a menu button in editor coordinates, 32 by 16 px at (1150, 440).
    const MenuRect topHalf { 1150, 440, 32, 16 };
    // The target moves 2 px left at zoom 1 and 4 px at zoom 2; the arrow is 10 at zoom 1 and 20 at
    // zoom 2, yet 9 at both 0.8 and 0.55; rows 4 and 0 pivot at 456, row 3 at 368.
    const Case cases[] {
        { 1.0f, 4, { 1148, 448, 32, 16 }, 456.0f, 10.0f }, { 2.0f, 4, { 1146, 448, 32, 16 }, 456.0f, 20.0f },
        { 0.8f, 4, { 1149, 448, 32, 16 }, 456.0f, 9.0f },  { 0.55f, 0, { 1149, 448, 32, 16 }, 456.0f, 9.0f },
        { 1.0f, 3, { 1148, 440, 32, 16 }, 368.0f, 10.0f }, { 2.0f, 3, { 1146, 440, 32, 16 }, 368.0f, 20.0f },
    };
    for (const auto& c : cases)
    {
        const auto where = "zoom " + std::to_string (c.zoom) + ", row " + std::to_string (c.row);
        const auto out = lanemenu::placeCallOut (topHalf, c.zoom, c.row);
        EXPECT_EQ (out.target, c.target) << where;
        EXPECT_FLOAT_EQ (out.pivotY, c.pivotY) << where;
        EXPECT_FLOAT_EQ (out.arrowSize, c.arrow) << where;
        // The anchor stays put, everything else scales about it.
        juce::Point<float> anchor ((float) c.target.getX(), c.pivotY);
        // The anchor is at the target's left edge and pivot height, and the transform leaves it
        // fixed.
        EXPECT_EQ (anchor.transformedBy (out.transform), anchor) << where;
        // A point 10 px from the anchor ends 10 times zoom px from it, so the call-out scales
        // about the anchor.
        const auto moved = (anchor + juce::Point<float> (10.0f, 10.0f)).transformedBy (out.transform);
        EXPECT_FLOAT_EQ (moved.x - anchor.x, 10.0f * c.zoom) << where;
    }
}

//==============================================================================
TEST (LaneMenu, ThreeKindsShowTheirBoxesBoundToTheLanesParameters)
{
    struct Case
    {
        int row;
        int height;
        bool range, outputRange;
    };
    // One row per kind: 4 full, 0 random range only, 6 plain.
    for (const auto& c : { Case { 4, 450, true, true }, Case { 0, 343, true, false }, Case { 6, 271, false, false } })
    {
        LaneRig rig (c.row);
        MenuOnLane on (rig);
        auto& menu = on.menu;
        const auto letter = rig.letter();
        const auto where = "lane " + letter;

        // The height comes from MenuOnLane's setSize with contentHeight.
        EXPECT_EQ (menu.getHeight(), c.height) << where;
        EXPECT_TRUE (menu.densityBox.isVisible()) << where;
        EXPECT_TRUE (menu.defaultBox.isVisible()) << where;
        EXPECT_EQ (menu.highBox.isVisible(), c.range) << where;
        EXPECT_EQ (menu.lowBox.isVisible(), c.range) << where;
        EXPECT_EQ (menu.maximumBox.isVisible(), c.outputRange) << where;
        EXPECT_EQ (menu.minimumBox.isVisible(), c.outputRange) << where;
        // Density and default boxes are bound for every kind; high and maximum are bound only
        // where they show.
        EXPECT_NE (menu.densityAttachment, nullptr) << where;
        EXPECT_NE (menu.defaultAttachment, nullptr) << where;
        EXPECT_EQ (menu.highAttachment != nullptr, c.range) << where;
        EXPECT_EQ (menu.maximumAttachment != nullptr, c.outputRange) << where;
        // The button sits on the layout's reset-locks row computed at width 191.
        EXPECT_EQ (menu.resetLocksButton.getBounds().getY(),
                   lanemenu::compute (191, c.height, c.row).resetLocks.getY());

        // A box change is a host-parameter change, and a host change shows in the box.
        menu.densityBox.setValue (0.25, juce::sendNotificationSync);
        // Setting the box synchronously changes the host parameter at once.
        EXPECT_FLOAT_EQ (plainValue (rig.processor, letter + "_d"), 0.25f) << where;
        auto* defaultParameter = rig.processor.parameterState.getParameter (letter + "_e");
        // Host changes reach the box through the message loop, so the check waits for the plain
        // value of 0.75.
        defaultParameter->setValueNotifyingHost (0.75f);
        const double expected = defaultParameter->convertFrom0to1 (0.75f);
        EXPECT_TRUE (pumpUntil ([&] { return menu.defaultBox.getValue() == expected; })) << where;
        // The dice reads the same parameter through its own hidden slider.
        EXPECT_DOUBLE_EQ (rig.lane->rightStrip.densitySlider.getValue(), 0.25) << where;

        // Captions and headings are drawn, in white at alpha 0xb2.
        EXPECT_FALSE (menu.captionPath.getPath().isEmpty()) << where;
        // The paths hold the drawn caption and heading text and must not be empty.
        EXPECT_FALSE (menu.headingPath.getPath().isEmpty()) << where;
        const auto bounds = menu.headingPath.getPath().getBounds();
        // The heading path reaches below y 228, where the range heading starts, only in the kind
        // with an output range.
        EXPECT_EQ (bounds.getBottom() > 228.0f, c.outputRange) << where; // "RANGE"
    }
}

TEST (LaneMenu, PitchBoxesShowNoteNamesAndTheProbabilityDefaultItsSplitText)
{
    {
        LaneRig rig (0);
        MenuOnLane on (rig);
        const auto& scale = rig.processor.getGlobalData().scaleData;
        // The default, high and low boxes of the Pitch lane are 56 px wide and show scale note
        // names.
        for (auto* box : { &on.menu.defaultBox, &on.menu.highBox, &on.menu.lowBox })
        {
            EXPECT_EQ (box->getWidth(), 56);
            for (double v : { 0.0, 0.26, 0.5, 1.0 })
                EXPECT_EQ (box->getTextFromValue (v), scale.getScaledPitch (v)) << v;
        }
        // Not a note: the density shows its parameter's own text.
        auto* density = rig.processor.parameterState.getParameter ("C_d");
        // The density box shows its parameter's text followed by its label.
        EXPECT_EQ (on.menu.densityBox.getTextFromValue (0.5), density->getText (0.5f, 0) + density->getLabel());
    }
    {
        LaneRig rig (2);
        MenuOnLane on (rig);
        // The Prob lane's default box is 72 px wide at x 111, as the layout table requires.
        EXPECT_EQ (on.menu.defaultBox.getWidth(), 72);
        EXPECT_EQ (on.menu.defaultBox.getX(), 111);
        auto* parameter = rig.processor.parameterState.getParameter ("E_e");
        // The box holds a plain value, which is turned back into the normalised value the
        // parameter's getText expects.
        const float normalised = parameter->convertTo0to1 ((float) on.menu.defaultBox.getValue());
        EXPECT_EQ (on.menu.defaultBox.getTextFromValue (on.menu.defaultBox.getValue()),
                   parameter->getText (normalised, 0) + parameter->getLabel());
    }
}

TEST (LaneMenu, ActionsReachTheLane)
{
    // Row 4, velocity, has the full menu kind.
    LaneRig rig (4);
    MenuOnLane on (rig);
    auto tree = rig.tree();
    rig.lane->rightStrip.stepSizeBox.setValue (15.0, juce::sendNotificationSync);

    // Reset: every active step takes the default box's value.
    rig.setParameter ("F_e", 0.5f);
    // The box must show the new default before reset reads it.
    ASSERT_TRUE (pumpUntil ([&] { return on.menu.defaultBox.getValue() == 0.5; }));
    // Calling onClick runs the action synchronously, without a real click.
    on.menu.resetButton.onClick();
    for (int n = 0; n < 16; ++n)
        EXPECT_FLOAT_EQ ((float) tree.getProperty ("F_c" + juce::String (n)), 0.5f) << n;

    // Nudges rotate the steps one to the right and back.
    tree.setProperty ("F_c0", 0.1f, nullptr);
    // Pumps so the lane picks up the tree change before the rotation reads its steps.
    pumpPast (10);
    // Nudging right moves step 0's 0.1 to step 1, and step 0 receives the 0.5 that step 15 held.
    on.menu.nudgeRightButton.onClick();
    EXPECT_FLOAT_EQ ((float) tree.getProperty ("F_c1"), 0.1f);
    EXPECT_FLOAT_EQ ((float) tree.getProperty ("F_c0"), 0.5f);
    // Nudging left rotates back, so 0.1 returns to step 0.
    on.menu.nudgeLeftButton.onClick();
    EXPECT_FLOAT_EQ ((float) tree.getProperty ("F_c0"), 0.1f);

    // Randomize with density 0 changes nothing; with 1 it draws within the random range.
    on.menu.densityBox.setValue (0.0, juce::sendNotificationSync);
    // With density 0 no step is drawn, so step 0 keeps 0.1.
    on.menu.randomizeButton.onClick();
    EXPECT_FLOAT_EQ ((float) tree.getProperty ("F_c0"), 0.1f);
    // Velocity random range is set to 0.7..0.8 through its _f and _g parameters.
    rig.setParameter ("F_f", 0.7f);
    rig.setParameter ("F_g", 0.8f);
    on.menu.densityBox.setValue (1.0, juce::sendNotificationSync);
    on.menu.randomizeButton.onClick();
    for (int n = 0; n < 16; ++n)
    {
        const float v = tree.getProperty ("F_c" + juce::String (n));
        // A small tolerance covers float storage of the drawn values.
        EXPECT_TRUE (v >= 0.7f - 1.0e-4f && v <= 0.8f + 1.0e-4f) << n << ": " << v;
    }
}

TEST (LaneMenu, ResetLocksIsDisabledWithoutLocksAndClearsSixteenLocksWithoutUndo)
{
    // A full editor is needed because the menu opens in a call-out and reads the editor's lock
    // flag.
    EditorRig rig;
    auto& panel = rig.openPanel();
    auto& undo = rig.processor.getUndoManager();
    auto tree = rig.processor.mainTree;
    // Row 3 is the gate lane, whose locks are the B_d properties.
    auto& gate = *panel.laneForRow (3);

    struct Case
    {
        juce::var locks;
        bool enabled;
    };
    // The lock switch is read as a boolean var: 0 or a removed property disables reset-locks,
    // while 1 or the string "1" enables it.
    for (const auto& c : { Case { 0, false }, Case { 1, true }, Case { {}, false }, Case { "1", true } })
    {
        if (c.locks.isVoid())
            tree.removeProperty (trelvo::ids::stepLocks, nullptr);
        else
            tree.setProperty (trelvo::ids::stepLocks, c.locks, nullptr);
        // Waits until the previous menu is gone and the button has gone off, so the next click
        // opens a fresh menu.
        ASSERT_TRUE (pumpUntil (
            [&] { return gate.rightStrip.getLaneMenu() == nullptr && ! gate.rightStrip.menuButton.getToggleState(); }));
        auto menu = clickMenu (gate);
        ASSERT_NE (menu, nullptr);
        EXPECT_EQ (menu->resetLocksButton.isEnabled(), c.enabled) << c.locks.toString();
        // The editor's stepLockFlag follows the same property.
        EXPECT_EQ (rig.editor->stepLockFlag, c.enabled) << c.locks.toString();
    }

    // With locks on: clears all 16, and nothing to undo.
    tree.setProperty (trelvo::ids::stepLocks, 1, nullptr);
    // The menu opened in the last loop turn must be gone before the next one opens.
    ASSERT_TRUE (pumpUntil (
        [&] { return gate.rightStrip.getLaneMenu() == nullptr && ! gate.rightStrip.menuButton.getToggleState(); }));
    // Locks every one of the 16 gate steps.
    for (int n = 0; n < 16; ++n)
        tree.setProperty ("B_d" + juce::String (n), 1, nullptr);
    // Clearing the history here means canUndo below sees only what reset-locks itself recorded.
    undo.clearUndoHistory();
    auto menu = clickMenu (gate);
    ASSERT_NE (menu, nullptr);
    // The reset clears the locks without recording any undo action or leaving one pending in the
    // current transaction.
    menu->resetLocksButton.onClick();
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ ((int) tree.getProperty ("B_d" + juce::String (n)), 0) << n;
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0);

    // A change of the lock switch while open does not reach the open menu.
    tree.setProperty (trelvo::ids::stepLocks, 0, nullptr);
    // The button's enabled state is set when the menu opens; the lock switch changing afterwards
    // leaves it as it was.
    EXPECT_TRUE (menu->resetLocksButton.isEnabled());
}

TEST (LaneMenu, MenuButtonOpensTheCallOutLitAndGoesOff200MsAfterItCloses)
{
    EditorRig rig;
    auto& panel = rig.openPanel();
    // Enables the velocity lane so row 4 exists in the editor.
    rig.setLanes ({ { "F", true } });
    auto& velocity = *panel.laneForRow (4);
    auto& button = velocity.rightStrip.menuButton;
    EXPECT_FALSE (button.getToggleState());

    auto menu = clickMenu (velocity);
    ASSERT_NE (menu, nullptr);
    auto* box = menuCallOut (menu);
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (button.getToggleState());
    // The call-out is placed in the editor itself.
    EXPECT_EQ (box->getParentComponent(), rig.editor.get());
    EXPECT_EQ (menu->getWidth(), 191);
    EXPECT_EQ (menu->getHeight(), 450);
    EXPECT_EQ (menu->densityAttachment != nullptr && menu->maximumAttachment != nullptr, true);
    // At zoom 1 the border is 10 px and the box has no transform.
    EXPECT_EQ (box->getBorderSize(), 10);
    EXPECT_TRUE (box->getTransform().isIdentity());

    // Headless the call-out closes by itself; the button stays lit 200 ms more.
    ASSERT_TRUE (pumpUntil ([&] { return menu == nullptr; }));
    // The menu is deleted, but the button stays lit while the menu-off timer runs.
    EXPECT_TRUE (button.getToggleState());
    EXPECT_TRUE (velocity.rightStrip.isTimerRunning (RightCtrlPanel::timerMenuOff));
    // The button goes off when that timer fires.
    ASSERT_TRUE (pumpUntil ([&] { return ! button.getToggleState(); }));

    // Clicked again, it opens again.
    menu = clickMenu (velocity);
    // A later click opens a new menu.
    EXPECT_NE (menu, nullptr);
    EXPECT_TRUE (button.getToggleState());
}

TEST (LaneMenu, CallOutFollowsTheWindowZoom)
{
    struct Case
    {
        float zoom;
        int border;
    };
    // The border follows the zoom: 20 px at 2, 9 px at 0.8.
    for (const auto& c : { Case { 2.0f, 20 }, Case { 0.8f, 9 } })
    {
        EditorRig rig;
        // The zoom is set before the editor opens, and the editor's scaleFactor must then match
        // it.
        rig.processor.windowScaleFactor = c.zoom;
        auto& panel = rig.openPanel();
        ASSERT_FLOAT_EQ (rig.editor->scaleFactor, c.zoom);
        auto& gate = *panel.laneForRow (3);
        auto menu = clickMenu (gate);
        auto* box = menuCallOut (menu);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getBorderSize(), c.border) << c.zoom;

        const auto& b = gate.rightStrip.menuButton;
        // The upper half of the menu button in editor coordinates is the same input placeCallOut
        // receives when the menu opens.
        const auto topHalf = rig.editor->getLocalArea (&b, MenuRect (0, 0, b.getWidth(), b.getHeight() / 2));
        const auto expected = lanemenu::placeCallOut (topHalf, c.zoom, 3).transform;
        const auto t = box->getTransform();
        // The box's scale equals the zoom and its translation equals the one placeCallOut
        // computes.
        EXPECT_FLOAT_EQ (t.mat00, c.zoom);
        EXPECT_FLOAT_EQ (t.mat11, c.zoom);
        EXPECT_FLOAT_EQ (t.mat02, expected.mat02);
        EXPECT_FLOAT_EQ (t.mat12, expected.mat12);
        // Both bubble colours are transparent, so the box paints no background or outline of its
        // own.
        EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId), juce::Colours::transparentBlack);
    }
}

//==============================================================================
// The call-out deletes the menu some turns of the loop after the menu's strip may have gone.
// Each case deletes the strip while the menu is open; the sanitizer builds catch any use of it.
namespace
{
// Opens the velocity menu in the rig's editor, first creating the editor and enabling the velocity
// lane only if no editor exists yet.
struct OpenVelocityMenu
{
    explicit OpenVelocityMenu (EditorRig& rig)
    {
        if (rig.editor == nullptr)
        {
            rig.openPanel();
            rig.setLanes ({ { "F", true } });
        }
        menu = clickMenu (*rig.editor->mainPanel->laneForRow (4));
        box = menuCallOut (menu);
    }

    // Both SafePointers become null when the call-out deletes the menu and itself.
    juce::Component::SafePointer<LaneCtrlPanel> menu;
    juce::Component::SafePointer<juce::CallOutBox> box;
};

// Right after its lane goes, the menu must still exist but be detached: no attachments and no text
// function on its density box.
void expectDetachedThenDeleted (OpenVelocityMenu& open)
{
    // A null menu here would mean it was deleted at once rather than by its call-out.
    ASSERT_NE (open.menu, nullptr);
    EXPECT_FALSE (open.menu->isAttached());
    EXPECT_EQ (open.menu->densityAttachment, nullptr);
    EXPECT_EQ (open.menu->maximumAttachment, nullptr);
    EXPECT_FALSE (open.menu->densityBox.textFromValueFunction);
    // Closed and deleted by the call-out soon after.
    EXPECT_TRUE (pumpUntil ([&] { return open.menu == nullptr && open.box == nullptr; }));
}
} // namespace

TEST (LaneMenuLifetime, HeaderSwitchClickDeletesTheLaneWhileItsMenuIsOpen)
{
    // A click outside first ends the call-out's modal state, then reaches the header switch: the
    // menu is then closed but not yet deleted. Both moments, the switch's work done at each.
    for (const bool clickEndsModalStateFirst : { false, true })
    {
        // A fresh editor for each of the two moments.
        EditorRig rig;
        OpenVelocityMenu open (rig);
        ASSERT_TRUE (menuIsOpen (open.menu));
        if (clickEndsModalStateFirst)
        {
            // Acts as a click outside the call-out, which drops its modal state while the menu
            // stays attached.
            open.box->inputAttemptWhenModal(); // headless, the mouse is not over the "menu" button
            ASSERT_FALSE (open.box->isCurrentlyModal (false));
            ASSERT_TRUE (open.menu != nullptr && open.menu->isAttached());
        }

        // The header's "Velocity" switch, clicked: a click toggles it with a synchronous click
        // notification, which writes the parameter and rebuilds the lanes.
        auto& velocitySwitch = rig.editor->mainPanel->octHeader.velocitySwitch;
        ASSERT_TRUE (velocitySwitch.getToggleState());
        // A synchronous notification writes F_z and rebuilds the lanes within this call, so row 4
        // is gone right after it.
        velocitySwitch.setToggleState (false, juce::sendNotificationSync);
        ASSERT_EQ (rig.editor->mainPanel->laneForRow (4), nullptr);
        // The velocity lane's parameter F_z now reads 0.
        EXPECT_FLOAT_EQ (rig.processor.parameterState.getRawParameterValue ("F_z")->load(), 0.0f);
        expectDetachedThenDeleted (open);
    }
}

TEST (LaneMenuLifetime, HostPowerOffFromTheMessageThreadOrAnother)
{
    for (const bool otherThread : { false, true })
    {
        EditorRig rig;
        OpenVelocityMenu open (rig);
        ASSERT_TRUE (menuIsOpen (open.menu)) << otherThread;

        // The header's switch follows the parameter and rebuilds the lanes: at once on the
        // message thread, posted from another.
        if (otherThread)
        {
            // The parameter is written on another thread, which is joined; the rebuild is posted
            // to the message thread, so the check waits for row 4 to go.
            std::thread ([&rig] { setPlainParameter (rig.processor, "F_z", 0.0f); }).join();
            ASSERT_TRUE (pumpUntil ([&] { return rig.editor->mainPanel->laneForRow (4) == nullptr; }));
            // By the time the lane is gone, the menu may already be deleted; if not, it must be
            // detached.
            EXPECT_TRUE (open.menu == nullptr || ! open.menu->isAttached());
            EXPECT_TRUE (pumpUntil ([&] { return open.menu == nullptr && open.box == nullptr; }));
            continue;
        }
        // On the message thread the switch follows the parameter and row 4 is gone at once.
        setPlainParameter (rig.processor, "F_z", 0.0f);
        ASSERT_EQ (rig.editor->mainPanel->laneForRow (4), nullptr);
        expectDetachedThenDeleted (open);
    }
}

TEST (LaneMenuLifetime, StateLoadRebuildsTheLanesWhileTheMenuIsOpen)
{
    EditorRig rig;
    rig.openPanel();
    rig.setLanes ({ { "F", true } });
    // The saved state has the velocity lane enabled, so loading it keeps row 4.
    juce::MemoryBlock state;
    rig.processor.getStateInformation (state);

    OpenVelocityMenu open (rig);
    // Holds the old lane to check that the rebuild deletes it.
    juce::Component::SafePointer<LaneBasePanel> lane (rig.editor->mainPanel->laneForRow (4));
    // The load runs no message loop, so the menu is still open after it; the lane rebuild that
    // the processor posts for it (command 1002) is delivered here at once.
    rig.processor.setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_TRUE (menuIsOpen (open.menu));
    // Delivers the rebuild command directly, as the posted message would.
    rig.editor->handleCommandMessage (DormikAudioProcessorEditor::cmdRebuildLanes);
    EXPECT_EQ (lane, nullptr);
    // The rebuilt editor has a new velocity lane, while the menu of the old one is detached.
    EXPECT_NE (rig.editor->mainPanel->laneForRow (4), nullptr);
    expectDetachedThenDeleted (open);
}

TEST (LaneMenuLifetime, ClosingTheWindowWithTheMenuOpen)
{
    EditorRig rig;
    OpenVelocityMenu open (rig);
    ASSERT_TRUE (menuIsOpen (open.menu));
    // Closing the window with the menu open must still detach the menu before its call-out deletes
    // it.
    rig.close();
    expectDetachedThenDeleted (open);
}

TEST (LaneMenuLifetime, ProcessorDeletedRightAfterTheWindowBeforeTheLoopRuns)
{
    // Unlike EditorRig, the processor and editor are owned here, so they can be destroyed one
    // after the other with no message loop in between.
    auto processor = std::make_unique<DormikAudioProcessor>();
    processor->windowScaleFactor = 1.0f;
    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    // Waits until the main panel has started up before lanes are rebuilt.
    ASSERT_TRUE (pumpUntil ([&] { return editor->mainPanel->hasStartedUp(); }));
    // Enables the velocity lane, then rebuilds the lanes directly so row 4 exists.
    setPlainParameter (*processor, "F_z", 1.0f);
    editor->handleCommandMessage (DormikAudioProcessorEditor::cmdRebuildLanes);
    juce::Component::SafePointer<LaneCtrlPanel> menu = clickMenu (*editor->mainPanel->laneForRow (4));
    juce::Component::SafePointer<juce::CallOutBox> box = menuCallOut (menu);
    ASSERT_TRUE (menuIsOpen (menu));

    // Tells the processor its editor is going before deleting it.
    processor->editorBeingDeleted (editor.get());
    editor.reset();
    // The processor is deleted right after the editor, before any message is pumped.
    processor.reset();
    // The menu outlives both of them, detached, until the call-out deletes it on a later turn of
    // the loop.
    ASSERT_NE (menu, nullptr);
    EXPECT_FALSE (menu->isAttached());
    EXPECT_TRUE (pumpUntil ([&] { return menu == nullptr && box == nullptr; }));
}
