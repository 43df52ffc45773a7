/*
 * Gives the button styles a shared way to read a button's state and to draw its text, chevrons and
 * one-pixel strokes, plus the rectangles they lay out with. The drawing helpers skip work when the
 * target area has no width, so callers can pass areas that shrink to zero on small buttons.
 */
#include "gui/toolkit/ButtonStyleHelpers.h"

#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/ZuCLAF_Base.h"

namespace zu::buttons
{
bool isPressed (const juce::Button& b)
{
    // Only the held-down state counts; a button that is merely hovered (buttonOver) is not
    // pressed.
    return b.getState() == juce::Button::buttonDown;
}

bool looksOn (const juce::Button& b)
{
    return b.getToggleState() || isPressed (b);
}

void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour colour,
                  juce::Justification justification)
{
    // A zero or negative width, as from a button narrower than its reserved strip, draws nothing.
    if (area.getWidth() > 0.0f)
        ZuCLAF_Base::drawText3 (g, text, "Regular", area, 13.0f, colour, justification);
}

void drawBarText (juce::Graphics& g, const juce::Button& b)
{
    // 12-px margins on both sides: a 100-px button gets x 12 and width 76, and a 20-px button gets
    // width 0, so no text is drawn.
    const juce::Rectangle<float> area (12.0f, 0.0f, std::max ((float) b.getWidth() - 24.0f, 0.0f),
                                       (float) b.getHeight());
    if (area.getWidth() > 0.0f)
        ZuCLAF_Base::drawText3 (g, b.getButtonText(), "Regular", area, 16.0f, juce::Colour (0xb2ffffff),
                                juce::Justification::centredLeft);
}

void strokeThin (juce::Graphics& g, const juce::Path& p)
{
    g.strokePath (p, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void strokeRound (juce::Graphics& g, const juce::Path& p)
{
    g.strokePath (p, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Path menuChevron (juce::Point<float> centre, float side, bool pointUp)
{
    auto p = zu::icons::svgMenuArrow();
    // The arrow is scaled into a side x side square centred on `centre`.
    zu::icons::fitInto (p, juce::Rectangle<float> (side, side).withCentre (centre));
    if (pointUp)
        p.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi, centre.x, centre.y));
    return p;
}

juce::Path fitted (juce::Path icon, juce::Rectangle<float> box)
{
    zu::icons::fitInto (icon, box);
    return icon;
}

juce::Path stretched (juce::Path icon, juce::Rectangle<float> box)
{
    const auto bounds = icon.getBounds();
    // An empty box or icon leaves the path untouched, so no zero-size scale is applied.
    if (! box.isEmpty() && ! bounds.isEmpty())
        icon.applyTransform (
            juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit).getTransformToFit (bounds, box));
    return icon;
}

juce::Rectangle<float> centredBox (float w, float h, float a, float b)
{
    // Example: centredBox (40, 30, 20, 10) gives x 10, y 10, 20 x 10.
    return { w / 2.0f - a / 2.0f, h / 2.0f - b / 2.0f, a, b };
}

juce::Rectangle<float> presetBand (float w, float h)
{
    // Example: h 50 gives y 9, so the band spans 9 to 41; a negative width is clamped to 0.
    return { 0.0f, h / 2.0f - 16.0f, std::max (w, 0.0f), 32.0f };
}
} // namespace zu::buttons
