/*
 * Paints the five step-slider faces of the value lanes. Each bar face starts with beginStep, which
 * fills the background and picks the bar colour. It then takes its shape from finiteValue or
 * fillFraction, so NaN or out-of-range values still draw inside the step. The bar and transpose
 * faces add the value text only while showsValueText holds: one outline from valueTextOutline is
 * filled twice under two clips, dark over the bar and bar-coloured elsewhere. The octave face
 * builds its five rows once per style object and works out only the lit row on each paint.
 */
#include "gui/toolkit/StepBarStyles.h"

#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/ValueBoxStyles.h"

#include <cmath>

namespace
{
// Bar colour of every face while the slider is disabled; the octave face also uses it for its lit
// row.
const juce::Colour disabledBarColour { 0xff373a40 };
// Colour of the pitch B triangle in the probability face; pitch A takes the slider's thumb colour
// instead.
const juce::Colour pitchBColour { 0xffffe484 };

// What beginStep hands each face: the slider's size as floats, whether it is enabled, and the bar
// colour already chosen for that state.
struct StepFace
{
    float w, h;
    bool enabled;
    juce::Colour bar;
};

/** The steps every style starts with: the "bgc" background, then the bar colour. */
StepFace beginStep (juce::Graphics& g, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    g.setColour (zu::props::colour (slider, "bgc"));
    g.fillRect (0.0f, 0.0f, w, h);

    const auto enabled = slider.isEnabled();
    // A disabled slider gets disabledBarColour here, so the faces colour the bar from face.bar
    // without checking the state again.
    return { w, h, enabled, enabled ? slider.findColour (juce::Slider::thumbColourId) : disabledBarColour };
}

bool showsValueText (const juce::Slider& slider)
{
    // All three must hold at once (hovered, enabled and pressed), so hovering alone shows no text.
    return zu::props::integer (slider, "mouseover") == 1 && slider.isEnabled()
           && zu::props::integer (slider, "mousedown") == 1;
}

/** The value text as one outline: dark where it lies in `darkPart`, in the bar colour in `lightPart`. */
void drawTwoToneValueText (juce::Graphics& g, juce::Slider& slider, const ZuCLAF_Base& style, const StepFace& face,
                           juce::Rectangle<float> darkPart, juce::Rectangle<float> lightPart)
{
    const auto outline = zu::stepbar::valueTextOutline (slider, face.w, face.h);
    {
        juce::Graphics::ScopedSaveState state (g);
        // The same outline is filled twice, and each clip keeps only the glyph parts inside one
        // region, so the text changes colour exactly at the given edge.
        g.reduceClipRegion (darkPart.toNearestInt());
        g.setColour (style.stateColours[1]);
        g.fillPath (outline);
    }
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (lightPart.toNearestInt());
        g.setColour (face.bar);
        g.fillPath (outline);
    }
}
} // namespace

namespace zu::stepbar
{
double finiteValue (const juce::Slider& slider)
{
    const auto value = slider.getValue();
    if (std::isfinite (value))
        return value;
    const auto start = slider.getMinimum();
    // A range whose start is not finite either falls back to 0, so callers always get a finite
    // number.
    return std::isfinite (start) ? start : 0.0;
}

float fillFraction (const juce::Slider& slider)
{
    // The larger end counts as the top, so a reversed range still divides by its real maximum. A
    // top below 1 divides by 1, so on 0..0.5 the value itself is the fraction.
    const auto top = std::max (slider.getMinimum(), slider.getMaximum());
    // Single precision and in this order, so 12 of 0..24 gives exactly one half.
    const auto f = (1.0f / (float) std::max (top, 1.0)) * (float) finiteValue (slider);
    // Negative values clamp to 0 and values past the top clamp to 1.
    return std::isfinite (f) ? juce::jlimit (0.0f, 1.0f, f) : 0.0f;
}

juce::Path valueTextOutline (juce::Slider& slider, float width, float height)
{
    juce::Path outline;
    const auto area = valueTextArea (width, height);
    if (area.isEmpty())
        return outline; // a step too narrow for text would otherwise show a lone ellipsis dot

    juce::GlyphArrangement glyphs;
    // One line at most, and the text may shrink to 0.8 of its width before it is cut short.
    glyphs.addFittedText (zu::fonts::fontForPoints ("Regular", 18.0f), slider.getTextFromValue (finiteValue (slider)),
                          area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Justification::centredLeft,
                          1, 0.8f);
    glyphs.createPath (outline);
    return outline;
}

juce::Rectangle<float> valueTextArea (float width, float height)
{
    juce::Rectangle<float> area (0.0f, 0.0f, std::max (width, 0.0f), std::max (height, 0.0f));
    // Each removeFrom call takes at most what is left: a 40 x 60 step gives x 5, y 2, 13 x 22,
    // while a step 20 wide ends with width 0 and shows no text.
    area.removeFromLeft (5.0f);
    area.removeFromTop (2.0f);
    area.removeFromRight (22.0f);
    return area.removeFromTop (22.0f);
}
} // namespace zu::stepbar

