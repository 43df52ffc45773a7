/*
 * Tests the stack blur against a direct triangular convolution, then checks its shape, edges and
 * no-op cases. It then paints the plain and blurred backdrops, the about box and the two logo
 * drawables into images and checks their pixels. The helpers in the first anonymous namespace read
 * and write raw bitmap bytes, so the blur is compared byte for byte, premultiplied as stored. The
 * second namespace holds the about box's measuring helpers, which find bright ink inside fixed
 * design-space areas.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/Artwork.h"
#include "gui/toolkit/Overlays.h"
#include "gui/toolkit/StackBlur.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

#include <vector>

namespace
{
using Format = juce::Image::PixelFormat;

const char* formatName (Format format)
{
    return format == juce::Image::RGB ? "RGB" : format == juce::Image::ARGB ? "ARGB" : "SingleChannel";
}

/** The raw bytes of an image, row by row (premultiplied as stored, no line padding). */
std::vector<uint8_t> bytesOf (const juce::Image& image)
{
    // Copies width times pixel stride per line and drops any line padding, so images compare by
    // pixel content alone.
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < data.height; ++y)
        bytes.insert (bytes.end(), data.getLinePointer (y), data.getLinePointer (y) + data.width * data.pixelStride);
    return bytes;
}

/** Sets every byte of an image from a function of (x, y, byte within the pixel). */
template <typename Fn>
juce::Image makeImage (Format format, int w, int h, Fn&& byteAt)
{
    // The image is cleared first, then every byte is overwritten through a write-only view; for
    // ARGB the caller must keep colour bytes at or below alpha to form valid premultiplied data.
    juce::Image image (format, w, h, true);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < data.pixelStride; ++c)
                data.getPixelPointer (x, y)[c] = (uint8_t) byteAt (x, y, c);
    return image;
}

int strideOf (const juce::Image& image)
{
    // Bytes per pixel, which the reference blur needs to step through the flat byte vector.
    return juce::Image::BitmapData (image, juce::Image::BitmapData::readOnly).pixelStride;
}

int byteAt (const juce::Image& image, int x, int y, int c = 0)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // Reads one byte of a pixel as stored, so ARGB values are premultiplied and in the platform's
    // byte order.
    return data.getPixelPointer (x, y)[c];
}

/** The same blur by direct convolution, as a slow, obviously right reference: each pass weights
    the neighbour at distance d by r + 1 - d, repeats the border pixel and rounds to nearest. */
std::vector<uint8_t> referenceBlur (const std::vector<uint8_t>& bytes, int w, int h, int stride, int r)
{
    // The weights r + 1 - |d| for d from -r to r sum to (r + 1) squared: for r = 4 they run 1, 2,
    // 3, 4, 5, 4, 3, 2, 1 and total 25.
    const int divisor = (r + 1) * (r + 1);
    auto pass = [&] (const std::vector<uint8_t>& in, bool horizontal) {
        std::vector<uint8_t> out (in.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < stride; ++c)
                {
                    int sum = 0;
                    for (int d = -r; d <= r; ++d)
                    {
                        // Clamping the source coordinate repeats the border pixel beyond each
                        // edge.
                        const int sx = horizontal ? std::clamp (x + d, 0, w - 1) : x;
                        const int sy = horizontal ? y : std::clamp (y + d, 0, h - 1);
                        sum += (r + 1 - std::abs (d)) * in[(size_t) ((sy * w + sx) * stride + c)];
                    }
                    // Adding half the divisor before dividing rounds to nearest: for r = 4 a sum
                    // of 63 gives (63 + 12) / 25 = 3.
                    out[(size_t) ((y * w + x) * stride + c)] = (uint8_t) ((sum + divisor / 2) / divisor);
                }
        return out;
    };
    // The horizontal pass runs first and the vertical pass works on its output, with rounding to
    // bytes between the two.
    return pass (pass (bytes, true), false);
}

// Every blur test runs over all three pixel formats.
constexpr Format allFormats[] = { juce::Image::RGB, juce::Image::ARGB, juce::Image::SingleChannel };
} // namespace

