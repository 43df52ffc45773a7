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
    Text button that brightens while the mouse is over it. Each tick writes the component property
    "fade" and brightens `onColour`/`offColour` into the button colour ids, and repaints, so styles
    that read either show the fade (also at brightness 0, where no colour changes).
*/
class AniButton : public juce::TextButton, public juce::Timer
{
public:
    AniButton();
    ~AniButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void timerCallback() override;

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::Colour onColour { 0x00000000 };
    juce::Colour offColour { 0x00000000 };
    int fadingOut = 0;
    float fadeLevel = 0.0f;
    float onBrightness = 0.0f;
    float offBrightness = 0.0f;

private:
    void startFade (int out);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniButton)
};

/** Slider with the same hover fade; it writes "fade" and brightens `bgColour` into its background colour id. */
class AniSlider : public juce::Slider, public juce::Timer
{
public:
    AniSlider();
    ~AniSlider() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::Colour bgColour { 0x00000000 };
    int fadingOut = 0;
    float fadeLevel = 0.0f;
    float brightness = 0.0f;

private:
    void startFade (int out);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniSlider)
};

/** Combo box with the hover fade; it only brightens `bgColour` into its background colour id and never writes "fade".
 */
class AniCombo : public juce::ComboBox, public juce::Timer
{
public:
    AniCombo();
    ~AniCombo() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::Colour bgColour { 0x00000000 };
    int fadingOut = 0;
    float fadeLevel = 0.0f;
    float brightness = 0.0f;

private:
    void startFade (int out);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniCombo)
};
