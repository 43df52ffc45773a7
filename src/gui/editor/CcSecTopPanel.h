#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/HeaderButtonStyles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/**
    The CC section's header bar: show/hide switches of the three CC lanes, each labelled with
    its lane's controller number ("Midi CC 7"; "Midi CC --" for none). The numbers come from
    the host parameters "K_y", "L_y" and "M_y" (0 none, n controller n - 1), which hidden value
    holders follow, and from the CC lanes' number boxes (setCcNumb). While no CC lane is shown
    (noLanes, set by the main panel) its lower corners are rounded too. Message thread only.
*/
class CcSecTopPanel : public juce::Component
{
public:
    explicit CcSecTopPanel (juce::ValueTree mainTree);
    ~CcSecTopPanel() override;

    /** Binds the switches to "K_z", "L_z", "M_z" and the value holders to "K_y", "L_y", "M_y". */
    void setAttachment (juce::AudioProcessorValueTreeState& parameters);

    void resized() override;
    void updateDrawpath();

    /** Labels switch index (0..2; any other index is ignored) for the parameter value value. */
    void setCcNumb (int index, int value);

    /** "Midi CC " and the controller number value - 1, or "Midi CC --" for 0. */
    static juce::String labelFor (int value);

    bool noLanes = true;

private:
    juce::SharedResourcePointer<ZuCLAF_SecTopButton> switchStyle;

public:
    juce::DrawablePath background;
    std::array<AniButton, 3> ccSwitches;
    /** Never shown: they only follow the CC-number parameters. */
    std::array<juce::Slider, 3> ccNumberHolders;

private:
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 3> switchAttachments;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 3> numberAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcSecTopPanel)
};
