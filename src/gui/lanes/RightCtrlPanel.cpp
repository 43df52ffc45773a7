/*
 * Builds a lane's right strip. setAttachment colours it for its row and binds the step-count box
 * to `<L>_a`. attachParameters then ties the hidden density and random-range sliders to the
 * processor state. A step-count change reaches the parent lane in two ways: the box's
 * onValueChange and the listener on its value object. Only the first also restarts the main
 * panel's lane-length check. "menu" keeps a SafePointer to the menu it launches, and timer 0
 * switches the toggle off again.
 */
#include "gui/lanes/RightCtrlPanel.h"

#include "gui/editor/MainPanel.h"
#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/LaneColours.h"
#include "gui/lanes/LaneCtrlPanel.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"

namespace
{
// Stored counts are zero-based: 0..15 stands for 1..16 steps.
const juce::NormalisableRange<double> stepCountRange { 0.0, 15.0, 1.0 };
constexpr int lastStepIndex = 15;

// Gives every colour id the same colour at zero brightness. The look stays uniform until
// colourIconButton recolours the button for its lane.
void makeIconButton (AniButton& button, juce::LookAndFeel& style, const char* icon, juce::Colour colour,
                     const char* tooltip)
{
    button.setLookAndFeel (&style);
    button.setButtonText (icon);
    for (const auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                           juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        button.setColour (id, colour);
    button.onColour = colour;
    button.offColour = colour;
    button.onBrightness = 0.0f;
    button.offBrightness = 0.0f;
    button.setTooltip (tooltip);
}

// Unlike makeIconButton, the on colour differs from the others, and on and off get different
// brightness.
void colourIconButton (AniButton& button, juce::Colour laneColour)
{
    button.setColour (juce::TextButton::buttonOnColourId, laneButtonOnColour (laneColour));
    button.setColour (juce::TextButton::buttonColourId, laneColour);
    button.setColour (juce::TextButton::textColourOffId, laneColour);
    button.setColour (juce::TextButton::textColourOnId, laneColour);
    button.onColour = laneColour;
    button.offColour = laneColour;
    button.onBrightness = 0.19f;
    button.offBrightness = 0.8f;
}
} // namespace

RightCtrlPanel::RightCtrlPanel (GlobalData& modelToUse, bool hasRandomRangeParameters, bool isPitchLaneStrip)
    : randomRange (hasRandomRangeParameters), pitchLane (isPitchLaneStrip), model (&modelToUse)
{
    // The pink applies only until setAttachment switches to the lane's colour.
    const auto pink = theme->lanePink;

    addAndMakeVisible (diceButton);
    makeIconButton (diceButton, *iconStyle, "dice", pink,
                    "Randomize all active lane values according to the lane menu settings.");
    diceButton.onClick = [this] { randomizeLane(); };

    // A toggle: on while the lane menu is open, switched off by timer 0 after it closed.
    addAndMakeVisible (menuButton);
    makeIconButton (menuButton, *iconStyle, "menu", pink,
                    "Open the lane menu to set randomization, range and default values.");
    menuButton.setClickingTogglesState (true);
    menuButton.onClick = [this] { openLaneMenu(); };

    addAndMakeVisible (stepSizeBox);
    stepSizeBox.setName ("Step Size");
    stepSizeBox.setLookAndFeel (&stepSizeStyle.get());
    stepSizeBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    stepSizeBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    stepSizeBox.setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
    stepSizeBox.setColour (juce::Slider::textBoxTextColourId, pink);
    stepSizeBox.bgColour = juce::Colour (laneBoxGrey);
    stepSizeBox.brightness = 0.06f;
    stepSizeBox.setTooltip (
        "Adjust the amount of steps in the corresponding lane to create polyrhythms and non-linearities.");
    stepSizeBox.setNormalisableRange (stepCountRange);
    // The shown text is one-based: stored 0 reads "1" and stored 15 reads "16".
    stepSizeBox.textFromValueFunction = [] (double value) { return juce::String ((int) value + 1); };

    // Set only after every widget is configured. The destructor clears it first.
    live = true;
}

RightCtrlPanel::~RightCtrlPanel()
{
    // The menu's call-out deletes it later: from now on it must not reach this strip or the
    // parameters, which may go with it.
    if (laneMenu != nullptr)
        laneMenu->detach();
    laneMenu = nullptr;

    // Cleared before the timer stops and the listener goes, so anything asking isLive during
    // teardown sees false.
    live = false;
    stopTimer (timerMenuOff);
    stepSizeBox.getValueObject().removeListener (this);

    // The parameter attachments are dropped while their sliders still exist.
    randomLowAttachment.reset();
    randomHighAttachment.reset();
    densityAttachment.reset();

    // The shared styles are released after the widgets, so the pointers to them are cleared here
    // first.
    diceButton.setLookAndFeel (nullptr);
    menuButton.setLookAndFeel (nullptr);
    stepSizeBox.setLookAndFeel (nullptr);
}

void RightCtrlPanel::setAttachment (ZuParamAttacher& binderToUse, juce::ValueTree& tree, juce::String letter, int row)
{
    binder = &binderToUse;
    laneTree = tree;
    laneRow = row;
    // The colour follows the row, not the letter.
    laneColour = laneColourForRow (row);

    colourIconButton (diceButton, laneColour);
    colourIconButton (menuButton, laneColour);
    stepSizeBox.setColour (juce::Slider::textBoxTextColourId, laneColour);

    laneLetter = letter;
    const juce::Identifier id (letter + "_a");
    replaceUnshowableValue (laneTree, id, stepCountRange);
    // The binder's double-click return stays on: a double-click sets all 16 steps.
    binderToUse.attachToSlider (laneTree, id, (float) lastStepIndex, stepCountRange, stepSizeBox);

    // The handler is installed before the direct call, so the current count reaches the lane right
    // away and later edits follow the same path.
    stepSizeBox.onValueChange = [this] { stepCountEdited(); };
    stepCountEdited();
    // Changes that come through the value object, rather than through the slider's own edits,
    // still reach the lane via valueChanged.
    stepSizeBox.getValueObject().addListener (this);
}

void RightCtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Without a letter from setAttachment, nothing is attached and the parameter state stays null
    // for the menu.
    if (laneLetter.isEmpty())
        return;
    parameterState = &state;

    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    const auto attach = [&state] (std::unique_ptr<Attachment>& attachment, const juce::String& id,
                                  juce::Slider& slider) {
        // Any earlier attachment goes first. A parameter missing from the state leaves its slider
        // unattached.
        attachment.reset();
        if (state.getParameter (id) != nullptr)
            attachment = std::make_unique<Attachment> (state, id, slider);
    };