//==============================================================================
TEST (StackBlur, MatchesDirectConvolutionForEveryFormatSizeAndRadius)
{
    struct Case
    {
        int w, h, radius;
    };
    // Radii whose weight totals are odd or powers of two, so the reference's rounding has no ties.
    const Case cases[] = { { 1, 1, 4 },  { 3, 3, 4 },   { 2, 7, 4 },   { 9, 1, 2 },   { 40, 1, 4 },
                           { 1, 37, 3 }, { 16, 11, 1 }, { 23, 17, 4 }, { 12, 30, 7 }, { 33, 50, 4 } };

    // A fixed seed keeps the random images, and so any failure, repeatable.
    juce::Random random (20240611);
    for (auto format : allFormats)
        for (const auto& k : cases)
        {
            // Premultiplied ARGB: colour bytes never above alpha (byte 3 on this platform).
            std::vector<int> alphas ((size_t) (k.w * k.h));
            // Each pixel's alpha is drawn first so that its colour bytes can be bounded by it.
            for (auto& a : alphas)
                a = random.nextInt (256);
            auto image = makeImage (format, k.w, k.h, [&] (int x, int y, int c) {
                const int a = alphas[(size_t) (y * k.w + x)];
                if (format != juce::Image::ARGB || c == 3)
                    return a;
                // nextInt (a + 1) yields 0 to a, so no colour byte exceeds its alpha.
                return random.nextInt (a + 1);
            });
            // The expected bytes are taken before the in-place blur overwrites the image.
            const auto expected = referenceBlur (bytesOf (image), k.w, k.h, strideOf (image), k.radius);

            zu::stackBlur (image, k.radius);

            SCOPED_TRACE (::testing::Message() << formatName (format) << " " << k.w << "x" << k.h << " r" << k.radius);
            EXPECT_EQ (bytesOf (image), expected);
            if (format != juce::Image::ARGB)
                continue;
            // The blurred output must still keep every colour byte at or below its alpha.
            for (int y = 0; y < k.h; ++y)
                for (int x = 0; x < k.w; ++x)
                    for (int c = 0; c < 3; ++c)
                    {
                        ASSERT_LE (byteAt (image, x, y, c), byteAt (image, x, y, 3)) << x << ", " << y;
                    }
        }
}

TEST (StackBlur, UniformImageStaysUniform)
{
    for (auto format : allFormats)
        for (auto size : { juce::Point<int> (1, 1), juce::Point<int> (3, 3), juce::Point<int> (40, 25) })
        {
            // A translucent premultiplied grey-blue in ARGB, one value per byte otherwise.
            auto image = makeImage (format, size.x, size.y, [] (int, int, int c) { return 40 + 30 * c; });
            const auto before = bytesOf (image);
            // Weights that sum to the divisor make a constant input a fixed point; the bytes 40,
            // 70, 100, 130 keep the ARGB colour bytes below alpha, byte 3.
            zu::stackBlur (image, 4);
            EXPECT_EQ (bytesOf (image), before) << formatName (format) << " " << size.toString();
        }
}

