/*
 * Paints buttons whose text names the icon or the mode to show, so the text itself never appears.
 * Small helpers set how each play-mode icon is inset and filled, and build the tinted square and
 * the menu dots the icon buttons share. ZuCLAF_DirSvgButton::drawSegment paints both play-mode
 * pop-ups; the second style only passes its smaller icon table and last index. Every draw fits or
 * stretches a copy of a path built at construction into a box computed from the button's current
 * size, so the stored paths never change.
 */
#include "gui/toolkit/IconButtonStyles.h"

#include "gui/toolkit/ButtonIcons.h"
#include "gui/toolkit/ButtonStyleHelpers.h"
#include "gui/toolkit/StyleHelpers.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"

namespace zb = zu::buttons;

namespace zu::buttons::iconbuttons
{
// Arrows get an extra inset of 1.1 x 1.0 and are stroked; pendulums use the bare icon area,
// stroked; randoms a 1.5 inset, filled.
static SegmentIcon arrowIcon (juce::Path p)
{
    return { std::move (p), 1.1f, 1.0f, false };
}
static SegmentIcon pendulumIcon (juce::Path p)
{
    return { std::move (p), 0.0f, 0.0f, false };
}
static SegmentIcon randomIcon (juce::Path p)
{
    return { std::move (p), 1.5f, 1.5f, true };
}

/** The square of side w centred vertically, on which the icon buttons show their tint. */
static juce::Rectangle<float> squareBand (float w, float h)
{
    // The side is the width, so the square is centred on the button's middle and pokes out above
    // and below when the button is wider than tall: w 20 and h 16 give y -2 and side 20.
    const auto side = std::max (w, 0.0f);
    return { 0.0f, h / 2.0f - side / 2.0f, side, side };
}

/** White at fade x 0.08: at most about 0x14. */
static juce::Colour hoverTint (const juce::Button& b)
{
    // With no "fade" property the factor is 0.
    return juce::Colours::white.withAlpha (zu::alphaFromFactor (zu::props::numberFromText (b, "fade", 0.0) * 0.08));
}

/** The three dots stretched into 3 x 14 in the middle, then shrunk to 0.9 about the centre. */
static juce::Path menuDots (const juce::Path& dots, float w, float h)
{
    // Stretched rather than fitted, so the dots fill 3 x 14 whatever their aspect, then shrink
    // about the button's centre.
    auto p = zb::stretched (dots, zb::centredBox (w, h, 3.0f, 14.0f));
    p.applyTransform (juce::AffineTransform::scale (0.9f, 0.9f, w / 2.0f, h / 2.0f));
    return p;
}
} // namespace zu::buttons::iconbuttons

namespace ib = zu::buttons::iconbuttons;

//==============================================================================
ZuCLAF_DirSvgButton::ZuCLAF_DirSvgButton()
    : modeIcons { ib::arrowIcon (zu::icons::svgDir2()),    ib::arrowIcon (zu::icons::svgDir1()),
                  ib::pendulumIcon (zu::icons::svgDir3()), ib::pendulumIcon (zu::icons::svgDir4()),
                  ib::randomIcon (zu::icons::svgDir5()),   ib::randomIcon (zu::icons::svgDir6()) }
{}

juce::Path ZuCLAF_DirSvgButton::segmentShape (float w, float h, int index, int lastIndex)
{
    const auto first = index == 0, last = index == lastIndex;
    juce::Path shape;
    // Corner flags run top-left, top-right, bottom-left, bottom-right: the first segment rounds
    // its left corners, the last its right ones, and middle segments stay square.
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, 4.0f, 4.0f, first, last, first, last);
    return shape;
}

juce::Rectangle<float> ZuCLAF_DirSvgButton::iconArea (float w, float h)
{
    // The same inset on both axes comes from the height: a 40 x 25 segment gives 7 px and an area
    // of (7, 7, 26, 11).
    const auto inset = 0.28f * h;
    return { inset, inset, std::max (w - 2.0f * inset, 0.0f), std::max (h - 2.0f * inset, 0.0f) };
}

void ZuCLAF_DirSvgButton::drawSegment (juce::Graphics& g, juce::Button& b, int lastIndex, const SegmentIcon* icon)
{
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    const auto shape = segmentShape (w, h, zu::props::integer (b, "index"), lastIndex);
    g.setColour (b.findColour (juce::TextButton::buttonColourId));
    g.fillPath (shape);

    // Without an icon the segment shows only its background and, when on, the veil.
    if (icon != nullptr)
    {
        // The icon's own inset shrinks the area further before fitting.
        const auto path = zb::fitted (icon->path, iconArea (w, h).reduced (icon->insetX, icon->insetY));
        g.setColour (b.findColour (juce::TextButton::buttonOnColourId));
        if (icon->filled)
            g.fillPath (path);
        else
            zb::strokeRound (g, path);
    }

    if (zb::looksOn (b))
    {
        // The veil goes on after the icon, so it lightens the icon too.
        g.setColour (juce::Colour (0x26ffffff));
        g.fillPath (shape);
    }
}

void ZuCLAF_DirSvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    // JUCE's getIntValue gives 0 for text that is not a number, so such text shows the first
    // mode's icon.
    const auto mode = b.getButtonText().getIntValue();
    // Six segments make 5 the last index, and the range check keeps the array index valid.
    drawSegment (g, b, 5, mode >= 0 && mode < 6 ? &modeIcons[(size_t) mode] : nullptr);
}

ZuCLAF_DirSvgButton2::ZuCLAF_DirSvgButton2()
    : modeIcons { ib::arrowIcon (zu::icons::svgDir2()), ib::pendulumIcon (zu::icons::svgDir3()),
                  ib::randomIcon (zu::icons::svgDir5()) }
{}

