/*
 * Checks the icon paths: that each starts at the origin with its stated size, and that filled and
 * hollow parts fall where expected. renderIcon scales a path to fit a square image, keeping its
 * proportions, and fills it white on black. filledAt then samples that image at fractions of its
 * size, so probes do not depend on the render resolution.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/ButtonIcons.h"
#include "support/GuiFixture.h"

// Named, not anonymous: the tests may be built as one unity file.
namespace buttonicontests
{
using IconFn = juce::Path (*)();

/** Fills an icon scaled up into a square image, for probing. */
juce::Image renderIcon (const juce::Path& icon, int size)
{
    auto p = icon;
    // Passing true keeps the icon's proportions, so a non-square icon is centred on one axis
    // rather than stretched.
    p.applyTransform (
        p.getTransformToScaleToFit (juce::Rectangle<float> (0.0f, 0.0f, (float) size, (float) size), true));
    return testsupport::GuiFixture::render (size, size, juce::Colours::black, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.fillPath (p);
    });
}

bool filledAt (const juce::Image& image, float fx, float fy)
{
    // Fractions are scaled by the image size and truncated, so 0.5 in a 140 px image probes pixel
    // 70; brightness above one half counts as filled.
    return image.getPixelAt ((int) (fx * (float) image.getWidth()), (int) (fy * (float) image.getHeight()))
               .getBrightness()
           > 0.5f;
}

TEST (ButtonIcons, EachHasItsStatedBounds)
{
    const struct
    {
        const char* name;
        IconFn make;
        float w, h;
    } icons[] = {
        { "svgSmile", zu::icons::svgSmile, 13.5f, 10.5f },     { "svgSmile2", zu::icons::svgSmile2, 15.164f, 12.071f },
        { "svgPtchTop", zu::icons::svgPtchTop, 14.0f, 12.0f }, { "svgArpTop", zu::icons::svgArpTop, 14.0f, 12.0f },
        { "svgPower", zu::icons::svgPower, 18.14f, 18.15f },   { "svgGen", zu::icons::svgGen, 16.0f, 17.0f },
        { "svgStpLck", zu::icons::svgStpLck, 14.0f, 16.0f },   { "svgLock", zu::icons::svgLock, 14.0f, 16.0f },
        { "svgMenu", zu::icons::svgMenu, 2.0f, 12.0f },        { "svgSave", zu::icons::svgSave, 32.0f, 32.0f },
        { "svgHeart", zu::icons::svgHeart, 36.0f, 31.03f },    { "svgUndo", zu::icons::svgUndo, 17.5f, 14.0f },
        { "svgRedo", zu::icons::svgRedo, 17.5f, 14.0f },       { "svgDice", zu::icons::svgDice, 14.0f, 14.0f },
        { "svgPen", zu::icons::svgPen, 16.5f, 15.52f },        { "svgClose", zu::icons::svgClose, 10.0f, 10.03f },
    };
    // Every path must start at (0, 0) within 0.01 and have the listed width and height, so callers
    // can place an icon by its size alone.
    for (const auto& icon : icons)
    {
        const auto b = icon.make().getBounds();
        EXPECT_NEAR (b.getX(), 0.0f, 0.01f) << icon.name;
        EXPECT_NEAR (b.getY(), 0.0f, 0.01f) << icon.name;
        EXPECT_NEAR (b.getWidth(), icon.w, 0.01f) << icon.name;
        EXPECT_NEAR (b.getHeight(), icon.h, 0.01f) << icon.name;
    }
}

TEST (ButtonIcons, ShapesReadAsTheyShould)
{
    // The die: a frame, a centre pip, a hollow between pips.
    const auto die = renderIcon (zu::icons::svgDice(), 140);
    // Probes of the 140 px die: the centre pip, a corner pip, the frame's left edge and the gap
    // between two pips.
    EXPECT_TRUE (filledAt (die, 0.5f, 0.5f));
    EXPECT_TRUE (filledAt (die, 0.28f, 0.28f));
    EXPECT_TRUE (filledAt (die, 0.04f, 0.5f));
    EXPECT_FALSE (filledAt (die, 0.5f, 0.28f));

    // The open eye has a ring cut round its pupil; the solid padlock is filled, the outline one hollow.
    const auto eye = renderIcon (zu::icons::svgSmile(), 135);
    EXPECT_TRUE (filledAt (eye, 0.5f, 0.5f));
    // Measured from the centre in icon units out of the eye's 13.5 unit width: 2.85 units lands in
    // the cut ring and 4.0 units lands on filled eye again.
    EXPECT_FALSE (filledAt (eye, 0.5f + 2.85f / 13.5f, 0.5f));
    EXPECT_TRUE (filledAt (eye, 0.5f + 4.0f / 13.5f, 0.5f));
    // The same relative spot is filled in the solid padlock and empty in the outline one.
    EXPECT_TRUE (filledAt (renderIcon (zu::icons::svgLock(), 160), 0.2f, 0.7f));
    EXPECT_FALSE (filledAt (renderIcon (zu::icons::svgStpLck(), 160), 0.3f, 0.75f));

    // Redo mirrors undo.
    auto undo = zu::icons::svgUndo();
    // Scaling by -1 flips x into -17.5..0, and translating by the icon's 17.5 unit width brings it
    // back to 0..17.5, so the mirror has undo's bounds.
    undo.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (17.5f, 0.0f));
    const auto a = renderIcon (undo, 100), b = renderIcon (zu::icons::svgRedo(), 100);
    // Both are rendered through the same fit at 100 px, so an exact mirror leaves no differing
    // pixels.
    EXPECT_TRUE (testsupport::GuiFixture::differenceBounds (a, b).isEmpty());
}
} // namespace buttonicontests
