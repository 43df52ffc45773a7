/*
 * The tooltip bar's text field polls the main mouse source on a timer and shows the tooltip of
 * whatever component lies under it. The panel holds that field and a fold toggle bound to the host
 * parameter "A_z", and it forwards the toggle's clicks to the enclosing MainPanel. Both children
 * use shared style objects as their look-and-feel, and the destructor unhooks those styles and
 * drops the callback and the binding before the members go.
 */
#include "gui/editor/TooltipPanel.h"

#include "gui/editor/MainPanel.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
    // Touch screens have nothing to hover, so the field stays empty there.
    if (! juce::Desktop::getInstance().getMainMouseSource().isTouch())
        startTimer (pollMs);
}

TooltipComponent::~TooltipComponent()
{
    // The poll is stopped in the body, before either base is torn down, so no timer callback can
    // reach a half-destroyed label.
    stopTimer();
}

// Virtual so that a subclass can choose its own text. Only a component that is also a
// juce::TooltipClient gives text: a plain Component, or one behind a modal, yields an empty
// string.
juce::String TooltipComponent::getTipFor (juce::Component* component)
{
    if (component == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
        return {};
    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        return client->getTooltip();
    return {};
}

void TooltipComponent::timerCallback()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A source that cannot hover (touch or pen) counts as over nothing. The field is then set to
    // empty on every tick rather than keeping the last tip.
    auto* under = source.canHover() ? source.getComponentUnderMouse() : nullptr;
    // Runs every 123 ms, so no change notification is sent, to keep label listeners quiet.
    setText (getTipFor (under), juce::dontSendNotification);
}

//==============================================================================
TooltipPanel::TooltipPanel (juce::AudioProcessorValueTreeState& state)
{
    addAndMakeVisible (tipLabel);
    // The style objects are shared resources held as members for the panel's lifetime; the
    // destructor unhooks them before the children go.
    tipLabel.setLookAndFeel (&tooltipStyle.get());
    tipLabel.setJustificationType (juce::Justification::centredLeft);
    tipLabel.setColour (juce::Label::textColourId, juce::Colour (0x99ffffff));

    addAndMakeVisible (foldButton);
    foldButton.setName ("Preset");
    foldButton.setClickingTogglesState (true);
    foldButton.setLookAndFeel (&buttonStyle.get());
    foldButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffbbbbbb));
    foldButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
    foldButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xb2ffffff));
    foldButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xb2ffffff));
    foldButton.onColour = juce::Colour (0xffbbbbbb);
    foldButton.offColour = juce::Colour (0xffbbbbbb);
    foldButton.onBrightness = 0.95f;
    foldButton.offBrightness = 0.95f;
    foldButton.setTooltip ("Show or hide the global settings: clock, swing, scale and patterns.");

    // The attachment sets the stored state silently; the main panel's start-up folds to match.
    foldAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "A_z", foldButton);

    // The MainPanel is looked up at click time. A panel outside one only toggles the bound
    // parameter.
    foldButton.onClick = [this] {
        if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
            mainPanel->bottomFoldBtnClicked();
    };
}

TooltipPanel::~TooltipPanel()
{
    // The click callback and the parameter binding go first, so no click or parameter change
    // reaches the button while the panel is torn down. Then both children are unhooked from their
    // shared styles.
    foldButton.onClick = nullptr;
    foldAttachment.reset();
    foldButton.setLookAndFeel (nullptr);
    tipLabel.setLookAndFeel (nullptr);
}

void TooltipPanel::resized()
{
    // The geometry is fixed to the design width, with the button at x 1060 of 1205. The label is
    // 16 high and centred: at a height of 32, it sits at y 8.
    tipLabel.setBounds (16, getHeight() / 2 - 8, 1000, 16);
    foldButton.setBounds (1060, 4, 128, 24);
}
