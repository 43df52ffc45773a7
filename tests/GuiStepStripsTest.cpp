/*
 * Drives Mslider value strips and Mbutton toggle strips bound through ZuParamAttacher to a real
 * DormikAudioProcessor's value tree. The mouse handlers are called directly with synthesised
 * events, and each result is read back from the tree, from the processor's model or from its undo
 * manager. SettledProcessor first waits until the processor's start-up timers have stopped and
 * then empties the undo history, so any undo step a test finds comes from its own edits. Edits are
 * grouped into transactions by a processor timer, so a test calls closeTransaction before it
 * inspects or uses undo. Strips are laid out at lane size, where each of the 16 steps owns a 57-px
 * column whose first pixel is a gap.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/Mbutton.h"
#include "gui/lanes/Mslider.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "processor/PluginProcessor.h"

#include "support/GuiSnapshots.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace testsupport;

namespace
{
// Sixteen columns of 57 px each.
constexpr int stripWidth = 912;
constexpr int stripHeight = 68;
// The pitch lanes' default as the binder stores it (from single precision).
constexpr double pitchDefault = (double) 0.26f;
const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
// Both flags in the event itself; the ctrl-held case in a later test sets only the global
// modifiers instead.
const juce::ModifierKeys ctrlLeft { juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier };

/** A mouse event on c at p; drags carry a button flag. */
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> p, juce::ModifierKeys mods = {}, bool dragged = false)
{
    // The same time and position serve as the event's time and as its mouse-down time and
    // position, with a click count of 1. The component is both the event component and its
    // originator, so p is in strip coordinates.
    const auto now = juce::Time::getCurrentTime();
    const auto pf = p.toFloat();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), pf, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, pf, now, 1, dragged);
}

/** x in the middle of step index i (0..15). */
int stepX (int i)
{
    // Column i starts at 57 * i + 1, so 57 * i + 28 lies near its middle. For example, step 2
    // gives x 142 within 115..170.
    return 57 * i + 28;
}

/** Restores the modifier keys a test set. */
struct ScopedModifiers
{
    // Writes the global modifier state, which a handler sees even when the event carries no
    // modifiers. The destructor resets it to no modifiers at all.
    explicit ScopedModifiers (juce::ModifierKeys mods) { juce::ModifierKeys::currentModifiers = mods; }
    ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = {}; }
};

/** A processor whose start-up jobs are over and whose undo history is empty. */
struct SettledProcessor
{
    DormikAudioProcessor processor;
    // A ValueTree handle sharing the processor's main tree, so reads see every edit the strips
    // make.
    juce::ValueTree tree { processor.getMainTree() };
    juce::UndoManager& undo { processor.getUndoManager() };
    ZuParamAttacher& binder { *processor.paramAttacher };

    // Pumps messages until the clear-undo timer and the transaction timer have both stopped, and
    // only then clears the history; clearing earlier could leave start-up edits to be undone.
    SettledProcessor()
    {
        EXPECT_TRUE (pumpUntil ([this] {
            return ! processor.isTimerRunning (DormikAudioProcessor::timerClearUndo) && transactionClosed();
        }));
        undo.clearUndoHistory();
    }

    // While the new-transaction timer runs, further edits still join the current undo transaction.
    bool transactionClosed() const
    {
        return ! processor.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction);
    }

    /** Waits until the burst of edits so far is one closed transaction. */
    void closeTransaction()
    {
        EXPECT_TRUE (pumpUntil ([this] { return transactionClosed(); }));
    }

    // Reads the property as a double, with no range applied, so it shows whatever the binding last
    // stored.
    double value (const juce::String& id) const { return (double) tree.getProperty (id); }
};

// prefix plus a step index names each step's property. The row decides the lane kind flags, and
// defaultValue and range are handed to the binding.
struct ValueLane
{
    const char* prefix;
    int row;
    float defaultValue;
    juce::NormalisableRange<double> range;
};

const ValueLane pitchA { "C_c", 0, 0.26f, { 0.0, 1.0 } };
const ValueLane pitchB { "D_c", 1, 0.26f, { 0.0, 1.0 } };
// A stepped range with interval 1, so values snap to whole semitones, and the default 12 is its
// middle.
const ValueLane transpose { "I_c", 7, 12.0f, { 0.0, 24.0, 1.0 } };
const ValueLane octave { "H_c", 6, 2.0f, { 0.0, 4.0, 1.0 } };
const ValueLane ccLane { "K_c", 9, 0.0f, { 0.0, 127.0, 1.0 } };
const ValueLane ratchet { "O_c", 13, 0.0f, { 0.0, 3.0, 1.0 } };

/** A value strip bound to a processor's tree, laid out at lane size. */
struct ValueStrip
{
    SettledProcessor& rig;
    ValueLane lane;
    Mslider strip;

    // The size is set before binding so that the steps' layout exists. The lane kind flags are
    // derived from the row numbers the lanes use.
    ValueStrip (SettledProcessor& r, const ValueLane& l, int height = stripHeight)
        : rig (r), lane (l), strip (r.processor.getGlobalData())
    {
        strip.setSize (stripWidth, height);
        // As the lane kinds set them.
        strip.isOctLane = lane.row == 6;
        strip.isTranspLane = lane.row == 7;
        strip.isCcLane = lane.row >= 9 && lane.row <= 11;
        strip.isRatchetLane = lane.row == 13;
        // Binding writes defaults and clamped values into the tree. Later tests show it leaves
        // nothing to undo.
        strip.setAttachment (rig.binder, rig.tree, lane.prefix, lane.row, lane.defaultValue, lane.range);
    }

    juce::String id (int i) const { return lane.prefix + juce::String (i); }
    // The lock property swaps the final "c" of the prefix for "d": "C_c" with step 3 gives "C_d3".
    juce::String lockId (int i) const
    {
        return juce::String (lane.prefix).dropLastCharacters (1) + "d" + juce::String (i);
    }
    double value (int i) const { return rig.value (id (i)); }
    // Goes through the slider, so the value passes the binding into the tree as a user edit would.
    void set (int i, double v) { strip.steps[(size_t) i].setValue (v); }

    /** The value a press or absolute drag at height y gives the step, by the slider's own mapping
        (a vertical bar is inset by 1 px at top and bottom). */
    double valueAtHeight (int i, int y)
    {
        auto& step = strip.steps[(size_t) i];
        // On a 68-high step, y 10 gives 1 - 9 / 66, about 0.864; y 0 would give more than 1 and is
        // clamped to 1. Stepped lanes then snap, so a ratchet at y 4 gives 0.955 * 3 = 2.86, which
        // snaps to 3.
        const double proportion = juce::jlimit (0.0, 1.0, 1.0 - (y - 1.0) / (step.getHeight() - 2.0));
        return lane.range.snapToLegalValue (step.proportionOfLengthToValue (proportion));
    }

