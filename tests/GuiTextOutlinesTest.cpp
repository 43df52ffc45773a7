/*
 * Checks the precomputed text outline tables and the regular-face numerals. Each table entry must
 * be path text that juce::Path can restore, built only from closed move, line and quadratic
 * contours. Each entry must be centred on one axis and stand on one baseline, with a contour count
 * that matches the text it shows. The helpers restore an entry into a Path and flatten the three
 * tables into named entries, so a failing check can report which entry broke.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/TextOutlines.h"

namespace
{
using zu::outlines::textOutlineTables;

// Parses the space-separated path text into a Path; the tests here read only its bounds.
juce::Path restore (const juce::String& text)
{
    juce::Path path;
    path.restoreFromString (text);
    return path;
}

// Counts contours by counting "m" tokens, since each contour opens with one move; e.g. "m 0 0 l 1
// 0 q 1 1 0 1 z" gives 1.
int countSubPaths (const juce::String& text)
{
    int count = 0;
    for (const auto& token : juce::StringArray::fromTokens (text, " ", {}))
        count += token == "m" ? 1 : 0;
    return count;
}

/** Every entry with its name, for table-wide checks. */
std::vector<std::pair<juce::String, juce::String>> allEntries()
{
    const auto& t = textOutlineTables();
    // Each name carries its table and index, e.g. "swgTxts[100]", so a failing check points at one
    // entry.
    std::vector<std::pair<juce::String, juce::String>> entries;
    for (size_t i = 0; i < t.swgTxts.size(); ++i)
        entries.emplace_back ("swgTxts[" + juce::String ((int) i) + "]", t.swgTxts[i]);
    for (size_t i = 0; i < t.clkTxts.size(); ++i)
        entries.emplace_back ("clkTxts[" + juce::String ((int) i) + "]", t.clkTxts[i]);
    for (size_t i = 0; i < t.numbTxts.size(); ++i)
        entries.emplace_back ("numbTxts[" + juce::String ((int) i) + "]", t.numbTxts[i]);
    return entries;
}
} // namespace

TEST (GuiTextOutlines, EntriesAreClosedQuadraticOutlinesInPathTextForm)
{
    for (const auto& [name, text] : allEntries())
    {
        const auto tokens = juce::StringArray::fromTokens (text, " ", {});
        ASSERT_FALSE (tokens.isEmpty()) << name;
        EXPECT_EQ (tokens[0], "m") << name; // no leading "a": non-zero winding
        EXPECT_EQ (tokens[tokens.size() - 1], "z") << name;
        for (int i = 0; i < tokens.size(); ++i)
        {
            const auto& token = tokens[i];
            // Command tokens may only be m, l, q or z, each standing alone; any other token must
            // be a number.
            if (token.containsOnly ("mlqz"))
            {
                EXPECT_EQ (token.length(), 1) << name;
                if (token == "m" && i > 0)
                {
                    EXPECT_EQ (tokens[i - 1], "z") << name << ": every contour is closed";
                }
                continue;
            }
            ASSERT_TRUE (token.containsOnly ("-0123456789.")) << name << ": " << token;
            // fromFirstOccurrenceOf returns an empty string when there is no dot, so whole numbers
            // pass as having zero decimals.
            EXPECT_LE (token.fromFirstOccurrenceOf (".", false, false).length(), 3) << name << ": " << token;
        }
    }
}

TEST (GuiTextOutlines, TextsStandOnOneBaselineCentredOnOneAxis)
{
    for (const auto& [name, text] : allEntries())
    {
        // The horizontal centre of each entry's bounds must sit on centreX within 0.01 units,
        // however wide the text is.
        const auto bounds = restore (text).getBounds();
        EXPECT_NEAR (bounds.getCentreX(), zu::outlines::centreX, 0.01f) << name;
    }

    const auto& t = textOutlineTables();
    const auto one = restore (t.numbTxts[1]).getBounds(); // flat bottom and top
    EXPECT_NEAR (one.getBottom(), zu::outlines::baselineY, 0.01f);
    // Dividing by unitsPerEm puts the 0.70 to 0.74 band in ems rather than in table units.
    const auto digitHeight = one.getHeight() / zu::outlines::unitsPerEm;
    EXPECT_GE (digitHeight, 0.70f);
    EXPECT_LE (digitHeight, 0.74f);

    // The slash of the clock texts reaches below the baseline.
    EXPECT_GT (restore (t.clkTxts[3]).getBounds().getBottom(), zu::outlines::baselineY + 1.0f);
}

