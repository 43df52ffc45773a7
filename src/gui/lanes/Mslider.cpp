/*
 * Runs a strip of 16 vertical bar sliders, each with a lock button, bound through ZuParamAttacher
 * to properties of the lane's ValueTree. The sliders take no mouse events. The strip's handlers
 * map each event to a step with getSliderAtLocation, which also moves the mouseover and mousedown
 * property marks, then forward the press, drag, release or hover to that step. activeStep follows
 * the step being pressed or hovered, and releasedStep the step a release left lit. resized builds
 * the hit columns and drag limits that every later hit test uses.
 */
#include "gui/lanes/Mslider.h"

#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/StepStripCommon.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "gui/toolkit/StyleProperties.h"

#include <cmath>

namespace
{
using zu::props::mouseoverId;
using zu::props::mousedownId;
} // namespace

// The colours set here use laneColour as it stands at construction; setAttachment later recolours
// only the thumb and the bar.
Mslider::Mslider (GlobalData& m) : model (m)
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        addAndMakeVisible (step);
        step.setName (juce::String (i + 1));
        step.setLookAndFeel (&msliderStyle.get());
        step.setSliderStyle (juce::Slider::LinearBarVertical);
        step.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // Every mouse event over a step goes to the strip, which routes it.
        step.setInterceptsMouseClicks (false, false);
        // Velocity-mode drag with sensitivity 1, threshold 1 and offset 0.05. The ctrl, alt or
        // command keys swap between velocity and absolute dragging.
        step.setVelocityModeParameters (1.0, 1, 0.05, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        step.setColour (juce::Slider::backgroundColourId, laneColour.withAlpha ((juce::uint8) 0x1a));
        step.setColour (juce::Slider::rotarySliderOutlineColourId, laneColour.withAlpha ((juce::uint8) 0x14));
        step.setColour (juce::Slider::trackColourId, laneColour);
        step.setColour (juce::Slider::thumbColourId, laneColour);
        step.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        step.setColour (juce::Slider::textBoxTextColourId, laneColour.withAlpha ((juce::uint8) 0xe6));
        step.setTooltip ({});
    }

    for (auto& lock : lockButtons)
        stepstrip::buildLockButton (lock, *lockStyle, *this);
}

Mslider::~Mslider()
{
    for (auto& step : steps)
        step.setLookAndFeel (nullptr);
    for (auto& lock : lockButtons)
        lock.setLookAndFeel (nullptr);
}

// Rows 0, 1, 2 and 3 take theme colours 0, 1, 0 and 3.
juce::Colour Mslider::laneColourForRow (const Dormik_ColorTheme& t, int row) noexcept
{
    // The probability lane shares pitch A's colour on its steps.
    return t.getLaneColour (row == 2 ? 0 : row);
}

int Mslider::initValueParamIndex (int row) noexcept
{
    return stepstrip::initValueParamIndex (row);
}

// Stores the binder, tree and row, and takes the row's colour: half alpha (0x80) for the thumb,
// full alpha for the bar. Step i is bound to stepPrefix + i, such as "B_c0".."B_c15".
// replaceUnshowableValue sees each id, with the lane's range, before it is bound.
void Mslider::setAttachment (ZuParamAttacher& b, juce::ValueTree& tree, juce::String stepPrefix, int row,
                             float defaultValue, juce::NormalisableRange<double> range)
{
    binder = &b;
    laneTree = tree;
    laneRow = row;
    laneColour = laneColourForRow (*theme, row);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        step.setColour (juce::Slider::thumbColourId, laneColour.withAlpha ((juce::uint8) 0x80));
        step.barColour = laneColour.withAlpha (1.0f);
        const juce::Identifier id (stepPrefix + juce::String (i));
        replaceUnshowableValue (tree, id, range);
        b.attachToSlider (tree, id, defaultValue, range, step);
    }

    stepstrip::bindLockButtons (lockButtons, b, tree, stepPrefix, laneColour, theme->stepLockOff);
}

void Mslider::setStepStyle (juce::LookAndFeel& style)
{
    for (auto& step : steps)
        step.setLookAndFeel (&style);
}

void Mslider::setRandomSeed (juce::int64 seed)
{
    random.setSeed (seed);
    seededForTests = true;
}

