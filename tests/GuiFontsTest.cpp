/*
 * Checks that the embedded typefaces are sized and resolved as the toolkit expects. It measures
 * glyph outlines through JUCE paths rather than pixels wherever hinting would blur the numbers.
 * readMetrics walks an embedded TrueType file's table directory to get its units per em, ascender
 * and descender, and the first test compares those with the toolkit's height-per-point constant.
 * inkOf turns laid-out glyphs into a path and returns its bounds, so the later tests can compare
 * cap heights and text widths with font units. The GuiFixture tests rely on the fixture's
 * installed style, while the installation test requires that no style is installed when it starts.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/TextRoutines.h"
#include "support/GuiFixture.h"

namespace
{
using testsupport::GuiFixture;

// Font-unit values from the head and hhea tables; a field stays zero when its table is absent from
// the directory.
struct TtfMetrics
{
    int unitsPerEm = 0, ascender = 0, descender = 0;
};

// Combines two bytes as a big-endian 16-bit value; with isSigned, values from 0x8000 up wrap into
// the negative range, so bytes FF FF give -1 instead of 65535.
int readBigEndian16 (const juce::uint8* p, bool isSigned)
{
    const int v = (p[0] << 8) | p[1];
    return isSigned && v >= 0x8000 ? v - 0x10000 : v;
}

/** The head and hhea values of a TrueType file, read from its table directory. */
TtfMetrics readMetrics (zu::fonts::FontFile file)
{
    const auto* bytes = static_cast<const juce::uint8*> (file.data);
    // The table count sits at byte 4 of the 12-byte offset table, which the 16-byte directory
    // records follow.
    const int numTables = readBigEndian16 (bytes + 4, false);
    TtfMetrics metrics;
    for (int i = 0; i < numTables; ++i)
    {
        // Each record holds a 4-byte tag, then a checksum, then the table's offset at record bytes
        // 8 to 11, read here as a big-endian 32-bit value.
        const auto* entry = bytes + 12 + 16 * i;
        const juce::String tag (reinterpret_cast<const char*> (entry), 4);
        const auto offset = (size_t) ((entry[8] << 24) | (entry[9] << 16) | (entry[10] << 8) | entry[11]);
        // unitsPerEm is byte 18 of head; ascender and descender are signed at bytes 4 and 6 of
        // hhea, the descender being negative so that ascender minus descender is the full extent.
        if (tag == "head")
            metrics.unitsPerEm = readBigEndian16 (bytes + offset + 18, false);
        else if (tag == "hhea")
        {
            metrics.ascender = readBigEndian16 (bytes + offset + 4, true);
            metrics.descender = readBigEndian16 (bytes + offset + 6, true);
        }
    }
    return metrics;
}

// Ink as the bounds of the glyph outlines, unaffected by rasterisation or hinting.
juce::Rectangle<float> inkOf (const juce::GlyphArrangement& glyphs)
{
    juce::Path path;
    glyphs.createPath (path);
    return path.getBounds();
}

juce::Rectangle<float> inkOf (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    // The line starts at x 0 with its baseline at y 0, so callers rely only on the size of the
    // bounds, not their position.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return inkOf (glyphs);
}
} // namespace

// Both the regular and light files must give the same ratio, since one constant serves every face.
TEST (GuiFonts, HeightPerPointMatchesTheEmbeddedFilesHheaMetrics)
{
    for (auto file : { zu::fonts::regularFontFile(), zu::fonts::lightFontFile() })
    {
        const auto m = readMetrics (file);
        ASSERT_GT (m.unitsPerEm, 0);
        EXPECT_FLOAT_EQ (zu::fonts::juceHeightPerPoint, (float) (m.ascender - m.descender) / (float) m.unitsPerEm);
    }
    // 16 points giving 18.75 px means juceHeightPerPoint is 18.75 / 16 = 1.171875, the same 2400 /
    // 2048 ratio used in the DrawText3 test.
    EXPECT_FLOAT_EQ (zu::fonts::heightForPoints (16.0f), 18.75f);
}

