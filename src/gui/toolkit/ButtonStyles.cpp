/*
 * Draws the text-button styles entirely in drawButtonBackground, which most styles use for text
 * and icons too; only the direction button draws its text in drawButtonText. Each draw reads the
 * button's state through the shared helpers and takes its colours from the TextButton colour ids.
 * Some styles also read per-button properties: "isgate", "fade" and "bgc" for step gates, and
 * "cornerfactor", "fontsize" and "fontface" for direction buttons. Icon paths are built once in
 * the constructors and copied before each fit, so the stored paths keep their original
 * coordinates.
 */
#include "gui/toolkit/ButtonStyles.h"

#include "gui/toolkit/ButtonStyleHelpers.h"
#include "gui/toolkit/StyleHelpers.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/TextOutlines.h"

namespace zb = zu::buttons;

namespace
{
// Builds the 14 x 14 key icon, which relies on even-odd filling: an area is filled only where an
// odd number of shapes cover it.
juce::Path makeKeyIcon()
{
    juce::Path p;
    p.addRoundedRectangle (0.0f, 0.0f, 14.0f, 14.0f, 1.0f);
    p.addRectangle (1.0f, 1.0f, 12.0f, 12.0f);
    p.closeSubPath();
    // Even-odd makes the 12 x 12 inner square cancel the outer one, which leaves a 1-unit frame
    // with a hollow middle.
    p.setUsingNonZeroWinding (false);
    // These lie inside the hollow, so they are covered three times and filled again.
    p.addRectangle (3.0f, 1.0f, 3.0f, 8.0f); // black keys
    p.addRectangle (8.0f, 1.0f, 3.0f, 8.0f);
    p.addRectangle (4.0f, 9.0f, 1.0f, 4.0f); // gaps between the white keys
    p.addRectangle (9.0f, 9.0f, 1.0f, 4.0f);
    p.addRectangle (4.0f, 13.0f, 1.0f, 1.0f); // even-odd: these cut notches into the frame
    p.addRectangle (9.0f, 13.0f, 1.0f, 1.0f);
    p.closeSubPath();
    return p;
}
} // namespace

//==============================================================================
ZuCLAF_MidiKeyButton::ZuCLAF_MidiKeyButton() : keyIconPath (makeKeyIcon())
{}

// The on/off box colour, brightened a little on hover. A disabled button gets a fixed faint white
// instead.
void ZuCLAF_MidiKeyButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool highlighted, bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const auto enabled = button.isEnabled();
    const auto on = zb::looksOn (button);

    auto box = button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    if (highlighted)
        box = box.brighter (0.06f);
    g.setColour (enabled ? box : juce::Colour (0x0affffff));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    const auto content =
        enabled ? button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                : juce::Colour (0x4cffffff);
    // The icon sits in a strip of up to 24 px with a 5-px inset on every side. Example: 100 x 24
    // gives an icon box of 5, 5, 14, 14 and a caption from x 24 with width 76. Below 10 px the
    // icon box clamps to zero size.
    const auto iconStrip = std::min (w, 24.0f);
    auto icon = keyIconPath;
    zu::icons::fitInto (icon, { 5.0f, 5.0f, std::max (iconStrip - 10.0f, 0.0f), std::max (h - 10.0f, 0.0f) });
    g.setColour (content);
    g.fillPath (icon);

    // When w is 24 or less the caption width is 0 and drawCaption draws nothing.
    zb::drawCaption (g, button.getButtonText(), { iconStrip, 0.0f, w - iconStrip, h }, content,
                     juce::Justification::centred);
}

//==============================================================================
ZuCLAF_StepGateButton2::ZuCLAF_StepGateButton2()
    : arrowPath (zu::icons::svgDir2()), numberPaths (zu::outlines::svgNums())
{}

// Shows the step number when "isgate" is 1 and the arrow otherwise. The circle's opacity follows
// "fade".
void ZuCLAF_StepGateButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                   bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const auto enabled = button.isEnabled();
    const auto on = zb::looksOn (button);
    const auto isGate = zu::props::integer (button, "isgate") == 1;
    // "fade" is read from the property's text and defaults to 0.
    const auto fade = zu::props::numberFromText (button, "fade", 0.0);

    g.setColour (zu::props::colour (button, "bgc"));
    g.fillRect (0.0f, 0.0f, w, h);

    // The opacity factor runs from 0.65 at fade 0 to 1.0 at fade 1.
    const auto circleColour =
        enabled
            ? button.findColour (juce::TextButton::buttonColourId).withAlpha (zu::alphaFromFactor (0.65 + 0.35 * fade))
            : juce::Colour (0xff383b41);
    // The circle is always 32 px, centred whatever the button's size.
    const juce::Rectangle<float> circle (w / 2.0f - 16.0f, h / 2.0f - 16.0f, 32.0f, 32.0f);
    g.setColour (circleColour);
    if (on)
        g.fillEllipse (circle);
    else
        g.drawEllipse (circle, 1.0f);

    // When on, the symbol takes the on-text colour so it shows against the filled circle. When
    // off, it takes the ring's colour.
    const auto symbolColour =
        on ? (enabled ? button.findColour (juce::TextButton::textColourOnId) : juce::Colour (0xff1f2024))
           : (enabled ? circleColour : juce::Colour (0xff373a40));
    g.setColour (symbolColour);

    if (isGate)
    {
        const auto n = button.getButtonText().getIntValue();
        // The text is clamped to 1..16 and then made zero-based. "0" or non-numeric text
        // (getIntValue gives 0) shows 1, and "20" shows 16.
        auto numeral = numberPaths[(size_t) (juce::jlimit (1, 16, n) - 1)];
        // 1 and 11 lean right in their outlines; a narrower box centres them by eye.
        const auto boxWidth = (n == 1 || n == 11) ? 29.0f : 30.0f;
        zu::icons::fitInto (numeral, { w / 2.0f - 15.0f, h / 2.0f - stepNumberHeight / 2.0f, boxWidth,
                                       std::max (stepNumberHeight, 0.0f) });
        g.fillPath (numeral);
    }
    else
    {
        auto arrow = arrowPath;
        // The arrow is fitted into a 20 x 16 box at the centre and stroked, not filled.
        zu::icons::fitInto (arrow, { w / 2.0f - 10.0f, h / 2.0f - 8.0f, 20.0f, 16.0f });
        zb::strokeThin (g, arrow);
    }
}

