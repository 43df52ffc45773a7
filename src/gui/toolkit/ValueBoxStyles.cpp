/*
 * Paints rotary sliders as flat value boxes. Each style derives its text and chevron rectangles
 * from the slider's size. It then draws the value either as a pre-drawn outline or as the slider's
 * own text. The outline is chosen by outlineEntryFor from the "prmid" property and the value, then
 * restored by outlinePath from the shared tables. The up/down chevrons are stroked with an alpha
 * derived from the "fade" property, and nothing is kept between paints.
 */
#include "gui/toolkit/ValueBoxStyles.h"

#include "gui/toolkit/StyleHelpers.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/TextOutlines.h"

#include <cmath>
#include <limits>

namespace zu::valuebox
{
// The text colour that CtrlBox, ArpBox and CtrlBoxCc use when disabled; their chevrons are not
// drawn then.
const juce::Colour valueBoxDisabledGrey { 0xff464646 };

/** The box's fade, as an alpha factor source; 0 when missing. */
static double fadeOf (const juce::Slider& slider)
{
    return zu::props::numberFromText (slider, "fade", 0.0);
}

/** drawText3, but nothing at all in an area without width (JUCE would still set an ellipsis there). */
static void drawValueText (juce::Graphics& g, const juce::String& text, const juce::String& face,
                           juce::Rectangle<float> area, float points, juce::Colour colour,
                           juce::Justification justification)
{
    if (area.getWidth() > 0.0f)
        ZuCLAF_Base::drawText3 (g, text, face, area, points, colour, justification);
}

/** The value as an outline (prmid 0 to 5) or the slider's own text: CtrlBox and ArpBox alike. */
static void drawValue (juce::Graphics& g, juce::Slider& slider, juce::Rectangle<float> valueArea, float textPoints,
                       juce::Colour colour)
{
    const auto h = (float) slider.getHeight();
    // A missing "prmid" reads -1, which outlineEntryFor rejects, so such a box falls back to the
    // slider's text.
    const auto prmid = zu::props::integer (slider, "prmid", -1);
    if (const auto entry = outlineEntryFor (prmid, slider.getValue()))
    {
        // Clock divisions (prmid 0) get a 29 px high box starting 15 px above the vertical centre.
        // Every other outline gets 26 px starting 13.5 px above it. Both boxes span the value
        // area's width.
        const auto box = prmid == 0
                             ? juce::Rectangle<float> (valueArea.getX(), h / 2.0f - 15.0f, valueArea.getWidth(), 29.0f)
                             : juce::Rectangle<float> (valueArea.getX(), h / 2.0f - 13.5f, valueArea.getWidth(), 26.0f);
        auto outline = outlinePath (*entry);
        zu::icons::fitInto (outline, box);
        g.setColour (colour);
        g.fillPath (outline);
        // Returning here skips the text fallback below.
        return;
    }
    drawValueText (g, slider.getTextFromValue (slider.getValue()), "Light", valueArea, textPoints, colour,
                   juce::Justification::centred);
}

/** The value and the fading chevrons of CtrlBox and ArpBox, over the given value area. */
static void drawControlValueBox (juce::Graphics& g, juce::Slider& slider, bool valueOverWholeWidth, float textPoints)
{
    const auto w = (float) slider.getWidth(), h = (float) slider.getHeight();
    // The chevron strip is at most 20 px but never wider than the box. For example, w = 60 leaves
    // a 40 px value area unless the value spans the whole width.
    const auto strip = std::min (w, 20.0f);
    const auto enabled = slider.isEnabled();
    const auto colour = enabled ? slider.findColour (juce::Slider::textBoxTextColourId) : valueBoxDisabledGrey;

    drawValue (g, slider, { 0.0f, 0.0f, valueOverWholeWidth ? w : w - strip, h }, textPoints, colour);

    // A disabled box draws only its grey value, without chevrons.
    if (enabled)
        strokeUpDown (g, chevronArea (w, h, strip), colour.withAlpha (zu::alphaFromFactor (fadeOf (slider))));
}

std::optional<OutlineEntry> outlineEntryFor (int prmid, double value)
{
    struct Rule
    {
        OutlineTable table;
        double scale, offset;
        bool floors;
        double low, high;
        int base;
    };
    // Columns are table, scale, offset, floor instead of truncate, clamp range and base index. For
    // example, prmid 1 with value 0.25 gives 25, nudged to 25.0001, truncated to 25, index 125,
    // which reads "+25". prmid 3 maps 0 to 1 and 1 to 127. prmid 4 gives indices 98..102
    // ("-2".."+2"), and prmid 5 gives 88..112 ("-12".."+12").
    static constexpr Rule rules[] = {
        { OutlineTable::clockDivisions, 1.0, 0.0, false, 0.0, 13.0, 0 },
        { OutlineTable::signedNumbers, 100.0, 0.0, false, -100.0, 100.0, 100 },
        { OutlineTable::plainNumbers, 100.0, 0.0, false, 0.0, 100.0, 0 },
        { OutlineTable::plainNumbers, 126.0, 1.0, true, 0.0, 127.0, 0 },
        { OutlineTable::signedNumbers, 1.0, 0.0, false, 0.0, 4.0, 98 },
        { OutlineTable::signedNumbers, 1.0, 0.0, false, 0.0, 24.0, 88 },
    };
    // Any prmid outside the rules has no outline.
    if (prmid < 0 || prmid >= (int) std::size (rules))
        return std::nullopt;

    const auto& rule = rules[prmid];
    auto scaled = rule.scale * value + rule.offset;
    // NaN is handled before clamping because every comparison with NaN is false. It maps to the
    // rule's low end.
    if (std::isnan (scaled))
        return OutlineEntry { rule.table, rule.base + (int) rule.low };
    if (scaled != 0.0)
        scaled += std::copysign (1.0e-4, scaled);
    scaled = juce::jlimit (rule.low, rule.high, scaled);
    const auto whole = rule.floors ? std::floor (scaled) : std::trunc (scaled);
    return OutlineEntry { rule.table, rule.base + (int) whole };
}

juce::Path outlinePath (OutlineEntry entry)
{
    const auto& tables = zu::outlines::textOutlineTables();
    // The index is not checked here. Entries from outlineEntryFor stay within each table: 0..13
    // for clock divisions, 0..200 for signed and 0..127 for plain numbers.
    const auto index = (size_t) entry.index;
    juce::Path p;
    switch (entry.table)
    {
        case OutlineTable::clockDivisions: p.restoreFromString (tables.clkTxts[index]); break;
        case OutlineTable::signedNumbers: p.restoreFromString (tables.swgTxts[index]); break;
        case OutlineTable::plainNumbers: p.restoreFromString (tables.numbTxts[index]); break;
    }
    return p;
}

std::optional<int> truncatedValue (double value)
{
    // Infinity and NaN yield nothing.
    if (! std::isfinite (value))
        return std::nullopt;
    const auto whole = std::trunc (value);
    // The range check happens in double before the cast, because converting an out-of-range double
    // to int is undefined behaviour.
    if (whole < (double) std::numeric_limits<int>::min() || whole > (double) std::numeric_limits<int>::max())
        return std::nullopt;
    return (int) whole;
}

juce::Rectangle<float> chevronArea (float width, float height, float stripWidth)
{
    // For example, width 100 and strip 20 give s1 = 1 and s2 = 19, so the area is x = 81 and 9.5
    // wide. A strip of 5 leaves a width of 0.
    const auto s1 = std::min (stripWidth, 1.0f);
    const auto s2 = stripWidth - s1;
    return { width - stripWidth + s1, 0.0f, s2 - std::min (s2, 9.5f), height };
}

void strokeUpDown (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    auto icon = zu::icons::svgUpDown();
    zu::icons::fitInto (icon, area);
    g.setColour (colour);
    g.strokePath (icon, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}
} // namespace zu::valuebox

//==============================================================================
void ZuCLAF_CtrlBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // The value area excludes the chevron strip, and the text fallback is 36 points.
    zu::valuebox::drawControlValueBox (g, slider, false, 36.0f);
}

