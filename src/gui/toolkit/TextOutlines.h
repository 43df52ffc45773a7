#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Pre-drawn outlines of the numbers that the value boxes and pattern buttons show, so a paint
    costs one path parse and fill instead of a text layout.
*/
namespace zu::outlines
{
/** Every table entry is the juce::Path::toString form of one text's filled outline, set in the
    light face at 36 units per em, baseline at y = 23.936 and its ink centred on x = 36.5. Texts
    are never condensed or cut: readers fit each entry by its own bounds. */
constexpr float unitsPerEm = 36.0f;
constexpr float baselineY = 23.936f;
constexpr float centreX = 36.5f;

struct Tables
{
    std::array<juce::String, 201> swgTxts;  ///< entry i: i - 100, signed ("+1", "0", "-1")
    std::array<juce::String, 14> clkTxts;   ///< the clock divisions "1/1" .. "1/128"
    std::array<juce::String, 128> numbTxts; ///< entry i: i
};

/** The clock division texts, in the master clock's order. */
extern const std::array<const char*, 14> clockDivisionTexts;

/** The tables, made from the light face on the first call (the editor's constructor makes
    it): never during static initialisation, which runs in host scans before JUCE starts,
    and never inside a paint. */
const Tables& textOutlineTables();

/** The outline of one text in the given typeface, in the tables' geometry. */
juce::Path makeTextOutline (const juce::Typeface::Ptr& typeface, const juce::String& text);

/** The numerals 1 to 16 of the regular face (svgNum1 .. svgNum16), about 12.6 to 13 units high
    with the baseline at y = 16.2; filled, non-zero winding. Made on first use. Entry i holds
    the numeral i + 1. */
const std::array<juce::Path, 16>& svgNums();
} // namespace zu::outlines
