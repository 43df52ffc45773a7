/*
 * Each style paints its whole face in drawButtonBackground: a filled box, ellipse or pair of
 * halves in the button's on or off colour, then its caption through zb::drawCaption. Most styles
 * take on from zb::looksOn; the dialog button takes it from zb::isPressed instead. Small static
 * helpers choose the colours and insets that several styles share. The reset-locks and Clock/Gate
 * layouts are static functions of the size alone, so they can be worked out without a button, and
 * nothing keeps state between paints.
 */
#include "gui/toolkit/TextButtonStyles.h"

#include "gui/toolkit/ButtonStyleHelpers.h"
#include "gui/toolkit/StyleProperties.h"

namespace zb = zu::buttons;

namespace zu::buttons::textbuttons
{
static juce::Colour boxColour (const juce::Button& b, bool on)
{
    return b.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
}

static juce::Colour textColour (const juce::Button& b, bool on)
{
    return b.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
}

/** The button's bounds half a pixel in, as the lane menu's boxes draw them. */
static juce::Rectangle<float> halfPixelIn (const juce::Button& b)
{
    // Width and height are floored at 0, so a button narrower than 1 px gives an empty box rather
    // than one with a negative size.
    return { 0.5f, 0.5f, std::max ((float) b.getWidth() - 1.0f, 0.0f), std::max ((float) b.getHeight() - 1.0f, 0.0f) };
}

/** The off text of the lane menu's buttons greys out while disabled; an on text keeps its colour. */
static juce::Colour laneMenuTextColour (const juce::Button& b, bool on)
{
    if (! on && ! b.isEnabled())
        return juce::Colour (0xff909090);
    return textColour (b, on);
}

/** Under the mouse a dot or circle brightens: more when on than when off. */
static juce::Colour hoverBrightened (juce::Colour c, bool on, bool highlighted)
{
    return highlighted ? c.brighter (on ? 0.2f : 0.08f) : c;
}
} // namespace zu::buttons::textbuttons

namespace tb = zu::buttons::textbuttons;

//==============================================================================
void ZuCLAF_ClkGateButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto on = zb::looksOn (b);
    const auto bounds = b.getLocalBounds().toFloat();
    g.setColour (tb::boxColour (b, on));
    g.fillRoundedRectangle (bounds, 2.0f);
    zb::drawCaption (g, b.getButtonText(), bounds, juce::Colour (on ? 0xff1a1b1e : 0xa6ffffff),
                     juce::Justification::centred);
}

void ZuCLAF_ArpLaneButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto on = zb::looksOn (b);
    const auto bounds = b.getLocalBounds().toFloat();
    g.setColour (tb::boxColour (b, on));
    g.fillRoundedRectangle (bounds, 2.0f);
    zb::drawCaption (g, b.getButtonText(), bounds, tb::textColour (b, on), juce::Justification::centred);
}

void ZuCLAF_RndRstButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto on = zb::looksOn (b);
    g.setColour (tb::boxColour (b, on));
    g.fillRoundedRectangle (tb::halfPixelIn (b), 2.0f);
    // The box is drawn half a pixel in, but the caption is centred in the full bounds.
    zb::drawCaption (g, b.getButtonText(), b.getLocalBounds().toFloat(), tb::laneMenuTextColour (b, on),
                     juce::Justification::centred);
}

//==============================================================================
float ZuCLAF_RstLocksButton::dotCentreX (float w)
{
    // Example: w = 100 gives inner 24 and a centre of 38 + 4 = 42; w = 80 gives inner 4 and a
    // centre of 40; below 76 the centre stays at 38.
    const auto inner = std::max (w - 76.0f, 0.0f);
    return 38.0f + std::min (8.0f, inner) / 2.0f;
}

juce::Rectangle<float> ZuCLAF_RstLocksButton::textArea (float w, float h)
{
    juce::Rectangle<float> r (38.0f, 0.0f, std::max (w - 76.0f, 0.0f), h);
    // Each cut is capped at what is left, so a narrow strip gives an empty text area instead of a
    // negative one. For w = 100 the text gets x 54, 8 px wide.
    r.removeFromLeft (std::min (8.0f, r.getWidth())); // the dot
    r.removeFromLeft (std::min (8.0f, r.getWidth())); // the gap after it
    return r;
}

void ZuCLAF_RstLocksButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto on = zb::looksOn (b);
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    g.setColour (tb::boxColour (b, on));
    g.fillRoundedRectangle (tb::halfPixelIn (b), 2.0f);

    // A 4-px dot traced clockwise from its top in steps of 0.05 rad.
    const juce::Point<float> centre (dotCentreX (w), h / 2.0f);
    const auto twoPi = juce::MathConstants<float>::twoPi;
    const auto vertex = [centre] (float t) {
        // With sin for x and minus cos for y, t = 0 is the top, and growing t moves clockwise on
        // screen, where y grows downward.
        return centre + juce::Point<float> (4.0f * std::sin (t), -4.0f * std::cos (t));
    };
    juce::Path dot;
    dot.startNewSubPath (vertex (0.0f));
    // The loop stops short of 2π, which is not a multiple of 0.05, so the vertex added after it
    // lands the outline exactly back on the top.
    for (int i = 1; 0.05f * (float) i < twoPi; ++i)
        dot.lineTo (vertex (0.05f * (float) i));
    dot.lineTo (vertex (twoPi));
    dot.closeSubPath();
    // The dot takes the lane menu's text colour, so it greys out together with an off text when
    // the button is disabled.
    g.setColour (tb::laneMenuTextColour (b, on));
    g.fillPath (dot);

    zb::drawCaption (g, b.getButtonText(), textArea (w, h), tb::textColour (b, on), juce::Justification::centred);
}

