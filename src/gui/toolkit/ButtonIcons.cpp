/*
 * Builds the button icons as filled paths. Line drawings are made as centre lines and turned into
 * outlines by stroked(). Holes are cut by adding sub-paths that run the other way, so the non-zero
 * winding rule removes them. Most icons end in toBounds, which moves them to the origin and
 * stretches them to the size the header gives. svgPtchTop, svgArpTop, svgMenu and svgDice are
 * drawn at that size directly, and svgRedo mirrors svgUndo.
 */
#include "gui/toolkit/ButtonIcons.h"

namespace zu::icons::buttonicondraw
{
constexpr float pi = juce::MathConstants<float>::pi;

/** Maps the path's bounds exactly onto (0, 0, w, h); the drafts below are drawn near that size. */
static juce::Path toBounds (juce::Path p, float w, float h)
{
    // Translating before scaling keeps the top-left at the origin. The x and y scales are
    // separate, so a draft 10 wide and 8 high mapped to 20 x 20 is stretched by 2 across and by
    // 2.5 down.
    const auto b = p.getBounds();
    p.applyTransform (
        juce::AffineTransform::translation (-b.getX(), -b.getY()).scaled (w / b.getWidth(), h / b.getHeight()));
    return p;
}

/** The filled outline of a stroke along `centreLine`. */
static juce::Path stroked (const juce::Path& centreLine, float thickness,
                           juce::PathStrokeType::EndCapStyle ends = juce::PathStrokeType::rounded)
{
    juce::Path out;
    // Joints are curved and the default ends rounded, so the outline reaches half the thickness
    // past each end of the centre line, and toBounds measures that outline.
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, ends).createStrokedPath (out, centreLine);
    return out;
}

/** A closed sub-path run the other way round, so that under the non-zero rule it cuts a hole. */
static juce::Path reversed (juce::Path p)
{
    // Mirroring about the bounds' centre reverses the winding and leaves circles and rounded
    // rectangles in place; an asymmetric shape passed here also comes out flipped left to right.
    const auto c = p.getBounds().getCentre();
    p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, c.x, c.y));
    return p;
}

static juce::Path circle (float cx, float cy, float r)
{
    juce::Path p;
    p.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    return p;
}

/** The open eye on a 13.5 x 10.5 grid, at the given offset. */
static juce::Path eye (float dx, float dy)
{
    juce::Path p;
    p.startNewSubPath (0.0f, 5.25f);
    p.quadraticTo (6.75f, -3.0f, 13.5f, 5.25f);
    p.quadraticTo (6.75f, 13.5f, 0.0f, 5.25f);
    p.closeSubPath();
    // The reversed 3.3 circle cuts a hole and the 2.4 circle fills the pupil back in, which leaves
    // a gap 0.9 wide; the reversed 0.7 circle cuts the highlight out of the pupil.
    p.addPath (reversed (circle (6.75f, 5.25f, 3.3f)));
    p.addPath (circle (6.75f, 5.25f, 2.4f));
    p.addPath (reversed (circle (5.9f, 4.4f, 0.7f)));
    p.applyTransform (juce::AffineTransform::translation (dx, dy));
    return p;
}

/** A padlock's shackle, an arch over the body. */
static juce::Path shackle()
{
    juce::Path line;
    // Arc angles run clockwise from twelve o'clock, so -0.5π to 0.5π runs from (3.6, 4.4) over the
    // top to (10.4, 4.4) and meets both legs exactly. Butt ends stop the legs flat at y 7.5.
    line.startNewSubPath (3.6f, 7.5f);
    line.lineTo (3.6f, 4.4f);
    line.addCentredArc (7.0f, 4.4f, 3.4f, 3.4f, 0.0f, -0.5f * pi, 0.5f * pi);
    line.lineTo (10.4f, 7.5f);
    return stroked (line, 1.5f, juce::PathStrokeType::butt);
}
} // namespace zu::icons::buttonicondraw