TEST (GuiFonts, JuceSizesTheEmbeddedFontByItsHheaExtent)
{
    // Roboto's capital H is 1456 units of 2048 high: at 20 points it must be 14.22 px.
    const juce::Font font (zu::fonts::getRegFont());
    // JUCE sizes a font by its hhea extent, so heightForPoints makes one em 20 px here, and the H
    // ink must be 20 × 1456 / 2048 ≈ 14.22 px.
    const auto ink = inkOf (font.withHeight (zu::fonts::heightForPoints (20.0f)), "H");
    EXPECT_NEAR (ink.getHeight(), 20.0f * 1456.0f / 2048.0f, 0.05f);
}

// Lookup is case-sensitive and falls back to Regular: "regular", "LIGHT", the empty name, the
// sans-serif placeholder and an unknown family all get Regular, while Thin shares Light and Black
// shares Bold. Every word is tried under all four style flags, so bold or italic never switch the
// face.
TEST_F (GuiFixture, EveryFaceWordResolvesToItsSharedTypeface)
{
    using namespace zu::fonts;
    const struct
    {
        const char* word;
        juce::Typeface* expected;
    } cases[] = {
        { "Thin", getLightFont().get() }, { "Light", getLightFont().get() },       { "Regular", getRegFont().get() },
        { "Medium", getMedFont().get() }, { "SemiBold", getSemiBoldFont().get() }, { "Bold", getBoldFont().get() },
        { "Black", getBoldFont().get() }, { "Numb", getNumbFont().get() },         { "regular", getRegFont().get() },
        { "", getRegFont().get() },       { "<Sans-Serif>", getRegFont().get() },  { "Helvetica", getRegFont().get() },
        { "LIGHT", getRegFont().get() },
    };

    for (const auto& c : cases)
        for (int flags : { (int) juce::Font::plain, (int) juce::Font::bold, (int) juce::Font::italic,
                           juce::Font::bold | juce::Font::italic })
        {
            const juce::Font font (c.word, 14.0f, flags);
            // Checks the style's own resolution first, then the font's typeface pointer, which
            // goes through JUCE's typeface lookup.
            EXPECT_EQ (baseStyle().getTypefaceForFont (font).get(), c.expected) << c.word << " flags " << flags;
            if (font.getTypefaceName().isNotEmpty()) // JUCE's cache refuses an empty name
            {
                EXPECT_EQ (font.getTypefacePtr().get(), c.expected) << c.word << " flags " << flags;
            }
        }

    // Six distinct shared objects behind eight words; the default font falls to Regular.
    juce::Array<juce::Typeface*> distinct;
    for (auto* t : { getLightFont().get(), getRegFont().get(), getMedFont().get(), getSemiBoldFont().get(),
                     getBoldFont().get(), getNumbFont().get() })
        distinct.addIfNotAlreadyThere (t);
    // Six distinct pointers show that no two getters return the same object.
    EXPECT_EQ (distinct.size(), 6);
    // A font with no name at all must resolve to Regular as well.
    EXPECT_EQ (juce::Font().getTypefacePtr().get(), getRegFont().get());
}

// A plain test, not a fixture test, because it needs the style uninstalled when it starts.
TEST (GuiFonts, AFaceWordResolvedBeforeInstallingGivesTheEmbeddedFaceAfterwards)
{
    ASSERT_EQ (dynamic_cast<ZuCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr)
        << "another test left the style installed";
    // Clearing the cache first makes "before" a fresh platform lookup rather than an embedded face
    // cached by an earlier test.
    juce::Typeface::clearTypefaceCache();
    const auto before = juce::Font ("Regular", 14.0f, juce::Font::plain).getTypefacePtr();
    ASSERT_NE (before.get(), zu::fonts::getRegFont().get());

    {
        // Once the style is installed, the same name must give the embedded face, so the platform
        // face looked up just before must not be kept.
        DefaultStyleHolder holder;
        EXPECT_EQ (juce::Font ("Regular", 14.0f, juce::Font::plain).getTypefacePtr().get(),
                   zu::fonts::getRegFont().get());
        EXPECT_EQ (juce::Font (14.0f).getTypefacePtr().get(), zu::fonts::getRegFont().get());
    }
    // Clears again so faces cached while the holder lived do not leak into later tests.
    juce::Typeface::clearTypefaceCache();
}

