/*
 * Builds the frame shared by every lane: the side strips, a background path behind them, and a
 * draggable length flag over the step cells. setAttachment binds the strips first, then the lane
 * kind's steps. resized computes the frame layout, hands the step area to the kind and places the
 * flag again. The flag is shown by step-strip command messages or by length reports from the right
 * strip. A repeating 100 ms check hides it once the mouse leaves the step band. A drag of the flag
 * writes its snapped cell as the length, 10 ms after the last drag, through the right strip's
 * step-size box.
 */
#include "gui/lanes/LaneBasePanel.h"

#include "gui/lanes/LaneColours.h"
#include "gui/lanes/LaneFrameLayout.h"
#include "gui/lanes/MousePosition.h"
#include "gui/lanes/StepStripCommon.h"

#include <cmath>

namespace
{
constexpr float laneCornerSize = 2.0f;
} // namespace

LaneBasePanel::LaneBasePanel (GlobalData& modelToUse, juce::ValueTree tree, bool randomRange, bool isPitchLane)
    : rightStrip (modelToUse, randomRange, isPitchLane), lengthFlag (*this), laneTree (tree),
      withRandomRange (randomRange)
{
    addAndMakeVisible (leftStrip);
    addAndMakeVisible (rightStrip);
    addAndMakeVisible (backgroundPath);
    backgroundPath.setFill (backgroundColour);
    // Sent to the back, so that the strips and the step panel paint over it.
    backgroundPath.toBack();

    addAndMakeVisible (lengthFlag);
    // The flag stays above the step panel that the lane kind adds later, and it stays hidden until
    // something shows it.
    lengthFlag.setAlwaysOnTop (true);
    lengthFlag.setVisible (false);
}

LaneBasePanel::~LaneBasePanel()
{
    // Both frame timers and the flag's own timer stop before the members are destroyed.
    stopTimer (timerHideCheck);
    stopTimer (timerWriteLength);
    lengthFlag.stopTimer();
}

//==============================================================================
void LaneBasePanel::setAttachment (juce::AudioProcessorValueTreeState& state, ZuParamAttacher& binderToUse,
                                   juce::String /*lengthId*/, juce::String directionId, int row)
{
    // Not owned; only kept for getBinder.
    binderInUse = &binderToUse;

    leftStrip.setAttachment (binderToUse, laneTree, directionId, row);
    // Binds "Step Size" to laneLetter + "_a" and reports the length back through
    // stepSizeChanged and setStepSize, so the flag shows once.
    rightStrip.setAttachment (binderToUse, laneTree, laneLetter, row);
    rightStrip.attachParameters (state);

    lengthFlag.flagColour = laneColourForRow (row);
    // Both fills start fully transparent.
    lengthFlag.triangle.setFill (lengthFlag.flagColour.withAlpha ((juce::uint8) 0));
    lengthFlag.hypotenuse.setFill (StepSizeFlag::hypotenuseColour.withAlpha ((juce::uint8) 0));

    // The lane kind binds its steps last, after both strips are bound.
    setAttachmentForStep (binderToUse, laneTree, row);
}

//==============================================================================
void LaneBasePanel::resized()
{
    const auto layout = laneframe::compute (getWidth(), getHeight());

    leftStripArea = layout.leftStrip.toFloat();
    rightStripArea = layout.rightStrip.toFloat();
    leftStrip.setBounds (layout.leftStrip);
    rightStrip.setBounds (layout.rightStrip);
    resizeChildComps (layout.stepArea);

    stepCells = layout.cells;
    // The constrainer takes the cells only when all numSteps of them exist; otherwise it keeps the
    // previous set.
    if (stepCells.getNumRectangles() == laneframe::numSteps)
        lengthFlag.constrainer.setCells (stepCells);
    // The lane is bound before it is laid out: the flag shown by the binding finds its step now.
    placeFlag (lengthFlag.cellIndex);

    updateDrawpath();
}