namespace zu::icons
{
namespace draw = buttonicondraw;

juce::Path svgSmile()
{
    return draw::toBounds (draw::eye (0.0f, 0.0f), 13.5f, 10.5f);
}

juce::Path svgSmile2()
{
    auto p = draw::eye (0.832f, 0.78f);
    juce::Path slash;
    slash.startNewSubPath (0.7f, 0.7f);
    slash.lineTo (14.46f, 11.37f);
    p.addPath (draw::stroked (slash, 1.4f));
    return draw::toBounds (p, 15.164f, 12.071f);
}

juce::Path svgPtchTop()
{
    juce::Path p;
    const float width = 3.6f, radius = 1.6f;
    p.addRoundedRectangle (0.0f, 4.0f, width, 8.0f, radius, radius, true, true, false, false);
    p.addRoundedRectangle (5.2f, 0.0f, width, 12.0f, radius, radius, true, true, false, false);
    p.addRoundedRectangle (10.4f, 6.5f, width, 5.5f, radius, radius, true, true, false, false);
    return p;
}

juce::Path svgArpTop()
{
    juce::Path p;
    p.addRoundedRectangle (0.0f, 8.0f, 4.0f, 4.0f, 1.0f);
    p.addRoundedRectangle (5.0f, 4.0f, 4.0f, 4.0f, 1.0f);
    p.addRoundedRectangle (10.0f, 0.0f, 4.0f, 4.0f, 1.0f);
    return p;
}

juce::Path svgPower()
{
    juce::Path line;
    // The ring runs from 0.2π to 1.8π, which leaves a 0.4π gap centred on the top; the bar starts
    // as a sub-path of its own and runs down through that gap.
    line.addCentredArc (9.07f, 9.9f, 7.4f, 7.4f, 0.0f, 0.2f * draw::pi, 1.8f * draw::pi, true);
    line.startNewSubPath (9.07f, 0.9f);
    line.lineTo (9.07f, 8.0f);
    return draw::toBounds (draw::stroked (line, 1.7f), 18.14f, 18.15f);
}

juce::Path svgGen()
{
    juce::Path line;
    // Upper arrow: out of a curve at the left, running right.
    line.startNewSubPath (2.0f, 9.0f);
    line.quadraticTo (1.0f, 3.5f, 6.0f, 3.5f);
    line.lineTo (14.0f, 3.5f);
    line.startNewSubPath (11.5f, 1.0f);
    line.lineTo (14.0f, 3.5f);
    line.lineTo (11.5f, 6.0f);
    // Lower arrow: out of a curve at the right, running left.
    line.startNewSubPath (14.0f, 8.0f);
    line.quadraticTo (15.0f, 13.5f, 10.0f, 13.5f);
    line.lineTo (2.0f, 13.5f);
    line.startNewSubPath (4.5f, 11.0f);
    line.lineTo (2.0f, 13.5f);
    line.lineTo (4.5f, 16.0f);
    return draw::toBounds (draw::stroked (line, 1.5f), 16.0f, 17.0f);
}

juce::Path svgStpLck()
{
    auto p = draw::shackle();
    juce::Path body;
    body.addRoundedRectangle (1.0f, 7.5f, 12.0f, 7.75f, 1.5f);
    p.addPath (draw::stroked (body, 1.5f));
    return draw::toBounds (p, 14.0f, 16.0f);
}

juce::Path svgLock()
{
    auto p = draw::shackle();
    // The body starts at y 7, half a unit above the ends of the shackle's legs, so the two overlap
    // without a seam; the reversed circle and slot cut the keyhole.
    p.addRoundedRectangle (0.0f, 7.0f, 14.0f, 9.0f, 2.0f);
    p.addPath (draw::reversed (draw::circle (7.0f, 10.8f, 1.3f)));
    p.addPath (draw::reversed ([] {
        juce::Path slot;
        slot.addRectangle (6.5f, 11.5f, 1.0f, 2.4f);
        return slot;
    }()));
    return draw::toBounds (p, 14.0f, 16.0f);
}

juce::Path svgMenu()
{
    juce::Path p;
    for (int i = 0; i < 3; ++i)
        p.addEllipse (0.0f, 5.0f * (float) i, 2.0f, 2.0f);
    return p;
}

juce::Path svgSave()
{
    juce::Path line;
    line.startNewSubPath (2.0f, 2.0f);
    line.lineTo (24.0f, 2.0f);
    line.lineTo (30.0f, 8.0f);
    line.lineTo (30.0f, 30.0f);
    line.lineTo (2.0f, 30.0f);
    line.closeSubPath();
    // The outline, shutter, slot and hub all go through the same 2.0 stroke, so each one becomes a
    // band rather than a filled area.
    line.addRectangle (8.0f, 2.0f, 14.0f, 8.0f); // the shutter
    line.startNewSubPath (18.0f, 4.5f);          // its slot
    line.lineTo (18.0f, 7.5f);
    line.addEllipse (12.0f, 15.5f, 8.0f, 8.0f); // the hub
    return draw::toBounds (draw::stroked (line, 2.0f), 32.0f, 32.0f);
}

juce::Path svgHeart()
{
    juce::Path line;
    // The two lobes mirror each other about x 18, from the dip at (18, 7) down to the point at
    // (18, 29).
    line.startNewSubPath (18.0f, 29.0f);
    line.cubicTo (8.0f, 21.0f, 2.0f, 16.0f, 2.0f, 10.0f);
    line.cubicTo (2.0f, 5.0f, 5.5f, 2.0f, 10.0f, 2.0f);
    line.cubicTo (13.5f, 2.0f, 16.5f, 4.0f, 18.0f, 7.0f);
    line.cubicTo (19.5f, 4.0f, 22.5f, 2.0f, 26.0f, 2.0f);
    line.cubicTo (30.5f, 2.0f, 34.0f, 5.0f, 34.0f, 10.0f);
    line.cubicTo (34.0f, 16.0f, 28.0f, 21.0f, 18.0f, 29.0f);
    line.closeSubPath();
    return draw::toBounds (draw::stroked (line, 2.0f), 36.0f, 31.03f);
}

juce::Path svgUndo()
{
    // Anticlockwise: from the tail at the bottom round the right side to the head at the top left.
    juce::Path line;
    // Angle π is six o'clock and 0 is twelve, so going from π down to 0 passes three o'clock: the
    // arc rises up the right side from (10.5, 13) to (10.5, 2). The head's triangle reaches above
    // y 0, and toBounds moves it back into the box.
    line.startNewSubPath (7.5f, 13.0f);
    line.lineTo (10.5f, 13.0f);
    line.addCentredArc (10.5f, 7.5f, 5.5f, 5.5f, 0.0f, draw::pi, 0.0f);
    line.lineTo (3.0f, 2.0f);
    auto p = draw::stroked (line, 1.6f, juce::PathStrokeType::butt);
    p.addTriangle (0.0f, 2.0f, 4.2f, -1.2f, 4.2f, 5.2f);
    return draw::toBounds (p, 17.5f, 14.0f);
}

juce::Path svgRedo()
{
    auto p = svgUndo();
    // Turning x into -x and then shifting by 17.5, the width of the undo icon, puts the mirror
    // image back onto the same 0 to 17.5 box.
    p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (17.5f, 0.0f));
    return p;
}

