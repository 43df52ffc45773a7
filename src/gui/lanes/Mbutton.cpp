/*
 * Runs a strip of 16 toggle steps, each with a lock button under it, bound through ZuParamAttacher
 * to properties of the lane's ValueTree. The steps take no mouse events. The strip's mouse
 * handlers find the step under the pointer with getButtonAtLocation and pass enter, exit and
 * toggle changes to it. Between calls they keep activeStep, paintState for drags and
 * lastReleasedIndex for the hover a release leaves behind. resized must run before hit-testing,
 * because it lays out the steps and sets dragY. setStepSize sets lastStep, which limits
 * randomizing and shifting.
 */
#include "gui/lanes/Mbutton.h"

#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/StepStripCommon.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/ZuParamAttacher.h"

namespace
{
using zu::props::indexId;
using zu::props::isgateId;
using zu::props::bgcId;
// Lane row whose steps setAttachment marks with isgateId.
constexpr int gateLaneRow = 3;
const juce::Colour onOffLaneColour { 0xffffafe4 };
} // namespace

// Gives each step its 1-based number as text and its 0-based index under indexId. Clicking is set
// to toggle, but the steps receive no clicks, so their state changes only through the strip's
// setToggleState calls.
Mbutton::Mbutton()
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        step.setButtonText (juce::String (i + 1));
        addAndMakeVisible (step);
        // Every mouse event over a step goes to the strip, which routes it.
        step.setInterceptsMouseClicks (false, false);
        step.setLookAndFeel (&stepStyle.get());
        step.setClickingTogglesState (true);
        step.getProperties().set (bgcId, "ff27282c");
        step.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202121));
        step.setColour (juce::TextButton::textColourOffId, onOffLaneColour);
        step.setColour (juce::TextButton::buttonOnColourId, onOffLaneColour);
        step.setColour (juce::TextButton::buttonColourId, onOffLaneColour);
        // mouseUp reads this index back to remember which step was released.
        step.getProperties().set (indexId, i);
    }

    for (auto& lock : lockButtons)
        stepstrip::buildLockButton (lock, *lockStyle, *this);
}

// Detaches every step and lock from its style before the members are destroyed.
Mbutton::~Mbutton()
{
    for (auto& step : steps)
        step.setLookAndFeel (nullptr);
    for (auto& lock : lockButtons)
        lock.setLookAndFeel (nullptr);
}

// Stores the binder, tree and row, then binds step i to the id stepPrefix + i. For example, prefix
// "A_c" and i = 7 give "A_c7". replaceUnshowableToggle sees each id before it is bound. The lock
// buttons are bound last, with the lane colour.
void Mbutton::setAttachment (ZuParamAttacher& b, juce::ValueTree& tree, juce::String stepPrefix, int row)
{
    binder = &b;
    laneTree = tree;
    laneRow = row;

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        const juce::Identifier id (stepPrefix + juce::String (i));
        replaceUnshowableToggle (tree, id);
        b.attachToButton (tree, id, false, step);
        step.setLookAndFeel (&stepStyle.get());
        if (row == gateLaneRow)
            step.getProperties().set (isgateId, 1);
    }

    stepstrip::bindLockButtons (lockButtons, b, tree, stepPrefix, onOffLaneColour, theme->stepLockOff);
}

// Fixes the seed for the next mode-0 trigRndRst only. That call skips its random reseed and clears
// seededForTests, so later calls reseed again.
void Mbutton::setRandomSeed (juce::int64 seed)
{
    random.setSeed (seed);
    seededForTests = true;
}

//==============================================================================
void Mbutton::setStepSize (int last)
{
    lastStep = last;
    stepstrip::enableUpTo (steps, lockButtons, last);
}

void Mbutton::showHideLockBtns (bool show)
{
    stepstrip::showLocks (lockButtons, show);
}

bool Mbutton::lockSkipsSteps() const
{
    return stepstrip::stepLocksOn (laneTree);
}