//==============================================================================
void Mslider::setStepSize (int last)
{
    lastStep = last;
    stepstrip::enableUpTo (steps, lockButtons, last);
}

void Mslider::showHideLockBtns (bool show)
{
    stepstrip::showLocks (lockButtons, show);
}

bool Mslider::lockSkipsSteps() const
{
    return stepstrip::stepLocksOn (laneTree);
}

// Works on unlocked steps 0..last, with last being lastStep clamped to -1..15. Any nonzero mode
// writes amount itself, ignoring range: amount 0.25 sets every such step to 0.25. Mode 0 changes a
// step only when amount is at least the drawn chance.
void Mslider::trigRndRst (int mode, float amount, juce::Range<double> range)
{
    const bool honourLocks = lockSkipsSteps();
    const int last = juce::jlimit (-1, numSteps - 1, lastStep);
    const double lo = range.getStart(), hi = range.getEnd();

    if (mode != 0)
    {
        for (int i = 0; i <= last; ++i)
            if (! (honourLocks && lockButtons[(size_t) i].getToggleState()))
                steps[(size_t) i].setValue ((double) amount, juce::sendNotificationSync);
        return;
    }

    // Reseeds unless setRandomSeed ran before this call; the fixed seed serves one randomize only.
    if (! seededForTests)
        random.setSeedRandomly();
    seededForTests = false;

    for (int i = 0; i <= last; ++i)
    {
        if (honourLocks && lockButtons[(size_t) i].getToggleState())
            continue;

        const float t = stepstrip::nextChance (random);
        if (! (amount >= t))
            continue;

        double value = 0.0;
        // The lane flags are tested in this order, so a strip with several flags set takes the
        // first. The octave lane gets a whole number from 0 to 4, ignoring range. On the transpose
        // lane, lo -12, hi 12 and a draw of 0.3 give -4.8, truncated toward zero to -4.
        if (isOctLane)
            value = (double) random.nextInt (5);
        else if (isTranspLane)
            value = std::trunc (lo + random.nextDouble() * (hi - lo));
        else if (isCcLane)
        {
            const float unit = (float) (lo + random.nextDouble() * (hi - lo));
            // A unit value scaled to 0..127: 0.5 gives 63.5, which rounds to 64 under the default
            // rounding mode.
            value = (double) juce::jlimit (0, 127, (int) std::nearbyint (unit * 127.0f));
        }
        else
            value = lo + random.nextDouble() * (hi - lo);

        steps[(size_t) i].setValue (value, juce::sendNotificationSync);
    }
}

// Does nothing unless last >= 1. Values and lock states are rotated alike, so each lock moves with
// its value. All values are written before any lock.
void Mslider::shiftStepValues (int dir)
{
    const int last = juce::jlimit (-1, numSteps - 1, lastStep);
    if (last < 1)
        return;

    std::vector<double> values;
    std::vector<double> locks;
    for (int i = 0; i <= last; ++i)
    {
        values.push_back (steps[(size_t) i].getValue());
        locks.push_back (lockButtons[(size_t) i].getToggleState() ? 1.0 : 0.0);
    }

    stepstrip::rotateByOne (values, dir != 0);
    stepstrip::rotateByOne (locks, dir != 0);

    for (int i = 0; i <= last; ++i)
        steps[(size_t) i].setValue (values[(size_t) i], juce::sendNotificationSync);
    for (int i = 0; i <= last; ++i)
        lockButtons[(size_t) i].setToggleState (locks[(size_t) i] > 0.5, juce::sendNotificationSync);
}

//==============================================================================
void Mslider::setTooltip (const juce::String& text)
{
    // Keeps a leading space, which getTooltip places after its "_" separator.
    tooltipText = " " + text;
}

juce::String Mslider::getTooltip()
{
    if (activeStep == nullptr)
        return {};
    // For example, laneName "Pitch", step text "C3" and help text "drag" give "Pitch Value: C3_
    // drag".
    return laneName + " Value: " + activeStep->getTextFromValue (activeStep->getValue()) + "_" + tooltipText;
}