    attach (densityAttachment, laneLetter + "_d", densitySlider);
    // Only lanes built with a random range get the low and high sliders attached. On other lanes
    // those sliders stay at their own values.
    if (randomRange)
    {
        attach (randomLowAttachment, laneLetter + "_f", randomLowSlider);
        attach (randomHighAttachment, laneLetter + "_g", randomHighSlider);
    }
}

//==============================================================================
void RightCtrlPanel::passStepCountToLane()
{
    // Without an enclosing lane the count goes nowhere.
    auto* lane = findParentComponentOfClass<LaneBasePanel>();
    if (lane == nullptr)
        return;

    // The box reads the tree, which may briefly hold a number the box has not constrained yet.
    const int last = clampedIndex (stepSizeBox.getValue(), lastStepIndex);
    // Both lane calls get the same clamped last index: 0 for one step, 15 for sixteen.
    lane->stepSizeChanged (last);
    lane->setStepSize (last);
}

void RightCtrlPanel::stepCountEdited()
{
    passStepCountToLane();
    // startTimer restarts a running timer, so a burst of edits less than 500 ms apart leads to one
    // check, 500 ms after the last edit.
    if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        mainPanel->startTimer (MainPanel::timerLaneLengthCheck, laneLengthCheckDelayMs);
}

void RightCtrlPanel::valueChanged (juce::Value&)
{
    // This path only forwards the count. It does not restart the main panel's check.
    passStepCountToLane();
}

void RightCtrlPanel::randomizeLane()
{
    if (auto* lane = findParentComponentOfClass<LaneBasePanel>())
        lane->trigRndRst (0, (float) densitySlider.getValue());
}

void RightCtrlPanel::openLaneMenu()
{
    // The click has toggled the button already: a click that switched it off opens nothing.
    if (! menuButton.getToggleState())
        return;
    // A menu closed but not yet deleted lets go now: the strip watches one menu at a time.
    if (laneMenu != nullptr)
        laneMenu->detach();
    // The SafePointer turns null once the call-out deletes the menu.
    laneMenu = LaneCtrlPanel::launch (*this);
}

LaneCtrlPanel* RightCtrlPanel::getLaneMenu() const noexcept
{
    return laneMenu.getComponent();
}

void RightCtrlPanel::timerCallback (int id)
{
    // Only timer 0 is handled here.
    if (id != timerMenuOff)
        return;

    stopTimer (timerMenuOff);
    // dontSendNotification keeps onClick, and with it openLaneMenu, from firing.
    menuButton.setToggleState (false, juce::dontSendNotification);
}

void RightCtrlPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // The box, dice and menu get up to 32 px each, with 2 px gaps, inside an 8 px margin on each
    // side. For w = 100: a = 84, s = 32, g1 = 2, d = 32, g2 = 2, m = 16. For w = 40, only the box
    // gets width (24).
    const int a = juce::jmax (w - 16, 0);
    const int s = juce::jmin (a, 32);
    const int g1 = juce::jmin (a - s, 2);
    const int d = juce::jmin (a - s - g1, 32);
    const int g2 = juce::jmin (a - s - g1 - d, 2);
    const int m = juce::jmin (a - s - g1 - d - g2, 32);
    // The buttons keep a 10 px margin at top and bottom.
    const int buttonHeight = juce::jmax (h - 20, 0);

    // The 50 px box sits about centred: for h = 60, y = (60 - 10) / 2 - 20 = 5.
    stepSizeBox.setBounds (8, (juce::jmax (h, 10) - 10) / 2 - 20, s, 50);
    diceButton.setBounds (8 + s + g1, 10, d, buttonHeight);
    menuButton.setBounds (8 + s + g1 + d + g2, 10, m, buttonHeight);
}