// Works on steps 0..last, where last is lastStep clamped to -1..15; a lastStep of -1 touches no
// step. While the tree's lock flag is on, a locked step is left as it is.
void Mbutton::trigRndRst (int mode, float amount)
{
    const bool honourLocks = lockSkipsSteps();
    const int last = juce::jlimit (-1, numSteps - 1, lastStep);

    // Any nonzero mode sets every unlocked step the same way: amount 0.6 turns all of them on, and
    // 0.5 turns all of them off.
    if (mode != 0)
    {
        for (int i = 0; i <= last; ++i)
            if (! (honourLocks && lockButtons[(size_t) i].getToggleState()))
                steps[(size_t) i].setToggleState (amount > 0.5f, juce::sendNotification);
        return;
    }

    // Reseeds unless setRandomSeed ran before this call. The flag is cleared either way, so a
    // fixed seed serves one call only.
    if (! seededForTests)
        random.setSeedRandomly();
    seededForTests = false;

    for (int i = 0; i <= last; ++i)
    {
        if (honourLocks && lockButtons[(size_t) i].getToggleState())
            continue;

        // A step changes only when amount is at least the drawn chance. Written as a negation, so
        // a NaN amount skips every step.
        if (! (amount >= stepstrip::nextChance (random)))
            continue;

        // The first step of each group of four comes up on more often.
        const bool on = i % 4 == 0 ? random.nextFloat() > 0.4f : random.nextBool();
        steps[(size_t) i].setToggleState (on, juce::sendNotification);
    }
}

// Does nothing unless at least two steps are in range (last >= 1). Step and lock states are copied
// as 0/1 doubles so they can go through the same rotateByOne that Mslider uses. Both vectors
// rotate the same way, so each lock stays with its step. All steps are written back before any
// lock.
void Mbutton::shiftStepValues (int dir)
{
    const int last = juce::jlimit (-1, numSteps - 1, lastStep);
    if (last < 1)
        return;

    std::vector<double> states;
    std::vector<double> locks;
    for (int i = 0; i <= last; ++i)
    {
        states.push_back (steps[(size_t) i].getToggleState() ? 1.0 : 0.0);
        locks.push_back (lockButtons[(size_t) i].getToggleState() ? 1.0 : 0.0);
    }

    stepstrip::rotateByOne (states, dir != 0);
    stepstrip::rotateByOne (locks, dir != 0);

    for (int i = 0; i <= last; ++i)
        steps[(size_t) i].setToggleState (states[(size_t) i] > 0.5, juce::sendNotification);
    for (int i = 0; i <= last; ++i)
        lockButtons[(size_t) i].setToggleState (locks[(size_t) i] > 0.5, juce::sendNotification);
}

//==============================================================================
void Mbutton::resized()
{
    // Each column is columnWidth (57) wide, starting at x = 0; column 2, for example, spans x
    // 114..170 at full height. A column with zero height leaves its step and lock where they were.
    const int h = getHeight();
    columns.clear();
    for (int i = 0; i < numSteps; ++i)
    {
        const juce::Rectangle<int> column (columnWidth * i, 0, columnWidth, h);
        columns.addWithoutMerging (column);
        if (column.isEmpty())
            continue;
        steps[(size_t) i].setBounds (stepstrip::stepBounds (column));
        lockButtons[(size_t) i].setBounds (stepstrip::lockBounds (column));
    }
    // Drags hit-test at this mid height, so only the pointer's x picks the step.
    dragY = h / 2;
}

// Stops at the first step whose bounds contain point. If that step is disabled or hidden, the
// result is null and later steps are not checked.
AniStepButton* Mbutton::getButtonAtLocation (const juce::Point<int>& point) const
{
    for (auto& step : steps)
    {
        if (! step.getBounds().contains (point))
            continue;
        // A step beyond the lane's length (or in a disabled lane) is never hit.
        return step.isEnabled() && step.isVisible() ? const_cast<AniStepButton*> (&step) : nullptr;
    }
    return nullptr;
}

