/*
 * Builds the gate section's header bar and wires its controls to the rest of the editor. The four
 * lane switches are set up and bound through the shared header-bar helpers. The two shift buttons
 * and the lane-count knob reach the lanes only by finding the enclosing MainPanel at the time of
 * use. The arm timer, started in the constructor, fires once and installs the knob's change
 * handler. From then on, each knob change restarts the set-lanes timer, whose callback hands the
 * last value to MainPanel::glbSize.
 */
#include "gui/editor/GateSecTopPanel.h"

#include "gui/editor/HeaderBarLayout.h"
#include "gui/editor/HeaderBarParts.h"
#include "gui/editor/MainPanel.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"

namespace
{
// On colour, off colour (partly transparent), then on and off brightness, as addSwitch reads them.
const headerbars::SwitchColours gateSwitchColours { 0xffffafe4, 0x69cd8eb7, 0.43f, 0.8f };

void setUpShiftButton (juce::Component& bar, AniButton& button, juce::LookAndFeel& style, const char* text,
                       const char* tooltip)
{
    bar.addAndMakeVisible (button);
    button.setLookAndFeel (&style);
    const juce::Colour colour (0xff27282c);
    // The same fill on and off: a shift button shows its state only by text colour and brightness.
    button.setColour (juce::TextButton::buttonOnColourId, colour);
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcfcfcf));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff5c5c5c));
    button.onColour = colour;
    button.offColour = colour;
    button.onBrightness = 0.0f;
    button.offBrightness = 0.07f;
    button.setButtonText (text); // the style draws "0" as a left arrow, "1" as a right arrow
    button.setTooltip (tooltip);
}

// Last-step indices 0 to 15 in whole steps.
const juce::NormalisableRange<double> laneCountKnobRange { 0.0, 15.0, 1.0 };
} // namespace

GateSecTopPanel::GateSecTopPanel (juce::ValueTree tree) : mainTree (tree)
{
    headerbars::addBackground (*this, background);

    headerbars::addSwitch (*this, lengthSwitch, switchStyle.get(), gateSwitchColours, "Length");
    headerbars::addSwitch (*this, holdSwitch, switchStyle.get(), gateSwitchColours, "Hold");
    headerbars::addSwitch (*this, chanceSwitch, switchStyle.get(), gateSwitchColours, "Chance");
    headerbars::addSwitch (*this, ratchetSwitch, switchStyle.get(), gateSwitchColours, "Ratchet");

    setUpShiftButton (*this, shiftLeftButton, shiftStyle.get(), "0", "Shift the all active lanes values to the left.");
    setUpShiftButton (*this, shiftRightButton, shiftStyle.get(), "1",
                      "Shift the all active lanes values to the right.");
    shiftLeftButton.onClick = [this] { shiftAllLanes (0); };
    shiftRightButton.onClick = [this] { shiftAllLanes (1); };

    sizeKnob.setName ("Step Size");
    sizeKnob.setLookAndFeel (&knobStyle.get());
    sizeKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    sizeKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    sizeKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    sizeKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
    sizeKnob.bgColour = juce::Colour (0xff27282c);
    sizeKnob.brightness = 0.06f;
    sizeKnob.setTooltip ("General lane length");
    sizeKnob.setNormalisableRange (laneCountKnobRange);
    // 15 is the largest index, the full length, until the binding sets the stored value.
    sizeKnob.setValue (15.0, juce::dontSendNotification);
    // A last-step index shown as a step count.
    sizeKnob.textFromValueFunction = [] (double value) { return juce::String (clampedIndex (value, 15) + 1); };
    addAndMakeVisible (sizeKnob);

    // An own timer rather than a detached delayed call: it dies with the bar.
    startTimer (timerArmKnob, armKnobDelayMs);
}

GateSecTopPanel::~GateSecTopPanel()
{
    // Both timers stop and the change handler goes before the styles are dropped, so no callback
    // reaches glbSize from a bar being destroyed.
    stopTimer (timerSetLanes);
    stopTimer (timerArmKnob);
    sizeKnob.onValueChange = nullptr;
    for (auto* button :
         { &lengthSwitch, &holdSwitch, &chanceSwitch, &ratchetSwitch, &shiftLeftButton, &shiftRightButton })
        button->setLookAndFeel (nullptr);
    sizeKnob.setLookAndFeel (nullptr);
}

void GateSecTopPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters, ZuParamAttacher& binder)
{
    headerbars::attachLaneSwitch (parameters, "G_z", lengthSwitch, attachments[0]);
    headerbars::attachLaneSwitch (parameters, "J_z", holdSwitch, attachments[1]);
    headerbars::attachLaneSwitch (parameters, "N_z", chanceSwitch, attachments[2]);
    headerbars::attachLaneSwitch (parameters, "O_z", ratchetSwitch, attachments[3]);

    const juce::Identifier lengthId (trelvo::ids::generalLaneLength);
    // The repair runs before binding, so the knob starts from a value its range can show.
    replaceUnshowableValue (mainTree, lengthId, laneCountKnobRange);
    binder.attachToSlider (mainTree, lengthId, 15.0f, laneCountKnobRange, sizeKnob);
}

void GateSecTopPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // false: the lower corners stay square.
    background.setPath (headerlayout::outline (w, h, false));

    const auto layout = headerlayout::gate (w, h);
    holdSwitch.setBounds (layout.hold);
    ratchetSwitch.setBounds (layout.ratchet);
    lengthSwitch.setBounds (layout.length);
    chanceSwitch.setBounds (layout.chance);
    shiftRightButton.setBounds (layout.shiftRight);
    shiftLeftButton.setBounds (layout.shiftLeft);
    sizeKnob.setBounds (layout.knob);
}

void GateSecTopPanel::timerCallback (int timerId)
{
    if (timerId == timerArmKnob)
    {
        stopTimer (timerArmKnob);
        knobArmed = true;
        // Only changes made on the knob notify: one that comes through "A_y" moves it silently.
        sizeKnob.onValueChange = [this] { startTimer (timerSetLanes, setLanesDelayMs); };
        return;
    }

    if (timerId != timerSetLanes)
        return;

    // One call per burst. With changes 10 ms apart the timer keeps restarting and fires 30 ms
    // after the last one, reading the knob's value as it is then.
    stopTimer (timerSetLanes);
    // Without a MainPanel above the bar, the change goes nowhere.
    if (auto* panel = findParentComponentOfClass<MainPanel>())
        panel->glbSize (clampedIndex (sizeKnob.getValue(), 15));
}

void GateSecTopPanel::shiftAllLanes (int direction)
{
    // The same applies here: with no MainPanel there is no shift.
    if (auto* panel = findParentComponentOfClass<MainPanel>())
        panel->shiftAllLanes (direction);
}
