/*
 * Paints two step-size selectors and a flat rotary knob. Both selectors turn the slider's value
 * text into one of sixteen numeral outlines through numeralFor. Each places the numeral and two
 * arrow icons with its own areas method and draws nothing while disabled. They differ in layout
 * (arrows above and below, or left and right) and in how the "fade" property sets alpha. The knob
 * takes all its sizes from geometry and draws a ring, a value arc and a pointer, with the value
 * text beside the knob when the slider is wider than tall.
 */
#include "gui/toolkit/StepSizeStyles.h"

#include "gui/toolkit/StyleHelpers.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/TextOutlines.h"

namespace zu::stepsize
{
Numeral numeralFor (const juce::String& text)
{
    const auto n = text.getIntValue();
    // Values clamp to 1..16 and become indices 0..15, so "20" gives 15. Text with no number reads
    // as 0 and shows the numeral 1, not narrow; only 1 and 11 take the narrower box.
    return { juce::jlimit (1, 16, n) - 1, n == 1 || n == 11 };
}

static void fillNumeral (juce::Graphics& g, const std::array<juce::Path, 16>& paths, int index,
                         juce::Rectangle<float> box, juce::Colour colour)
{
    // A copy, so fitting it to the box leaves the shared numeral path unchanged.
    auto numeral = paths[(size_t) index];
    zu::icons::fitInto (numeral, box);
    g.setColour (colour);
    g.fillPath (numeral);
}

// The arrow paths are taken by value, each fitted to its own area, then stroked together as one
// 1-px path.
static void strokeChevrons (juce::Graphics& g, juce::Path first, juce::Path second, const Areas& a, juce::Colour colour)
{
    zu::icons::fitInto (first, a.firstArrow);
    zu::icons::fitInto (second, a.secondArrow);
    first.addPath (second);
    g.setColour (colour);
    g.strokePath (first, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

static double stepSizeFade (const juce::Slider& slider)
{
    // Without a "fade" property the factor is 0.
    return zu::props::numberFromText (slider, "fade", 0.0);
}
} // namespace zu::stepsize

//==============================================================================
ZuCLAF_StepSizebox::ZuCLAF_StepSizebox() : numberPaths (zu::outlines::svgNums())
{}

zu::stepsize::Areas ZuCLAF_StepSizebox::areas (float w, float h, bool narrowNumeral) const
{
    // A top band of up to 10 px, then a bottom band of up to 10 px from what remains; the numeral
    // is centred vertically in the middle between them.
    const auto t = std::min (h, 10.0f);
    const auto u = std::min (h - t, 10.0f);
    const auto middleTop = t, middleHeight = h - u - t;
    // Each arrow area drops its band's outer 5 px: h 40 gives bands of 10, the first arrow at y 5
    // with height 5 and the second at y 30 with height 5.
    return { { w / 2.0f - 15.0f, middleTop + (middleHeight - stepNumberHeight) / 2.0f, narrowNumeral ? 28.0f : 30.0f,
               stepNumberHeight },
             { 0.0f, std::min (t, 5.0f), w, t - std::min (t, 5.0f) },
             { 0.0f, h - u, w, u - std::min (u, 5.0f) } };
}

void ZuCLAF_StepSizebox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                           juce::Slider& slider)
{
    if (! slider.isEnabled())
        return;
    const auto numeral = zu::stepsize::numeralFor (slider.getTextFromValue (slider.getValue()));
    const auto a = areas ((float) slider.getWidth(), (float) slider.getHeight(), numeral.narrow);
    const auto colour = slider.findColour (juce::Slider::textBoxTextColourId);
    // The numeral keeps a fixed alpha of 0xcc; only the arrows follow the fade.
    zu::stepsize::fillNumeral (g, numberPaths, numeral.index, a.numeral, colour.withAlpha ((juce::uint8) 0xcc));
    zu::stepsize::strokeChevrons (g, zu::icons::svgArwUp(), zu::icons::svgArwDwn(), a,
                                  colour.withAlpha (zu::alphaFromFactor (zu::stepsize::stepSizeFade (slider))));
}

//==============================================================================
ZuCLAF_StepSizebox2::ZuCLAF_StepSizebox2() : numberPaths (zu::outlines::svgNums())
{}

zu::stepsize::Areas ZuCLAF_StepSizebox2::areas (float w, float h, bool narrowNumeral) const
{
    // Columns of up to 12 px at each end, inside 2-px margins, hold the arrows, and the numeral
    // centres on the space between them. Width 60 and height 30 give arrows 12 wide at x 2 and 46,
    // y 7 and 16 high, and a numeral box from x 14.75.
    juce::Rectangle<float> r (2.0f, 0.0f, std::max (w - 4.0f, 0.0f), h);
    const auto left = r.removeFromLeft (std::min (w - 4.0f, 12.0f));
    const auto right = r.removeFromRight (std::min (r.getWidth(), 12.0f));
    const auto arrowHeight = std::max (h - 14.0f, 0.0f);
    return { { r.getCentreX() - 15.25f, (h - stepNumberHeight2) / 2.0f, narrowNumeral ? 28.5f : 30.5f,
               stepNumberHeight2 },
             { 2.0f, 7.0f, left.getWidth(), arrowHeight },
             { w - 2.0f - right.getWidth(), 7.0f, right.getWidth(), arrowHeight } };
}

void ZuCLAF_StepSizebox2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                            juce::Slider& slider)
{
    const auto fade = zu::stepsize::stepSizeFade (slider);
    if (! slider.isEnabled())
        return;
    const auto numeral = zu::stepsize::numeralFor (slider.getTextFromValue (slider.getValue()));
    const auto a = areas ((float) slider.getWidth(), (float) slider.getHeight(), numeral.narrow);
    const auto colour =
        slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (zu::alphaFromFactor (0.25 + 0.75 * fade));
    zu::stepsize::fillNumeral (g, numberPaths, numeral.index, a.numeral, colour);
    zu::stepsize::strokeChevrons (g, zu::icons::svgLftArw(), zu::icons::svgRight(), a, colour);
}