    void press (juce::Point<int> p, juce::ModifierKeys mods = left) { strip.mouseDown (mouseAt (strip, p, mods)); }
    void drag (juce::Point<int> p, juce::ModifierKeys mods = left) { strip.mouseDrag (mouseAt (strip, p, mods, true)); }
    // A release always carries the dragged flag and the left button, like the end of a real drag.
    void release (juce::Point<int> p) { strip.mouseUp (mouseAt (strip, p, left, true)); }
};
} // namespace

//==============================================================================
TEST (GuiValueStrip, BindingCreatesTheStepsAndLocksAndColoursTheLane)
{
    SettledProcessor rig;
    // A lane on row 2 with default 1.0 stands for the probability lane.
    ValueStrip v (rig, { "E_c", 2, 1.0f, { 0.0, 1.0 } });
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_DOUBLE_EQ (v.value (i), 1.0);
        // The lock property is created as well, at 0.
        EXPECT_EQ ((int) rig.tree.getProperty ("E_d" + juce::String (i)), 0);
        EXPECT_FALSE (v.strip.lockButtons[(size_t) i].isVisible());
        // Step names are 1-based, while indices are 0-based.
        EXPECT_EQ (v.strip.steps[(size_t) i].getName(), juce::String (i + 1));
        // The probability lane takes pitch A's colour; the bar rests at alpha 0x80.
        EXPECT_EQ (v.strip.steps[(size_t) i].barColour, juce::Colour (0xffedaf91));
        EXPECT_EQ (v.strip.steps[(size_t) i].findColour (juce::Slider::thumbColourId), juce::Colour (0x80edaf91));
        EXPECT_EQ (v.strip.lockButtons[(size_t) i].getTooltip(), "Step Lock");
    }
    // Binding leaves nothing to undo.
    rig.closeTransaction();
    EXPECT_FALSE (rig.undo.canUndo());

    // Columns of 57 px: a step fills its column but the first pixel, its lock sits bottom right.
    EXPECT_EQ (v.strip.steps[2].getBounds(), juce::Rectangle<int> (115, 0, 56, stripHeight));
    // The lock sits at 115 + 56 - 10 = 161, leaving 2 px to the column's right edge, and at 68 -
    // 10 = 58 from the top.
    EXPECT_EQ (v.strip.lockButtons[2].getBounds(), juce::Rectangle<int> (161, 58, 8, 8));
}

TEST (GuiValueStrip, ADragAcrossAllStepsIsOneUndoStep)
{
    SettledProcessor rig;
    ValueStrip v (rig, pitchA);
    std::vector<int> heights;
    for (int i = 0; i < 16; ++i)
        heights.push_back (4 + (i * 37) % 60);

    v.press ({ stepX (0), heights[0] });
    for (int i = 1; i < 16; ++i)
    {
        // Two events per column: one near its left part and one at its centre, both at the same
        // height, so the step's final value depends only on the height.
        v.drag ({ stepX (i) - 20, heights[(size_t) i] });
        v.drag ({ stepX (i), heights[(size_t) i] });
    }
    v.release ({ stepX (15), heights[15] });

    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ (v.value (i), v.valueAtHeight (i, heights[(size_t) i])) << i;

    rig.closeTransaction();
    ASSERT_TRUE (rig.undo.canUndo());
    // A single undo restores all sixteen defaults, and none is left afterwards.
    rig.undo.undo();
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ (v.value (i), pitchDefault) << i;
    EXPECT_FALSE (rig.undo.canUndo());
}

TEST (GuiValueStrip, APauseOfMoreThanFiftyMillisecondsSplitsTheDrag)
{
    SettledProcessor rig;
    ValueStrip v (rig, pitchA);
    v.press ({ stepX (0), 10 });
    for (int i = 1; i < 8; ++i)
        v.drag ({ stepX (i), 10 });
    // Waiting for the transaction timer in mid-drag ends the first transaction. The later drag
    // events open a second one.
    rig.closeTransaction();
    for (int i = 8; i < 16; ++i)
        v.drag ({ stepX (i), 50 });
    v.release ({ stepX (15), 50 });
    rig.closeTransaction();

    // The first undo takes back only steps 8..15, and the second undo takes back the first half.
    rig.undo.undo();
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ (v.value (i), i < 8 ? v.valueAtHeight (i, 10) : pitchDefault) << i;
    rig.undo.undo();
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ (v.value (i), pitchDefault) << i;
}

TEST (GuiValueStrip, ADragHandsThePressFromStepToStepAtTheMouseHeight)
{
    SettledProcessor rig;
    ValueStrip v (rig, pitchA);
    v.press ({ stepX (2), 12 });
    // A press makes the step under the mouse the active one, found from x alone.
    EXPECT_EQ (v.strip.getActiveStep(), &v.strip.steps[2]);
    v.drag ({ stepX (3), 30 });
    EXPECT_EQ (v.strip.getActiveStep(), &v.strip.steps[3]);
    // The step left behind is no longer marked as edited nor hovered.
    EXPECT_EQ ((int) v.strip.steps[2].getProperties()["mousedown"], 0);
    EXPECT_EQ ((int) v.strip.steps[2].getProperties()["mouseover"], 0);
    EXPECT_EQ ((int) v.strip.steps[3].getProperties()["mouseover"], 1);
    v.drag ({ stepX (4), 55 });
    // x 256 is still in the column of index 4, since index 5 starts at 286, so index 5 keeps its
    // default.
    v.drag ({ stepX (4) + 10, 60 }); // within step 5: only it follows
    v.release ({ stepX (4) + 10, 60 });

    EXPECT_DOUBLE_EQ (v.value (2), v.valueAtHeight (2, 12));
    EXPECT_DOUBLE_EQ (v.value (3), v.valueAtHeight (3, 30));
    EXPECT_DOUBLE_EQ (v.value (4), v.valueAtHeight (4, 60));
    EXPECT_DOUBLE_EQ (v.value (5), pitchDefault);
    // Releasing clears the active step.
    EXPECT_EQ (v.strip.getActiveStep(), nullptr);
}

