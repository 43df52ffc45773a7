/*
 * Shared steps for building a section header bar: a background that sits behind and lets clicks
 * through, a switch styled from a colour set, and a binding of a switch to its power parameter.
 * The binding also refreshes the main panel's active rows on every click or host change.
 */
#include "gui/editor/HeaderBarParts.h"

#include "gui/editor/MainPanel.h"

namespace headerbars
{
void addBackground (juce::Component& bar, juce::DrawablePath& background)
{
    background.setFill (juce::Colour (0xff27282c));
    // Clicks pass through to the controls above; added first, it sits behind them.
    background.setInterceptsMouseClicks (false, false);
    bar.addAndMakeVisible (background);
}

void addSwitch (juce::Component& bar, AniButton& button, juce::LookAndFeel& style, const SwitchColours& colours,
                const juce::String& text)
{
    bar.addAndMakeVisible (button);
    button.setLookAndFeel (&style);
    button.setClickingTogglesState (true);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (colours.on));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (colours.off));
    button.onColour = juce::Colour (colours.on);
    button.offColour = juce::Colour (colours.off);
    button.onBrightness = colours.onBrightness;
    button.offBrightness = colours.offBrightness;
    button.setTooltip (switchTooltip);
    button.setButtonText (text);
}

void attachLaneSwitch (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId,
                       AniButton& button, std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>& slot)
{
    if (parameters.getParameter (parameterId) == nullptr)
        return;

    // The handler is cleared and the old attachment dropped before the new one is made. The new
    // attachment's first update of the button then reaches no handler, and two attachments never
    // drive the button.
    button.onClick = nullptr;
    slot.reset();
    slot = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, parameterId, button);

    // The attachment sends its click notification for host changes too, so the lane follows
    // automation as it follows a click.
    button.onClick = [&button] {
        if (auto* panel = button.findParentComponentOfClass<MainPanel>())
            panel->updateActivePrmRows();
    };
}
} // namespace headerbars
