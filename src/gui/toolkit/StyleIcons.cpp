#include "gui/toolkit/StyleIcons.h"

#include "gui/toolkit/EmbeddedFonts.h"

namespace zu::icons
{
juce::Path svgTick()
{
    // Short left stroke into a long, slightly curved right stroke, as one closed outline.
    juce::Path p;
    p.startNewSubPath (0.0f, 5.3f);
    p.lineTo (1.25f, 4.05f);
    p.lineTo (5.0f, 7.55f);
    p.quadraticTo (8.3f, 3.3f, 12.75f, 0.0f);
    p.lineTo (14.0f, 1.25f);
    p.quadraticTo (9.6f, 4.9f, 5.0f, 9.93f);
    p.closeSubPath();
    return p;
}

juce::Path svgRight()
{
    juce::Path p;
    p.startNewSubPath (1.0f, 15.0f);
    p.cubicTo (1.0f, 13.688f, 5.196f, 8.0f, 7.0f, 8.0f);
    p.cubicTo (5.196f, 8.0f, 1.0f, 2.312f, 1.0f, 1.0f);
    return p;
}

juce::Path svgMenuArrow()
{
    juce::Path p;
    p.startNewSubPath (15.0f, 1.0f);
    p.cubicTo (13.688f, 1.0f, 8.0f, 5.196f, 8.0f, 7.0f);
    p.cubicTo (8.0f, 5.196f, 2.312f, 1.0f, 1.0f, 1.0f);
    return p;
}

juce::Path svgDir2()
{
    juce::Path p;
    p.startNewSubPath (1.0f, 9.0f);
    p.lineTo (21.0f, 9.0f);
    p.startNewSubPath (21.0f, 9.0f);
    p.cubicTo (18.0f, 8.2f, 14.2f, 4.8f, 12.68f, 1.0f);
    p.startNewSubPath (21.0f, 9.0f);
    p.cubicTo (18.0f, 9.8f, 14.2f, 13.2f, 12.68f, 17.0f);
    return p;
}

void fitInto (juce::Path& path, juce::Rectangle<float> box)
{
    const auto bounds = path.getBounds();
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return;
    path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
}
} // namespace zu::icons

namespace zu::icons
{
namespace iconmaking
{
/** Mirrors a path left to right: x becomes `sum` - x. */
static juce::Path mirroredLeftRight (juce::Path p, float sum)
{
    p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (sum, 0.0f));
    return p;
}

/** A curved barb of the direction arrows, from the tip back by `depth` and out by `spread`
    (negative depth for an arrow pointing left, negative spread for the lower barb): the
    shape of svgDir2's barbs, scaled. */
static void addArrowBarb (juce::Path& p, float tipX, float tipY, float depth, float spread)
{
    p.startNewSubPath (tipX, tipY);
    p.cubicTo (tipX - depth * 0.3606f, tipY - spread * 0.1f, tipX - depth * 0.8173f, tipY - spread * 0.525f,
               tipX - depth, tipY - spread);
}

/** One arrow of the pendulum icons: a shaft from x0 to the tip x1 at height y, a head at the tip
    and, when asked, a second head `secondHeadOffset` behind it. */
static void addPendulumArrow (juce::Path& p, float x0, float x1, float y, float secondHeadOffset)
{
    constexpr float depth = 4.16f, spread = 4.0f;
    const auto dir = x1 > x0 ? 1.0f : -1.0f;
    p.startNewSubPath (x0, y);
    p.lineTo (x1, y);
    for (auto tip : { x1, x1 - dir * secondHeadOffset })
    {
        addArrowBarb (p, tip, y, dir * depth, spread);
        addArrowBarb (p, tip, y, dir * depth, -spread);
        if (secondHeadOffset <= 0.0f)
            break;
    }
}

static juce::Path pendulumIcon (float width, float secondHeadOffset)
{
    juce::Path p;
    addPendulumArrow (p, 0.0f, width, 4.0f, secondHeadOffset);
    addPendulumArrow (p, width, 0.0f, 14.0f, secondHeadOffset);
    return p;
}

static juce::Path glyphOutline (const juce::String& text, float points)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (fonts::getRegFont()).withHeight (fonts::heightForPoints (points)), text, 0.0f,
                          0.0f);
    juce::Path p;
    glyphs.createPath (p);
    return p;
}