//==============================================================================
void ZuCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto face = beginStep (g, slider);
    const auto f = zu::stepbar::fillFraction (slider);

    // The bar is at least 1 px high and starts no lower than the last row. With h 60, f 0 gives y
    // 59 and height 1; f 0.5 gives y 30 and height 30.
    const juce::Rectangle<float> bar (0.0f, std::min ((1.0f - f) * face.h, face.h - 1.0f), face.w,
                                      std::max (f * face.h, 1.0f));
    juce::Path p;
    // Only the top two corners are rounded, since the bar stands on the step's bottom edge.
    p.addRoundedRectangle (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), 2.0f, 2.0f, true, true, false,
                           false);
    g.setColour (face.bar);
    g.fillPath (p);

    // Dark where the text lies over the bar, bar-coloured in the empty part above it.
    if (showsValueText (slider))
        drawTwoToneValueText (g, slider, *this, face, bar,
                              { 0.0f, 0.0f, face.w, std::max (face.h - bar.getHeight(), 0.0f) });
}

void ZuCLAF_MSliderTp::drawLinearSlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float,
                                         juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto face = beginStep (g, slider);
    const auto f = zu::stepbar::fillFraction (slider);
    const auto w = face.w, h = face.h;

    g.setColour (face.bar);
    // Exactly the centre value (as fillFraction gives for 12 of 0..24) draws only the middle line.
    if (f == 0.5f)
    {
        g.fillRect (0.0f, h / 2.0f - 0.5f, w, 1.0f);
    }
    else
    {
        juce::Path p;
        // Above the centre the bar runs from (1 - f) h down to the middle, so h 60 and f 0.75 give
        // y 15 and height 15. Below it, f 0.25 gives y 30 and height 15, rounded at the bottom.
        if (f > 0.5f)
            p.addRoundedRectangle (0.0f, (1.0f - f) * h, w, f * h - h / 2.0f, 2.0f, 2.0f, true, true, false, false);
        else
            p.addRoundedRectangle (0.0f, h / 2.0f, w, h / 2.0f - f * h, 2.0f, 2.0f, false, false, true, true);
        g.fillPath (p);
    }

    if (showsValueText (slider))
    {
        // The framework's own position of the value; kept on the step whatever the value was.
        const auto split = std::isfinite (sliderPos) ? juce::jlimit (0.0f, h, sliderPos) : (1.0f - f) * h;
        // Text below the split is dark; text above it takes the bar colour.
        drawTwoToneValueText (g, slider, *this, face, { 0.0f, split, w, std::max (h - split, 0.0f) },
                              { 0.0f, 0.0f, w, split });
    }
}

