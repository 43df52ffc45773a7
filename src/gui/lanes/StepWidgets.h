#pragma once

#include "gui/toolkit/AniWidgets.h"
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

/** What both widget kinds share: the fade state, the flash state and the hover fade's timer.
    Each tick hands its fade value to the widget's showFade. */
template <typename Widget>
class StepFade : public Widget, public juce::Timer
{
public:
    StepFade() { this->getProperties().set ("bgc", bgColour.toString()); }
    ~StepFade() override { stopTimer(); }

    void mouseExit (const juce::MouseEvent&) override
    {
        if (! this->isEnabled() || ! hovered)
            return;

        hovered = false;
        if (! trigState)
            startFade (1);
    }

    void timerCallback() override
    {
        float g = 0.0f;
        if (! advanceHoverFade (fadeLevel, fadingOut == 1, g))
        {
            stopTimer();
            return;
        }
        showFade (g);
    }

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

protected:
    void startFade (int out)
    {
        fadingOut = out;
        fadeLevel = 0.0f;
        startTimerHz (theme->animRate);
    }

    /** Writes "fade", "bgc" and whatever else the widget draws for the fade value g. */
    virtual void showFade (float g) = 0;
};

//==============================================================================
/** A value step: a vertical bar whose colour and background follow hover and flash. */
class AniStepSlider : public StepFade<juce::Slider>
{
public:
    AniStepSlider() = default;

    /** Switches the playhead flash on or off. */
    void setTrigState (bool on);

    void mouseEnter (const juce::MouseEvent&) override;

    /** The full-strength bar colour (the lane colour), set by the strip. */
    juce::Colour barColour { 0x00000000 };

private:
    void showFade (float g) override;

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
class AniStepButton : public StepFade<juce::TextButton>
{
public:
    AniStepButton();

    /** Switches the playhead flash on or off. */
    void setTrigState (bool on);

    void mouseEnter (const juce::MouseEvent&) override;

private:
    void showFade (float g) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStepButton)
};