void Mbutton::endReleasedHover (const AniStepButton* found, const juce::MouseEvent& e)
{
    // The step a release left lit is done with as soon as the mouse is anywhere else.
    if (juce::isPositiveAndBelow (lastReleasedIndex, numSteps) && &steps[(size_t) lastReleasedIndex] != found)
        steps[(size_t) lastReleasedIndex].mouseExit (e);
}

// Ends any hover a release left behind. Only when the step under the pointer has changed does it
// exit the old step and enter the new one, so moving within one step sends no repeated enter.
void Mbutton::mouseMove (const juce::MouseEvent& e)
{
    auto* b = getButtonAtLocation (e.getPosition());
    endReleasedHover (b, e);
    if (b == activeStep)
        return;

    if (activeStep != nullptr)
        activeStep->mouseExit (e);
    if (b != nullptr)
        b->mouseEnter (e);
    activeStep = b;
}

void Mbutton::mouseEnter (const juce::MouseEvent& e)
{
    activeStep = getButtonAtLocation (e.getPosition());
    endReleasedHover (activeStep, e);
    if (activeStep != nullptr)
        activeStep->mouseEnter (e);

    // Posts cmdShowFlagBase + lastStep to the enclosing lane (lastStep 7 gives cmdShowFlagBase +
    // 7). Without a LaneBasePanel parent, nothing is posted.
    if (auto* lane = findParentComponentOfClass<LaneBasePanel>())
        lane->postCommandMessage (LaneBasePanel::cmdShowFlagBase + lastStep);
}

void Mbutton::mouseExit (const juce::MouseEvent& e)
{
    if (activeStep != nullptr)
    {
        activeStep->mouseExit (e);
        activeStep = nullptr;
    }
    else if (juce::isPositiveAndBelow (lastReleasedIndex, numSteps))
    {
        // Ends the hover that the last release left behind.
        steps[(size_t) lastReleasedIndex].mouseExit (e);
    }
}

// A press outside every live step only clears activeStep.
void Mbutton::mouseDown (const juce::MouseEvent& e)
{
    activeStep = getButtonAtLocation (e.getPosition());
    endReleasedHover (activeStep, e);
    if (activeStep == nullptr)
        return;

    // Sets the step on when the Init Value is above 0.5 and off otherwise; when initValue gives no
    // value, the step is left alone. paintState is not changed, so a drag after this press paints
    // the previous plain press's state.
    if (stepstrip::isRightOrCtrl (e))
    {
        if (const auto value = stepstrip::initValue (*this, laneRow))
            activeStep->setToggleState (*value > 0.5f, juce::sendNotification);
        return;
    }

    // The flipped state becomes paintState. Pressing an off step turns it on, and the drag that
    // follows turns on each step it crosses.
    paintState = ! activeStep->getToggleState();
    activeStep->setToggleState (paintState, juce::sendNotification);
}

void Mbutton::mouseDrag (const juce::MouseEvent& e)
{
    // Only the horizontal position matters; the drag paints the state of the last plain press.
    auto* b = getButtonAtLocation ({ e.x, dragY });
    // Only a step just entered is set, so moving within one step does not set it again. Between
    // steps b is null, and activeStep becomes null with it.
    if (activeStep != nullptr && activeStep != b)
        activeStep->mouseExit (e);
    if (b != nullptr && b != activeStep)
    {
        b->setToggleState (paintState, juce::sendNotification);
        b->mouseEnter (e);
    }
    activeStep = b;
}

void Mbutton::mouseUp (const juce::MouseEvent&)
{
    // A release with no active step leaves lastReleasedIndex unchanged.
    if (activeStep == nullptr)
        return;

    // The released step keeps its hover look until the mouse moves or leaves the strip.
    lastReleasedIndex = zu::props::integer (*activeStep, indexId);
    activeStep = nullptr;
}