/** A question mark with a small figure at its lower right (sitting on the same baseline),
    brought to the given size; the figure is over half the mark's height so that it still
    reads when the icon is drawn about 9 px high. */
static juce::Path questionMarkWith (const juce::String& figure, float width, float height)
{
    auto p = glyphOutline ("?", 20.0f);
    auto small = glyphOutline (figure, 11.0f);
    const auto mark = p.getBounds(), fig = small.getBounds();
    small.applyTransform (
        juce::AffineTransform::translation (mark.getRight() + 0.4f - fig.getX(), mark.getBottom() - fig.getBottom()));
    p.addPath (small);
    p.applyTransform (p.getTransformToScaleToFit ({ 0.0f, 0.0f, width, height }, false, juce::Justification::centred));
    return p;
}

static juce::Path infoDisc()
{
    juce::Path p;
    p.addEllipse (0.0f, 0.0f, 24.0f, 24.0f);
    p.addEllipse (12.1f, 4.6f, 3.4f, 3.4f);                                     // the dot
    p.addQuadrilateral (10.9f, 10.0f, 14.1f, 10.0f, 12.5f, 19.6f, 9.3f, 19.6f); // the slanted stem
    p.setUsingNonZeroWinding (false);
    return p;
}
} // namespace iconmaking

juce::Path svgDir1()
{
    return iconmaking::mirroredLeftRight (svgDir2(), 21.0f);
}

juce::Path svgDir3()
{
    static const juce::Path p = iconmaking::pendulumIcon (17.0f, 0.0f);
    return p;
}

juce::Path svgDir4()
{
    static const juce::Path p = iconmaking::pendulumIcon (22.46f, 5.46f);
    return p;
}

juce::Path svgDir5()
{
    static const juce::Path p = iconmaking::questionMarkWith ("1", 11.65f, 15.0f);
    return p;
}

juce::Path svgDir6()
{
    static const juce::Path p = iconmaking::questionMarkWith ("2", 13.27f, 15.0f);
    return p;
}

juce::Path svgUpDown()
{
    juce::Path p;
    p.startNewSubPath (15.0f, 12.0f);
    p.cubicTo (14.0625f, 12.0f, 10.0f, 15.4968f, 10.0f, 17.0f);
    p.cubicTo (10.0f, 15.4968f, 5.93748f, 12.0f, 5.0f, 12.0f);
    p.startNewSubPath (15.0f, 8.0f);
    p.cubicTo (14.0625f, 8.0f, 10.0f, 4.50316f, 10.0f, 3.0f);
    p.cubicTo (10.0f, 4.50316f, 5.93748f, 8.0f, 5.0f, 8.0f);
    return p;
}

juce::Path svgArwUp()
{
    juce::Path p;
    p.startNewSubPath (10.5f, 5.0f);
    p.cubicTo (9.562f, 5.0f, 5.5f, 1.503f, 5.5f, 0.0f);
    p.cubicTo (5.5f, 1.503f, 1.437f, 5.0f, 0.5f, 5.0f);
    return p;
}

juce::Path svgArwDwn()
{
    juce::Path p;
    p.startNewSubPath (10.5f, 1.0f);
    p.cubicTo (9.562f, 1.0f, 5.5f, 4.497f, 5.5f, 6.0f);
    p.cubicTo (5.5f, 4.497f, 1.437f, 1.0f, 0.5f, 1.0f);
    return p;
}

juce::Path svgLftArw()
{
    return iconmaking::mirroredLeftRight (svgRight(), 7.0f);
}

juce::Path infoSvgData()
{
    static const juce::Path p = iconmaking::infoDisc();
    return p;
}
} // namespace zu::icons