void ZuCLAF_MSliderPrb::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto face = beginStep (g, slider);
    const auto w = face.w, h = face.h;
    // The chance of pitch A, unscaled by the range.
    const auto p = juce::jlimit (0.0f, 1.0f, (float) zu::stepbar::finiteValue (slider));
    const auto q = 1.0f - p;

    // Disabled triangles use disabledBarColour. An exact 0.5 share turns a triangle balanceColour,
    // and both turn together since q is then 0.5 too. Enabled colours take the bar colour's alpha.
    const auto colourFor = [&] (float share, juce::Colour normal) {
        if (! face.enabled)
            return disabledBarColour;
        return (share == 0.5f ? balanceColour : normal).withAlpha (face.bar.getAlpha());
    };

    juce::Path path;
    // The base lies 0.5 above the middle, p w wide and centred, and the apex rises p h / 2. So p 1
    // fills the upper half and p 0 collapses to nothing.
    path.addTriangle (w / 2.0f - p * w / 2.0f, h / 2.0f - 0.5f, w / 2.0f + p * w / 2.0f, h / 2.0f - 0.5f, w / 2.0f,
                      h / 2.0f - p * h / 2.0f);
    g.setColour (colourFor (p, face.bar));
    g.fillPath (path);

    path.clear();
    // The mirror image below the middle, for pitch B, sized by q.
    path.addTriangle (w / 2.0f - q * w / 2.0f, h / 2.0f + 0.5f, w / 2.0f + q * w / 2.0f, h / 2.0f + 0.5f, w / 2.0f,
                      h / 2.0f + q * h / 2.0f);
    g.setColour (colourFor (q, pitchBColour));
    g.fillPath (path);
}

void ZuCLAF_MSliderRcht::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto face = beginStep (g, slider);

    // Extra repeats, truncated: at most 3, so at most 4 blocks whatever the stored value.
    const auto n = (int) juce::jlimit (-1.0, 3.0, zu::stepbar::finiteValue (slider));
    // Only a value at or below -1 draws no block; -0.5 truncates to 0 and shows one block.
    if (n < 0)
        return;

    // n 1-px gaps share the width with n + 1 blocks, so width 40 and n 3 give blocks 9.25 wide at
    // x 0, 10.25, 20.5 and 30.75.
    const auto s = (face.w - (float) n) / (float) (n + 1);
    // A step too narrow for the gaps shows only its background.
    if (s <= 0.0f)
        return;

    juce::Path blocks;
    for (int i = 0; i <= n; ++i)
        blocks.addRoundedRectangle ((float) i * (s + 1.0f), 0.0f, s, face.h, 2.0f);
    g.setColour (face.bar);
    g.fillPath (blocks);
}

//==============================================================================
namespace zu::stepbar
{
static juce::Path makeOctaveRows()
{
    juce::Path rows;
    // Row k from the top sits at y 2 + 13 k, the same places litRow picks from.
    for (int i = 0; i < 5; ++i)
        rows.addRectangle (2.0f, 2.0f + 13.0f * (float) i, 52.0f, 12.0f);
    return rows;
}
} // namespace zu::stepbar

ZuCLAF_MSliderOct::ZuCLAF_MSliderOct() : rowsPath (zu::stepbar::makeOctaveRows())
{}

std::optional<juce::Rectangle<float>> ZuCLAF_MSliderOct::litRow (double value)
{
    const auto v = zu::valuebox::truncatedValue (value);
    if (! v)
        return std::nullopt;
    // Value 0 lands on the bottom row at y 54 and 4 on the top row at y 2; values outside 0..4
    // give a rectangle beyond the five rows.
    return juce::Rectangle<float> (2.0f, (float) (2.0 + 13.0 * (4.0 - (double) *v)), 52.0f, 12.0f);
}

void ZuCLAF_MSliderOct::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    g.setColour (zu::props::colour (slider, "bgc"));
    g.fillRect (slider.getLocalBounds());

    const auto enabled = slider.isEnabled();
    const auto thumb = slider.findColour (juce::Slider::thumbColourId);
    // A playing step's bar colour (alpha 0xb2) brightens the unlit rows.
    g.setColour (juce::Colour (! enabled ? 0x08ffffffu : thumb.getAlpha() == 0xb2 ? 0x3390d08du : 0x1a90d08du));
    g.fillPath (rowsPath);

    // Reads the raw value rather than finiteValue; a value litRow rejects leaves every row unlit.
    if (const auto row = litRow (slider.getValue()))
    {
        g.setColour (enabled ? thumb : disabledBarColour);
        g.fillRoundedRectangle (*row, 1.0f);
    }
}