TEST (StackBlur, ImpulseSpreadsSymmetricAndFallingWithinTheRadius)
{
    constexpr int size = 21, centre = 10, radius = 4;
    for (auto format : allFormats)
    {
        SCOPED_TRACE (formatName (format));
        // A single all-255 pixel at the centre of a 21 by 21 image, every byte alike, so every
        // channel blurs identically.
        auto image =
            makeImage (format, size, size, [] (int x, int y, int) { return x == centre && y == centre ? 255 : 0; });
        zu::stackBlur (image, radius);

        // Reads byte 0, the first stored channel, at an offset from the centre.
        auto at = [&] (int dx, int dy) { return byteAt (image, centre + dx, centre + dy); };
        for (int dy = -centre; dy <= centre; ++dy)
            for (int dx = -centre; dx <= centre; ++dx)
            {
                // The blur is separable, so its reach is a square: anything beyond the radius on
                // either axis must stay 0.
                if (std::abs (dx) > radius || std::abs (dy) > radius)
                {
                    ASSERT_EQ (at (dx, dy), 0) << dx << ", " << dy;
                    continue;
                }
                // Requires mirror symmetry on both axes and across the diagonal, and values that
                // never rise when moving away from the centre.
                ASSERT_EQ (at (dx, dy), at (-dx, dy)) << dx << ", " << dy;
                ASSERT_EQ (at (dx, dy), at (dx, -dy)) << dx << ", " << dy;
                ASSERT_EQ (at (dx, dy), at (dy, dx)) << dx << ", " << dy;
                if (dx > 0)
                {
                    ASSERT_LE (at (dx, dy), at (dx - 1, dy)) << dx << ", " << dy;
                }
                if (dy > 0)
                {
                    ASSERT_LE (at (dx, dy), at (dx, dy - 1)) << dx << ", " << dy;
                }
            }
        EXPECT_GT (at (0, 0), at (1, 0));
        // At (4, 0) the horizontal weight 1 of 25 gives 255 / 25, rounded to 10; the vertical
        // centre weight 5 of 25 then gives 2, still above zero.
        EXPECT_GT (at (radius, 0), 0); // reaches the radius
        for (int c = 1; c < strideOf (image); ++c)
            EXPECT_EQ (byteAt (image, centre, centre, c), at (0, 0)); // every channel alike
    }
}

TEST (StackBlur, EdgesRepeatTheBorderPixel)
{
    // A bright first column (or row) blurs as if it went on beyond the edge: weights 1 to 5 of
    // 25 fall outside at the border pixel, so it keeps 15/25 of its value (not 5/25).
    const int expected[] = { 153, 102, 61, 31, 10, 0, 0, 0 };
    for (bool columns : { true, false })
    {
        // Each line is 5 pixels across and all equal, so the cross pass sees only constant values
        // and leaves the profile unchanged.
        const int w = columns ? 8 : 5, h = columns ? 5 : 8;
        auto image =
            makeImage (juce::Image::ARGB, w, h, [&] (int x, int y, int) { return (columns ? x : y) == 0 ? 255 : 0; });
        zu::stackBlur (image, 4);
        // Checks byte 3, the alpha; the colour bytes of the bright line were also set to 255.
        for (int i = 0; i < 8; ++i)
            for (int across = 0; across < 5; ++across)
                EXPECT_EQ (byteAt (image, columns ? i : across, columns ? across : i, 3), expected[i])
                    << (columns ? "column " : "row ") << i;
    }
}

TEST (StackBlur, RadiusBelowOneOrInvalidImageChangesNothing)
{
    for (int radius : { 0, -1, -100 })
    {
        auto image =
            makeImage (juce::Image::ARGB, 5, 4, [] (int x, int y, int c) { return (x * 50 + y * 7 + c) & 0xff; });
        const auto before = bytesOf (image);
        zu::stackBlur (image, radius);
        EXPECT_EQ (bytesOf (image), before) << radius;
    }

    // A default Image has no pixel data; the blur must return without creating any.
    juce::Image nothing;
    zu::stackBlur (nothing, 4);
    EXPECT_FALSE (nothing.isValid());
}

//==============================================================================
using GuiOverlays = testsupport::GuiFixture;

TEST_F (GuiOverlays, BackdropIsOpaqueAndFillsItsColour)
{
    // Opaque lets the component system skip painting whatever lies behind it.
    ZuBgComp backdrop (juce::Colour (0xff0d0d0d));
    backdrop.setBounds (0, 0, 40, 30);
    EXPECT_TRUE (backdrop.isOpaque());
    // Drawn afresh: one colour fills faster than a cached image is copied back.
    EXPECT_EQ (backdrop.getCachedComponentImage(), nullptr);

    // Painting over red and finding no pixel other than the fill colour shows that the fill covers
    // the whole bounds.
    const auto image = paintComponent (backdrop, juce::Colours::red);
    EXPECT_TRUE (inkBounds (image, juce::Colour (0xff0d0d0d)).isEmpty());
}