//==============================================================================
ZuCLAF_FlatKnob::Geometry ZuCLAF_FlatKnob::geometry (float w, float h)
{
    // The margin is 2 percent of the height and the radius is half of what remains, 0.48 h. Width
    // 100 and height 50 give centre (25, 25), radius 24, ring 22.8 and thickness 4.08.
    const auto m = 0.02f * h;
    const auto r = std::max (h - 2.0f * m, 0.0f) / 2.0f;
    const auto side = std::min (w, h);
    return { { m + std::max (side - 2.0f * m, 0.0f) / 2.0f, m + r },
             r,
             0.95f * r,
             std::max (0.17f * r, 1.0f),
             { side, h / 2.0f, w - side, h / 2.0f } };
}

void ZuCLAF_FlatKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPos, float startAngle,
                                        float endAngle, juce::Slider& slider)
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    const auto k = geometry ((float) slider.getWidth(), (float) slider.getHeight());
    // sliderPos is the value's 0..1 proportion, mapped into the rotary start and end angles.
    const auto angle = startAngle + sliderPos * (endAngle - startAngle);
    const auto enabled = slider.isEnabled();

    const auto fillArc = [&] (float to, juce::Colour colour) {
        juce::Path arc;
        // In JUCE arc angles 0 is 12 o'clock and angles run clockwise, so the arc starts at 1.2
        // pi, lower left.
        arc.addCentredArc (k.centre.x, k.centre.y, k.ringRadius, k.ringRadius, 0.0f, 1.2f * pi, to, true);
        juce::Path outline;
        juce::PathStrokeType (k.thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (outline, arc);
        g.setColour (colour);
        g.fillPath (outline);
    };

    // The full track, out to 2.8 pi (1.6 pi around), in the outline colour; a disabled knob stops
    // after drawing it.
    fillArc (2.8f * pi, slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    if (! enabled)
        return;

    // A value of exactly 0 shows no value arc.
    if (slider.getValue() != 0.0)
        fillArc (angle, slider.findColour (juce::Slider::trackColourId).brighter (0.1f));

    juce::Path pointer;
    // Unrotated, the pointer stands above the centre, from the rim down to 0.1 r from the centre
    // and 0.2 r wide; it is then turned by angle about the centre.
    pointer.addRectangle (-0.1f * k.radius, -k.radius, 0.2f * k.radius, 0.9f * k.radius);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (k.centre));
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (pointer);

    // The text uses the "fontface" property, or Regular when it is absent.
    if (k.textArea.getWidth() > 0.0f)
        drawText (g, slider.getTextFromValue (slider.getValue()),
                  slider.getProperties().getWithDefault ("fontface", "Regular").toString(), k.textArea,
                  (float) zu::props::numberFromText (slider, "fontsize", 0.5),
                  slider.findColour (juce::Slider::textBoxTextColourId), juce::Justification::centred);
}