//==============================================================================
void Mslider::resized()
{
    // Columns of zero area are left out of hitAreas, and hitSteps[k] holds the step index of
    // rectangle k, so the two lists stay parallel. With zero height every column is left out.
    // Every step's mousedown mark is cleared.
    const int h = getHeight();
    hitAreas.clear();
    hitSteps.clear();
    for (int i = 0; i < numSteps; ++i)
    {
        const juce::Rectangle<int> column (columnWidth * i, 0, columnWidth, h);
        if (column.isEmpty())
            continue;
        hitAreas.addWithoutMerging (column);
        hitSteps.push_back (i);
    }

    for (int k = 0; k < hitAreas.getNumRectangles(); ++k)
    {
        const auto column = hitAreas.getRectangle (k);
        const auto index = (size_t) hitSteps[(size_t) k];
        steps[index].setBounds (stepstrip::stepBounds (column));
        lockButtons[index].setBounds (stepstrip::lockBounds (column));
    }

    for (auto& step : steps)
        step.getProperties().set (mousedownId, 0);

    dragY = h / 2;
    // With no columns, the limits are set to 1 > -1 so dragPoint sees an empty range. Otherwise
    // drag x stays 1 px inside the outer edges: 1 to 16 * 57 - 1 = 911.
    if (hitAreas.isEmpty())
    {
        dragMinX = 1;
        dragMaxX = -1;
    }
    else
    {
        dragMinX = hitAreas.getRectangle (0).getX() + 1;
        dragMaxX = hitAreas.getRectangle (hitAreas.getNumRectangles() - 1).getRight() - 1;
    }
}

// Before it returns, this ends releasedStep's hover when a different step is found. It clears the
// old active step's mouseover mark and, if that is a different step, also its mousedown mark and
// hover. It then marks and enters the found step. A hidden step is passed over and later columns
// are searched. activeStep itself is never changed here.
MsliderSlider* Mslider::getSliderAtLocation (const juce::Point<int>& point, const juce::MouseEvent& e)
{
    for (int k = 0; k < hitAreas.getNumRectangles(); ++k)
    {
        if (! hitAreas.getRectangle (k).contains (point))
            continue;

        auto& s = steps[(size_t) hitSteps[(size_t) k]];
        // The step a release left lit is done with as soon as the mouse is over another one.
        if (releasedStep != nullptr && releasedStep != &s)
        {
            endHover (*releasedStep, e);
            releasedStep = nullptr;
        }
        if (activeStep != nullptr)
        {
            activeStep->getProperties().set (mouseoverId, 0);
            if (activeStep != &s)
            {
                activeStep->getProperties().set (mousedownId, 0);
                activeStep->mouseExit (e);
                activeStep->repaint();
            }
        }

        if (s.isVisible())
        {
            s.getProperties().set (mouseoverId, 1);
            s.mouseEnter (e);
            return &s;
        }
    }
    return nullptr;
}

void Mslider::endHover (MsliderSlider& step, const juce::MouseEvent& e)
{
    step.getProperties().set (mouseoverId, 0);
    step.getProperties().set (mousedownId, 0);
    step.mouseExit (e);
    step.repaint();
}

// With the full 16 columns, x = -20 maps to 1 and x = 950 to 911.
juce::Point<int> Mslider::dragPoint (const juce::MouseEvent& e) const
{
    // Only the horizontal position picks the step; beyond either end the edge column is hit.
    // (With no columns the range is empty and no step is hit anyway.)
    const int x = dragMinX <= dragMaxX ? juce::jlimit (dragMinX, dragMaxX, e.x) : dragMinX;
    return { x, dragY };
}

void Mslider::pressStep (MsliderSlider& step, const juce::MouseEvent& e)
{
    step.mouseDown (e);
    // On the ratchet lane the press itself must not move the value; a drag then follows the mouse.
    if (isRatchetLane)
        step.setSliderSnapsToMousePosition (true);
}

void Mslider::releaseStep (MsliderSlider& step, const juce::MouseEvent& e)
{
    step.mouseUp (e);
    if (isRatchetLane)
        step.setSliderSnapsToMousePosition (false);
}

// Writes the Init Value unchanged, with synchronous notification; when initValue gives no value,
// the step is left alone.
void Mslider::setInitValue (MsliderSlider& step)
{
    if (const auto value = stepstrip::initValue (*this, laneRow))
        step.setValue ((double) *value, juce::sendNotificationSync);
}

