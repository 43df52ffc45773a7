/*
 * Paints the header icon buttons by overriding drawButtonBackground, and mostly leaves
 * drawButtonText empty. Each style fills a fitted copy of a path it built in its constructor,
 * taking the on or off colour id from the button's state. Several styles read the button text as a
 * selector rather than a caption ("Ptch"/"Arp", "power"), and the step-lock style reads the "svg"
 * property. Captions, icon fitting, bands and pressed state come from the shared zu::buttons
 * helpers.
 */
#include "gui/toolkit/HeaderButtonStyles.h"

#include "gui/toolkit/ButtonIcons.h"
#include "gui/toolkit/ButtonStyleHelpers.h"
#include "gui/toolkit/StyleProperties.h"

namespace zb = zu::buttons;

namespace zu::buttons::headerbuttons
{
/** Enabled and toggled or held: a header switch shows its on look. */
static bool isActive (const juce::Button& b)
{
    // A disabled button never shows on, even while toggled.
    return b.isEnabled() && zb::looksOn (b);
}

} // namespace zu::buttons::headerbuttons

namespace hb = zu::buttons::headerbuttons;

//==============================================================================
ZuCLAF_SecTopButton::ZuCLAF_SecTopButton() : openEye (zu::icons::svgSmile()), crossedEye (zu::icons::svgSmile2())
{}

void ZuCLAF_SecTopButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    // The same colour paints both the eye and the caption.
    const auto active = hb::isActive (b);
    const auto colour = b.findColour (active ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();

    // One px comes off the top and the bottom, then the icon column, an 8-px gap and the caption.
    // For a 100 x 20 button: r is (0, 1, 100, 18), the eye sits in (0, 1, 13, 18) and the caption
    // in (21, 1, 79, 18).
    juce::Rectangle<float> r (0.0f, 1.0f, w, std::max (h - 2.0f, 0.0f));
    const auto iconArea = r.removeFromLeft (std::min (13.0f, w));
    g.setColour (colour);
    g.fillPath (zb::fitted (active ? openEye : crossedEye, iconArea));

    r.removeFromLeft (std::min (8.0f, r.getWidth()));
    zb::drawCaption (g, b.getButtonText(), r, colour, juce::Justification::centredLeft);
}

//==============================================================================
ZuCLAF_PtchTopButton::ZuCLAF_PtchTopButton() : pitchIcon (zu::icons::svgPtchTop()), arpIcon (zu::icons::svgArpTop())
{}

void ZuCLAF_PtchTopButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto text = b.getButtonText();
    const auto pitch = text == "Ptch";
    // Any other text paints nothing at all, not even a background.
    if (! pitch && text != "Arp")
        return;

    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    const auto colour =
        b.findColour (hb::isActive (b) ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);

    // For a 24-high button: r is (0, 3, w, 18), the column (0, 3, 26, 18) loses 5 px on the right
    // and 1 px on every side, giving an icon area of (1, 4, 19, 16). The caption then starts at x
    // 26.
    juce::Rectangle<float> r (0.0f, 3.0f, w, std::max (h - 6.0f, 0.0f));
    auto iconColumn = r.removeFromLeft (std::min (26.0f, w));
    iconColumn.removeFromRight (std::min (5.0f, iconColumn.getWidth()));
    const auto iconArea = iconColumn.reduced (1.0f);
    g.setColour (colour);
    g.fillPath (zb::fitted (pitch ? pitchIcon : arpIcon, iconArea));
    // The caption is a fixed string chosen by the mode, not the button text.
    zb::drawCaption (g, pitch ? "Pitch Sequencer" : "Arpeggiator", r, colour, juce::Justification::centredLeft);
}

//==============================================================================
ZuCLAF_PowerButton::ZuCLAF_PowerButton() : powerIcon (zu::icons::svgPower())
{}

void ZuCLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                               bool highlighted, bool)
{
    const auto bounds = b.getLocalBounds().toFloat();
    g.setColour (b.findColour (juce::TextButton::buttonColourId));
    // The whole button is filled in the button colour, whatever its state.
    g.fillRect (bounds);

    if (b.getButtonText() == "power")
    {
        // A margin of 1 % of the height on every side.
        const auto m = bounds.getHeight() * 0.01f;
        const juce::Rectangle<float> area (m, m, std::max (bounds.getWidth() - 2.0f * m, 0.0f),
                                           std::max (bounds.getHeight() - 2.0f * m, 0.0f));
        // "scale" defaults to 1. The icon is scaled about the area's centre, so it stays centred,
        // and values above 1 can reach past the area.
        const auto s = (float) zu::props::numberFromText (b, "scale", 1.0);
        auto icon = zb::fitted (powerIcon, area);
        icon.applyTransform (juce::AffineTransform::scale (s, s, area.getCentreX(), area.getCentreY()));
        // The on colour needs the button both toggled and enabled.
        const auto on = b.getToggleState() && b.isEnabled();
        g.setColour (b.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
        g.fillPath (icon);
    }

    if (highlighted)
    {
        // Drawn last, so the mouse-over frame lies over the icon.
        g.setColour (juce::Colour (0xffaaaaaa));
        g.drawRect (bounds, 1.0f);
    }
}

//==============================================================================
ZuCLAF_GenButton::ZuCLAF_GenButton() : loopIcon (zu::icons::svgGen())
{}

void ZuCLAF_GenButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    // While pressed a fixed colour replaces the button colour; the icon always sits in a 15 x 15
    // box at the centre.
    g.setColour (zb::isPressed (b) ? juce::Colour (0x80ffffff) : b.findColour (juce::TextButton::buttonColourId));
    g.fillPath (zb::fitted (loopIcon, zb::centredBox (w, h, 15.0f, 15.0f)));
}

//==============================================================================
ZuCLAF_StpLockButton::ZuCLAF_StpLockButton() : padlockIcon (zu::icons::svgStpLck())
{}

void ZuCLAF_StpLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    // A disabled button gets no band, but drawButtonText still runs.
    if (! b.isEnabled())
        return;
    g.setColour (zb::isPressed (b) ? juce::Colour (0x26ffffff) : b.findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (zb::presetBand ((float) b.getWidth(), (float) b.getHeight()), 2.0f);
}

void ZuCLAF_StpLockButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // Any "svg" value other than 1 falls back to the bar's text drawing.
    if (zu::props::integer (b, "svg") != 1)
    {
        zb::drawBarText (g, b);
        return;
    }
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    // Toggle state alone picks the colour here; the padlock is fitted into a centred 14 x 16 box.
    g.setColour (b.getToggleState() ? b.findColour (juce::TextButton::textColourOnId) : juce::Colour (0xff505050));
    g.fillPath (zb::fitted (padlockIcon, zb::centredBox (w, h, 14.0f, 16.0f)));
}