void LaneBasePanel::updateDrawpath()
{
    // Before the first layout the areas are empty, so no path is built.
    if (leftStripArea.getWidth() <= 0.0f)
        return;

    // Only the strips have a background; the step area shows what lies behind the lane.
    const bool roundBottom = positionFlag == 2;
    juce::Path path;
    path.addRoundedRectangle (leftStripArea.getX(), leftStripArea.getY(), leftStripArea.getWidth(),
                              leftStripArea.getHeight(), laneCornerSize, laneCornerSize, false, false, roundBottom,
                              false);
    path.addRoundedRectangle (rightStripArea.getX(), rightStripArea.getY(), rightStripArea.getWidth(),
                              rightStripArea.getHeight(), laneCornerSize, laneCornerSize, false, false, false,
                              roundBottom);
    backgroundPath.setPath (path);
}

//==============================================================================
void LaneBasePanel::placeFlag (int cell)
{
    // A cell outside the list gives an empty rectangle at 0,0, so the flag lands at x = -size, out
    // of sight.
    const auto area =
        cell >= 0 && cell < stepCells.getNumRectangles() ? stepCells.getRectangle (cell) : juce::Rectangle<int>();
    lengthFlag.setBounds (area.getRight() - StepSizeFlag::size, area.getY(), StepSizeFlag::size, StepSizeFlag::size);
    lengthFlag.cellIndex = cell;
}

void LaneBasePanel::handleCommandMessage (int command)
{
    if (command > cmdShowFlagLast)
        return;

    // Command 1000 + n puts the flag on step n: 1003 gives cell 3.
    placeFlag (command - cmdShowFlagBase);

    // A visible flag with its timer running is still fading, so it is faded in again.
    const bool fullyShown = lengthFlag.isVisible() && ! lengthFlag.isTimerRunning();
    if (! fullyShown)
    {
        lengthFlag.startFade (false);
        // The lock buttons appear with the flag only while step locks are switched on.
        if (stepstrip::stepLocksOn (laneTree))
            showHideLockBtns (true);
    }
    // Restarting the check on each show keeps the flag up while the mouse moves over the steps.
    startTimer (timerHideCheck, hideCheckIntervalMs);
}

void LaneBasePanel::setStepSize (int last)
{
    // Called for each length change, so the flag follows the length even without mouse hover.
    placeFlag (last);
    if (! lengthFlag.isVisible())
        lengthFlag.startFade (false);
    startTimer (timerHideCheck, hideCheckIntervalMs);
}

//==============================================================================
void LaneBasePanel::mouseDown (const juce::MouseEvent& e)
{
    // A press on the frame drags the flag, not the panel.
    dragger.startDraggingComponent (&lengthFlag, e);
}

void LaneBasePanel::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (&lengthFlag, e, &lengthFlag.constrainer);
    // Each drag restarts the 10 ms timer, so the length is written only once dragging pauses.
    startTimer (timerWriteLength, writeLengthDelayMs);
}

void LaneBasePanel::timerCallback (int id)
{
    if (id == timerHideCheck)
        checkHideFlag();
    else if (id == timerWriteLength)
        writeSnappedLength();
}

void LaneBasePanel::checkHideFlag()
{
    // The flag is never hidden while it is held.
    if (lengthFlag.pressed)
        return;

    const auto screen = mouseposition::onScreen();
    const auto local = getLocalPoint (nullptr, screen);
    // The screen position is rounded to whole pixels before the band test.
    const juce::Point<int> mouse ((int) std::nearbyint (local.x), (int) std::nearbyint (local.y));
    if (laneframe::isInStepBand (stepCells, getHeight(), mouse))
        return;
    // A held button, such as during a drag, keeps the flag up.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    lengthFlag.startFade (true);
    stopTimer (timerHideCheck);
    showHideLockBtns (false);
}

void LaneBasePanel::writeSnappedLength()
{
    // The write timer is one-shot: it is stopped on its first tick.
    stopTimer (timerWriteLength);

    const int cell = lengthFlag.constrainer.snappedCell;
    // A negative snapped cell means nothing has snapped yet, so nothing is written.
    if (cell < 0 || cell >= laneframe::numSteps)
        return;

    lengthFlag.cellIndex = cell;
    // The box is bound to "<L>_a": an undoable length change, which the right strip reports
    // back through stepSizeChanged and setStepSize.
    if (rightStrip.stepSizeBox.getValue() != (double) cell)
        rightStrip.stepSizeBox.setValue (cell, juce::sendNotificationSync);
}