// Goes through dragPoint, so only x matters and a pointer past either end hovers the edge step.
// mouseEnter is sent on every move, not only when the step changes.
void Mslider::mouseMove (const juce::MouseEvent& e)
{
    auto* s = getSliderAtLocation (dragPoint (e), e);
    if (s == nullptr)
        return;

    if (s != activeStep)
    {
        if (activeStep != nullptr)
            activeStep->mouseExit (e);
        activeStep = s;
    }
    s->mouseEnter (e);
}

// Uses the real pointer position and leaves activeStep as it is, then posts cmdShowFlagBase +
// lastStep to the enclosing lane, if there is one.
void Mslider::mouseEnter (const juce::MouseEvent& e)
{
    if (auto* s = getSliderAtLocation (e.getPosition(), e))
        s->mouseEnter (e);

    if (auto* lane = findParentComponentOfClass<LaneBasePanel>())
        lane->postCommandMessage (LaneBasePanel::cmdShowFlagBase + lastStep);
}

// Clears every step, not just the active one, and sends each a mouseUp and a mouseExit, so no step
// stays pressed or lit after the pointer leaves.
void Mslider::mouseExit (const juce::MouseEvent& e)
{
    releasedStep = nullptr;
    if (activeStep != nullptr)
    {
        activeStep->getProperties().set (mouseoverId, 0);
        activeStep->getProperties().set (mousedownId, 0);
        activeStep->mouseExit (e);
        activeStep = nullptr;
    }

    for (auto& step : steps)
    {
        step.getProperties().set (mouseoverId, 0);
        step.getProperties().set (mousedownId, 0);
        step.mouseUp (e);
        step.mouseExit (e);
    }
}

// First ends any press activeStep still holds. A press outside every column leaves activeStep
// null; the drag that follows then finds a step by x and presses it.
void Mslider::mouseDown (const juce::MouseEvent& e)
{
    if (activeStep != nullptr)
        releaseStep (*activeStep, e);

    auto* s = getSliderAtLocation (e.getPosition(), e);
    activeStep = s;
    if (s == nullptr)
        return;

    if (stepstrip::isRightOrCtrl (e))
        setInitValue (*s); // no press, so no drag follows
    else
        pressStep (*s, e);
}

// A right-button or ctrl drag does nothing, to match the init-value press, which pressed no step.
void Mslider::mouseDrag (const juce::MouseEvent& e)
{
    if (stepstrip::isRightOrCtrl (e))
        return;

    auto* s = getSliderAtLocation (dragPoint (e), e);
    if (s == nullptr)
        return;

    // Still on the pressed step: the drag is forwarded to it unchanged.
    if (s == activeStep)
    {
        s->mouseDrag (e);
        return;
    }

    // The drag moves on to another step: it takes the press where the mouse is.
    if (activeStep != nullptr)
    {
        activeStep->getProperties().set (mousedownId, 0);
        releaseStep (*activeStep, e);
    }
    activeStep = s;
    pressStep (*s, e);
}

void Mslider::mouseUp (const juce::MouseEvent& e)
{
    if (activeStep == nullptr)
        return;

    auto& step = *activeStep;
    step.getProperties().set (mousedownId, 0);
    releaseStep (step, e);
    // Released beside the strip or over a lock toggle: the hover ends. The event's place is the
    // pointer's, and the strip's own hit test needs no window system (tests reach it headless).
    if (getComponentAt (e.getPosition()) == this)
        releasedStep = &step; // lit until the mouse finds another step or leaves
    else
        endHover (step, e);
    step.repaint();
    activeStep = nullptr;
}

void Mslider::mouseDoubleClick (const juce::MouseEvent&)
{
    // Each click of a double click is an ordinary press.
}

// forwardingWheel is true only while a step handles the wheel, so an event the step passes back up
// returns here at once. The hovered step becomes activeStep even when disabled, but only an
// enabled step gets the wheel.
void Mslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A step that does not take the wheel hands it back up to this strip: ignore that.
    if (forwardingWheel || e.mouseWasDraggedSinceMouseDown())
        return;

    auto* s = getSliderAtLocation (e.getPosition(), e);
    if (s == nullptr)
        return;

    activeStep = s;
    if (s->isEnabled())
    {
        const juce::ScopedValueSetter<bool> forwarding (forwardingWheel, true);
        s->mouseWheelMove (e, wheel);
    }
}
