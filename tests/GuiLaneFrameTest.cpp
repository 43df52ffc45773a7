/*
 * Tests the lane frame: laneframe::compute and isInStepBand, the positions of the strips and steps
 * in built lanes, and the background path with its rounded corners. They also cover the length
 * flag, which MyConstrainer snaps to the ends of step cells. Dragging the flag writes "<letter>_a"
 * once, through a timer that waits out the drag. The flag fades in and out with the mouse, and
 * lock toggles appear together with it. Each lane is built through a LaneRig. The mouse is either
 * pinned with MouseAtScreen or replayed by hand, and the message pump drives every timer.
 */
#include "gui/lanes/LaneFrameLayout.h"
#include "gui/lanes/MyConstrainer.h"
#include "gui/lanes/VeloLanePanel.h"

#include "support/LaneRig.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testsupport;

namespace
{
using Rect = juce::Rectangle<int>;

// Rows passed to LaneRig. The velocity row builds a VeloLanePanel, which valueStrip requires; the
// gate row is used for the layout and paint checks.
constexpr int velocityRow = 4;
constexpr int gateRow = 3;

/** Counts the changes of one property of a tree and keeps their values. */
struct PropertyWatch : juce::ValueTree::Listener
{
    // Records only changes made on the watched tree itself, not on its children, and keeps the
    // values in order. A test can then require exactly one write of one value.
    PropertyWatch (juce::ValueTree treeToWatch, juce::Identifier idToWatch) : tree (treeToWatch), id (idToWatch)
    {
        tree.addListener (this);
    }
    ~PropertyWatch() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        if (changed == tree && property == id)
            values.push_back ((int) changed.getProperty (id));
    }

    juce::ValueTree tree;
    juce::Identifier id;
    std::vector<int> values;
};

// The reference dynamic_cast throws std::bad_cast for any lane that is not a VeloLanePanel, so
// this helper is used only with velocityRow lanes.
Mslider& valueStrip (LaneBasePanel& lane)
{
    return dynamic_cast<VeloLanePanel&> (lane).stepPanel.strip;
}

/** Sets the lane length from outside (as a pattern switch does) and waits until the lane shows it. */
void setLength (LaneRig& rig, int last)
{
    // Writes without undo and waits for the flag's cellIndex to follow. The undo history is then
    // cleared, so a later undo() reverts only the drag's edit.
    rig.tree().setProperty (rig.letter() + "_a", last, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return rig.lane->lengthFlag.cellIndex == last; }));
    rig.processor.getUndoManager().clearUndoHistory();
}

/** Presses at a point of the frame, on the flag when it lies there (as the mouse would), drags
    through the given x positions in one burst and releases. */
void dragFlag (LaneBasePanel& lane, juce::Point<float> press, const std::vector<float>& xs)
{
    auto& flag = lane.lengthFlag;
    // The target is chosen once from the press, and the whole gesture goes to that same component,
    // as JUCE's mouse capture would do. The events are built in lane coordinates and converted for
    // the flag with getEventRelativeTo.
    const bool onFlag = flag.getBounds().toFloat().contains (press);
    const auto down = leftButtonEvent (lane, press, press, false);
    if (onFlag)
        flag.mouseDown (down.getEventRelativeTo (&flag));
    else
        lane.mouseDown (down);

    auto lastPosition = press;
    for (const float x : xs)
    {
        lastPosition = { x, press.y };
        const auto drag = leftButtonEvent (lane, lastPosition, press, true);
        if (onFlag)
            flag.mouseDrag (drag.getEventRelativeTo (&flag));
        else
            lane.mouseDrag (drag);
    }

    // The release counts as a drag only if at least one drag was sent, so an empty list is a plain
    // click.
    const auto up = leftButtonEvent (lane, lastPosition, press, ! xs.empty());
    if (onFlag)
        flag.mouseUp (up.getEventRelativeTo (&flag));
    else
        lane.mouseUp (up);
}
} // namespace

