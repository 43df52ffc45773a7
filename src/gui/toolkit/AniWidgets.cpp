/*
 * Drives the hover fades of the animated button, slider and combo box: each timer tick raises a
 * shared level by 0.1 through advanceHoverFade and turns the result into brightened colours. The
 * value is clamped just below 1 and mirrored when fading out, so a fade-out starts near 0.9 and
 * ends just above 0. The button and the slider also publish the value as the "fade" property for
 * styles to read; the combo box only changes its colour.
 */
#include "AniWidgets.h"

#include "gui/toolkit/StyleProperties.h"

namespace
{
using zu::props::fadeId;

// The largest float below 1: a finished fade-in never claims a full 1.
constexpr float maxFadeValue = 0.99999988f;
} // namespace

bool advanceHoverFade (float& level, bool fadingOut, float& value) noexcept
{
    if (level >= 1.0f)
        return false;

    level += 0.1f;
    // After ten float steps the level ends a little above 1, so the clamp holds the last value at
    // maxFadeValue.
    value = juce::jlimit (0.0f, maxFadeValue, level);
    if (fadingOut)
        value = 1.0f - value;
    return true;
}

//==============================================================================
AniButton::AniButton() : HoverFade (juce::String(), juce::String())
{
    getProperties().set (fadeId, 0.0);
}

void AniButton::enablementChanged()
{
    // Stopping the timer and restoring the base colours drops any fade that was under way, so the
    // new enablement shows on plain colours.
    stopTimer();
    fadeLevel = 0.0f;
    getProperties().set (fadeId, 0.0);
    setColour (buttonOnColourId, onColour);
    setColour (buttonColourId, offColour);
    // A button greyed from outside must show it even when its colours did not change.
    repaint();
}

void AniButton::timerCallback()
{
    float v = 0.0f;
    if (! nextFade (v))
    {
        // When a fade-out ends, the button is put back into its normal state so that it keeps no
        // hover look.
        if (fadingOut == 1)
            setState (buttonNormal);
        return;
    }

    getProperties().set (fadeId, (double) v);
    // The brightening scales with v: at v 0.5 and onBrightness 0.4 the on colour is brighter
    // (0.2).
    setColour (buttonOnColourId, onColour.brighter (v * onBrightness));
    setColour (buttonColourId, offColour.brighter (v * offBrightness));
    // Styles read "fade" too, which changes no colour.
    repaint();
}

//==============================================================================
AniSlider::AniSlider()
{
    getProperties().set (fadeId, 0.0);
}

void AniSlider::timerCallback()
{
    float v = 0.0f;
    if (! nextFade (v))
        return;

    getProperties().set (fadeId, (double) v);
    setColour (backgroundColourId, bgColour.brighter (v * brightness));
    repaint();
}

//==============================================================================
AniCombo::AniCombo() : HoverFade (juce::String())
{}

void AniCombo::timerCallback()
{
    float v = 0.0f;
    if (! nextFade (v))
        return;

    setColour (backgroundColourId, bgColour.brighter (v * brightness));
    repaint();
}