TEST_F (GuiFixture, DrawTextSetsPointsAsAFactorOfTheAreaHeight)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 60.0f, 20.0f);
    const auto line = zu::text::layoutDrawText ("0", "Regular", area, 0.8f, juce::Justification::centred);
    // The area's 20 px height times the 0.8 factor gives 16 points, which is 18.75 px of font
    // height.
    EXPECT_FLOAT_EQ (line.font.getHeight(), 18.75f); // 16 px per em
    EXPECT_EQ (line.font.getTypefacePtr().get(), zu::fonts::getRegFont().get());
    EXPECT_FLOAT_EQ (line.font.getExtraKerningFactor(), 0.0f);

    // Path bounds, not pixels: hinting moves pixel ink by about a pixel.
    const auto ink = inkOf (line.glyphs);
    EXPECT_NEAR (ink.getHeight(), 11.7f, 0.3f);
    // Centred justification puts the outline centre within half a pixel of the area's centre, 30.
    EXPECT_NEAR (ink.getCentreX(), area.getCentreX(), 0.5f);

    // drawText itself puts its ink inside the area.
    const auto image = GuiFixture::render (60, 20, juce::Colours::black, [&] (juce::Graphics& g) {
        ZuCLAF_Base::drawText (g, "0", "Regular", area, 0.8f, juce::Colours::white, juce::Justification::centred);
    });
    // Ink is whatever differs from the black background; the wider 1.5 px tolerance allows for
    // hinting.
    const auto pixels = GuiFixture::inkBounds (image, juce::Colours::black);
    EXPECT_FALSE (pixels.isEmpty());
    EXPECT_NEAR ((float) pixels.getHeight(), 11.7f, 1.5f);
}

TEST_F (GuiFixture, DrawText3TakesThePointHeightAsGiven)
{
    // The area is only 4 px tall, yet 13 is taken as points: the height is 13 × 2400 / 2048 ≈
    // 15.23 px, and the H ink is 13 × 1456 / 2048 ≈ 9.24 px.
    const auto line = zu::text::layoutDrawText3 ("H", "SemiBold", { 0.0f, 0.0f, 80.0f, 4.0f }, 13.0f,
                                                 juce::Justification::centredLeft);
    EXPECT_FLOAT_EQ (line.font.getHeight(), 13.0f * 2400.0f / 2048.0f);
    EXPECT_NEAR (inkOf (line.glyphs).getHeight(), 13.0f * 1456.0f / 2048.0f, 0.05f);
}

TEST_F (GuiFixture, LongTextIsSqueezedToItsMinimumScaleThenCut)
{
    const juce::String text ("Randomise all lanes");
    // Both layouts below also set 16 points (drawText via 20 × 0.8), so each widthShare compares
    // directly with the squeeze limits named in the cases.
    const auto natural = inkOf (zu::fonts::fontForPoints ("Regular", 16.0f), text).getWidth();

    struct Case
    {
        bool isDrawText; // else drawText3
        float widthShare;
        bool cut;
    };
    const Case cases[] = {
        { true, 0.7f, false },   // drawText squeezes down to 0.6
        { true, 0.5f, true },    //   and cuts past that
        { false, 0.95f, false }, // drawText3 squeezes down to 0.9
        { false, 0.8f, true },   //   and cuts past that
    };

    for (const auto& c : cases)
    {
        const juce::Rectangle<float> area (0.0f, 0.0f, natural * c.widthShare, 20.0f);
        auto line = c.isDrawText
                        ? zu::text::layoutDrawText (text, "Regular", area, 0.8f, juce::Justification::centred)
                        : zu::text::layoutDrawText3 (text, "Regular", area, 16.0f, juce::Justification::centred);
        const auto ink = inkOf (line.glyphs);
        // Squeezed or cut, the ink stays inside the area with half a pixel of slack on either
        // side.
        EXPECT_LE (ink.getRight(), area.getRight() + 0.5f) << c.widthShare;
        EXPECT_GE (ink.getX(), -0.5f) << c.widthShare;
        // The text has no full stop, so a final '.' can only come from the ellipsis that marks a
        // cut.
        const bool endsInEllipsis = line.glyphs.getNumGlyphs() > 0
                                    && line.glyphs.getGlyph (line.glyphs.getNumGlyphs() - 1).getCharacter() == '.';
        EXPECT_EQ (endsInEllipsis, c.cut) << c.isDrawText << " " << c.widthShare;
        if (! c.cut)
        {
            // An uncut line keeps one glyph per character, spaces included.
            EXPECT_EQ (line.glyphs.getNumGlyphs(), text.length()) << c.widthShare;
        }
    }
}
