/*
 * Draws the preset bar's buttons and the pattern slots. The preset style fills a rounded band
 * while enabled. It then either draws bar text or, when "svg" is 1, looks the button text up in
 * placeIcon to get one of the paths loaded in the constructor and the area to fit it into. Both
 * pattern styles share the slot helpers: slotColour picks the fill from toggle look, enablement
 * and hover, and fillNumber fits a stored outline from PatternNumbers into an area that
 * leanCorrected trims for 1 and 11.
 */
#include "gui/toolkit/PresetButtonStyles.h"

#include "gui/toolkit/ButtonIcons.h"
#include "gui/toolkit/ButtonStyleHelpers.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/TextOutlines.h"

namespace zb = zu::buttons;

namespace zu::buttons::slots
{
/** The box colour of a slot: on (enabled only) or off, brighter under the mouse. */
static juce::Colour slotColour (const juce::Button& b, bool highlighted)
{
    // Both conditions must hold, so a disabled button that looks on falls back to the off colour.
    // Under the mouse the on colour brightens by 0.05 and the off colour by 0.08.
    if (b.isEnabled() && zb::looksOn (b))
    {
        const auto c = b.findColour (juce::TextButton::buttonOnColourId);
        return highlighted ? c.brighter (0.05f) : c;
    }
    const auto c = b.findColour (juce::TextButton::buttonColourId);
    return highlighted ? c.brighter (0.08f) : c;
}

/** The number in the on text colour when on, pale otherwise; enablement plays no part. */
static void fillNumber (juce::Graphics& g, const juce::Button& b, const juce::Path& outline,
                        juce::Rectangle<float> area)
{
    g.setColour (zb::looksOn (b) ? b.findColour (juce::TextButton::textColourOnId) : juce::Colour (0xb2ffffff));
    g.fillPath (zb::fitted (outline, area));
}

/** 1 and 11 are narrow and lean right in their outlines: their area loses 2 px at the right. */
static juce::Rectangle<float> leanCorrected (juce::Rectangle<float> area, int slot)
{
    if (slot == 1 || slot == 11)
        area.removeFromRight (std::min (2.0f, area.getWidth()));
    return area;
}
} // namespace zu::buttons::slots

//==============================================================================
ZuCLAF_PresetButton::ZuCLAF_PresetButton()
    : leftChevron (zu::icons::svgLftArw()), rightChevron (zu::icons::svgRight()), dots (zu::icons::svgMenu()),
      floppy (zu::icons::svgSave()), heart (zu::icons::svgHeart()), undo (zu::icons::svgUndo()),
      redo (zu::icons::svgRedo()), padlock (zu::icons::svgStpLck())
{}

juce::Colour ZuCLAF_PresetButton::toggledIconColour (const juce::Button& b)
{
    // Presence is checked first, so a missing property gives the fixed colour instead of whatever
    // zu::props::colour returns for an absent key.
    if (! b.getProperties().contains ("svgoncolor"))
        return juce::Colour (0xff616263);
    return zu::props::colour (b, "svgoncolor");
}

void ZuCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    // A disabled button gets no band at all. A pressed one gets a translucent white instead of
    // buttonColourId.
    if (! b.isEnabled())
        return;
    g.setColour (zb::isPressed (b) ? juce::Colour (0x26ffffff) : b.findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (zb::presetBand ((float) b.getWidth(), (float) b.getHeight()), 2.0f);
}

void ZuCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // Any "svg" value other than 1, the missing case included, draws the text.
    if (zu::props::integer (b, "svg") != 1)
    {
        zb::drawBarText (g, b);
        return;
    }

    const auto placed = placeIcon (b.getButtonText(), (float) b.getWidth(), (float) b.getHeight());
    // A text that names no icon draws nothing.
    if (placed.path == nullptr)
        return;

    const auto idle = juce::Colour (b.isEnabled() ? 0xb2ffffff : 0x33ffffff);
    // A toggled button uses toggledIconColour whether or not it is enabled; only the untoggled
    // colour dims when disabled.
    g.setColour (b.getToggleState() ? toggledIconColour (b) : idle);
    const auto path = zb::fitted (*placed.path, placed.area);
    if (placed.stroked)
        zb::strokeThin (g, path);
    else
        g.fillPath (path);
}

