/*
 * Draws and animates the lane-length flag: a corner triangle and a thin diagonal, both at zero
 * alpha until the first startFade. Each 20 ms tick adds 0.1 to fadeLevel; currentFade turns that
 * into a strength that rises when fading in or falls as 1 minus the level when fading out.
 * applyFade sets both fills, with the triangle at 70 % strength unless the mouse is over it.
 * Presses, drags and releases go to the owning lane frame in its own coordinates, and pressed
 * keeps the triangle at full strength while a drag leaves the flag.
 */
#include "gui/lanes/StepSizeFlag.h"

#include "gui/lanes/LaneBasePanel.h"

#include <cmath>

namespace
{
const juce::Colour triangleStart { 0xffdddddd };
constexpr float fadeStep = 0.1f;
constexpr float minFade = 1.0e-7f;
constexpr float maxFade = 0.99999988f;
constexpr float restingAlpha = 0.7f; // the triangle's strength while the mouse is elsewhere
} // namespace

StepSizeFlag::StepSizeFlag (LaneBasePanel& ownerToUse) : owner (ownerToUse)
{
    addAndMakeVisible (triangle);
    addAndMakeVisible (hypotenuse);
    // Invisible until the first fade.
    triangle.setFill (triangleStart.withAlpha ((juce::uint8) 0));
    hypotenuse.setFill (hypotenuseColour.withAlpha ((juce::uint8) 0));
    setTooltip ("Adjust the amount of steps in the corresponding lane to create polyrhythms and non-linearities.");
}

StepSizeFlag::~StepSizeFlag()
{
    stopTimer();
}

juce::uint8 StepSizeFlag::alphaByte (float alpha) noexcept
{
    if (alpha <= 0.0f)
        return 0;
    if (alpha >= 1.0f)
        return 255;
    // Rounds to nearest with halves to even: 0.5 gives 127.5, which becomes 128.
    return (juce::uint8) std::nearbyint (alpha * 255.0f);
}

float StepSizeFlag::currentFade() const noexcept
{
    const float f = fadingOut == 1 ? 1.0f - fadeLevel : fadeLevel;
    // The clamp keeps the value strictly between 0 and 1: a fade out ends near 0, not below it.
    return juce::jlimit (minFade, maxFade, f);
}

void StepSizeFlag::setTriangleAlpha (float alpha)
{
    triangle.setFill (flagColour.withAlpha (alphaByte (alpha)));
}

void StepSizeFlag::applyFade (float fade)
{
    setTriangleAlpha (fade * (isMouseOverOrDragging (false) ? 1.0f : restingAlpha));
    hypotenuse.setFill (hypotenuseColour.withAlpha (alphaByte (fade)));
}

void StepSizeFlag::startFade (bool out)
{
    fadingOut = out ? 1 : 0;
    // Only a fade in shows the flag; after a fade out, timerCallback hides it.
    if (! out)
        setVisible (true);
    // Starting again from 0 means a fade out that begins midway through a fade in jumps to 0.9
    // strength on its first tick.
    fadeLevel = 0.0f;
    startTimer (fadeIntervalMs);
}

juce::Colour StepSizeFlag::getTriangleColour() const
{
    return triangle.getFill().colour;
}

juce::Colour StepSizeFlag::getHypotenuseColour() const
{
    return hypotenuse.getFill().colour;
}

void StepSizeFlag::timerCallback()
{
    // Reached on the tick after fadeLevel passes 1, so hiding after a fade out comes one tick
    // after the last change in alpha.
    if (fadeLevel >= 1.0f)
    {
        stopTimer();
        if (fadingOut == 1)
            setVisible (false);
        return;
    }

    // Single precision: ten steps end at 1.0000001, the eleventh tick stops the fade.
    fadeLevel += fadeStep;
    applyFade (currentFade());
}

void StepSizeFlag::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    juce::Path corner;
    // The right angle sits at the top-right corner; the line below runs along the hypotenuse from
    // top-left to bottom-right.
    corner.addTriangle (0.0f, 0.0f, w, 0.0f, w, h);
    triangle.setPath (corner);

    juce::Path line;
    line.addLineSegment ({ 0.0f, 0.0f, w, h }, 0.5f);
    hypotenuse.setPath (line);
}

void StepSizeFlag::mouseEnter (const juce::MouseEvent&)
{
    setTriangleAlpha (currentFade());
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

void StepSizeFlag::mouseExit (const juce::MouseEvent&)
{
    // While pressed the triangle stays at full strength, because a drag can carry the mouse off
    // the flag.
    if (! pressed)
        setTriangleAlpha (currentFade() * restingAlpha);
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void StepSizeFlag::mouseDown (const juce::MouseEvent& e)
{
    owner.mouseDown (e.getEventRelativeTo (&owner));
    pressed = true;
}

void StepSizeFlag::mouseDrag (const juce::MouseEvent& e)
{
    owner.mouseDrag (e.getEventRelativeTo (&owner));
}

void StepSizeFlag::mouseUp (const juce::MouseEvent& e)
{
    owner.mouseUp (e.getEventRelativeTo (&owner));
    pressed = false;
}
