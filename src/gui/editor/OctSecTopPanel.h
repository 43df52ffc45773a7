#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/HeaderButtonStyles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/**
    The octave section's header bar: show/hide switches of the octave, transpose and velocity
    lanes. While none of them is shown (noLanes, set by the main panel) its lower corners are
    rounded too. Message thread only.
*/
class OctSecTopPanel : public juce::Component
{
public:
    explicit OctSecTopPanel (juce::ValueTree mainTree);
    ~OctSecTopPanel() override;

    /** Binds the switches to "H_z", "I_z" and "F_z". */
    void setAttachment (juce::AudioProcessorValueTreeState& parameters);

    void resized() override;
    /** Rebuilds the outline; the main panel calls it after setting noLanes. */
    void updateDrawpath();

    bool noLanes = true;

private:
    juce::SharedResourcePointer<ZuCLAF_SecTopButton> switchStyle;

public:
    juce::DrawablePath background;
    AniButton octaveSwitch, transposeSwitch, velocitySwitch;

private:
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 3> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctSecTopPanel)
};
