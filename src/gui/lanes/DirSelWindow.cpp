/*
 * Builds the six play-mode buttons of a lane's pop-up in one radio group. Each is tagged with its
 * index and reports its mode to the owning left strip when clicked. Colours come from the owner's
 * lane colour at construction, and again through setLaneColour, so a pop-up can take another
 * lane's colour. showMode selects a button without a click callback. The pop-up paints its own
 * rounded grey background and lays the buttons out in sixths, the last taking what remains.
 */
#include "gui/lanes/DirSelWindow.h"

#include "gui/lanes/LeftCtrlPanel.h"
#include "gui/toolkit/StyleProperties.h"

namespace
{
using zu::props::indexId;
} // namespace

DirSelWindow::DirSelWindow (LeftCtrlPanel& ownerStrip) : owner (ownerStrip)
{
    for (int i = 0; i < numModes; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setLookAndFeel (&buttonStyle.get());
        button.setRadioGroupId (radioGroup);
        button.setButtonText (juce::String (i));
        button.getProperties().set (indexId, i);
        button.setTooltip (tooltipForMode (i));
        // The owner owns the pop-up, so the captured reference lives as long as the buttons. The
        // owner decides what the chosen mode does.
        button.onClick = [this, i] { owner.playModeChosen (i); };
    }
    setLaneColour (owner.getLaneColour());
}

DirSelWindow::~DirSelWindow()
{
    // Each button drops the shared style before the members are destroyed.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

juce::String DirSelWindow::tooltipForMode (int mode)
{
    switch (mode)
    {
        case 0: return "Play mode: Forward.";
        case 1: return "Play mode: Backward.";
        case 2: return "Play mode: Pendulum (no step repeat).";
        case 3: return "Play mode: Pendulum (repeats the first and last step ).";
        case 4: return "Play mode: Random.";
        case 5: return "Play mode: Random (no step repeat).";
        // Any mode outside 0..5 gets no tooltip.
        default: return {};
    }
}

void DirSelWindow::setLaneColour (juce::Colour laneColour)
{
    const juce::Colour grey (backgroundArgb);
    for (auto& button : buttons)
    {
        button.setColour (juce::TextButton::buttonOnColourId, laneColour);
        button.setColour (juce::TextButton::textColourOffId, laneColour);
        button.setColour (juce::TextButton::textColourOnId, laneColour);
        button.setColour (juce::TextButton::buttonColourId, grey);
        button.onColour = laneColour;
        // The same grey as the pop-up's background, so an "off" button blends into it.
        button.offColour = grey;
        button.onBrightness = 0.2f;
        button.offBrightness = 0.08f;
    }
}

void DirSelWindow::showMode (int mode)
{
    // getButton clamps the mode, so 9 selects button 5. The radio group switches the other buttons
    // off, and onClick is not called.
    getButton (mode).setToggleState (true, juce::dontSendNotification);
}

void DirSelWindow::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundArgb));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}

void DirSelWindow::resized()
{
    // The width is truncated to a sixth. At a width of 300 the cell is 49, the first five take
    // 245, and the last gets the remaining 55.
    const int cell = (int) ((float) getWidth() * 0.1666666f);
    int x = 0;
    for (int i = 0; i < numModes; ++i)
    {
        const int remaining = juce::jmax (0, getWidth() - x);
        // Only the last button takes the remainder; jmin and jmax keep the earlier ones from
        // overrunning a very narrow pop-up.
        const int width = i < numModes - 1 ? juce::jmin (cell, remaining) : remaining;
        buttons[(size_t) i].setBounds (x, 0, width, getHeight());
        x += width;
    }
}