juce::Path svgDice()
{
    juce::Path p;
    p.addRoundedRectangle (0.0f, 0.0f, 14.0f, 14.0f, 3.0f);
    juce::Path inner;
    inner.addRoundedRectangle (1.4f, 1.4f, 11.2f, 11.2f, 1.8f);
    // The reversed inner square leaves a frame 1.4 wide. The pips sit in the hollow and fill
    // again, at the four corners and the centre.
    p.addPath (draw::reversed (inner));
    for (const auto& [x, y] :
         { std::pair { 4.0f, 4.0f }, { 10.0f, 4.0f }, { 7.0f, 7.0f }, { 4.0f, 10.0f }, { 10.0f, 10.0f } })
        p.addPath (draw::circle (x, y, 1.25f));
    return p;
}

juce::Path svgPen()
{
    juce::Path arc;
    arc.addCentredArc (7.6f, 8.4f, 6.8f, 6.8f, 0.0f, 0.55f * draw::pi, 2.1f * draw::pi, true);
    auto p = draw::stroked (arc, 1.3f);

    // The pencil, from its tip at the lower left up to the upper right.
    const juce::Point<float> tip (6.0f, 10.2f), along (0.7071f, -0.7071f), across (0.7071f, 0.7071f);
    // at(s, t) moves s along the pencil and t across it. The outline runs from the tip out to a
    // body 2.7 wide that spans from 2.6 to 12.5 along, so the point is a triangle.
    const auto at = [&] (float s, float t) { return tip + along * s + across * t; };
    juce::Path pencil;
    pencil.startNewSubPath (tip);
    for (const auto& q : { at (2.6f, 1.35f), at (12.5f, 1.35f), at (12.5f, -1.35f), at (2.6f, -1.35f) })
        pencil.lineTo (q);
    pencil.closeSubPath();
    p.addPath (pencil);
    return draw::toBounds (p, 16.5f, 15.52f);
}

juce::Path svgClose()
{
    juce::Path line;
    // Round caps reach 1.1 past the ends, so the outline spans about 0.1 to 9.9 before toBounds
    // stretches it to 10 x 10.03.
    line.startNewSubPath (1.2f, 1.2f);
    line.lineTo (8.8f, 8.8f);
    line.startNewSubPath (8.8f, 1.2f);
    line.lineTo (1.2f, 8.8f);
    return draw::toBounds (draw::stroked (line, 2.2f), 10.0f, 10.03f);
}
} // namespace zu::icons