TEST (GuiValueStrip, DraggingPastTheEndsKeepsToTheEdgeColumns)
{
    struct Case
    {
        int last;
        double expectedLastStep;
    };
    // With the last index at 15 the far-right drag reaches index 15, and y -300 maps to the top,
    // giving 1.0. With the last index at 3, index 15 is disabled and keeps its default.
    for (const auto& c : { Case { 15, 1.0 }, Case { 3, pitchDefault } })
    {
        SCOPED_TRACE (c.last);
        SettledProcessor rig;
        ValueStrip v (rig, pitchA);
        v.strip.setStepSize (c.last);
        v.press ({ stepX (1), 30 });
        // Far beyond the right end and above the strip: only x picks the step, y sets the value.
        v.drag ({ 2000, -300 });
        v.drag ({ 2500, -200 });
        v.release ({ 2500, -200 });
        EXPECT_DOUBLE_EQ (v.value (15), c.expectedLastStep);
        // The drag jumps straight from index 1 to the far end, and the steps it skips over keep
        // their values.
        for (int i = 2; i < 15; ++i)
            EXPECT_DOUBLE_EQ (v.value (i), pitchDefault) << i;

        // Beyond the left end: the first step.
        v.press ({ stepX (3), 30 });
        v.drag ({ -400, stripHeight + 100 });
        v.release ({ -400, stripHeight + 100 });
        // x -400 picks index 0, and a y below the strip gives the bottom, 0.
        EXPECT_DOUBLE_EQ (v.value (0), 0.0);
    }
}

TEST (GuiValueStrip, RightOrCtrlPressSetsTheInitValueAndDragsNothing)
{
    struct Case
    {
        const char* name;
        juce::ModifierKeys eventMods;
        juce::ModifierKeys heldNow;
    };
    const Case cases[] { { "right button", right, {} },
                         { "ctrl in the event", ctrlLeft, {} },
                         { "ctrl held", left, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier) } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SettledProcessor rig;
        // Sets the init value 0.7 that right or ctrl presses apply; it is read back within 1e-6
        // because it passes through a float.
        rig.processor.setValueToValueTree (12, 0.7f); // "C_e"
        std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor.createEditorIfNeeded());
        {
            ValueStrip v (rig, pitchA);
            // The strip is placed inside an editor, because the next test shows that a right press
            // on a strip outside one changes nothing.
            editor->addAndMakeVisible (v.strip);
            v.strip.setStepSize (3);

            ScopedModifiers held (c.heldNow);
            // Index 5 lies beyond a lane of last index 3, and y 60 would give a low value, yet the
            // init value is still applied.
            v.press ({ stepX (5), 60 }, c.eventMods); // beyond the lane's length too
            // The drag after such a press moves no step, so index 6 keeps its default.
            v.drag ({ stepX (6), 5 }, c.eventMods);
            v.release ({ stepX (6), 5 });
            v.press ({ stepX (1), 60 }, c.eventMods);
            v.drag ({ stepX (1), 5 }, c.eventMods);
            v.release ({ stepX (1), 5 });

            EXPECT_NEAR (v.value (5), 0.7, 1e-6);
            EXPECT_NEAR (v.value (1), 0.7, 1e-6);
            EXPECT_DOUBLE_EQ (v.value (6), pitchDefault);
        }
        rig.processor.editorBeingDeleted (editor.get());
    }
}

TEST (GuiValueStrip, RightPressOutsideAnEditorChangesNothing)
{
    SettledProcessor rig;
    rig.processor.setValueToValueTree (12, 0.7f);
    ValueStrip v (rig, pitchA);
    v.press ({ stepX (5), 60 }, right);
    v.release ({ stepX (5), 60 });
    EXPECT_DOUBLE_EQ (v.value (5), pitchDefault);
}

TEST (GuiValueStrip, ARatchetPressKeepsTheValueAndADragFollowsTheMouse)
{
    SettledProcessor rig;
    // The ratchet range 0..3 snaps to whole values.
    ValueStrip v (rig, ratchet);
    for (auto& step : v.strip.steps)
        step.setSliderSnapsToMousePosition (false);

    v.press ({ stepX (2), 3 });
    EXPECT_DOUBLE_EQ (v.value (2), 0.0);
    // A 1-px drag already gives the value at that height: 1 - 3 / 66 = 0.955 of 3, which snaps to
    // 3.
    v.drag ({ stepX (2), 4 });
    EXPECT_DOUBLE_EQ (v.value (2), 3.0);
    // The next step is pressed by the drag: no jump on entering it.
    v.drag ({ stepX (3), 4 });
    // Entering index 3 by dragging presses it without a jump, so it keeps 0 until the mouse moves
    // within it.
    EXPECT_DOUBLE_EQ (v.value (3), 0.0);
    v.drag ({ stepX (3), 40 });
    v.release ({ stepX (3), 40 });
    EXPECT_DOUBLE_EQ (v.value (3), v.valueAtHeight (3, 40));
    // The strip's handling leaves the steps' own setting as the test left it.
    for (auto& step : v.strip.steps)
        EXPECT_FALSE (step.getSliderSnapsToMousePosition());
}

TEST (GuiValueStrip, EventsThatFindNoStepChangeNothing)
{
    SettledProcessor rig;
    // A zero-high strip has no columns at all; a normal strip has none right of x 912.
    for (int height : { 0, stripHeight })
    {
        SCOPED_TRACE (height);
        // A strip of height 0 has no columns, and the normal strip has none past x 912, where the
        // mouse is placed.
        ValueStrip v (rig, pitchB, height);
        // Widened to 1000 so that x 950 lies inside the strip yet beside every column.
        v.strip.setSize (1000, height);
        const juce::Point<int> beside { 950, height / 2 };
        v.strip.mouseEnter (mouseAt (v.strip, beside));
        v.strip.mouseMove (mouseAt (v.strip, beside));
        v.press (beside);
        EXPECT_EQ (v.strip.getActiveStep(), nullptr);
        if (height == 0)
            v.drag (beside); // (on a normal strip a drag beyond the end edits the last step)
        v.strip.mouseWheelMove (mouseAt (v.strip, beside), {});
        v.release (beside);
        v.strip.mouseExit (mouseAt (v.strip, beside));
        EXPECT_EQ (v.strip.getActiveStep(), nullptr);
        // With no active step, the tooltip stays empty.
        EXPECT_EQ (v.strip.getTooltip(), "");
        for (int i = 0; i < 16; ++i)
            EXPECT_DOUBLE_EQ (v.value (i), pitchDefault);
    }
}

TEST (GuiValueStrip, TheTooltipNamesTheActiveStepsValue)
{
    SettledProcessor rig;
    ValueStrip v (rig, transpose);
    v.strip.laneName = "Transpose";
    v.strip.setTooltip ("Adjust the transposition.");
    for (auto& step : v.strip.steps)
        step.textFromValueFunction = [] (double value) { return juce::String ((int) value - 12); };
    v.set (4, 19.0);

    EXPECT_EQ (v.strip.getTooltip(), "");
    v.strip.mouseMove (mouseAt (v.strip, { stepX (4), 3 }));
    // The lane name, " Value: ", the step's text, "_ " and the strip's own tooltip, in that order,
    // once the mouse is over index 4.
    EXPECT_EQ (v.strip.getTooltip(), "Transpose Value: 7_ Adjust the transposition.");
    v.strip.mouseExit (mouseAt (v.strip, { stepX (4), -5 }));
    // Leaving the strip clears the tooltip again.
    EXPECT_EQ (v.strip.getTooltip(), "");
}