void ZuCLAF_ArpBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    drawBox (g, slider, slider.isMouseOverOrDragging (false));
}

void ZuCLAF_ArpBox::drawBox (juce::Graphics& g, juce::Slider& slider, bool hoveredOrDragged)
{
    // The rounded highlight uses the background colour and is drawn under the value only while
    // hovered or dragged.
    if (hoveredOrDragged)
    {
        g.setColour (slider.findColour (juce::Slider::backgroundColourId));
        g.fillRoundedRectangle (slider.getLocalBounds().toFloat(), 2.0f);
    }
    zu::valuebox::drawControlValueBox (g, slider, true, 13.0f);
}

//==============================================================================
zu::valuebox::NumberBoxAreas ZuCLAF_Numbox2::areas (float w, float h)
{
    // The box is inset by half a pixel. For example, w = 60 and h = 30 give text (2.5, 4.5, 41,
    // 21) and arrows (47.5, 6.5, 12, 14). That comes from a 16 px strip at x = 43.5, less 4 px on
    // its left, and a height of 29 - 3 - 12.
    juce::Rectangle<float> r (0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f));
    r.removeFromLeft (std::min (w - 1.0f, 2.0f));
    const auto strip = r.removeFromRight (std::min (r.getWidth(), 16.0f));
    const auto b = strip.getWidth();
    const auto hm1 = std::max (h - 1.0f, 0.0f);
    return { { r.getX(), 4.5f, r.getWidth(), std::max (h - 9.0f, 0.0f) },
             { strip.getX() + std::min (b, 4.0f), 6.5f, b - std::min (b, 4.0f),
               std::max (hm1 - std::min (hm1, 3.0f) - 12.0f, 0.0f) } };
}

