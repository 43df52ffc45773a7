#pragma once

#include "Dormik_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    One tick of a hover fade. Raises `level` by 0.1 and gives the fade value to write (0.1 ... just
    below 1 while fading in, the mirror image while fading out); returns false, touching nothing,
    once the level has reached 1. Single precision on purpose: ten steps of 0.1 end just above 1,
    so a fade writes exactly ten values.
*/
bool advanceHoverFade (float& level, bool fadingOut, float& value) noexcept;

/**
    The hover fade the three widgets share: a mouse entering starts a fade in, leaving a fade out,
    one step per tick of the theme's rate; a disabled widget does not fade. The widget's
    timerCallback() takes each value from nextFade() and shows it.
*/
template <typename Widget>
class HoverFade : public Widget, public juce::Timer
{
public:
    using Widget::Widget;
    ~HoverFade() override { stopTimer(); }

    void mouseEnter (const juce::MouseEvent&) override { startFade (0); }
    void mouseExit (const juce::MouseEvent&) override { startFade (1); }

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    int fadingOut = 0;
    float fadeLevel = 0.0f;

protected:
    /** The next fade value; false, with the timer stopped, once the fade is over. */
    bool nextFade (float& value)
    {
        if (advanceHoverFade (fadeLevel, fadingOut == 1, value))
            return true;
        stopTimer();
        return false;
    }

private:
    void startFade (int out)
    {
        if (! this->isEnabled())
            return;

        fadingOut = out;
        fadeLevel = 0.0f;
        startTimerHz (theme->animRate);
    }
};

/**
    Text button that brightens while the mouse is over it. Each tick writes the component property
    "fade" and brightens `onColour`/`offColour` into the button colour ids, and repaints, so styles
    that read either show the fade (also at brightness 0, where no colour changes).
*/
class AniButton : public HoverFade<juce::TextButton>
{
public:
    AniButton();

    void enablementChanged() override;
    void timerCallback() override;

    juce::Colour onColour { 0x00000000 };
    juce::Colour offColour { 0x00000000 };
    float onBrightness = 0.0f;
    float offBrightness = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniButton)
};

/** Slider with the same hover fade; it writes "fade" and brightens `bgColour` into its background colour id. */
class AniSlider : public HoverFade<juce::Slider>
{
public:
    AniSlider();

    void timerCallback() override;

    juce::Colour bgColour { 0x00000000 };
    float brightness = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniSlider)
};

/** Combo box with the hover fade; it only brightens `bgColour` into its background colour id and never writes "fade".
 */
class AniCombo : public HoverFade<juce::ComboBox>
{
public:
    AniCombo();

    void timerCallback() override;

    juce::Colour bgColour { 0x00000000 };
    float brightness = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniCombo)
};