TEST (GuiValueStrip, StoredValuesTheStepCannotShowAreReplacedWithoutUndo)
{
    struct Case
    {
        ValueLane lane;
        juce::var stored;
        double shown;
    };
    // Binding replaces stored values out of range or off the interval: transpose 30 becomes 24,
    // 12.4 becomes 12 and -3 becomes 0. Pitch 1.5 becomes 1, CC 126.6 rounds to 127 and the string
    // "2" becomes the octave 2. An in-range 0.3 stays.
    const Case cases[] { { transpose, 30, 24.0 }, { transpose, 12.4, 12.0 }, { transpose, -3, 0.0 },
                         { pitchA, 1.5, 1.0 },    { pitchA, 0.3, 0.3 },      { ccLane, 126.6, 127.0 },
                         { octave, "2", 2.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.lane.prefix) + " " + c.stored.toString());
        SettledProcessor rig;
        const auto id = juce::String (c.lane.prefix) + "3";
        // Written with no undo manager. The history is then cleared, so any undo step found later
        // has come from the binding.
        rig.tree.setProperty (id, c.stored, nullptr);
        rig.closeTransaction();
        rig.undo.clearUndoHistory();

        ValueStrip v (rig, c.lane);
        EXPECT_DOUBLE_EQ (v.value (3), c.shown);
        EXPECT_DOUBLE_EQ (v.strip.steps[3].getValue(), c.shown);
        rig.closeTransaction();
        // The replacement is not recorded as an undoable edit.
        EXPECT_FALSE (rig.undo.canUndo());
    }
}

TEST (GuiValueStrip, EachProcessorKeepsItsOwnUndoHistory)
{
    SettledProcessor first, second;
    ValueStrip a (first, pitchA), b (second, pitchA);
    a.press ({ stepX (7), 20 });
    a.release ({ stepX (7), 20 });
    first.closeTransaction();
    second.closeTransaction();
    // Only the first processor's tree took the press, made at the height of y 20.
    EXPECT_DOUBLE_EQ (a.value (7), a.valueAtHeight (7, 20));
    EXPECT_DOUBLE_EQ (b.value (7), pitchDefault);
    // The edit reached the model as well.
    EXPECT_FLOAT_EQ (first.processor.getGlobalData().laneC.getStep (0, 7), (float) a.value (7));
    EXPECT_TRUE (first.undo.canUndo());
    EXPECT_FALSE (second.undo.canUndo());
}

TEST (GuiValueStrip, TheWheelMovesAnEnabledStepUnlessDragging)
{
    SettledProcessor rig;
    ValueStrip v (rig, transpose);
    // Indices 0..3 are enabled; index 5 is beyond the last one.
    v.strip.setStepSize (3);
    juce::MouseWheelDetails up {};
    up.deltaY = 0.5f;
    const auto wheelAt = [&] (int i, bool dragged) {
        // The dragged flag marks a wheel turn during a drag, which the strip ignores.
        auto e = mouseAt (v.strip, { stepX (i), 30 }, {}, dragged);
        v.strip.mouseWheelMove (e, up);
    };
    wheelAt (1, false);
    // A disabled step under the wheel still becomes the active step.
    wheelAt (5, false); // disabled: it becomes active but does not move
    wheelAt (2, true);
    EXPECT_GT (v.value (1), 12.0);
    EXPECT_DOUBLE_EQ (v.value (5), 12.0);
    EXPECT_DOUBLE_EQ (v.value (2), 12.0);
    // The ignored wheel turn at index 2 does not change the active step, so it is still index 5.
    EXPECT_EQ (v.strip.getActiveStep(), &v.strip.steps[5]);

    // A step that does not take the wheel hands it back to the strip, which does not send it again.
    for (auto& step : v.strip.steps)
        step.setScrollWheelEnabled (false);
    wheelAt (3, false);
    EXPECT_DOUBLE_EQ (v.value (3), 12.0);
}

TEST (GuiValueStrip, EnteringTellsTheLaneFrameItsLastStep)
{
    struct RecordingLane : LaneBasePanel
    {
        // A lane frame that only records the command messages it receives. The other overrides do
        // nothing.
        RecordingLane (GlobalData& model, juce::ValueTree tree) : LaneBasePanel (model, tree, false, false) {}
        void stepSizeChanged (int) override {}
        void trigRndRst (int, float) override {}
        void shiftStepValues (int) override {}
        void handleCommandMessage (int command) override { commands.push_back (command); }
        std::vector<int> commands;
    };

    SettledProcessor rig;
    RecordingLane lane (rig.processor.getGlobalData(), rig.tree);
    ValueStrip v (rig, pitchA);
    lane.addAndMakeVisible (v.strip);
    // The command received is 1000 plus the strip's last index: 7 gives 1007 and, for the toggle
    // strip below, 11 gives 1011.
    v.strip.setStepSize (7);
    v.strip.mouseEnter (mouseAt (v.strip, { stepX (2), 10 }));
    Mbutton toggles;
    toggles.setSize (stripWidth, 52);
    lane.addAndMakeVisible (toggles);
    toggles.setStepSize (11);
    // x 57 is the gap pixel before column 1.
    toggles.mouseEnter (mouseAt (toggles, { 57, 10 })); // a gap pixel: posts all the same
    // The commands arrive as posted messages, so the loop is pumped until both have come.
    EXPECT_TRUE (pumpUntil ([&] { return lane.commands.size() == 2; }));
    EXPECT_EQ (lane.commands, (std::vector<int> { 1007, 1011 }));

    // Outside a lane frame nothing is posted (and nothing fails).
    ValueStrip alone (rig, pitchB);
    // This strip has no lane frame above it. The test only requires that entering it does not
    // fail.
    alone.strip.mouseEnter (mouseAt (alone.strip, { stepX (2), 10 }));
}

//==============================================================================
namespace
{
/** The lane's values 0..15, for the table below. */
std::vector<double> valuesOf (const ValueStrip& v)
{
    // The sixteen values in step order, for comparing whole lanes before and after an operation.
    std::vector<double> values;
    for (int i = 0; i < 16; ++i)
        values.push_back (v.value (i));
    return values;
}

std::vector<int> locksOf (const ValueStrip& v)
{
    std::vector<int> locks;
    // Reads each step's lock property through lockId.
    for (int i = 0; i < 16; ++i)
        locks.push_back ((int) v.rig.tree.getProperty (v.lockId (i)));
    return locks;
}
} // namespace

