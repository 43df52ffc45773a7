/*
 * Checks the path factories in zu::icons: their raw bounds, which way the mirrored and two-way
 * icons point, and the letter cut out of the info icon. Bounds are compared straight on the
 * returned paths. Shape tests fit a path into a small image with drawIcon, render it white on
 * black through the GUI fixture, and count bright pixels in chosen regions with inkCount.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/StyleIcons.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

namespace styleiconstest
{
struct IconCase
{
    const char* name;
    // A plain function pointer, so one table can hold every icon factory.
    juce::Path (*make)();
    juce::Rectangle<float> bounds;
};

void expectBounds (const juce::Path& p, juce::Rectangle<float> expected, const char* name)
{
    const auto b = p.getBounds();
    // Each edge may differ by 0.02, which lets a listed 22.46 match a measured width rounded
    // differently.
    EXPECT_NEAR (b.getX(), expected.getX(), 0.02f) << name;
    EXPECT_NEAR (b.getY(), expected.getY(), 0.02f) << name;
    EXPECT_NEAR (b.getWidth(), expected.getWidth(), 0.02f) << name;
    EXPECT_NEAR (b.getHeight(), expected.getHeight(), 0.02f) << name;
}

/** The icon fitted into a box of the given size, filled or stroked in white on black. */
juce::Image drawIcon (juce::Path p, int w, int h, bool filled)
{
    // Leaves a 1-pixel margin on each side: a 44 x 36 image fits the icon into 1, 1, 42, 34.
    zu::icons::fitInto (p, { 1.0f, 1.0f, (float) w - 2.0f, (float) h - 2.0f });
    return testsupport::GuiFixture::render (w, h, juce::Colours::black, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        if (filled)
            g.fillPath (p);
        else
            g.strokePath (p, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    });
}

int inkCount (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    return n;
}
} // namespace styleiconstest

using namespace styleiconstest;

struct StyleIconsTest : testsupport::GuiFixture
{};

TEST_F (StyleIconsTest, IconsHaveTheirBounds)
{
    const IconCase cases[] = {
        { "svgUpDown", zu::icons::svgUpDown, { 5.0f, 3.0f, 10.0f, 14.0f } },
        { "svgArwUp", zu::icons::svgArwUp, { 0.5f, 0.0f, 10.0f, 5.0f } },
        { "svgArwDwn", zu::icons::svgArwDwn, { 0.5f, 1.0f, 10.0f, 5.0f } },
        { "svgLftArw", zu::icons::svgLftArw, { 0.0f, 1.0f, 6.0f, 14.0f } },
        { "svgRight", zu::icons::svgRight, { 1.0f, 1.0f, 6.0f, 14.0f } },
        { "svgDir1", zu::icons::svgDir1, { 0.0f, 1.0f, 20.0f, 16.0f } },
        { "svgDir2", zu::icons::svgDir2, { 1.0f, 1.0f, 20.0f, 16.0f } },
        { "svgDir3", zu::icons::svgDir3, { 0.0f, 0.0f, 17.0f, 18.0f } },
        { "svgDir4", zu::icons::svgDir4, { 0.0f, 0.0f, 22.46f, 18.0f } },
        { "svgDir5", zu::icons::svgDir5, { 0.0f, 0.0f, 11.65f, 15.0f } },
        { "svgDir6", zu::icons::svgDir6, { 0.0f, 0.0f, 13.27f, 15.0f } },
        { "infoSvgData", zu::icons::infoSvgData, { 0.0f, 0.0f, 24.0f, 24.0f } },
    };
    for (const auto& c : cases)
        expectBounds (c.make(), c.bounds, c.name);
}

TEST_F (StyleIconsTest, MirroredIconsAreTheirPartnersTurnedAround)
{
    // svgLftArw's apex at the left, half way down; svgDir1's tip at x 0 on the shaft.
    auto left = zu::icons::svgLftArw();
    EXPECT_TRUE (left.getBounds().contains (0.0f, 8.0f));
    const auto mirrored = zu::icons::svgRight();
    auto back = zu::icons::svgLftArw();
    // Mirroring with x' = 7 - x maps svgLftArw's x range 0..6 onto 1..7, which is where svgRight's
    // bounds start.
    back.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (7.0f, 0.0f));
    EXPECT_TRUE (back.getBounds().getTopLeft().getDistanceFrom (mirrored.getBounds().getTopLeft()) < 0.001f);

    // In the 44 x 36 image the fitted shaft lies at y 18, so rows 0 to 13 hold only the barb above
    // it.
    const auto img = drawIcon (zu::icons::svgDir1(), 44, 36, false);
    // The head is at the left: above the shaft (y 18) the barb is in the left half only.
    EXPECT_GT (inkCount (img, { 0, 0, 22, 14 }), 10);
    EXPECT_EQ (inkCount (img, { 22, 0, 22, 14 }), 0);
}

TEST_F (StyleIconsTest, PendulumIconsPointBothWays)
{
    for (auto make : { zu::icons::svgDir3, zu::icons::svgDir4 })
    {
        const auto img = drawIcon (make(), 60, 48, false);
        // The upper arrow's head is at the right, the lower one's at the left.
        EXPECT_GT (inkCount (img, { 45, 0, 15, 24 }), 2 * inkCount (img, { 0, 0, 15, 24 }));
        EXPECT_GT (inkCount (img, { 0, 24, 15, 24 }), 2 * inkCount (img, { 45, 24, 15, 24 }));
    }
}

TEST_F (StyleIconsTest, RandomIconsCarryTheirFigureAtTheLowerRight)
{
    const auto one = drawIcon (zu::icons::svgDir5(), 28, 34, true);
    const auto two = drawIcon (zu::icons::svgDir6(), 28, 34, true);
    // Saves the images for a person to look at; nothing is asserted on the saved files.
    testsupport::saveForViewing (one, "icon-dir5");
    testsupport::saveForViewing (two, "icon-dir6");
    // The figure: ink in the lower right, none in the upper right.
    for (const auto* img : { &one, &two })
    {
        EXPECT_GT (inkCount (*img, { 19, 20, 9, 14 }), 10);
        EXPECT_EQ (inkCount (*img, { 22, 0, 6, 10 }), 0);
    }
    // The two random icons must differ somewhere, not just share the figure's place.
    EXPECT_FALSE (testsupport::GuiFixture::differenceBounds (one, two).isEmpty());
}

TEST_F (StyleIconsTest, InfoIconIsADiscWithTheLetterCutOut)
{
    const auto img = drawIcon (zu::icons::infoSvgData(), 50, 50, true);
    EXPECT_GT (img.getPixelAt (8, 25).getBrightness(), 0.9f);  // disc, left of the letter
    EXPECT_LT (img.getPixelAt (25, 32).getBrightness(), 0.1f); // the stem, cut out
    EXPECT_LT (img.getPixelAt (28, 13).getBrightness(), 0.1f); // the dot, cut out
}

TEST_F (StyleIconsTest, EachCallGivesAnIndependentCopy)
{
    auto first = zu::icons::svgDir5();
    first.applyTransform (juce::AffineTransform::scale (3.0f));
    // Scaling the first copy by 3 leaves a new call's height at 15.
    EXPECT_NEAR (zu::icons::svgDir5().getBounds().getHeight(), 15.0f, 0.02f);
}