//==============================================================================
void ZuCLAF_OkButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto pressed = zb::isPressed (b);
    const auto bounds = b.getLocalBounds().toFloat();
    g.setColour (tb::boxColour (b, pressed));
    g.fillRoundedRectangle (bounds, 3.0f);

    const auto text = b.getButtonText();
    // "Cancel" is trimmed by 1 px at the left (less on a narrower button) and set left-justified;
    // any other text is centred.
    if (text == "Cancel")
        zb::drawCaption (g, text, bounds.withTrimmedLeft (std::min (1.0f, bounds.getWidth())),
                         tb::textColour (b, pressed), juce::Justification::centredLeft);
    else
        zb::drawCaption (g, text, bounds, tb::textColour (b, pressed), juce::Justification::centred);
}

//==============================================================================
void ZuCLAF_ScaleNoteButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                   bool highlighted, bool)
{
    const auto on = zb::looksOn (b);
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    const juce::Rectangle<float> a (1.0f, 1.0f, std::max (w - 2.0f, 0.0f), std::max (h - 2.0f, 0.0f));
    // Under the mouse, an on circle brightens by 0.2 and an off one by 0.08.
    g.setColour (tb::hoverBrightened (tb::boxColour (b, on), on, highlighted));
    g.fillEllipse (a);

    // The caption box is 13 px tall and centred in the inset area: its top is 1 + (h − 2) / 2 −
    // 6.5.
    if (zu::props::integer (b, "istext") == 1)
        zb::drawCaption (g, b.getButtonText(), { 1.0f, 1.0f + (h - 2.0f) / 2.0f - 6.5f, w - 2.0f, 13.0f },
                         tb::textColour (b, on), juce::Justification::centred);
}

void ZuCLAF_StpLckButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                bool highlighted, bool)
{
    if (! b.isEnabled())
        return;
    const auto on = zb::looksOn (b);
    g.setColour (tb::hoverBrightened (tb::boxColour (b, on), on, highlighted));
    g.fillEllipse (b.getLocalBounds().toFloat());
}

//==============================================================================
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> ZuCLAF_StepGateButton::halves (int w, int h)
{
    // Example: h = 21 gives top 10, rest 11 and gap 1, so the upper half covers rows 0..9 and the
    // lower half rows 11..20. At h = 0 the gap is 0, so no height goes negative.
    const auto top = std::min ((int) ((float) h * 0.5f), h);
    const auto rest = h - top;
    const auto gap = std::min (1, rest);
    return { { 0, 0, w, top }, { 0, top + gap, w, rest - gap } };
}

ZuCLAF_StepGateButton::Half ZuCLAF_StepGateButton::hoveredHalf (bool mouseOver, int y, int h)
{
    // Row h / 2 is the 1-px gap between the halves that halves() leaves, for even and odd h alike
    // (h = 20 or 21 gives row 10).
    if (! mouseOver || y == h / 2)
        return Half::none;
    return y < h / 2 ? Half::upper : Half::lower;
}

void ZuCLAF_StepGateButton::drawSwitch (juce::Graphics& g, juce::Button& b, Half hovered)
{
    const auto gate = b.getToggleState();
    const auto [upper, lower] = halves (b.getWidth(), b.getHeight());
    const auto selected = b.findColour (juce::TextButton::buttonOnColourId);
    const auto idle = [&] (Half half) { return juce::Colour (hovered == half ? 0xff3a3b3f : 0xff27282c); };

    // With the toggle off (Clock), the upper half gets the selected colour and the lower half the
    // idle grey, lighter under the mouse; with the toggle on, the two swap. The text colours swap
    // the same way.
    g.setColour (gate ? idle (Half::upper) : selected);
    g.fillRoundedRectangle (upper.toFloat(), 2.0f);
    g.setColour (gate ? selected : idle (Half::lower));
    g.fillRoundedRectangle (lower.toFloat(), 2.0f);

    const auto on = b.findColour (juce::TextButton::textColourOnId);
    const auto off = b.findColour (juce::TextButton::textColourOffId);
    zb::drawCaption (g, "Clock", upper.toFloat(), gate ? off : on, juce::Justification::centred);
    zb::drawCaption (g, "Gate", lower.toFloat(), gate ? on : off, juce::Justification::centred);
}

void ZuCLAF_StepGateButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto over = b.isMouseOver (false);
    // The mouse row is read only while the mouse is over the button; otherwise 0 is passed, and
    // hoveredHalf ignores it because mouseOver is false.
    drawSwitch (g, b, hoveredHalf (over, over ? b.getMouseXYRelative().y : 0, b.getHeight()));
}
