#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/GlbSizeKnob.h"
#include "gui/toolkit/HeaderButtonStyles.h"
#include "gui/toolkit/IconButtonStyles.h"
#include "gui/toolkit/StepSizeStyles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class ZuParamAttacher;

/**
    The gate section's header bar: show/hide switches of the step length, slide ("Hold"),
    trigger chance and ratchet lanes, the lane-count knob and two buttons that rotate the steps
    of every lane.

    The knob is bound to "A_y". A change made on the knob itself reaches the lanes 30 ms after
    the last one (timer 0); a change that comes through "A_y" (undo, redo, a load) only moves the
    knob. During the first 2000 ms (timer 1) no knob change reaches the lanes. Message thread only.
*/
class GateSecTopPanel : public juce::Component, public juce::MultiTimer
{
public:
    static constexpr int timerSetLanes = 0;
    static constexpr int timerArmKnob = 1;
    static constexpr int setLanesDelayMs = 30;
    static constexpr int armKnobDelayMs = 2000;

    explicit GateSecTopPanel (juce::ValueTree mainTree);
    ~GateSecTopPanel() override;

    /** Binds the four switches to their power parameters and the knob to "A_y" with the
        processor's binder; a stored "A_y" the knob cannot show is first replaced, without undo. */
    void setAttachment (juce::AudioProcessorValueTreeState& parameters, ZuParamAttacher& binder);

    void resized() override;
    void timerCallback (int timerId) override;

    /** True once knob changes reach the lanes. */
    bool isKnobArmed() const noexcept { return knobArmed; }

    /** Rotates the active steps of every lane one place: 1 to the right, 0 to the left. */
    void shiftAllLanes (int direction);

private:
    juce::ValueTree mainTree;
    bool knobArmed = false;

    juce::SharedResourcePointer<ZuCLAF_SecTopButton> switchStyle;
    juce::SharedResourcePointer<ZuCLAF_NudgeButton> shiftStyle;
    juce::SharedResourcePointer<ZuCLAF_StepSizebox2> knobStyle;

public:
    juce::DrawablePath background;
    AniButton lengthSwitch, holdSwitch, chanceSwitch, ratchetSwitch;
    AniButton shiftLeftButton, shiftRightButton;
    GlbSizeKnob sizeKnob;

private:
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 4> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSecTopPanel)
};