TEST_F (GuiOverlays, BlurBackdropWithoutImageIsBlack)
{
    BlurComp blur;
    blur.setBounds (0, 0, 60, 40);
    EXPECT_TRUE (blur.isOpaque());
    // With no image set, the component still covers its bounds, in black.
    EXPECT_TRUE (inkBounds (paintComponent (blur, juce::Colours::red), juce::Colours::black).isEmpty());
}

TEST_F (GuiOverlays, BlurBackdropStretchesItsImageOverTheBounds)
{
    // Four coloured quadrants, from an image of half the size and from one stretched unevenly
    // (x 2, y 5): each quadrant lands on its quarter of the bounds, edges included.
    const juce::Colour quadrants[2][2] = { { juce::Colour (0xffff8000), juce::Colour (0xff2040c0) },
                                           { juce::Colour (0xff30c060), juce::Colour (0xffe0e0e0) } };
    for (auto size : { juce::Point<int> (50, 30), juce::Point<int> (50, 12) })
    {
        BlurComp blur;
        blur.setBounds (0, 0, 100, 60);
        // The source images are 50 by 30 (scale 2 both ways) and 50 by 12 (scale 2 across, 5
        // down).
        blur.image = juce::Image (juce::Image::ARGB, size.x, size.y, false);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                blur.image.clear ({ column * size.x / 2, row * size.y / 2, size.x / 2, size.y / 2 },
                                  quadrants[row][column]);

        const auto image = paintComponent (blur, juce::Colours::red);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
            {
                // The skipped bands, 3 px across and 6 px down, are wide enough for the
                // interpolation at the larger scale of 5 down.
                if (std::abs (x - 50) < 3 || std::abs (y - 30) < 6)
                    continue; // the seams are interpolated
                const auto expected = quadrants[y < 30 ? 0 : 1][x < 50 ? 0 : 1];
                const auto actual = image.getPixelAt (x, y);
                // A tolerance of 3 per channel allows for rounding in the stretched draw.
                ASSERT_TRUE (std::abs (actual.getRed() - expected.getRed()) <= 3
                             && std::abs (actual.getGreen() - expected.getGreen()) <= 3
                             && std::abs (actual.getBlue() - expected.getBlue()) <= 3)
                    << size.toString() << " at " << x << ", " << y << ": " << actual.toDisplayString (true);
            }
    }
}

//==============================================================================
namespace
{
constexpr juce::uint32 behind = 0xff808080; // what shows through the rounded corners

/** Black up to the anti-aliasing of an edge that ends on a pixel boundary. */
bool isBlack (juce::Colour colour)
{
    // Allows up to 2 per channel for edge anti-aliasing.
    return colour.getRed() <= 2 && colour.getGreen() <= 2 && colour.getBlue() <= 2;
}

/** The bounds of the bright (white text or logo) pixels within an area of the about box. */
juce::Rectangle<int> brightInk (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Rectangle<int> bounds;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    // Returns an empty rectangle when no pixel in the area is bright.
    return bounds;
}

struct AboutBoxInk
{
    juce::Rectangle<int> logo, version, credit1, credit2, credit3, all;
};

AboutBoxInk inkOf (const juce::Image& image)
{
    // The areas are in design coordinates: the logo band at y 28 to 60, the version at y 60 to 80,
    // then three 21-pixel credit rows from y 104; the last entry covers the whole image to catch
    // stray ink.
    return { brightInk (image, { 80, 28, 216, 32 }),  brightInk (image, { 150, 60, 76, 20 }),
             brightInk (image, { 80, 104, 216, 21 }), brightInk (image, { 80, 125, 216, 21 }),
             brightInk (image, { 80, 146, 216, 21 }), brightInk (image, image.getBounds()) };
}
} // namespace

