/*
 * Runs the hover fade and playhead flash for the value step (a slider) and the on/off step (a
 * toggle). mouseEnter sets hovered and, unless the step is flashing, starts a fade in. Each tick's
 * showFade writes the fade value and a brightened background colour string into the component
 * properties; the slider also sets its bar alpha. setTrigState on shows the flash look at once;
 * off either holds the full hover look while the mouse is still over the step or starts a fade
 * out.
 */
#include "gui/lanes/StepWidgets.h"

#include "gui/toolkit/StyleProperties.h"

#include <cmath>

namespace
{
using zu::props::fadeId;
using zu::props::bgcId;
using zu::props::mouseoverId;
using zu::props::mousedownId;

/** The bar's alpha while hovered by fade value g: 0x80 at rest, 0xb2 at full hover. */
juce::uint8 barAlphaForFade (float g)
{
    // Example: g 0 gives 127.5, which rounds to 128 (0x80); g 1 gives 178.5, which rounds to 178
    // (0xb2).
    const float alpha = (0.5f + 0.2f * g) * 255.0f;
    // Halves go to even, as the default rounding mode does.
    return (juce::uint8) juce::jlimit (0, 255, (int) std::nearbyint (alpha));
}

void setBackground (juce::Component& c, juce::Colour base, float amount)
{
    c.getProperties().set (bgcId, base.brighter (amount).toString());
}
} // namespace

//==============================================================================
void AniStepSlider::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    if (hovered)
    {
        // The strip calls this on every move over the step.
        repaint();
        return;
    }

    hovered = true;
    // A flashing step keeps its flash look; when the flash ends, setTrigState shows the full hover
    // look, since hovered is now set.
    if (! trigState)
        startFade (0);
}

void AniStepSlider::showFade (float g)
{
    getProperties().set (fadeId, (double) g);
    setBackground (*this, bgColour, g * brightness);
    // The colour change repaints the step.
    setColour (thumbColourId, barColour.withAlpha (barAlphaForFade (g)));
}

void AniStepSlider::setTrigState (bool on)
{
    trigState = on;
    // The brightness chosen here also scales later hover fades, so after a flash they reach 0.048
    // instead of 0.045.
    brightness = on ? flashBrightness : hoverBrightnessAfterFlash;

    if (on)
    {
        stopTimer();
        getProperties().set (fadeId, 1.0);
        setBackground (*this, bgColour, flashBrightness);
        setColour (thumbColourId, barColour);
        repaint();
    }
    else if (hovered)
    {
        stopTimer();
        getProperties().set (fadeId, 1.0);
        setBackground (*this, bgColour, hoverBrightnessAfterFlash);
        // 0xb2 is what barAlphaForFade gives at full fade, so this look matches the end of a fade
        // in.
        setColour (thumbColourId, barColour.withAlpha ((juce::uint8) 0xb2));
        repaint();
    }
    else
    {
        startFade (1);
    }
}

//==============================================================================
MsliderSlider::MsliderSlider() = default;

MsliderSlider::~MsliderSlider()
{
    // Drops any queued update, so handleAsyncUpdate never runs on a step being destroyed.
    cancelPendingUpdate();
}

void MsliderSlider::valueChanged()
{
    // The mark is written later on the message thread, after the value change has been handled.
    triggerAsyncUpdate();
}

void MsliderSlider::handleAsyncUpdate()
{
    getProperties().set (mousedownId, zu::props::integer (*this, mouseoverId) == 1 ? 1 : 0);
}

//==============================================================================
AniStepButton::AniStepButton()
{
    // The toggle starts with "fade" 0; the slider leaves it unset until its first fade.
    getProperties().set (fadeId, 0.0);
}

void AniStepButton::mouseEnter (const juce::MouseEvent&)
{
    // Unlike the slider, a repeated enter does nothing, not even a repaint.
    if (! isEnabled() || hovered)
        return;

    hovered = true;
    if (! trigState)
        startFade (0);
}

void AniStepButton::showFade (float g)
{
    getProperties().set (fadeId, (double) g);
    setBackground (*this, bgColour, g * brightness);
    repaint();
}

void AniStepButton::setTrigState (bool on)
{
    trigState = on;
    brightness = on ? flashBrightness : hoverBrightnessAfterFlash;

    if (on || hovered)
    {
        stopTimer();
        getProperties().set (fadeId, 1.0);
        setBackground (*this, bgColour, on ? flashBrightness : hoverBrightnessAfterFlash);
        repaint();
    }
    else
    {
        startFade (1);
    }
}