//==============================================================================
void ZuCLAF_ScalePresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                     bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // This style reacts to holding only; the toggle state is never read.
    const auto pressed = zb::isPressed (button);

    g.setColour (pressed ? juce::Colour (0x14ffffff) : button.findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    const auto content =
        button.findColour (pressed ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // Example: a 120-px button puts the chevron centre at x 110, with an 8-px margin and a caption
    // from x 8 with width 92.
    const auto strip = std::min (w, 20.0f);
    g.setColour (content);
    zb::strokeThin (g, zb::menuChevron ({ w - strip / 2.0f, h / 2.0f }, 8.5f, false));

    // On buttons narrower than 20 px the strip takes the whole width and the margin becomes 0.
    const auto margin = std::min (w - strip, 8.0f);
    zb::drawCaption (g, button.getButtonText(), { margin, 0.0f, w - strip - margin, h }, content,
                     juce::Justification::centred);
}

//==============================================================================
void ZuCLAF_GlobalSettingButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool, bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // Here "on" is the toggle alone. Holding the button overrides the colour with 0xb2ffffff but
    // does not flip the chevron.
    const auto on = button.getToggleState();
    const auto colour = zb::isPressed (button) ? juce::Colour (0xb2ffffff)
                                               : button.findColour (on ? juce::TextButton::buttonOnColourId
                                                                       : juce::TextButton::buttonColourId);
    const auto strip = std::min (w, 24.0f);
    g.setColour (colour);
    zb::strokeThin (g, zb::menuChevron ({ w - strip / 2.0f, h / 2.0f }, 10.0f, on));

    const auto margin = std::min (w - strip, 4.0f);
    zb::drawCaption (g, "Global Settings", { margin, 0.0f, w - strip - margin, h }, colour,
                     juce::Justification::centredLeft);
}

//==============================================================================
void ZuCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // The box is inset by half a pixel, so anything at or below 1 px in either direction draws
    // nothing.
    if (w - 1.0f <= 0.0f || h - 1.0f <= 0.0f)
        return;

    // Defaults to a 2-px corner; negative values become square corners.
    const auto corner = std::max (zu::props::finiteNumber (button, "cornerfactor", 2.0), 0.0);
    const auto left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    juce::Path box;
    // A corner is rounded only when neither of its two edges joins a neighbour. Example: connected
    // on the left makes both left corners square. The 0.5 inset places the 1-px hover outline on
    // pixel centres.
    box.addRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, (float) corner, (float) corner, ! (left || top),
                             ! (right || top), ! (left || bottom), ! (right || bottom));

    const auto enabled = button.isEnabled();
    // A disabled button always gets the off colour, even when toggled.
    g.setColour (button.findColour (enabled && zb::looksOn (button) ? juce::TextButton::buttonOnColourId
                                                                    : juce::TextButton::buttonColourId));
    g.fillPath (box);

    if (enabled && highlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId).brighter (0.1f));
        g.strokePath (box, juce::PathStrokeType (1.0f));
    }
}

// Draws nothing on a disabled button, so only its box shows.
void ZuCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // The inset is 8% of the height on every side. Example: 100 x 30 gives an inset of 2.4 and an
    // area of 95.2 x 25.2.
    const auto inset = 0.08f * h;
    const juce::Rectangle<float> area (inset, inset, std::max (w - 2.0f * inset, 0.0f),
                                       std::max (h - 2.0f * inset, 0.0f));
    // "fontsize" defaults to 0.65 and is passed to drawText as the size; zero or negative values
    // draw no text.
    const auto sizeFactor = std::max (zu::props::finiteNumber (button, "fontsize", 0.65), 0.0);
    if (area.isEmpty() || sizeFactor <= 0.0)
        return;

    // "fontface" names the face word; when the property is absent, "Regular" is used.
    const auto* face = button.getProperties().getVarPointer ("fontface");
    drawText (
        g, button.getButtonText(), face != nullptr ? face->toString() : juce::String ("Regular"), area,
        (float) sizeFactor,
        button.findColour (zb::looksOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId),
        juce::Justification::centred);
}