TEST_F (GuiOverlays, AboutBoxLaysOutLogoVersionAndCredits)
{
    ZuMessageWindow box;
    box.setSize (ZuMessageWindow::designWidth, ZuMessageWindow::designHeight);
    // The grey behind the box shows wherever the rounded corners leave pixels unpainted.
    const auto image = paintComponent (box, juce::Colour (behind));
    testsupport::saveForViewing (image, "about-box");

    // A black panel with rounded corners.
    for (auto corner : { juce::Point<int> (0, 0), { 375, 0 }, { 0, 245 }, { 375, 245 } })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getARGB(), behind) << corner.toString();
    for (auto inside : { juce::Point<int> (188, 0), { 0, 123 }, { 375, 123 }, { 188, 245 }, { 3, 3 }, { 20, 220 } })
        EXPECT_TRUE (isBlack (image.getPixelAt (inside.x, inside.y))) << inside.toString();

    const auto ink = inkOf (image);
    // The wordmark fills the logo area's height, centred on it.
    EXPECT_NEAR (ink.logo.getY(), 32, 1);
    EXPECT_NEAR (ink.logo.getBottom(), 58, 1);
    EXPECT_GT (ink.logo.getWidth(), 60);
    // The expected centre, 91 + 191 / 2, is 186 in integer arithmetic.
    EXPECT_NEAR (ink.logo.getCentreX(), 91 + 191 / 2, 2);
    // Each text within its box, centred.
    EXPECT_TRUE (juce::Rectangle<int> (172, 62, 32, 16).contains (ink.version)) << ink.version.toString();
    EXPECT_GT (ink.version.getWidth(), 25); // "1.5.61" condensed into 32, not cut
    EXPECT_TRUE (juce::Rectangle<int> (88, 106, 200, 20).contains (ink.credit1)) << ink.credit1.toString();
    EXPECT_TRUE (juce::Rectangle<int> (88, 126, 200, 20).contains (ink.credit2)) << ink.credit2.toString();
    // Only two credit lines are drawn, so the third row must stay empty.
    EXPECT_TRUE (ink.credit3.isEmpty()) << ink.credit3.toString();
    EXPECT_GT (ink.credit1.getWidth(), ink.credit2.getWidth());
    for (auto text : { ink.version, ink.credit1, ink.credit2 })
        EXPECT_NEAR (text.getCentreX(), 188, 2) << text.toString();
    // Nothing else: no footer.
    EXPECT_EQ (ink.all, ink.logo.getUnion (ink.version).getUnion (ink.credit1).getUnion (ink.credit2));
}

TEST_F (GuiOverlays, AboutBoxKeepsItsContentInPlaceAtAnotherSize)
{
    ZuMessageWindow designSize, larger;
    designSize.setSize (ZuMessageWindow::designWidth, ZuMessageWindow::designHeight);
    // At 500 by 300 the content must land on the same pixels as at the design size, neither scaled
    // nor recentred.
    larger.setSize (500, 300);

    const auto a = paintComponent (designSize, juce::Colour (behind));
    const auto b = paintComponent (larger, juce::Colour (behind));
    const auto inkA = inkOf (a), inkB = inkOf (b);
    EXPECT_EQ (inkA.logo, inkB.logo);
    EXPECT_EQ (inkA.version, inkB.version);
    EXPECT_EQ (inkA.credit1, inkB.credit1);
    EXPECT_EQ (inkA.credit2, inkB.credit2);

    // The panel itself follows the bounds.
    EXPECT_EQ (b.getPixelAt (499, 299).getARGB(), behind);
    EXPECT_TRUE (isBlack (b.getPixelAt (499, 150)));
    EXPECT_TRUE (isBlack (b.getPixelAt (250, 299)));
}