TEST (GuiTextOutlines, EntriesShowTheirTexts)
{
    // swgTxts is indexed by value plus 100, so index 0 is -100, 100 is 0 and 200 is +100; numbTxts
    // is indexed by the value itself.
    const auto& t = textOutlineTables();
    EXPECT_EQ (t.swgTxts[100], t.numbTxts[0]); // a lone 0, no sign

    // The sign adds one contour; "0" has two, "8" three, "/" one.
    const struct
    {
        const juce::String& entry;
        int subPaths;
        const char* what;
    } cases[] = {
        { t.numbTxts[1], 1, "1" },     { t.numbTxts[0], 2, "0" },   { t.numbTxts[8], 3, "8" },
        { t.numbTxts[127], 3, "127" }, { t.swgTxts[101], 2, "+1" }, { t.swgTxts[99], 2, "-1" },
        { t.swgTxts[200], 6, "+100" }, { t.swgTxts[0], 6, "-100" }, { t.clkTxts[0], 3, "1/1" },
        { t.clkTxts[13], 7, "1/128" }, { t.swgTxts[88], 3, "-12" }, { t.swgTxts[125], 3, "+25" },
    };
    // The contour counts add up per character, e.g. "1/128" gives 1 + 1 + 1 + 1 + 3 = 7, and
    // "+100" gives 1 for the sign plus 1 + 2 + 2 = 6.
    for (const auto& c : cases)
        EXPECT_EQ (countSubPaths (c.entry), c.subPaths) << c.what;

    // Equal contour counts cannot tell these texts apart, so +1 must still differ from -1 and from
    // the unsigned 1.
    EXPECT_NE (t.swgTxts[101], t.swgTxts[99]);
    EXPECT_NE (t.swgTxts[101], t.numbTxts[1]);
    EXPECT_NE (t.clkTxts[7], t.clkTxts[8]);
}

TEST (GuiTextOutlines, WideTextsAreWholeNotCondensed)
{
    const auto& t = textOutlineTables();
    // "+100" and "1/128" overhang the 73-unit box of the original design and stay whole, at
    // their natural light-face widths: readers fit each entry by its own bounds.
    EXPECT_NEAR (restore (t.swgTxts[200]).getBounds().getWidth(), 76.8f, 0.5f);
    // A tolerance of 0.5 around the natural widths means a condensed entry, squeezed into a
    // narrower box, would fail.
    EXPECT_NEAR (restore (t.clkTxts[13]).getBounds().getWidth(), 89.2f, 0.5f);
}

TEST (GuiTextOutlines, NumeralsOfTheRegularFace)
{
    const auto& numerals = zu::outlines::svgNums();
    // svgNums holds one Path per numeral from 1 to 10, so index i shows i + 1, which the failure
    // messages print.
    for (size_t i = 0; i < numerals.size(); ++i)
    {
        const auto bounds = numerals[i].getBounds();
        EXPECT_GE (bounds.getHeight(), 12.5f) << i + 1;
        EXPECT_LE (bounds.getHeight(), 13.1f) << i + 1;
        // Tops near 3.3 and heights of 12.5 to 13.1 keep every numeral in one band; e.g. the "1"
        // ends at 16.2, which is about 3.3 + 12.9.
        EXPECT_NEAR (bounds.getY(), 3.3f, 0.3f) << i + 1;
        EXPECT_TRUE (numerals[i].isUsingNonZeroWinding());
    }
    EXPECT_NEAR (numerals[0].getBounds().getBottom(), 16.2f, 0.01f);
    EXPECT_LT (numerals[0].getBounds().getWidth(), 6.0f);  // "1"
    EXPECT_GT (numerals[9].getBounds().getWidth(), 14.0f); // "10"
    EXPECT_LT (numerals[9].getBounds().getWidth(), 18.0f);
    EXPECT_EQ (&numerals, &zu::outlines::svgNums()); // made once
}
