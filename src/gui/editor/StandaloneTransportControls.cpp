/*
 * Sets up the Standalone's play toggle and tempo box and keeps them in step with the processor's
 * transport. Clicks, the space bar and tempo edits write to the processor. refreshFromProcessor
 * reads the processor back without notifications, so nothing is written again. The tempo box moves
 * one step per dragged pixel and per accumulated wheel notch, and it shows whole BPM clamped to
 * the processor's range.
 */
#include "gui/editor/StandaloneTransportControls.h"

#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
// The wheel delta JUCE reports for one notch under X11.
constexpr float wheelNotch = 50.0f / 256.0f;

const juce::Colour buttonColour { 0xff40434a };
const juce::Colour textColour { 0xb2ffffff };
} // namespace

StandaloneTransportControls::StandaloneTransportControls (DormikAudioProcessor& p) : processor (p)
{
    playButton.setTooltip ("Start or stop the Standalone's transport (Space).");
    playButton.setLookAndFeel (&buttonStyle.get());
    playButton.setClickingTogglesState (true);
    playButton.setMouseClickGrabsKeyboardFocus (false); // the space bar belongs to the window
    playButton.setColour (juce::TextButton::buttonColourId, buttonColour);
    playButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff5a6396));
    playButton.setColour (juce::TextButton::textColourOffId, textColour);
    playButton.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    // The animated off/on colours are read back from the colours just set, so both drawing paths
    // use the same shades.
    playButton.offColour = playButton.findColour (juce::TextButton::buttonColourId);
    playButton.onColour = playButton.findColour (juce::TextButton::buttonOnColourId);
    playButton.offBrightness = 0.1f;
    playButton.onBrightness = 0.1f;
    // Clicking has already flipped the toggle, so its new state is the one to apply.
    playButton.onClick = [this] { setPlaying (playButton.getToggleState()); };

    tempoBox.setTooltip ("Tempo of the Standalone's transport. Double-click: 120 BPM.");
    tempoBox.setLookAndFeel (&boxStyle.get());
    tempoBox.textFromValueFunction = [] (double bpm) { return tempoText (bpm); };
    // The style draws the text ("120 BPM") and the chevrons; a vertical drag changes the tempo.
    tempoBox.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    tempoBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    tempoBox.setRange (DormikAudioProcessor::minStandaloneTempo, DormikAudioProcessor::maxStandaloneTempo, tempoStep);
    tempoBox.setValue (defaultTempo, juce::dontSendNotification);
    tempoBox.setDoubleClickReturnValue (true, defaultTempo);
    // A vertical drag moves the tempo from where it was, one step per pixel, whatever the modifiers.
    tempoBox.setSliderSnapsToMousePosition (false);
    tempoBox.setVelocityModeParameters (1.0, 1, 0.0, false);
    // Sensitivity equals the number of steps in the range, so a drag that many pixels long crosses
    // the whole range: for a range of 20 to 300, that is 280 pixels.
    tempoBox.setMouseDragSensitivity (juce::roundToInt ((tempoBox.getMaximum() - tempoBox.getMinimum()) / tempoStep));
    tempoBox.setScrollWheelEnabled (false); // see mouseWheelMove
    tempoBox.setMouseClickGrabsKeyboardFocus (false);
    tempoBox.setColour (juce::Slider::trackColourId, juce::Colour (0x33737fbc));
    tempoBox.setColour (juce::Slider::textBoxTextColourId, textColour);
    tempoBox.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff3d4147));
    tempoBox.bgColour = buttonColour;
    tempoBox.brightness = 0.1f;
    tempoBox.setColour (juce::Slider::backgroundColourId, tempoBox.bgColour);
    // Each value change sent with a notification reaches the processor, wheel steps included;
    // values set with dontSendNotification do not.
    tempoBox.onValueChange = [this] { processor.setStandaloneTempo (tempoBox.getValue()); };
    // Listens to the box and its children so that mouseWheelMove below receives their wheel
    // events, since the box's own wheel handling is off.
    tempoBox.addMouseListener (this, true); // the wheel

    refreshFromProcessor();
}

StandaloneTransportControls::~StandaloneTransportControls()
{
    // The listener is removed and the styles detached while the box still exists.
    tempoBox.removeMouseListener (this);
    tempoBox.setLookAndFeel (nullptr);
    playButton.setLookAndFeel (nullptr);
}

void StandaloneTransportControls::addTo (juce::Component& parent)
{
    parent.addAndMakeVisible (playButton);
    parent.addAndMakeVisible (tempoBox);
}

void StandaloneTransportControls::setBounds (juce::Rectangle<int> play, juce::Rectangle<int> tempo)
{
    playButton.setBounds (play);
    tempoBox.setBounds (tempo);
}

bool StandaloneTransportControls::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (! key.isKeyCode (juce::KeyPress::spaceKey) || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    // Toggles from the processor's state, not the button's, so the key always acts on what is
    // actually playing.
    setPlaying (! processor.isStandalonePlaying());
    return true;
}

void StandaloneTransportControls::refreshFromProcessor()
{
    showPlaying (processor.isStandalonePlaying());
    tempoBox.setValue (processor.getStandaloneTempo(), juce::dontSendNotification);
}

juce::String StandaloneTransportControls::tempoText (double bpm)
{
    // Non-finite input shows the default. Other values are rounded and then clamped, so 119.6
    // gives "120 BPM" and anything above the maximum shows the maximum.
    if (! std::isfinite (bpm))
        bpm = defaultTempo;
    const auto shown = juce::jlimit (DormikAudioProcessor::minStandaloneTempo, DormikAudioProcessor::maxStandaloneTempo,
                                     std::round (bpm));
    return juce::String ((int) shown) + " BPM";
}

void StandaloneTransportControls::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! tempoBox.isEnabled())
        return;

    // The axis with the larger movement wins, and a horizontal delta is negated before use.
    auto amount = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    if (wheel.isReversed)
        amount = -amount;

    // Finer wheels (touchpads) add up to whole notches; turning back starts afresh.
    pendingWheel = pendingWheel * amount < 0.0f ? amount : pendingWheel + amount;
    // Truncates toward zero. With a notch of 50/256 ≈ 0.195, two deltas of 0.1 add up to 0.2,
    // which is one notch, and about 0.005 stays pending.
    const auto notches = (int) (pendingWheel / wheelNotch);
    if (notches == 0)
        return;

    pendingWheel -= (float) notches * wheelNotch;
    // Slider::setValue keeps the result inside the range, and the synchronous notification passes
    // it straight to the processor.
    tempoBox.setValue (tempoBox.getValue() + notches * tempoStep, juce::sendNotificationSync);
}

void StandaloneTransportControls::setPlaying (bool shouldPlay)
{
    // Processor first; the button then updates without a notification, so onClick does not run
    // again.
    processor.setStandalonePlaying (shouldPlay);
    showPlaying (shouldPlay);
}

void StandaloneTransportControls::showPlaying (bool playing)
{
    playButton.setToggleState (playing, juce::dontSendNotification);
    playButton.setButtonText (playing ? "Stop" : "Play");
}