TEST (GuiValueStrip, RandomizeResetRotateAndLocks)
{
    // Distinct values 0.05 to 0.80, so any value an operation changes shows up; stepped lanes snap
    // them first.
    const auto distinct = [] (int i) { return 0.05 * (i + 1); };
    struct Case
    {
        const char* name;
        ValueLane lane;
        int last;
        // The global switch that makes lock buttons count.
        int stepLocks;             // "A_x"
        std::vector<int> lockedAt; // step indices with their lock on
        std::function<void (Mslider&)> operation;
        std::function<void (const std::vector<double>& before, const std::vector<double>& after)> check;
    };

    const Case cases[] {
        { "randomize, locks on: locked steps keep their values",
          pitchA,
          15,
          1,
          { 2, 9 },
          [] (Mslider& s) {
              // Mode 0 randomises; the float is the density, and the range is the part of the
              // lane's range to draw from.
              s.trigRndRst (0, 1.0f, { 0.0, 1.0 });
          },
          [] (const auto& before, const auto& after) {
              for (int i = 0; i < 16; ++i)
                  if (i == 2 || i == 9)
                      EXPECT_EQ (after[(size_t) i], before[(size_t) i]) << i;
                  else
                      EXPECT_NE (after[(size_t) i], before[(size_t) i]) << i;
          } },
        { "randomize, locks off: locked steps change too",
          pitchA,
          15,
          0,
          { 2, 9 },
          [] (Mslider& s) {
              s.trigRndRst (0, 1.0f, { 0.0, 1.0 });
          },
          [] (const auto& before, const auto& after) {
              for (int i = 0; i < 16; ++i)
                  EXPECT_NE (after[(size_t) i], before[(size_t) i]) << i;
          } },
        { "randomize draws within the range",
          pitchA,
          15,
          0,
          {},
          [] (Mslider& s) {
              // Draws fall in the half-open range 0.4..0.6.
              s.trigRndRst (0, 1.0f, { 0.4, 0.6 });
          },
          [] (const auto&, const auto& after) {
              for (auto v : after)
                  EXPECT_TRUE (v >= 0.4 && v < 0.6) << v;
          } },
        { "randomize with density 0 changes nothing",
          pitchA,
          15,
          0,
          {},
          [] (Mslider& s) {
              s.trigRndRst (0, 0.0f, { 0.0, 1.0 });
          },
          [] (const auto& before, const auto& after) { EXPECT_EQ (after, before); } },
        { "a CC lane reaches 127",
          ccLane,
          15,
          0,
          {},
          [] (Mslider& s) {
              // A CC lane maps the 0..1 range onto 0..127, so draws from 0.999..1 all land on 127.
              s.trigRndRst (0, 1.0f, { 0.999, 1.0 });
          },
          [] (const auto&, const auto& after) {
              for (auto v : after)
                  EXPECT_EQ (v, 127.0);
          } },
        { "a CC lane scales the range to 0..127",
          ccLane,
          15,
          0,
          {},
          [] (Mslider& s) {
              // A single-point range gives 0.5 * 127 = 63.5, which becomes 64.
              s.trigRndRst (0, 1.0f, { 0.5, 0.5 });
          },
          [] (const auto&, const auto& after) {
              for (auto v : after)
                  EXPECT_EQ (v, 64.0); // 63.5 rounds half to even
          } },
        { "reset on a 4-step lane touches steps 1 to 4 only",
          pitchA,
          3,
          0,
          {},
          [] (Mslider& s) { s.trigRndRst (1, 0.5f, {}); },
          [&] (const auto& before, const auto& after) {
              for (int i = 0; i < 16; ++i)
                  EXPECT_DOUBLE_EQ (after[(size_t) i], i < 4 ? 0.5 : before[(size_t) i]) << i;
          } },
        { "reset spares locked steps while locks are on",
          pitchA,
          15,
          1,
          { 0 },
          [] (Mslider& s) { s.trigRndRst (2, 0.5f, {}); },
          [&] (const auto& before, const auto& after) {
              EXPECT_DOUBLE_EQ (after[0], before[0]);
              EXPECT_DOUBLE_EQ (after[1], 0.5);
          } },
        { "rotate right",
          pitchA,
          3,
          0,
          {},
          [] (Mslider& s) { s.shiftStepValues (1); },
          [&] (const auto& before, const auto& after) {
              EXPECT_EQ (std::vector<double> (after.begin(), after.begin() + 4),
                         (std::vector<double> { before[3], before[0], before[1], before[2] }));
              EXPECT_EQ (std::vector<double> (after.begin() + 4, after.end()),
                         std::vector<double> (before.begin() + 4, before.end()));
          } },
        { "rotate left",
          pitchA,
          3,
          0,
          {},
          [] (Mslider& s) { s.shiftStepValues (0); },
          [&] (const auto& before, const auto& after) {
              EXPECT_EQ (std::vector<double> (after.begin(), after.begin() + 4),
                         (std::vector<double> { before[1], before[2], before[3], before[0] }));
          } },
        { "a 1-step lane stays",
          pitchA,
          0,
          0,
          {},
          [] (Mslider& s) { s.shiftStepValues (1); },
          [] (const auto& before, const auto& after) { EXPECT_EQ (after, before); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SettledProcessor rig;
        ValueStrip v (rig, c.lane);
        for (int i = 0; i < 16; ++i)
            v.set (i, c.lane.range.snapToLegalValue (distinct (i)));
        // Toggled with notification, so the lock state is written to the tree where locksOf reads
        // it.
        for (int i : c.lockedAt)
            v.strip.lockButtons[(size_t) i].setToggleState (true, juce::sendNotification);
        // Set after the locks and before the operation, without undo.
        rig.tree.setProperty ("A_x", c.stepLocks, nullptr);
        v.strip.setStepSize (c.last);
        // A fixed seed makes the drawn values repeatable, which the locked-step test below relies
        // on as well.
        v.strip.setRandomSeed (1234);
        const auto before = valuesOf (v);
        c.operation (v.strip);
        c.check (before, valuesOf (v));
    }
}

TEST (GuiValueStrip, RandomizeOfTransposeAndOctaveDrawsWholeValuesInTheirOwnRanges)
{
    SettledProcessor rig;
    ValueStrip t (rig, transpose), o (rig, octave);
    std::map<double, int> transposeSeen, octaveSeen;
    for (int seed = 1; seed <= 60; ++seed)
    {
        t.strip.setRandomSeed (seed);
        // Sixty seeds times sixteen steps give enough draws to see every whole value of the
        // transpose range.
        t.strip.trigRndRst (0, 1.0f, { 0.0, 24.0 });
        o.strip.setRandomSeed (seed);
        // The octave lane draws from its own range 0..4 whatever range it is given, so all five
        // values appear.
        o.strip.trigRndRst (0, 1.0f, { 0.0, 0.0 }); // an unbound range: the octave ignores it
        for (int i = 0; i < 16; ++i)
        {
            ++transposeSeen[t.value (i)];
            ++octaveSeen[o.value (i)];
        }
    }
    // The top of the range is never drawn.
    EXPECT_EQ (transposeSeen.count (24.0), 0u);
    // 24 whole values, 0..23: the top of the range, 24, is never drawn.
    EXPECT_EQ (transposeSeen.size(), 24u);
    EXPECT_EQ (transposeSeen.begin()->first, 0.0);
    EXPECT_EQ (octaveSeen.size(), 5u);
    EXPECT_EQ (octaveSeen.begin()->first, 0.0);
    EXPECT_EQ (octaveSeen.rbegin()->first, 4.0);
}

TEST (GuiValueStrip, LockedStepsDrawNoRandomNumbers)
{
    // With the same seed, a lane of four steps with step 2 locked gets what a lane of three
    // unlocked steps gets, step for step.
    SettledProcessor rig;
    rig.tree.setProperty ("A_x", 1, nullptr);
    // The plain lane uses pitch B, so the two strips write to different properties of the same
    // tree.
    ValueStrip locked (rig, pitchA), plain (rig, pitchB);
    locked.strip.setStepSize (3);
    plain.strip.setStepSize (2);
    // Index 1 of a four-step lane is locked, leaving three draws, as in the three-step plain lane.
    locked.strip.lockButtons[1].setToggleState (true, juce::sendNotification);
    locked.strip.setRandomSeed (99);
    plain.strip.setRandomSeed (99);
    locked.strip.trigRndRst (0, 0.7f, { 0.0, 1.0 });
    plain.strip.trigRndRst (0, 0.7f, { 0.0, 1.0 });

    EXPECT_DOUBLE_EQ (locked.value (1), pitchDefault);
    EXPECT_DOUBLE_EQ (locked.value (0), plain.value (0));
    // Locked indices 0, 2 and 3 match plain indices 0, 1 and 2, so the locked step consumes no
    // draw.
    EXPECT_DOUBLE_EQ (locked.value (2), plain.value (1));
    EXPECT_DOUBLE_EQ (locked.value (3), plain.value (2));
}

TEST (GuiValueStrip, LocksRotateWithTheValues)
{
    SettledProcessor rig;
    ValueStrip v (rig, pitchA);
    v.strip.setStepSize (3);
    v.strip.lockButtons[0].setToggleState (true, juce::sendNotification);
    v.strip.lockButtons[5].setToggleState (true, juce::sendNotification);
    // Locks at 0 and 5 on a lane of indices 0..3. Right: 0 moves to 1, while 5 lies outside and
    // stays. Two lefts move the lock from 1 to 0 and then wrap it to 3.
    v.strip.shiftStepValues (1);
    EXPECT_EQ (locksOf (v), (std::vector<int> { 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    v.strip.shiftStepValues (0);
    v.strip.shiftStepValues (0);
    EXPECT_EQ (locksOf (v), (std::vector<int> { 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST (GuiValueStrip, LengthAndLockVisibility)
{
    SettledProcessor rig;
    ValueStrip v (rig, pitchA);
    // setStepSize takes the last index, so 4 enables five steps, 0..4.
    v.strip.setStepSize (4);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (v.strip.steps[(size_t) i].isEnabled(), i <= 4);
        EXPECT_EQ (v.strip.lockButtons[(size_t) i].isEnabled(), i <= 4);
    }
    // Showing the locks shows all sixteen, including those of disabled steps.
    v.strip.showHideLockBtns (true);
    for (auto& lock : v.strip.lockButtons)
        EXPECT_TRUE (lock.isVisible());
    // A disabled step still shows the hover mark.
    v.strip.mouseMove (mouseAt (v.strip, { stepX (9), 5 }));
    // The disabled step gets the mouseover property, but its hovered flag stays off.
    EXPECT_EQ ((int) v.strip.steps[9].getProperties()["mouseover"], 1);
    EXPECT_FALSE (v.strip.steps[9].hovered);
}

//==============================================================================
namespace
{
/** An on/off strip (gate by default) bound to a processor's tree. */
struct ToggleStrip
{
    SettledProcessor& rig;
    juce::String prefix;
    Mbutton strip;

    // Gate lane by default, on row 3, in a strip 52 px high.
    explicit ToggleStrip (SettledProcessor& r, juce::String p = "B_c", int row = 3) : rig (r), prefix (p)
    {
        strip.setSize (stripWidth, 52);
        strip.setAttachment (rig.binder, rig.tree, prefix, row);
    }

    // Only a stored 1 counts as on.
    bool on (int i) const { return (int) rig.tree.getProperty (prefix + juce::String (i)) == 1; }
    std::vector<int> states() const
    {
        std::vector<int> s;
        for (int i = 0; i < 16; ++i)
            s.push_back (on (i) ? 1 : 0);
        return s;
    }
    void setStates (const std::vector<int>& s)
    {
        // Toggled with notification, so the tree follows.
        for (int i = 0; i < 16; ++i)
            strip.steps[(size_t) i].setToggleState (s[(size_t) i] != 0, juce::sendNotification);
    }

    void press (int x, juce::ModifierKeys mods = left) { strip.mouseDown (mouseAt (strip, { x, 20 }, mods)); }
    void drag (int x, int y = 20) { strip.mouseDrag (mouseAt (strip, { x, y }, left, true)); }
    void release (int x) { strip.mouseUp (mouseAt (strip, { x, 20 }, left, true)); }
};
} // namespace

TEST (GuiToggleStrip, BindingGivesTheGateLookOnlyToTheGateLane)
{
    SettledProcessor rig;
    ToggleStrip gate (rig), slide (rig, "J_c", 8);
    for (int i = 0; i < 16; ++i)
    {
        // A default of -1 shows that the properties exist and are 0, rather than missing.
        EXPECT_EQ ((int) rig.tree.getProperty ("B_c" + juce::String (i), -1), 0);
        EXPECT_EQ ((int) rig.tree.getProperty ("J_d" + juce::String (i), -1), 0);
        EXPECT_EQ ((int) gate.strip.steps[(size_t) i].getProperties()["isgate"], 1);
        // Only the gate lane's steps carry the isgate property; the slide lane on row 8 has none.
        EXPECT_FALSE (slide.strip.steps[(size_t) i].getProperties().contains ("isgate"));
        EXPECT_EQ ((int) gate.strip.steps[(size_t) i].getProperties()["index"], i);
        EXPECT_EQ (gate.strip.steps[(size_t) i].getButtonText(), juce::String (i + 1));
        EXPECT_FALSE (gate.strip.lockButtons[(size_t) i].isVisible());
    }
}

TEST (GuiToggleStrip, APressFlipsAndADragPaintsThatState)
{
    SettledProcessor rig;
    ToggleStrip t (rig);
    // Off step 5 dragged to step 8: steps 5 to 8 on.
    t.press (stepX (4));
    // Steps of 9 px from 256 to 427 put at least one event in each column from index 4 to index 7.
    for (int x = stepX (4); x <= stepX (7); x += 9)
        t.drag (x);
    t.release (stepX (7));
    EXPECT_EQ (t.states(), (std::vector<int> { 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // An on step dragged across: every crossed step ends off whatever it was.
    t.setStates ({ 0, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0 });
    rig.closeTransaction();
    // Index 5 is on, so the press turns it off and makes off the state painted onto every column
    // crossed.
    t.press (stepX (5));
    for (int x = stepX (5); x <= stepX (9); x += 9)
        t.drag (x, 500); // the height does not matter
    // Back over steps already painted: they are painted again with the same state, not flipped.
    for (int x = stepX (9); x >= stepX (6); x -= 9)
        t.drag (x);
    t.release (stepX (6));
    // Indices 5..9 end off, including 7..9, which were on before and were painted again rather
    // than flipped.
    EXPECT_EQ (t.states(), (std::vector<int> { 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    rig.closeTransaction();
    // One undo restores the pattern from before the press, so the press and drags formed one
    // transaction.
    rig.undo.undo();
    EXPECT_EQ (t.states(), (std::vector<int> { 0, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0 }));
}

TEST (GuiToggleStrip, RightOrCtrlPressTakesTheInitValueAndADragPaintsTheLastPlainPress)
{
    struct Case
    {
        float initValue;
        juce::ModifierKeys mods;
        int expected;
    };
    for (const auto& c : { Case { 1.0f, right, 1 }, Case { 0.0f, ctrlLeft, 0 } })
    {
        SettledProcessor rig;
        // Sets the gate's init value, which right or ctrl presses apply.
        rig.processor.setValueToValueTree (10, c.initValue); // "B_e"
        std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor.createEditorIfNeeded());
        {
            ToggleStrip t (rig);
            editor->addAndMakeVisible (t.strip);
            t.setStates ({ 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 });

            // Index 0 is on, so this plain press turns it off and leaves the paint state off.
            t.press (stepX (0)); // a plain press: step 1 off, the paint state is off
            t.release (stepX (0));
            t.press (stepX (3), c.mods);
            // The modified press applies the init value and does not flip the step.
            EXPECT_EQ (t.on (3) ? 1 : 0, c.expected);
            t.drag (stepX (4));
            t.drag (stepX (5));
            t.release (stepX (5));
            // The drag paints off, the state of the last plain press, even though the init value
            // is 1 in the first case.
            EXPECT_FALSE (t.on (4));
            EXPECT_FALSE (t.on (5));
            EXPECT_FALSE (t.strip.getPaintState());
        }
        rig.processor.editorBeingDeleted (editor.get());
    }
}

TEST (GuiToggleStrip, GapsAndDisabledStepsAreNeverHit)
{
    SettledProcessor rig;
    ToggleStrip t (rig);
    // Indices 0..7 are enabled.
    t.strip.setStepSize (7);
    // x 57 and 285 are gap pixels, index 9 is disabled, and x 950 lies beyond the 912-px strip.
    for (int x : { 57, 57 * 5, stepX (9), 950 })
    {
        SCOPED_TRACE (x);
        t.strip.mouseEnter (mouseAt (t.strip, { x, 20 }));
        EXPECT_EQ (t.strip.getActiveStep(), nullptr);
        t.press (x);
        t.press (x, right);
        t.drag (x);
        t.release (x);
        t.strip.mouseExit (mouseAt (t.strip, { x, 20 }));
    }
    EXPECT_EQ (t.states(), std::vector<int> (16, 0));
    // A drag onto a disabled step paints nothing there.
    t.press (stepX (6));
    t.drag (stepX (7));
    t.drag (stepX (8));
    t.release (stepX (8));
    // The press turns index 6 on and the drag paints index 7; index 8 is disabled and stays off.
    EXPECT_EQ (t.states(), (std::vector<int> { 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST (GuiToggleStrip, TheReleasedStepKeepsItsHoverUntilTheMouseLeaves)
{
    SettledProcessor rig;
    ToggleStrip t (rig);
    t.strip.mouseEnter (mouseAt (t.strip, { stepX (2), 20 }));
    EXPECT_TRUE (t.strip.steps[2].hovered);
    t.press (stepX (2));
    t.release (stepX (2));
    // Releasing ends the active step but keeps the hover until the mouse leaves.
    EXPECT_EQ (t.strip.getActiveStep(), nullptr);
    EXPECT_TRUE (t.strip.steps[2].hovered);
    t.strip.mouseExit (mouseAt (t.strip, { stepX (2), -3 }));
    EXPECT_FALSE (t.strip.steps[2].hovered);
}

TEST (GuiToggleStrip, ResetRandomizeAndRotate)
{
    SettledProcessor rig;
    ToggleStrip t (rig);
    t.setStates (std::vector<int> (16, 1));
    // A reset to 0.5 turns every step off, and on the full lane here it reaches all sixteen.
    t.strip.trigRndRst (1, 0.5f); // strictly above 0.5 turns on
    EXPECT_EQ (t.states(), std::vector<int> (16, 0));
    t.strip.setStepSize (3);
    // Reset to 0.51 with a last index of 3 turns only indices 0..3 on.
    t.strip.trigRndRst (1, 0.51f);
    EXPECT_EQ (t.states(), (std::vector<int> { 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // Rotation of a, b, c, d with the locks along.
    t.setStates ({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
    t.strip.lockButtons[3].setToggleState (true, juce::sendNotification);
    // Right: the state moves from index 0 to 1, and the lock at 3 wraps to 0, as B_d0 shows. Left
    // brings both back.
    t.strip.shiftStepValues (1);
    EXPECT_EQ (t.states(), (std::vector<int> { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ ((int) rig.tree.getProperty ("B_d0"), 1);
    t.strip.shiftStepValues (0);
    EXPECT_EQ (t.states(), (std::vector<int> { 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ ((int) rig.tree.getProperty ("B_d3"), 1);

    // Locks spare their steps while step locks are on.
    rig.tree.setProperty ("A_x", 1, nullptr);
    // With locks on, a reset to 1 spares the locked index 3, turns 0..2 on and leaves indices past
    // the lane's length unchanged.
    t.strip.trigRndRst (1, 1.0f);
    EXPECT_EQ (t.states(), (std::vector<int> { 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST (GuiToggleStrip, RandomizeFavoursTheFirstStepOfEachGroupOfFour)
{
    SettledProcessor rig;
    ToggleStrip t (rig);
    constexpr int runs = 800;
    int firstOn = 0, otherOn = 0;
    for (int run = 0; run < runs; ++run)
    {
        t.strip.setRandomSeed (run + 1);
        // Each of the 800 seeds gives one full-lane randomisation at density 1.
        t.strip.trigRndRst (0, 1.0f);
        const auto s = t.states();
        for (int i = 0; i < 16; ++i)
            (i % 4 == 0 ? firstOn : otherOn) += s[(size_t) i];
    }
    // Indices 0, 4, 8 and 12 are on about 60 % of the time, the others about 50 %.
    EXPECT_NEAR (firstOn / (4.0 * runs), 0.6, 0.04);
    EXPECT_NEAR (otherOn / (12.0 * runs), 0.5, 0.03);
}

TEST (GuiToggleStrip, StoredTogglesTheStepCannotShowAreReplacedWithoutUndo)
{
    struct Case
    {
        juce::var stored;
        int shown;
    };
    // Any non-zero stored value, including 0.7 and -3, is shown as on and stored back as 1; 0
    // stays 0.
    for (const auto& c : { Case { 2, 1 }, Case { 0.7, 1 }, Case { -3, 1 }, Case { 1.0, 1 }, Case { 0, 0 } })
    {
        SCOPED_TRACE (c.stored.toString());
        SettledProcessor rig;
        rig.tree.setProperty ("B_c4", c.stored, nullptr);
        // The lock property gets the same value and is replaced in the same way.
        rig.tree.setProperty ("B_d4", c.stored, nullptr);
        rig.closeTransaction();
        rig.undo.clearUndoHistory();
        ToggleStrip t (rig);
        EXPECT_EQ ((double) rig.tree.getProperty ("B_c4"), (double) c.shown);
        EXPECT_EQ ((double) rig.tree.getProperty ("B_d4"), (double) c.shown);
        EXPECT_EQ (t.strip.steps[4].getToggleState(), c.shown == 1);
        // The model's step matches the replaced value.
        EXPECT_EQ (rig.processor.getGlobalData().laneB.getStep (0, 4), c.shown);
        rig.closeTransaction();
        EXPECT_FALSE (rig.undo.canUndo());
    }
}

//==============================================================================
namespace
{
/** A strip of either kind, for the hover bookkeeping both share. */
struct HoverCase
{
    const char* strip;
    // Builds a strip that is sized, visible and bound.
    std::function<std::unique_ptr<juce::Component> (SettledProcessor&)> make;
    /** The step still shows the mouse: hovered, or (value strip) marked as under it or edited. */
    std::function<bool (juce::Component&, int)> showsMouse;
    /** Whether the step's hover fade has come to rest. */
    std::function<bool (juce::Component&, int)> fadeDone;
    /** A pixel of step 0 whose colour follows the hover (other steps: 57 px further each). */
    juce::Point<int> probe;
};

// Checks the remaining fifteen steps, so that a test can require one step alone to show the mouse.
bool anyShowsMouse (const HoverCase& c, juce::Component& strip, int except)
{
    for (int i = 0; i < 16; ++i)
        if (i != except && c.showsMouse (strip, i))
            return true;
    return false;
}
} // namespace

TEST (GuiStepStrips, TheReleasedStepsHoverEndsWhenTheMouseFindsAnotherStep)
{
    const HoverCase cases[] {
        { "value",
          [] (SettledProcessor& rig) -> std::unique_ptr<juce::Component> {
              auto v = std::make_unique<Mslider> (rig.processor.getGlobalData());
              v->setSize (stripWidth, stripHeight);
              // It is made visible before binding.
              v->setVisible (true); // the mouse can only be over a visible strip
              v->setAttachment (rig.binder, rig.tree, pitchA.prefix, pitchA.row, pitchA.defaultValue, pitchA.range);
              return v;
          },
          [] (juce::Component& c, int i) {
              auto& step = dynamic_cast<Mslider&> (c).steps[(size_t) i];
              // The properties count as well, since a value step can still be marked as under the
              // mouse or edited when its hovered flag is off.
              return step.hovered || (int) step.getProperties()["mouseover"] == 1
                     || (int) step.getProperties()["mousedown"] == 1;
          },
          [] (juce::Component& c, int i) { return ! dynamic_cast<Mslider&> (c).steps[(size_t) i].isTimerRunning(); },
          { 5, stripHeight - 4 } },
        { "toggle",
          [] (SettledProcessor& rig) -> std::unique_ptr<juce::Component> {
              auto t = std::make_unique<Mbutton>();
              t->setSize (stripWidth, 52);
              t->setVisible (true);
              t->setAttachment (rig.binder, rig.tree, "B_c", 3);
              // On, like the clicked steps: the one hovered last and one never touched.
              for (const int i : { 12, 15 })
                  t->steps[(size_t) i].setToggleState (true, juce::sendNotification);
              return t;
          },
          [] (juce::Component& c, int i) { return dynamic_cast<Mbutton&> (c).steps[(size_t) i].hovered; },
          [] (juce::Component& c, int i) { return ! dynamic_cast<Mbutton&> (c).steps[(size_t) i].isTimerRunning(); },
          { 29, 15 } }, // inside the filled circle, above the numeral
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.strip);
        SettledProcessor rig;
        auto strip = c.make (rig);
        const auto at = [] (int step) { return juce::Point<int> (stepX (step), 20); };

        // Click steps 1, 5 and 9 in turn, then move on to step 13.
        strip->mouseEnter (mouseAt (*strip, at (0)));
        for (const int i : { 0, 4, 8 })
        {
            strip->mouseMove (mouseAt (*strip, at (i)));
            // Moving to a new step removes every mark left by the step released before.
            EXPECT_FALSE (anyShowsMouse (c, *strip, i)) << "moved to step " << i + 1;
            strip->mouseDown (mouseAt (*strip, at (i), left));
            strip->mouseUp (mouseAt (*strip, at (i), left, true));
            // pumpPast(1) lets the steps' queued updates after the value change run first.
            pumpPast (1); // the steps' updates after a value change
            EXPECT_TRUE (c.showsMouse (*strip, i)) << "released step " << i + 1;
        }
        strip->mouseMove (mouseAt (*strip, at (12)));
        EXPECT_TRUE (c.showsMouse (*strip, 12));
        EXPECT_FALSE (anyShowsMouse (c, *strip, 12));

        // On screen: the clicked steps are back at rest, only step 13 is lit.
        EXPECT_TRUE (pumpUntil ([&] {
            for (int i = 0; i < 16; ++i)
                if (! c.fadeDone (*strip, i))
                    return false;
            return true;
        }));
        juce::Image image (juce::Image::ARGB, strip->getWidth(), strip->getHeight(), true);
        {
            juce::Graphics g (image);
            strip->paintEntireComponent (g, true);
        }
        saveForViewing (image, juce::String ("released-hover-") + c.strip);
        // Probes of the same spot in each column are 57 px apart.
        const auto pixel = [&] (int step) { return image.getPixelAt (c.probe.x + 57 * step, c.probe.y); };
        for (const int i : { 0, 4, 8 })
            EXPECT_EQ (pixel (i), pixel (15)) << "step " << i + 1 << " looks hovered";
        // The hovered index 12 must differ from index 15.
        EXPECT_NE (pixel (12), pixel (15));
    }
}