//==============================================================================
TEST (LaneFrameLayout, PartsAndCellsFollowTheFrameSize)
{
    // The left strip always starts at x 8 and is 160 wide, and the step area starts at 168. At
    // width 1205 the right strip ends at 1197, 8 px before the edge. At 1090 it shrinks to 1 px
    // (1081..1082), and at 600 it collapses to zero width at 592. At width 10 every part collapses
    // to zero width at x 8. A height of 0 gives no cells.
    struct Case
    {
        int width, height;
        Rect left, steps, right;
        int numCells;
    };
    const Case cases[] {
        { 1205, 52, { 8, 0, 160, 52 }, { 168, 0, 912, 52 }, { 1081, 0, 116, 52 }, 16 },
        { 1205, 68, { 8, 0, 160, 68 }, { 168, 0, 912, 68 }, { 1081, 0, 116, 68 }, 16 },
        { 600, 52, { 8, 0, 160, 52 }, { 168, 0, 424, 52 }, { 592, 0, 0, 52 }, 16 },
        { 1090, 52, { 8, 0, 160, 52 }, { 168, 0, 912, 52 }, { 1081, 0, 1, 52 }, 16 },
        { 10, 52, { 8, 0, 0, 52 }, { 8, 0, 0, 52 }, { 8, 0, 0, 52 }, 16 },
        { 1205, 0, { 8, 0, 160, 0 }, { 168, 0, 912, 0 }, { 1081, 0, 116, 0 }, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto layout = laneframe::compute (c.width, c.height);
        EXPECT_EQ (layout.leftStrip, c.left);
        EXPECT_EQ (layout.stepArea, c.steps);
        EXPECT_EQ (layout.rightStrip, c.right);
        ASSERT_EQ (layout.cells.getNumRectangles(), c.numCells);
        if (c.numCells == 0)
            continue;
        // Full-width cells from the end of the left strip, also beyond a narrow step area.
        EXPECT_EQ (layout.cells.getRectangle (0), Rect (c.left.getRight(), 0, 57, c.height));
        EXPECT_EQ (layout.cells.getRectangle (15), Rect (c.left.getRight() + 15 * 57, 0, 57, c.height));
    }
}

// The cells span x 168 to 1080 exclusive and y 0 to 51. The band takes in x 167 and x 1080, one
// pixel beyond each side, but not 166, 1081, y -1 or y 52.
TEST (LaneFrameLayout, TheStepBandReachesOnePixelBeyondTheCells)
{
    const auto cells = laneframe::compute (1205, 52).cells;
    struct Case
    {
        juce::Point<int> point;
        bool inside;
    };
    const Case cases[] {
        { { 167, 0 }, true },   { { 166, 20 }, false }, { { 1080, 51 }, true }, { { 1081, 20 }, false },
        { { 600, -1 }, false }, { { 600, 52 }, false }, { { 600, 26 }, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (laneframe::isInStepBand (cells, 52, c.point), c.inside) << c.point.toString();

    // Without cells only x -1 and 0 count.
    EXPECT_TRUE (laneframe::isInStepBand ({}, 52, { -1, 10 }));
    EXPECT_TRUE (laneframe::isInStepBand ({}, 52, { 0, 10 }));
    EXPECT_FALSE (laneframe::isInStepBand ({}, 52, { 1, 10 }));
}

//==============================================================================
TEST (LaneFrame, BuiltLanesPlaceTheirPartsAtTheBaseWidth)
{
    // Boxes are given in lane coordinates through rig.inLane. The direction box is centred in the
    // lane height: (52 − 32) / 2 = 10 and (68 − 32) / 2 = 18. The CC form places it at 19. The
    // step size box and the dice and menu buttons sit 34 px apart in the right strip.
    struct Case
    {
        int row, height;
        Rect directionBox, stepSizeBox;
    };
    const Case cases[] {
        { gateRow, 52, { 124, 10, 32, 32 }, { 1089, 1, 32, 50 } },
        { velocityRow, 68, { 124, 18, 32, 32 }, { 1089, 9, 32, 50 } },
        { 9, 68, { 124, 19, 32, 32 }, { 1089, 9, 32, 50 } }, // the CC form
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("row " + juce::String (c.row));
        LaneRig rig (c.row, c.height);
        auto& lane = *rig.lane;

        EXPECT_EQ (lane.leftStrip.getBounds(), Rect (8, 0, 160, c.height));
        EXPECT_EQ (lane.rightStrip.getBounds(), Rect (1081, 0, 116, c.height));
        EXPECT_EQ (rig.inLane (lane.leftStrip.directionBox), c.directionBox);
        EXPECT_EQ (rig.inLane (lane.rightStrip.stepSizeBox), c.stepSizeBox);
        EXPECT_EQ (rig.inLane (lane.rightStrip.diceButton).getX(), 1123);
        EXPECT_EQ (rig.inLane (lane.rightStrip.menuButton).getX(), 1157);
        if (c.row == 9)
        {
            EXPECT_EQ (rig.inLane (lane.leftStrip.ccNumberBox), Rect (16, 19, 91, 32));
        }

        ASSERT_EQ (lane.stepCells.getNumRectangles(), 16);
        EXPECT_EQ (lane.stepCells.getRectangle (0), Rect (168, 0, 57, c.height));

        // The step panel lies between the strips and the flag; the background behind everything.
        juce::Component* stepPanel = nullptr;
        for (auto* child : lane.getChildren())
            if (dynamic_cast<StepPanelBase*> (child) != nullptr)
                stepPanel = child;
        ASSERT_NE (stepPanel, nullptr);
        EXPECT_EQ (stepPanel->getBounds(), Rect (168, 0, 912, c.height));
        EXPECT_EQ (lane.getIndexOfChildComponent (&lane.backgroundPath), 0);
        EXPECT_GT (lane.getIndexOfChildComponent (stepPanel), lane.getIndexOfChildComponent (&lane.rightStrip));
        EXPECT_GT (lane.getIndexOfChildComponent (&lane.lengthFlag), lane.getIndexOfChildComponent (stepPanel));
        EXPECT_TRUE (lane.lengthFlag.isAlwaysOnTop());
    }
}

TEST (LaneFrame, BackgroundLiesBehindTheStripsOnlyWithRoundedOuterCornersAtTheEndOfASection)
{
    LaneRig rig (velocityRow, 52);
    auto& lane = *rig.lane;
    // The same colour is the strip colour that the paint test samples.
    EXPECT_EQ (lane.backgroundPath.getFill().colour, juce::Colour (0xff27282c));

    struct Probe
    {
        juce::Point<float> point;
        bool insideWhenMiddle, insideWhenLast;
    };
    // The bottom outer corners are rounded only for a lane at the end of its section (positionFlag
    // 2). The top corners and the inner corners stay square in both cases, and the step area and
    // the left margin are never covered.
    const Probe probes[] {
        { { 20.0f, 26.0f }, true, true },    // left strip
        { { 1100.0f, 26.0f }, true, true },  // right strip
        { { 600.0f, 26.0f }, false, false }, // step area
        { { 4.0f, 26.0f }, false, false },   // left margin
        { { 8.2f, 51.8f }, true, false },    // left strip, bottom-left corner
        { { 1196.8f, 51.8f }, true, false }, // right strip, bottom-right corner
        { { 8.2f, 0.2f }, true, true },      // top corners stay square
        { { 167.8f, 51.8f }, true, true },   // inner bottom corner stays square
        { { 1196.8f, 0.2f }, true, true },
    };

    for (const int flag : { 0, 2 })
    {
        lane.positionFlag = flag;
        // positionFlag is read only when the path is rebuilt, so updateDrawpath must follow each
        // change.
        lane.updateDrawpath();
        const auto path = lane.backgroundPath.getPath();
        for (const auto& p : probes)
            EXPECT_EQ (path.contains (p.point), flag == 2 ? p.insideWhenLast : p.insideWhenMiddle)
                << "flag " << flag << " at " << p.point.toString();
    }
}

//==============================================================================
TEST (LaneFrame, FlagStandsAtTheTopRightOfItsStep)
{
    LaneRig rig (velocityRow, 52);
    auto& lane = *rig.lane;

    struct Case
    {
        int step;
        Rect flag;
    };
    // The 12 × 12 flag sits at the top right of its cell. Step 7 ends at 168 + 8 × 57 = 624, so
    // the flag's x is 624 − 12 = 612. An index outside 0..15 parks it at x -12, off the lane,
    // while cellIndex still takes the value.
    const Case cases[] {
        { 0, { 213, 0, 12, 12 } },  { 7, { 612, 0, 12, 12 } },  { 15, { 1068, 0, 12, 12 } },
        { 16, { -12, 0, 12, 12 } }, { -1, { -12, 0, 12, 12 } },
    };

    for (const auto& c : cases)
    {
        lane.setStepSize (c.step);
        EXPECT_EQ (lane.lengthFlag.getBounds(), c.flag) << "setStepSize " << c.step;
        EXPECT_EQ (lane.lengthFlag.cellIndex, c.step);

        // Moved to step 3 each time, so that the command is seen to move the flag itself.
        lane.setStepSize (3);
        lane.handleCommandMessage (LaneBasePanel::cmdShowFlagBase + c.step);
        EXPECT_EQ (lane.lengthFlag.getBounds(), c.flag) << "command for " << c.step;
        EXPECT_EQ (lane.lengthFlag.cellIndex, c.step);
    }

    // Commands above 1999 are not the lane's.
    lane.setStepSize (3);
    lane.handleCommandMessage (2000);
    // The flag stays at step 3: 168 + 4 × 57 − 12 = 384.
    EXPECT_EQ (lane.lengthFlag.getBounds(), Rect (384, 0, 12, 12));
    EXPECT_EQ (lane.lengthFlag.cellIndex, 3);
}

TEST (LaneLengthConstrainer, SnapsToCellEndsAndHoldsStillBetweenThem)
{
    MyConstrainer constrainer;
    constrainer.setCells (laneframe::compute (1205, 52).cells);
    // minX and maxX are the flag positions for steps 0 and 15, and fixedY pins every result to the
    // top.
    EXPECT_EQ (constrainer.minX, 213);
    EXPECT_EQ (constrainer.maxX, 1068);
    EXPECT_EQ (constrainer.fixedY, 0);

    struct Case
    {
        int proposedX, previousX;
        int expectedX, expectedCell;
    };
    // Cell i spans 168 + 57 i .. +57; its hit zone starts 5 px in and ends 5 px before its end.
    const Case cases[] {
        { 173, 612, 213, 0 },    { 219, 612, 213, 0 },     { 172, 612, 612, -1 },  { 168, 612, 612, -1 },
        { 220, 612, 612, -1 },   { 229, 612, 612, -1 },    { 230, 612, 270, 1 },   { 810, 612, 840, 11 },
        { 1074, 612, 1068, 15 }, { 1075, 840, 840, -1 },   { 2000, 840, 840, -1 }, { 50, 612, 612, -1 },
        { 50, 100, 213, -1 },    { 2000, 1500, 1068, -1 },
    };

    for (const auto& c : cases)
    {
        Rect bounds (c.proposedX, 30, 12, 12);
        // The limits and edge flags play no part here; only the proposed and previous bounds
        // matter.
        constrainer.checkBounds (bounds, { c.previousX, 0, 12, 12 }, {}, false, false, false, false);
        EXPECT_EQ (bounds, Rect (c.expectedX, 0, 12, 12)) << "proposed " << c.proposedX;
        EXPECT_EQ (constrainer.snappedCell, c.expectedCell) << "proposed " << c.proposedX;
    }

    // An empty proposal is left as it is.
    constrainer.snappedCell = 4;
    Rect empty (300, 30, 0, 12);
    constrainer.checkBounds (empty, { 612, 0, 12, 12 }, {}, false, false, false, false);
    EXPECT_EQ (empty, Rect (300, 30, 0, 12));
    EXPECT_EQ (constrainer.snappedCell, 4);
}

//==============================================================================
TEST (LaneFrame, DraggingTheFlagWritesTheLengthOnceTenMillisecondsAfterTheLastDrag)
{
    // The length is written only if the flag ends snapped to a cell. Dragging to 816 puts its left
    // edge at 810, which is cell 11. Ending at 855 gives 849, which lies between cell 11's zone
    // (ends 846) and cell 12's zone (starts 857), so the flag stays at 840 and nothing is written.
    // A press on the lane's bare margin also drags the flag.
    struct Case
    {
        const char* what;
        juce::Point<float> press;
        std::vector<float> dragXs;
        int expectedLength; // 7: nothing written
        int expectedFlagX;
    };
    // The flag of a lane of 8 steps is at (612, 0); pressing its middle (618, 6) moves its left
    // edge to the mouse x - 6.
    const Case cases[] {
        { "step 8 to 12", { 618, 6 }, { 650, 700, 760, 816 }, 11, 840 },
        { "back to one step", { 618, 6 }, { 400, 190 }, 0, 213 },
        { "ending between 12 and 13", { 618, 6 }, { 700, 816, 855 }, 7, 840 },
        { "ending beyond the last step", { 618, 6 }, { 816, 1300 }, 7, 840 },
        { "a click", { 618, 6 }, {}, 7, 612 },
        { "from the bare left margin", { 3, 20 }, { 100, 231 }, 11, 840 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Keeps the real mouse away from the lane, so hover and hide checks do not depend on the
        // machine's pointer.
        MouseAtScreen mouse (farAway);
        LaneRig rig (velocityRow, 52);
        auto& lane = *rig.lane;
        setLength (rig, 7);
        PropertyWatch watch (rig.tree(), "F_a");

        dragFlag (lane, c.press, c.dragXs);
        EXPECT_EQ (lane.lengthFlag.getX(), c.expectedFlagX);
        EXPECT_EQ (lane.lengthFlag.getY(), 0);
        // The drag calls return before the timer fires, so no write can have arrived yet.
        EXPECT_TRUE (watch.values.empty()) << "written before the pause";

        if (c.expectedLength != 7)
        {
            ASSERT_TRUE (pumpUntil ([&] { return ! watch.values.empty(); }));
            // An extra 60 ms shows that the single write is not followed by another.
            pump (60);
            EXPECT_EQ (watch.values, std::vector<int> { c.expectedLength });
            EXPECT_EQ (lane.lengthFlag.cellIndex, c.expectedLength);
            // The steps beyond the new length grey out; the change is one undoable edit.
            ASSERT_TRUE (pumpUntil ([&] { return valueStrip (lane).getLastStep() == c.expectedLength; }));
            // The step at the new last index stays enabled and the next one greys out; a length of
            // 15 has no next step.
            EXPECT_TRUE (valueStrip (lane).steps[(size_t) c.expectedLength].isEnabled());
            if (c.expectedLength < 15)
            {
                EXPECT_FALSE (valueStrip (lane).steps[(size_t) c.expectedLength + 1].isEnabled());
            }
            // One undo restores 7, because setLength cleared the history before the drag.
            EXPECT_TRUE (rig.processor.getUndoManager().undo());
            EXPECT_EQ ((int) rig.tree().getProperty ("F_a"), 7);
        }
        else
        {
            // 100 ms is well past the write delay, so an empty watch means no write was started.
            pump (100);
            EXPECT_TRUE (watch.values.empty());
            EXPECT_EQ (lane.lengthFlag.getX(), c.expectedFlagX) << "the flag stays where it last snapped";
        }
    }
}

//==============================================================================
TEST (LaneFrame, FlagFadesInWithTheLaneAndOutOnceTheMouseHasLeftTheSteps)
{
    MouseAtScreen mouse ({ 600.0f, 26.0f }); // over the steps (the lane sits at the screen origin)
    LaneRig rig (velocityRow, 52);
    auto& flag = rig.lane->lengthFlag;

    // Binding reports the length, which shows the flag once.
    EXPECT_TRUE (flag.isVisible());
    ASSERT_TRUE (pumpUntil ([&] { return ! flag.isTimerRunning(); }));
    // An idle flag draws its triangle at alpha 178; hovering raises it to 255 and leaving drops it
    // back.
    EXPECT_EQ (flag.getTriangleColour(), juce::Colour (0xff9be198).withAlpha ((juce::uint8) 178));
    EXPECT_EQ (flag.getHypotenuseColour(), juce::Colour (0xff0d0d0d));
    EXPECT_FLOAT_EQ (flag.fadeLevel, 1.0000001f);

    // Hovering the flag shows it at full strength until the mouse leaves it.
    const auto over = leftButtonEvent (flag, { 6, 6 }, { 6, 6 }, false);
    flag.mouseEnter (over);
    EXPECT_EQ (flag.getTriangleColour().getAlpha(), 255);
    flag.mouseExit (over);
    EXPECT_EQ (flag.getTriangleColour().getAlpha(), 178);

    struct Case
    {
        const char* what;
        juce::Point<float> mouse;
        bool buttonDown, pressed, staysShown;
    };
    // The flag stays shown while the mouse is in the step band (x 167 still counts, as
    // isInStepBand allows), while a button is held anywhere, or while the flag is pressed. At y
    // 52, just below the 52 px lane, or at x 166 it fades out and the hide check stops.
    const Case cases[] {
        { "mouse over the steps", { 600, 26 }, false, false, true },
        { "mouse just before the first step", { 167, 26 }, false, false, true },
        { "button held outside", { 600, 80 }, true, false, true },
        { "flag pressed", { 600, 80 }, false, true, true },
        { "mouse below the lane", { 600, 52 }, false, false, false },
        { "mouse left of the steps", { 166, 26 }, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case first shows the flag again at step 15 and waits for its fade to finish.
        rig.lane->handleCommandMessage (LaneBasePanel::cmdShowFlagBase + 15);
        ASSERT_TRUE (pumpUntil ([&] { return ! flag.isTimerRunning(); }));

        mouse.moveTo (c.mouse);
        std::unique_ptr<ButtonHeld> button;
        if (c.buttonDown)
            button = std::make_unique<ButtonHeld> (juce::ModifierKeys::leftButtonModifier);
        flag.pressed = c.pressed;

        if (c.staysShown)
        {
            // 350 ms gives the hide check several runs in which to hide the flag if it were going
            // to.
            pump (350);
            EXPECT_TRUE (flag.isVisible());
            EXPECT_TRUE (rig.lane->isTimerRunning (LaneBasePanel::timerHideCheck));
        }
        else
        {
            EXPECT_TRUE (pumpUntil ([&] { return ! flag.isVisible(); }));
            EXPECT_FALSE (rig.lane->isTimerRunning (LaneBasePanel::timerHideCheck));
            EXPECT_EQ (flag.getHypotenuseColour().getAlpha(), 0);
        }
        flag.pressed = false;
    }
}

TEST (LaneFrame, LockTogglesShowWithTheFlagWhileStepLocksAreOn)
{
    struct Case
    {
        juce::var stepLocks;
        bool shown;
    };
    // Per the table, "A_x" values 1 and "2" show the lock buttons, while 0, "abc" and a missing
    // property do not.
    const Case cases[] { { 1, true }, { "2", true }, { 0, false }, { "abc", false }, { {}, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stepLocks.toString());
        MouseAtScreen mouse (farAway);
        LaneRig rig (velocityRow, 52);
        auto& lane = *rig.lane;
        auto& locks = valueStrip (lane).lockButtons;
        // A void var stands for the property being absent, so it is removed rather than set.
        if (c.stepLocks.isVoid())
            rig.tree().removeProperty ("A_x", nullptr);
        else
            rig.tree().setProperty ("A_x", c.stepLocks, nullptr);

        // The mouse is elsewhere: the flag shown by the binding fades out again.
        ASSERT_TRUE (pumpUntil ([&] { return ! lane.lengthFlag.isVisible(); }));
        EXPECT_FALSE (locks[0].isVisible());

        mouse.moveTo ({ 600.0f, 26.0f });
        lane.handleCommandMessage (LaneBasePanel::cmdShowFlagBase + 15);
        EXPECT_TRUE (lane.lengthFlag.isVisible());
        for (auto& lock : locks)
            EXPECT_EQ (lock.isVisible(), c.shown);
        // The flag stays up for 250 ms before the mouse leaves, and the locks must then fade out
        // with it.
        pump (250);
        mouse.moveTo (farAway);

        ASSERT_TRUE (pumpUntil ([&] { return ! lane.lengthFlag.isVisible(); }));
        for (auto& lock : locks)
            EXPECT_FALSE (lock.isVisible());
    }
}

TEST (LaneFrame, BindingAttachesTheRandomRangeOnlyWhereTheLaneHasOne)
{
    // Every lane gets a density attachment. Of these rows, only row 4 gets the random low and high
    // attachments, and every lane binds to the processor's paramAttacher.
    for (const int row : { 4, 6, 13 })
    {
        LaneRig rig (row, 52);
        const bool withRange = row == 4;
        EXPECT_NE (rig.lane->rightStrip.densityAttachment, nullptr) << row;
        EXPECT_EQ (rig.lane->rightStrip.randomLowAttachment != nullptr, withRange) << row;
        EXPECT_EQ (rig.lane->rightStrip.randomHighAttachment != nullptr, withRange) << row;
        EXPECT_EQ (rig.lane->getBinder(), rig.processor.paramAttacher.get()) << row;
    }
}

TEST (LaneFrame, ALaneDeletedWhileItsTimersRunLeavesNothingBehind)
{
    LaneRig rig (velocityRow, 52);
    auto& lane = *rig.lane;
    setLength (rig, 7);
    PropertyWatch watch (rig.tree(), "F_a");

    // A fade, the hide check and a pending length write, all running.
    lane.handleCommandMessage (LaneBasePanel::cmdShowFlagBase + 3);
    const auto press = leftButtonEvent (lane, { 618, 6 }, { 618, 6 }, false);
    lane.lengthFlag.mouseDown (press.getEventRelativeTo (&lane.lengthFlag));
    // The drag to x 816 snaps the flag to cell 11 and arms timerWriteLength, so three timers are
    // pending.
    lane.lengthFlag.mouseDrag (
        leftButtonEvent (lane, { 816, 6 }, { 618, 6 }, true).getEventRelativeTo (&lane.lengthFlag));
    ASSERT_TRUE (lane.isTimerRunning (LaneBasePanel::timerWriteLength));
    ASSERT_TRUE (lane.lengthFlag.isTimerRunning());

    // The lane is destroyed with all its timers pending. The 100 ms that follow would expose a
    // late write or a callback into the freed lane.
    rig.lane.reset();
    pump (100);
    EXPECT_TRUE (watch.values.empty());
}

//==============================================================================
TEST (LaneFrame, PaintsTheStripBackgroundsAndTheFlagOverTheSteps)
{
    MouseAtScreen mouse ({ 600.0f, 26.0f });
    LaneRig rig (gateRow, 52);
    auto& lane = *rig.lane;
    // positionFlag 2 rounds the bottom outer corners, which the pixel at (8, 51) checks. The mouse
    // over the steps keeps the flag shown, and the wait lets its fade finish before rendering.
    lane.positionFlag = 2;
    lane.updateDrawpath();
    ASSERT_TRUE (pumpUntil ([&] { return ! lane.lengthFlag.isTimerRunning(); }));

    const auto render = [&] {
        // The image is filled black first, so any area the lane leaves bare reads as black.
        juce::Image image (juce::Image::ARGB, lane.getWidth(), lane.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        lane.paintEntireComponent (g, true);
        return image;
    };
    const auto shown = render();
    const juce::Colour strip (0xff27282c);
    EXPECT_EQ (shown.getPixelAt (10, 3), strip);                // left strip, inside its margin
    EXPECT_EQ (shown.getPixelAt (1195, 3), strip);              // right strip, its right edge
    EXPECT_EQ (shown.getPixelAt (4, 26), juce::Colours::black); // the frame's own margin is bare
    EXPECT_NE (shown.getPixelAt (8, 51), strip);                // rounded outer corner
    EXPECT_EQ (shown.getPixelAt (167, 51), strip);              // square inner corner

    lane.lengthFlag.setVisible (false);
    const auto hidden = render();
    // The flag sits in the top-right corner of step 16: its upper-right half only.
    EXPECT_NE (shown.getPixelAt (1077, 2), hidden.getPixelAt (1077, 2));
    EXPECT_EQ (shown.getPixelAt (1070, 9), hidden.getPixelAt (1070, 9));
}
