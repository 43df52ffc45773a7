#pragma once

#include "gui/toolkit/Dormik_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The step widgets of the lanes and their two animations: a hover fade while the mouse is over
    a step, and the playhead flash on the step the sequencer plays. Both only write component
    properties ("fade", "bgc") and, on value steps, the bar colour; the step styles draw them.

    Steps take no mouse events of their own: the strips forward enter and exit (and, on value
    steps, presses, drags, releases and the wheel). A step that is disabled, or sits in a
    disabled parent, does not react to enter and exit at all; its flash still works.
    Message thread only.
*/

/** Shared fade state and the flash of both widget kinds. */
class StepFade
{
public:
    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::Colour bgColour { 0xff27282c };
    /** How far bgColour is brightened at full fade; a step that has flashed keeps 0.048. */
    float brightness = 0.045f;
    int fadingOut = 0;
    float fadeLevel = 0.0f;
    bool hovered = false;
    bool trigState = false;

    static constexpr float flashBrightness = 0.133f;
    static constexpr float hoverBrightnessAfterFlash = 0.048f;
};

//==============================================================================
/** A value step: a vertical bar whose colour and background follow hover and flash. */
class AniStepSlider : public juce::Slider, public juce::Timer, public StepFade
{
public:
    AniStepSlider();
    ~AniStepSlider() override;

    /** Switches the playhead flash on or off. */
    void setTrigState (bool on);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    /** The full-strength bar colour (the lane colour), set by the strip. */
    juce::Colour barColour { 0x00000000 };

private:
    void startFade (int out);
    /** Writes "fade", "bgc" and the bar colour for the fade value g. */
    void showFade (float g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepSlider)
};

//==============================================================================
/** The step of the value strip: after each value change it marks itself as the step being
    edited ("mousedown" 1) when the strip has it under the mouse ("mouseover" 1), else clears it. */
class MsliderSlider : public AniStepSlider, private juce::AsyncUpdater
{
public:
    MsliderSlider();
    ~MsliderSlider() override;

    void valueChanged() override;

private:
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsliderSlider)
};

//==============================================================================
/** An on/off step: a toggle whose background follows hover and flash. */
class AniStepButton : public juce::TextButton, public juce::Timer, public StepFade
{
public:
    AniStepButton();
    ~AniStepButton() override;

    /** Switches the playhead flash on or off. */
    void setTrigState (bool on);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

private:
    void startFade (int out);
    void showFade (float g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepButton)
};