void ZuCLAF_Numbox2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // A disabled box paints nothing at all, not even chevrons.
    if (! slider.isEnabled())
        return;
    const auto a = areas ((float) slider.getWidth(), (float) slider.getHeight());
    const auto colour = slider.findColour (juce::Slider::textBoxTextColourId);
    zu::valuebox::drawValueText (g, slider.getTextFromValue (slider.getValue()), "Regular", a.text, 20.0f,
                                 colour.withAlpha ((juce::uint8) 0xcc), juce::Justification::centredBottom);
    zu::valuebox::strokeUpDown (g, a.arrows,
                                colour.withAlpha (zu::alphaFromFactor (0.3 + 0.63 * zu::valuebox::fadeOf (slider))));
}

//==============================================================================
zu::valuebox::NumberBoxAreas ZuCLAF_CtrlBoxCc::areas (float w, float h)
{
    // The strip is 18 px here, and the text area never goes negative.
    const auto strip = std::min (w, 18.0f);
    return { { 0.0f, 0.0f, std::max (w - strip, 0.0f), h }, zu::valuebox::chevronArea (w, h, strip) };
}

void ZuCLAF_CtrlBoxCc::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                         juce::Slider& slider)
{
    const auto a = areas ((float) slider.getWidth(), (float) slider.getHeight());
    const auto enabled = slider.isEnabled();
    const auto colour =
        enabled ? slider.findColour (juce::Slider::textBoxTextColourId) : zu::valuebox::valueBoxDisabledGrey;
    zu::valuebox::drawValueText (g, slider.getTextFromValue (slider.getValue()), "Light", a.text, 18.0f, colour,
                                 juce::Justification::centred);
    if (enabled)
        zu::valuebox::strokeUpDown (g, a.arrows,
                                    colour.withAlpha (zu::alphaFromFactor (zu::valuebox::fadeOf (slider))));
}

//==============================================================================
zu::valuebox::NumberBoxAreas ZuCLAF_Barbox::areas (float w, float h)
{
    // For example, w = 100 and h = 30 give text (24, 2, 52, 26) and arrows (83, 5, 14, 20). At w =
    // 30 the left margin shrinks to 6 and the text width to 0, so drawValueText draws nothing.
    w = std::max (w, 0.0f);
    const auto b = std::min (w, 24.0f);
    const auto d = std::min (w - b, 24.0f);
    return { { d, 2.0f, std::max (w - b - d, 0.0f), std::max (h - 4.0f, 0.0f) },
             { w - b + std::min (b, 4.0f) + 3.0f, 5.0f, std::max (b - std::min (b, 4.0f) - 6.0f, 0.0f),
               std::max (h - 10.0f, 0.0f) } };
}

void ZuCLAF_Barbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // The rounded background is painted first, so a disabled box still shows it before returning.
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRoundedRectangle (slider.getLocalBounds().toFloat(), 2.0f);
    if (! slider.isEnabled())
        return;

    const auto a = areas ((float) slider.getWidth(), (float) slider.getHeight());
    const auto colour = slider.findColour (juce::Slider::textBoxTextColourId);
    zu::valuebox::drawValueText (g, slider.getTextFromValue (slider.getValue()), "Regular", a.text, 13.0f, colour,
                                 juce::Justification::centred);
    zu::valuebox::strokeUpDown (g, a.arrows,
                                colour.withAlpha (zu::alphaFromFactor (0.8 * zu::valuebox::fadeOf (slider))));
}
