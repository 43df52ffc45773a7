/*
 * Label looks that draw text through ZuCLAF_Base's drawText and drawText3, taking the face and
 * size from component properties. The helpers in zu::labels compute the bands, columns and colours
 * the draw methods use, and most of them return empty rather than negative widths. Tooltip labels
 * split their text at underscores: one part fills the label, two parts fill two columns, and any
 * other count draws nothing.
 */
#include "gui/toolkit/LabelStyles.h"

#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"

namespace zu::labels
{
static juce::String faceProperty (const juce::Component& c, const juce::Identifier& id)
{
    // A missing face property gives "Regular".
    return c.getProperties().getWithDefault (id, "Regular").toString();
}

/** drawText3 in an area with width only: JUCE would set an ellipsis in an empty one. */
static void drawLabelText3 (juce::Graphics& g, const juce::Label& label, const juce::String& text,
                            const juce::String& face, juce::Rectangle<float> area, float points, juce::Colour colour)
{
    if (area.getWidth() > 0.0f)
        ZuCLAF_Base::drawText3 (g, text, face, area, points, colour, label.getJustificationType());
}

juce::StringArray tooltipParts (const juce::String& text)
{
    juce::StringArray parts;
    // Underscores inside double quotes do not split, so a quoted part can keep its underscores.
    parts.addTokens (text, "_", "\"");
    return parts;
}

TooltipColumns tooltipColumns (float w, float h)
{
    // The first column takes at most 138 px and the gap at most 16. For w 300 the columns are
    // 0-138 and 154-300; for w 145 the gap is 7 and the second column is empty, so its part is
    // skipped.
    w = std::max (w, 0.0f);
    const auto c = std::min (w, 138.0f);
    const auto gap = std::min (w - c, 16.0f);
    return { { 0.0f, 0.0f, c, h }, { c + gap, 0.0f, w - c - gap, h } };
}

juce::Rectangle<float> label2Band (const juce::Label& label)
{
    // "size" defaults to 12 and is kept at 0 or more; the band is centred on the height: h 20 and
    // s 12 give y 4. A size above the height gives a negative y.
    const auto s = std::max (zu::props::numberFromText (label, "size", 12.0), 0.0);
    const auto h = (double) label.getHeight();
    return { 0.0f, (float) ((h - s) / 2.0), (float) label.getWidth(), (float) s };
}

juce::Rectangle<float> nameBand (int width, int height)
{
    // Integer halving: height 25 gives y 3 and a band 18 high.
    return { 0.0f, (float) (height / 2 - 9), (float) width, 18.0f };
}

juce::Colour nameColour (const juce::Label& label)
{
    // Disabled labels fade to 0.38 alpha; every name then darkens slightly.
    return label.findColour (juce::Label::textColourId).withAlpha (label.isEnabled() ? 1.0f : 0.38f).darker (0.05f);
}
} // namespace zu::labels

//==============================================================================
void ZuCLAF_Label::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The same disabled fade as the name labels, without the darkening.
    const auto colour = label.findColour (juce::Label::textColourId).withAlpha (label.isEnabled() ? 1.0f : 0.38f);
    if (label.getWidth() > 0)
        drawText (g, label.getText(), zu::labels::faceProperty (label, "fontface"), label.getLocalBounds().toFloat(),
                  (float) zu::props::numberFromText (label, "fontsize", 0.6), colour, label.getJustificationType());
}

void ZuCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    zu::labels::drawLabelText3 (g, label, label.getText(), zu::labels::faceProperty (label, "font"),
                                zu::labels::label2Band (label), 13.0f, label.findColour (juce::Label::textColourId));
}

void ZuCLAF_MidiMapLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // One less than the size, so the right-hand edge strip ends on the last pixel.
    const auto w = (float) std::max (label.getWidth() - 1, 0), h = (float) std::max (label.getHeight() - 1, 0);
    juce::Path edges;
    edges.addRectangle (0.5f, 0.5f, 1.0f, h);
    edges.addRectangle (w, 0.5f, 1.0f, h);
    g.setColour (juce::Colour (0xffd0d0d0));
    g.fillPath (edges);

    if (w > 0.0f)
        drawText (g, label.getText(), zu::labels::faceProperty (label, "fontface"), { 0.5f, 0.5f, w, h },
                  (float) zu::props::numberFromText (label, "fontsize", 0.6),
                  label.findColour (juce::Label::textColourId), label.getJustificationType());
}

void ZuCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The icon is fitted 1 px in from every side of the label.
    auto icon = zu::icons::infoSvgData();
    zu::icons::fitInto (
        icon, { 1.0f, 1.0f, (float) std::max (label.getWidth() - 2, 0), (float) std::max (label.getHeight() - 2, 0) });
    g.setColour (label.findColour (juce::Label::textColourId).withAlpha ((juce::uint8) 0xe6));
    g.fillPath (icon);
}

void ZuCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto parts = zu::labels::tooltipParts (label.getText());
    const auto colour = label.findColour (juce::Label::textColourId);
    const auto w = (float) label.getWidth(), h = (float) label.getHeight();
    // Three or more parts, or none, draw nothing.
    if (parts.size() == 1)
    {
        zu::labels::drawLabelText3 (g, label, parts[0], "Regular", { 0.0f, 0.0f, w, h }, 13.0f, colour);
    }
    else if (parts.size() == 2)
    {
        const auto columns = zu::labels::tooltipColumns (w, h);
        zu::labels::drawLabelText3 (g, label, parts[0], "Regular", columns.first, 13.0f, colour);
        zu::labels::drawLabelText3 (g, label, parts[1], "Regular", columns.second, 13.0f, colour);
    }
}

juce::Font ZuCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    // Returns the label's own font, so anything asking this style for the font gets the one set on
    // the label.
    return label.getFont();
}

void ZuCLAF_NameLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The name goes into an 18-high band at 18 points, centred on the label's height.
    zu::labels::drawLabelText3 (g, label, label.getText(), "Regular",
                                zu::labels::nameBand (label.getWidth(), label.getHeight()), 18.0f,
                                zu::labels::nameColour (label));
}