void ZuCLAF_DirSvgButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto mode = b.getButtonText().getIntValue();
    // Three segments, so the last index is 2.
    ZuCLAF_DirSvgButton::drawSegment (g, b, 2, mode >= 0 && mode < 3 ? &modeIcons[(size_t) mode] : nullptr);
}

//==============================================================================
ZuCLAF_IconButton::ZuCLAF_IconButton()
    : die (zu::icons::svgDice()), dots (zu::icons::svgMenu()), pen (zu::icons::svgPen()), cross (zu::icons::svgClose()),
      padlock (zu::icons::svgLock())
{}

void ZuCLAF_IconButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    const auto text = b.getButtonText();
    if (text == "dice" || text == "menu")
    {
        // Only "dice" and "menu" get the square: a fixed grey while toggled, otherwise the hover
        // tint.
        g.setColour (b.getToggleState() ? juce::Colour (0xff3b3f45) : ib::hoverTint (b));
        g.fillRoundedRectangle (ib::squareBand (w, h), 2.0f);
    }

    // The icon takes the on colour while the button looks on.
    g.setColour (
        b.findColour (zb::looksOn (b) ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // Each name has its own centred box; an unknown name gets no icon and no square.
    if (text == "dice")
        g.fillPath (zb::fitted (die, zb::centredBox (w, h, 13.0f, 13.0f)));
    else if (text == "menu")
        g.fillPath (ib::menuDots (dots, w, h));
    else if (text == "pen")
        g.fillPath (zb::fitted (pen, zb::centredBox (w, h, 16.0f, 16.0f)));
    else if (text == "close")
        g.fillPath (zb::fitted (cross, zb::centredBox (w, h, 12.0f, 12.0f)));
    else if (text == "lock")
        g.fillPath (zb::fitted (padlock, zb::centredBox (w, h, 16.0f, 16.0f)));
}

//==============================================================================
ZuCLAF_IconMenuButton::ZuCLAF_IconMenuButton() : dots (zu::icons::svgMenu()), pen (zu::icons::svgPen())
{}

void ZuCLAF_IconMenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    const auto text = b.getButtonText();
    const auto square = ib::squareBand (w, h);
    g.setColour (b.findColour (juce::TextButton::buttonColourId));
    // The square is always filled, then tinted for "dice", "menu" and "pen"; only "menu" and "pen"
    // get an icon, so "dice" shows just the tinted square.
    g.fillRoundedRectangle (square, 2.0f);
    if (text == "dice" || text == "menu" || text == "pen")
    {
        g.setColour (ib::hoverTint (b));
        g.fillRoundedRectangle (square, 2.0f);
    }

    g.setColour (
        b.findColour (b.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    if (text == "menu")
        g.fillPath (ib::menuDots (dots, w, h));
    else if (text == "pen")
    {
        // The pen gets the same stretch-then-shrink to 0.9 as the menu dots.
        auto p = zb::stretched (pen, zb::centredBox (w, h, 16.0f, 16.0f));
        p.applyTransform (juce::AffineTransform::scale (0.9f, 0.9f, w / 2.0f, h / 2.0f));
        g.fillPath (p);
    }
}

//==============================================================================
ZuCLAF_NudgeButton::ZuCLAF_NudgeButton() : leftArrow (zu::icons::svgDir1()), rightArrow (zu::icons::svgDir2())
{}

juce::Colour ZuCLAF_NudgeButton::arrowColour (const juce::Button& b, double fade, bool on, bool mouseOver)
{
    // Any fade above 0 overrides the on and mouse-over colours: fade 0.5 brightens the off colour
    // by 0.55.
    if (fade > 0.0)
        return b.findColour (juce::TextButton::textColourOffId).brighter ((float) (fade * 1.1));
    return b.findColour (on || mouseOver ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
}

void ZuCLAF_NudgeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const auto w = (float) b.getWidth(), h = (float) b.getHeight();
    const auto on = zb::looksOn (b);
    g.setColour (b.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    // The box sits half a pixel in and is one pixel smaller than the button.
    g.fillRoundedRectangle ({ 0.5f, 0.5f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f) }, 2.0f);

    const auto n = b.getButtonText().getIntValue();
    // Any other text shows only the box.
    if (n != 0 && n != 1)
        return;
    g.setColour (arrowColour (b, zu::props::numberFromText (b, "fade", 0.0), on, b.isMouseOver()));
    // Arrows are stroked rather than filled, in a centred 14 x 16 box.
    zb::strokeRound (g, zb::fitted (n == 0 ? leftArrow : rightArrow, zb::centredBox (w, h, 14.0f, 16.0f)));
}

//==============================================================================
ZuCLAF_ArpArwButton::ZuCLAF_ArpArwButton() : leftChevron (zu::icons::svgLftArw()), rightChevron (zu::icons::svgRight())
{}

void ZuCLAF_ArpArwButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    // A disabled button draws no band; drawButtonText still decides the chevron.
    if (! b.isEnabled())
        return;
    g.setColour (zb::isPressed (b) ? juce::Colour (0x26ffffff) : b.findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (zb::presetBand ((float) b.getWidth(), (float) b.getHeight()), 2.0f);
}

void ZuCLAF_ArpArwButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool highlighted, bool)
{
    const auto text = b.getButtonText();
    // Only "<" and ">" draw anything.
    if (text != "<" && text != ">")
        return;
    // JUCE's mouse-over flag picks the on colour; toggle state plays no part.
    g.setColour (b.findColour (highlighted ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    // The thin stroke in a narrow 6 x 14 box keeps the chevron slim.
    zb::strokeThin (g, zb::fitted (text == "<" ? leftChevron : rightChevron,
                                   zb::centredBox ((float) b.getWidth(), (float) b.getHeight(), 6.0f, 14.0f)));
}
