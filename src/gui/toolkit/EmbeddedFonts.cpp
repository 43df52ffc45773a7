/*
 * Loads the embedded font files into JUCE typefaces and maps face words onto them. Each getter
 * keeps its own function-local static typeface, made on first use from the regular file and held
 * until exit. typefaceForFaceWord picks among these getters by exact word. fontForPoints builds a
 * font by face word at a height converted from points. The light file is used only through
 * makeLightOutlineTypeface, which makes a fresh typeface on every call.
 */
#include "gui/toolkit/EmbeddedFonts.h"

#include "TrelvoFonts.h"

namespace zu::fonts
{
namespace
{
juce::Typeface::Ptr makeRegularTypeface()
{
    // The typeface is created from the font bytes in memory rather than from an installed system
    // font.
    auto typeface = juce::Typeface::createSystemTypefaceFor (TrelvoFonts::RobotoRegular_ttf,
                                                             (size_t) TrelvoFonts::RobotoRegular_ttfSize);
    // Load a glyph now: JUCE creates its glyph objects (and their leak counters) lazily, and a
    // counter made after this static is gone before it, so every Debug exit would report a leak.
    juce::Font (typeface).getStringWidthFloat ("0");
    return typeface;
}
} // namespace

juce::Font fontForPoints (const juce::String& faceWord, float points)
{
    // Converts points to JUCE height. Example: 13 pt gives 13 x 2400 / 2048, about 15.23.
    return juce::Font (faceWord, heightForPoints (points), juce::Font::plain);
}

FontFile regularFontFile() noexcept
{
    return { TrelvoFonts::RobotoRegular_ttf, (size_t) TrelvoFonts::RobotoRegular_ttfSize };
}

FontFile lightFontFile() noexcept
{
    return { TrelvoFonts::RobotoLight_ttf, (size_t) TrelvoFonts::RobotoLight_ttfSize };
}

juce::Typeface::Ptr getLightFont()
{
    // A function-local static is initialised once, on first call, even when several threads call
    // at once, and lives until exit.
    static const juce::Typeface::Ptr typeface = makeRegularTypeface();
    return typeface;
}

juce::Typeface::Ptr getRegFont()
{
    static const juce::Typeface::Ptr typeface = makeRegularTypeface();
    return typeface;
}

juce::Typeface::Ptr getMedFont()
{
    static const juce::Typeface::Ptr typeface = makeRegularTypeface();
    return typeface;
}

juce::Typeface::Ptr getSemiBoldFont()
{
    static const juce::Typeface::Ptr typeface = makeRegularTypeface();
    return typeface;
}

juce::Typeface::Ptr getBoldFont()
{
    static const juce::Typeface::Ptr typeface = makeRegularTypeface();
    return typeface;
}

juce::Typeface::Ptr getNumbFont()
{
    static const juce::Typeface::Ptr typeface = makeRegularTypeface();
    return typeface;
}

// Matching is exact and case-sensitive, so "bold" or "" falls through to Regular.
juce::Typeface::Ptr typefaceForFaceWord (const juce::String& faceWord)
{
    if (faceWord == "Thin" || faceWord == "Light")
        return getLightFont();
    if (faceWord == "Regular")
        return getRegFont();
    if (faceWord == "Medium")
        return getMedFont();
    if (faceWord == "SemiBold")
        return getSemiBoldFont();
    if (faceWord == "Bold" || faceWord == "Black")
        return getBoldFont();
    if (faceWord == "Numb")
        return getNumbFont();
    return getRegFont();
}

juce::Typeface::Ptr makeLightOutlineTypeface()
{
    const auto file = lightFontFile();
    // Each call creates a new typeface; callers own and keep what they need.
    return juce::Typeface::createSystemTypefaceFor (file.data, file.size);
}
} // namespace zu::fonts