TEST_F (GuiOverlays, PressOnAboutBoxOutsideAnEditorDoesNothing)
{
    juce::Component parent;
    auto box = std::make_unique<ZuMessageWindow>();
    parent.setSize (400, 300);
    parent.addAndMakeVisible (*box);
    box->setBounds (10, 10, 376, 246);

    const auto where = juce::Point<float> (20.0f, 20.0f);
    // A synthetic press at (20, 20), with the box as both event and original component, no
    // modifiers and a click count of 1.
    box->mouseDown (juce::MouseEvent (
        juce::Desktop::getInstance().getMainMouseSource(), where, {}, 1.0f, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
        juce::MouseInputSource::defaultTiltY, box.get(), box.get(), juce::Time(), where, juce::Time(), 1, false));
    // With a plain component as parent, the press neither detaches the box nor hides it.
    EXPECT_EQ (box->getParentComponent(), &parent);
    EXPECT_TRUE (box->isVisible());
}

//==============================================================================
TEST_F (GuiOverlays, WordmarkIsAWhite140By20DocumentFilledByItsText)
{
    auto wordmark = trelvo::artwork::createWordmark();
    ASSERT_NE (wordmark, nullptr);
    auto* composite = dynamic_cast<juce::DrawableComposite*> (wordmark.get());
    ASSERT_NE (composite, nullptr);
    // Its content area is the 140 by 20 document.
    EXPECT_EQ (composite->getContentArea(), juce::Rectangle<float> (0.0f, 0.0f, 140.0f, 20.0f));

    // The ink fills the height and is centred across the width.
    const auto ink = wordmark->getDrawableBounds();
    EXPECT_NEAR (ink.getY(), 0.0f, 0.01f);
    EXPECT_NEAR (ink.getBottom(), 20.0f, 0.01f);
    EXPECT_NEAR (ink.getCentreX(), 70.0f, 0.01f);
    EXPECT_GT (ink.getWidth(), 60.0f);

    const auto image = render (280, 40, juce::Colour (0xff0d0d0d), [&] (juce::Graphics& g) {
        // The wordmark is drawn centred into 280 by 40, twice the document size, so its ink should
        // span the full 40 px height and centre on x 140.
        wordmark->drawWithin (g, { 0.0f, 0.0f, 280.0f, 40.0f }, juce::RectanglePlacement::centred, 1.0f);
    });
    testsupport::saveForViewing (image, "wordmark");
    const auto drawn = brightInk (image, image.getBounds());
    EXPECT_NEAR (drawn.getHeight(), 40, 1);
    EXPECT_NEAR (drawn.getCentreX(), 140, 1);
    // Counts pixels that are exactly opaque white.
    int white = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 280; ++x)
            white += image.getPixelAt (x, y).getARGB() == 0xffffffff ? 1 : 0;
    EXPECT_GT (white, 400); // solid white strokes, not only anti-aliased grey
}

TEST_F (GuiOverlays, ImageLogoIsA251By96WhiteImageWithAlpha)
{
    auto logo = trelvo::artwork::createImageLogo();
    ASSERT_NE (logo, nullptr);
    auto* drawable = dynamic_cast<juce::DrawableImage*> (logo.get());
    ASSERT_NE (drawable, nullptr);
    const auto image = drawable->getImage();
    EXPECT_EQ (image.getWidth(), 251);
    EXPECT_EQ (image.getHeight(), 96);
    EXPECT_TRUE (image.hasAlphaChannel());

    int opaque = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 251; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            if (pixel.getAlpha() == 0)
                continue;
            // White; only the alpha varies (up to rounding where it is faint).
            ASSERT_TRUE (pixel.getRed() >= 240 && pixel.getGreen() >= 240 && pixel.getBlue() >= 240) << x << ", " << y;
            // Every pixel that is not fully transparent lies inside a 4-pixel margin on all sides.
            ASSERT_TRUE (x >= 4 && x < 247 && y >= 4 && y < 92) << x << ", " << y;
            opaque += pixel.getAlpha() == 255 ? 1 : 0;
        }
    // More than one eighth of the pixels, 251 * 96 / 8 = 3012, must be fully opaque.
    EXPECT_GT (opaque, 251 * 96 / 8);

    // Rendered only for viewing; no assertion depends on it.
    const auto view = render (251, 96, juce::Colour (0xff0d0d0d), [&] (juce::Graphics& g) { logo->draw (g, 1.0f); });
    testsupport::saveForViewing (view, "image-logo");
}
