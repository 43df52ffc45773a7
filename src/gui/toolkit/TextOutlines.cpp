/*
 * Builds filled text outlines once, on first request, and hands them out from function-local
 * statics. layoutOutline sets one line of glyphs at a given em size and baseline and turns it into
 * a path. makeTextOutline then centres that path's ink on centreX. makeTables stores the signed,
 * clock-division and plain-number outlines as path strings, while makeNumerals keeps its numerals
 * as ready paths.
 */
#include "gui/toolkit/TextOutlines.h"

#include "gui/toolkit/EmbeddedFonts.h"

namespace zu::outlines
{
namespace
{
// Numerals of the step buttons: digits of the regular face 12.6 (flat) to 13 (round) high.
constexpr float numeralUnitsPerEm = 17.75f;
constexpr float numeralBaselineY = 16.2f;

// The text starts at x = 0, so any horizontal placement is left to the caller.
juce::Path layoutOutline (const juce::Typeface::Ptr& typeface, float unitsPerEmSize, const juce::String& text,
                          float baseline)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (typeface).withHeight (fonts::heightForPoints (unitsPerEmSize)), text, 0.0f,
                          baseline);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

Tables makeTables()
{
    const auto light = fonts::makeLightOutlineTypeface();
    Tables tables;
    for (int i = 0; i < (int) tables.swgTxts.size(); ++i)
    {
        // Entry i holds i - 100, so index 0 is "-100", 100 is "0" and 200 is "+100". Only positive
        // values get an explicit "+", since juce::String already writes the minus.
        const int n = i - 100;
        tables.swgTxts[(size_t) i] = makeTextOutline (light, (n > 0 ? "+" : "") + juce::String (n)).toString();
    }
    for (size_t i = 0; i < tables.clkTxts.size(); ++i)
        tables.clkTxts[i] = makeTextOutline (light, clockDivisionTexts[i]).toString();
    for (size_t i = 0; i < tables.numbTxts.size(); ++i)
        tables.numbTxts[i] = makeTextOutline (light, juce::String ((int) i)).toString();
    return tables;
}

std::array<juce::Path, 16> makeNumerals()
{
    std::array<juce::Path, 16> numerals;
    // Entry i holds the numeral i + 1 in the numeral geometry. Unlike the table entries, these
    // paths are not centred.
    for (size_t i = 0; i < numerals.size(); ++i)
        numerals[i] =
            layoutOutline (fonts::getRegFont(), numeralUnitsPerEm, juce::String ((int) i + 1), numeralBaselineY);
    return numerals;
}
} // namespace

const std::array<const char*, 14> clockDivisionTexts { "1/1",  "1/2",  "1/3",  "1/4",  "1/6",  "1/8",  "1/12",
                                                       "1/16", "1/24", "1/32", "1/48", "1/64", "1/96", "1/128" };

juce::Path makeTextOutline (const juce::Typeface::Ptr& typeface, const juce::String& text)
{
    auto path = layoutOutline (typeface, unitsPerEm, text, baselineY);
    // Only x moves. For example, ink spanning x = 30 to 40 has its centre at 35, so it shifts by
    // 1.5 to centre on 36.5, and the baseline stays put.
    path.applyTransform (juce::AffineTransform::translation (centreX - path.getBounds().getCentreX(), 0.0f));
    return path;
}

const Tables& textOutlineTables()
{
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe.
    static const Tables tables = makeTables();
    return tables;
}

const std::array<juce::Path, 16>& svgNums()
{
    static const std::array<juce::Path, 16> numerals = makeNumerals();
    return numerals;
}
} // namespace zu::outlines
