#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The text field of the tooltip bar: every 123 ms it shows the tooltip of the control under the
    mouse (nothing under a touch or pen source, over a control without a tip, or behind a modal). */
class TooltipComponent : public juce::Label, private juce::Timer
{
public:
    TooltipComponent();
    ~TooltipComponent() override;

    /** The tip for a component: its tooltip when it has one and no modal blocks it, else empty. */
    virtual juce::String getTipFor (juce::Component* component);

    static constexpr int pollMs = 123;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};

/** The bar along the bottom of the main panel: the tip text, and the button that folds the
    bottom strip (bound to the host parameter "A_z": on = folded). */
class TooltipPanel : public juce::Component
{
public:
    explicit TooltipPanel (juce::AudioProcessorValueTreeState& state);
    ~TooltipPanel() override;

    void resized() override;

    juce::SharedResourcePointer<ZuCLAF_TooltipLabel> tooltipStyle;
    juce::SharedResourcePointer<ZuCLAF_GlobalSettingButton> buttonStyle;
    AniButton foldButton;
    TooltipComponent tipLabel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> foldAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipPanel)
};