ZuCLAF_PresetButton::PlacedIcon ZuCLAF_PresetButton::placeIcon (const juce::String& text, float w, float h) const
{
    // The floppy, heart and padlock span the width between insets of a share of the height.
    const auto insetBand = [w, h] (float share) {
        // The inset is truncated to whole pixels. On a 40 x 32 button, "save" gets trunc(6.4) = 6,
        // which gives a band 20 px high from y = 6. "lock" gets trunc(9.92) = 9 and a band 14 px
        // high.
        const auto i = std::trunc (share * h);
        return juce::Rectangle<float> (0.0f, i, std::max (w, 0.0f), std::max (h - 2.0f * i, 0.0f));
    };
    // The two chevrons are the only stroked icons; every other icon is filled.
    if (text == "<")
        return { &leftChevron, zb::centredBox (w, h, 6.0f, 14.0f), true };
    if (text == ">")
        return { &rightChevron, zb::centredBox (w, h, 6.0f, 14.0f), true };
    if (text == "menu")
        return { &dots, zb::centredBox (w, h, 2.1f, 16.0f), false };
    if (text == "save")
        return { &floppy, insetBand (0.2f), false };
    if (text == "heart")
        return { &heart, insetBand (0.2f), false };
    if (text == "undo")
        return { &undo, zb::centredBox (w, h, 20.0f, 20.0f), false };
    if (text == "redo")
        return { &redo, zb::centredBox (w, h, 20.0f, 20.0f), false };
    if (text == "lock")
        return { &padlock, insetBand (0.31f), false };
    return {};
}

//==============================================================================
PatternNumbers::PatternNumbers()
{
    const auto& texts = zu::outlines::textOutlineTables().numbTxts;
    // Outline i belongs to slot number i; each one is parsed from its stored path string.
    for (size_t i = 0; i < outlines.size(); ++i)
        outlines[i].restoreFromString (texts[i]);
}

int PatternNumbers::slotNumber (const juce::String& text)
{
    // getIntValue reads the leading integer, 0 when there is none, and the result is then clamped.
    // "15" gives 12, while "-3" and "abc" both give 0.
    return juce::jlimit (0, 12, text.getIntValue());
}

const juce::Path& PatternNumbers::forText (const juce::String& text) const
{
    return outlines[(size_t) slotNumber (text)];
}

juce::Path ZuCLAF_PatternButton::slotShape (float w, float h, int edges)
{
    juce::Path shape;
    if (w <= 0.0f || h <= 0.0f)
        return shape;
    // A corner is rounded only when neither of its two edges is connected. For example,
    // ConnectedOnLeft squares both the top-left and bottom-left corners.
    const auto left = (edges & juce::Button::ConnectedOnLeft) != 0,
               right = (edges & juce::Button::ConnectedOnRight) != 0;
    const auto top = (edges & juce::Button::ConnectedOnTop) != 0,
               bottom = (edges & juce::Button::ConnectedOnBottom) != 0;
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, 2.5f, 2.5f, ! (left || top), ! (right || top), ! (left || bottom),
                               ! (right || bottom));
    return shape;
}

void ZuCLAF_PatternButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                 bool highlighted, bool)
{
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    g.setColour (zu::buttons::slots::slotColour (b, highlighted));
    g.fillPath (slotShape (w, h, b.getConnectedEdgeFlags()));

    const auto text = b.getButtonText();
    // The number sits in a full-width band 13 px high, centred on the button's vertical middle.
    const juce::Rectangle<float> band (0.0f, h / 2.0f - 6.5f, w, 13.0f);
    zu::buttons::slots::fillNumber (g, b, numbers.forText (text),
                                    zu::buttons::slots::leanCorrected (band, PatternNumbers::slotNumber (text)));
}

//==============================================================================
juce::Rectangle<float> ZuCLAF_PatternButton2::numberArea (float w, float h, int slot)
{
    // The two-digit numbers 10 and 12 get 1 px more room on each side. On a 48 x 48 key, 12 gets a
    // 26 x 26 area at (11, 11).
    const auto d = (slot == 10 || slot == 12) ? 11.0f : 12.0f;
    const juce::Rectangle<float> area (d, d, std::max (w - 2.0f * d, 0.0f), std::max (h - 2.0f * d, 0.0f));
    return zu::buttons::slots::leanCorrected (area, slot);
}

void ZuCLAF_PatternButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                  bool highlighted, bool)
{
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    g.setColour (zu::buttons::slots::slotColour (b, highlighted));
    // The ellipse fills the whole bounds, so a square button becomes a circle.
    g.fillEllipse (0.0f, 0.0f, w, h);

    const auto text = b.getButtonText();
    zu::buttons::slots::fillNumber (g, b, numbers.forText (text), numberArea (w, h, PatternNumbers::slotNumber (text)));
}
