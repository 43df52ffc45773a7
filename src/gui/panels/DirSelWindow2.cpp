/*
 * Builds the arpeggiator's play-mode pop-up as three radio buttons in the theme's salmon colour
 * over a grey background, and reports each click to the owning arpeggiator panel through
 * playModeChosen. showMode turns on a button without notification, so showing the current mode
 * never calls the owner back. resized lays the buttons out in thirds of the width.
 */
#include "gui/panels/DirSelWindow2.h"

#include "gui/panels/ArpPanel.h"
#include "gui/toolkit/StyleProperties.h"

DirSelWindow2::DirSelWindow2 (ArpPanel& ownerPanel) : owner (ownerPanel)
{
    const auto orange = theme->laneSalmon; // the arpeggiator takes pitch A's colour
    const juce::Colour grey (backgroundArgb);
    for (int i = 0; i < numModes; ++i)
    {
        // All buttons share one radio group, so turning one on turns the other two off.
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setLookAndFeel (&buttonStyle.get());
        button.setRadioGroupId (radioGroup);
        button.setColour (juce::TextButton::buttonOnColourId, orange);
        button.setColour (juce::TextButton::textColourOffId, orange);
        button.setColour (juce::TextButton::textColourOnId, orange);
        button.setColour (juce::TextButton::buttonColourId, grey);
        button.onColour = orange;
        button.onBrightness = 0.2f;
        button.offColour = grey;
        button.offBrightness = 0.08f;
        button.setButtonText (juce::String (i));
        button.getProperties().set (zu::props::indexId, i);
        button.setTooltip (tooltipForMode (i));
        // i is captured by value, so each button reports its own mode.
        button.onClick = [this, i] { owner.playModeChosen (i); };
    }
}

DirSelWindow2::~DirSelWindow2()
{
    // Detaches every button from the shared style before the buttons go, so none still points at
    // it.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

juce::String DirSelWindow2::tooltipForMode (int mode)
{
    switch (mode)
    {
        case 0: return "Play mode: Forward.";
        case 1: return "Play mode: Pendulum (no step repeat).";
        case 2: return "Play mode: Random.";
        default: return {};
    }
}

void DirSelWindow2::showMode (int mode)
{
    // getButton clamps the mode, so 5 turns on button 2 and -1 turns on button 0;
    // dontSendNotification keeps onClick silent.
    getButton (mode).setToggleState (true, juce::dontSendNotification);
}

void DirSelWindow2::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundArgb));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}

void DirSelWindow2::resized()
{
    // With a width of 100 the cell is 33, the buttons start at 0, 33 and 66, each 33 wide, and 1
    // px stays empty on the right; jmax keeps a width non-negative.
    const int cell = (int) ((float) getWidth() * 0.33333334f);
    int x = 0;
    for (auto& button : buttons)
    {
        const int width = juce::jmin (juce::jmax (0, getWidth() - x), cell);
        button.setBounds (x, 0, width, getHeight());
        x += width;
    }
}
