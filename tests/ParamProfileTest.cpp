/*
 * Tests the parameter table that Dormik_ParamProfile builds. A new profile is empty, and
 * makeMyParamProfiles fills parallel arrays indexed by row: ids, names, ranges, defaults, version
 * hints, value-to-text and text-to-value functions, and the list of discrete rows. The
 * expectedRows table pins all 88 rows field by field. Two parameterized suites check each display
 * and parsing rule through a row that uses it. The remaining tests check that shown text reads
 * back to a value showing the same text, and that non-finite values and hostile text still give
 * usable results.
 */
#include <gtest/gtest.h>

#include "model/Dormik_ParamProfile.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <set>

namespace
{
// One expected profile row. index must equal the row's position in every profile array, and
// textAtDefault is the text the row's value-to-text function gives for defaultValue.
struct ExpectedRow
{
    int index;
    const char* id;
    const char* name;
    float start, end, interval, defaultValue;
    bool discrete;
    // 1 for rows 0 to 82 and 2 for the ratchet rows 83 to 87, as the table below lists them.
    int versionHint;
    const char* textAtDefault;
};

// clang-format off
const ExpectedRow expectedRows[] =
{
    { 0, "A_a", "Device Power", 0.0f, 1.0f, 1.0f, 1.0f, true, 1, "ON" },
    { 1, "A_b", "Master Clock", 0.0f, 13.0f, 1.0f, 7.0f, true, 1, "7" },
    { 2, "A_c", "Clock Type", 0.0f, 2.0f, 1.0f, 0.0f, true, 1, "0" },
    { 3, "A_d", "Master Length", 0.0f, 1.0f, 0.0f, 0.5f, false, 1, "50" },
    { 4, "A_e", "Master Velocity", 0.0f, 1.0f, 0.0f, 0.79f, false, 1, "100" },
    { 5, "A_f", "Swing", -1.0f, 1.0f, 0.0f, 0.0f, false, 1, "0%" },
    { 6, "A_h", "Global Octave", 0.0f, 4.0f, 1.0f, 2.0f, true, 1, "200" },
    { 7, "A_g", "ADV Mode", 0.0f, 2.0f, 1.0f, 0.0f, true, 1, "Clock" },
    { 8, "A_j", "Midi TP", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 9, "B_d", "Gate Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 10, "B_e", "Gate Row Init Value", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 11, "C_d", "Pitch A Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 12, "C_e", "Pitch A Row Init Value", 0.0f, 1.0f, 0.0f, 0.26f, false, 1, "26" },
    { 13, "C_f", "Pitch A Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 14, "C_g", "Pitch A Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 15, "D_d", "Pitch B Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 16, "D_e", "Pitch B Row Init Value", 0.0f, 1.0f, 0.0f, 0.26f, false, 1, "26" },
    { 17, "D_f", "Pitch B Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 18, "D_g", "Pitch B Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 19, "E_d", "Prob A/B Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 20, "E_e", "Prob A/B Row Init Value", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100/0" },
    { 21, "E_f", "Prob A/B Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 22, "E_g", "Prob A/B Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 23, "F_z", "VeloLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 24, "G_z", "GateLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 25, "H_z", "OctLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 26, "I_z", "TranspLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 27, "J_z", "GlideLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 28, "K_z", "CC1Lane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 29, "L_z", "CC2Lane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 30, "M_z", "CC3Lane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 31, "N_z", "TrigChanceLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 32, "F_d", "Velo Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 33, "F_e", "Velo Row Init Value", 0.0f, 1.0f, 0.0f, 0.79f, false, 1, "100" },
    { 34, "F_f", "Velo Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 35, "F_g", "Velo Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 36, "F_h", "Velo Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 37, "F_i", "Velo Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 38, "G_d", "Step Leng Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 39, "G_e", "Step Leng Row Init Value", 0.0f, 1.0f, 0.0f, 0.5f, false, 1, "50" },
    { 40, "G_f", "Step Leng Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 41, "G_g", "Step Leng Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 42, "G_h", "Step Leng Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 43, "G_i", "Step Leng Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 44, "H_d", "Oct Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 45, "H_e", "Oct Row Init Value", 0.0f, 4.0f, 1.0f, 2.0f, true, 1, "0" },
    { 46, "I_d", "Transp Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 47, "I_e", "Transp Row Init Value", 0.0f, 24.0f, 1.0f, 12.0f, true, 1, "0" },
    { 48, "I_f", "Transp Row Rnd Lo", 0.0f, 24.0f, 1.0f, 0.0f, false, 1, "-12" },
    { 49, "I_g", "Transp Row Rnd Hi", 0.0f, 24.0f, 1.0f, 24.0f, false, 1, "+12" },
    { 50, "J_d", "Slide Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 51, "J_e", "Slide Row Init Value", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "OFF" },
    { 52, "K_y", "CC1 Row CC Numb", 0.0f, 128.0f, 1.0f, 0.0f, true, 1, "CC --" },
    { 53, "K_d", "CC1 Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 54, "K_e", "CC1 Row Init Value", 0.0f, 127.0f, 1.0f, 0.0f, true, 1, "0" },
    { 55, "K_f", "CC1 Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 56, "K_g", "CC1 Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 57, "K_h", "CC1 Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 58, "K_i", "CC1 Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 59, "L_y", "CC2 Row CC Numb", 0.0f, 128.0f, 1.0f, 0.0f, true, 1, "CC --" },
    { 60, "L_d", "CC2 Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 61, "L_e", "CC2 Row Init Value", 0.0f, 127.0f, 1.0f, 0.0f, true, 1, "0" },
    { 62, "L_f", "CC2 Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 63, "L_g", "CC2 Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 64, "L_h", "CC2 Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 65, "L_i", "CC2 Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 66, "M_y", "CC3 Row CC Numb", 0.0f, 128.0f, 1.0f, 0.0f, true, 1, "CC --" },
    { 67, "M_d", "CC3 Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 68, "M_e", "CC3 Row Init Value", 0.0f, 127.0f, 1.0f, 0.0f, true, 1, "0" },
    { 69, "M_f", "CC3 Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 70, "M_g", "CC3 Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 71, "M_h", "CC3 Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 72, "M_i", "CC3 Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "127" },
    { 73, "N_d", "Trig Chance Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 74, "N_e", "Trig Chance Row Init Value", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 75, "N_f", "Trig Chance Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, "0" },
    { 76, "N_g", "Trig Chance Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, "100" },
    { 77, "Z_a", "----", 0.0f, 1.0f, 1.0f, 1.0f, true, 1, "On" },
    { 78, "Z_b", "Scale Order", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "0" },
    { 79, "Z_d", "Scale Root", 0.0f, 11.0f, 1.0f, 0.0f, true, 1, "0" },
    { 80, "Z_e", "Root Shift", 0.0f, 1.0f, 1.0f, 1.0f, true, 1, "1" },
    { 81, "Y_b", "Midi Pattern", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "0" },
    { 82, "A_z", "Bottom Panel", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, "unFold" },
    { 83, "O_z", "Ratchet Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 2, "OFF" },
    { 84, "O_d", "Ratchet Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 2, "100" },
    { 85, "O_e", "Ratchet Row Init Value", 0.0f, 3.0f, 1.0f, 0.0f, true, 2, "1" },
    { 86, "O_f", "Ratchet Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 2, "0" },
    { 87, "O_g", "Ratchet Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 2, "100" },
};
// clang-format on

Dormik_ParamProfile makeFilled()
{
    // A fresh profile holds nothing (see StartsEmpty), so each test that needs rows fills it once
    // here and works on the returned copy.
    Dormik_ParamProfile p;
    p.makeMyParamProfiles();
    return p;
}

int rowOf (const Dormik_ParamProfile& p, const char* id)
{
    // indexOf gives -1 for an id the profile lacks, which is why the parameterized tests assert
    // that the row is not negative before indexing.
    return p.paramIds.indexOf (id);
}

/** What must survive a round trip: the whole text, except for the A/B split, where the typed
    first share decides and the second share follows from it. */
juce::String comparable (const juce::String& id, const juce::String& text)
{
    // For E_e only the text before the first "/" is compared, so "79/20" and "79/21" both compare
    // as "79"; every other id is compared whole.
    return id == "E_e" ? text.upToFirstOccurrenceOf ("/", false, false) : text;
}
} // namespace

TEST (ParamProfile, StartsEmpty)
{
    // Construction alone fills no array; rows appear only after makeMyParamProfiles.
    Dormik_ParamProfile p;
    EXPECT_TRUE (p.paramIds.isEmpty());
    EXPECT_TRUE (p.valueToTextFunctions.isEmpty());
    EXPECT_TRUE (p.discreteIndices.isEmpty());
}

TEST (ParamProfile, EveryRowMatchesTheTable)
{
    const auto p = makeFilled();

    // Pins the table's own length, so a row dropped from expectedRows fails here instead of
    // shrinking the loop below.
    ASSERT_EQ (std::size (expectedRows), 88u);
    // These asserts stop the test before the loop indexes past the end of a shorter array.
    ASSERT_EQ (p.paramIds.size(), 88);
    ASSERT_EQ (p.paramNames.size(), 88);
    ASSERT_EQ (p.paramRanges.size(), 88);
    ASSERT_EQ (p.defaultValues.size(), 88);
    ASSERT_EQ (p.valueToTextFunctions.size(), 88);
    ASSERT_EQ (p.textToValueFunctions.size(), 88);
    ASSERT_EQ (p.versionHints.size(), 88);

    for (const auto& e : expectedRows)
    {
        // Labels each failure with the row index and id, because one test covers all 88 rows.
        SCOPED_TRACE (juce::String ("row ") + juce::String (e.index) + " " + e.id);
        const int i = e.index;
        const auto& range = p.paramRanges.getReference (i);

        EXPECT_EQ (p.paramIds[i], juce::String (e.id));
        EXPECT_EQ (p.paramNames[i], juce::String (e.name));
        EXPECT_FLOAT_EQ (range.start, e.start);
        EXPECT_FLOAT_EQ (range.end, e.end);
        EXPECT_FLOAT_EQ (range.interval, e.interval);
        // Every range is linear: skew 1 and no symmetric skew.
        EXPECT_FLOAT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        EXPECT_FLOAT_EQ (p.defaultValues[i], e.defaultValue);
        EXPECT_EQ (p.isDiscrete (i), e.discrete);
        EXPECT_EQ (p.versionHints[i], e.versionHint);
        // The second argument is a maximum length. Length 1024 and length 2 must give the same
        // full text, so, for example, row 7 still shows "Clock" at length 2.
        EXPECT_EQ (p.valueToTextFunctions[i](p.defaultValues[i], 1024), juce::String (e.textAtDefault));
        EXPECT_EQ (p.valueToTextFunctions[i](p.defaultValues[i], 2), juce::String (e.textAtDefault))
            << "length is ignored";

        // Typing the text shown at the default gives a value that shows that text again.
        EXPECT_EQ (p.valueToTextFunctions[i](p.textToValueFunctions[i](e.textAtDefault), 0),
                   juce::String (e.textAtDefault));
        // Unreadable text falls back to the default.
        EXPECT_FLOAT_EQ (p.textToValueFunctions[i]("??"), e.defaultValue);
        // Empty text also counts as unreadable, so C_e reads "" as its default 0.26 rather than as
        // 0.
        EXPECT_FLOAT_EQ (p.textToValueFunctions[i](""), e.defaultValue);
    }
}

TEST (ParamProfile, IndexListsAreExact)
{
    const auto p = makeFilled();
    // EXPECT_EQ on juce::Array compares element by element, so these 33 indices must match both in
    // content and in ascending order.
    const juce::Array<int> discrete { 0,  1,  2,  6,  7,  8,  10, 23, 24, 25, 26, 27, 28, 29, 30, 31, 45,
                                      47, 51, 52, 54, 59, 61, 66, 68, 77, 78, 79, 80, 81, 82, 83, 85 };
    EXPECT_EQ (p.discreteIndices, discrete);
    // No row is listed as non-automatable, so isAutomatable must be true for every row from 0 to
    // 87.
    EXPECT_TRUE (p.nonAutomatableIndices.isEmpty());

    for (int i = 0; i < 88; ++i)
        EXPECT_TRUE (p.isAutomatable (i)) << i;

    // Steps of 1 without being discrete, and the only range below zero.
    EXPECT_FLOAT_EQ (p.paramRanges[48].interval, 1.0f);
    EXPECT_FLOAT_EQ (p.paramRanges[49].interval, 1.0f);
    EXPECT_FALSE (p.isDiscrete (48));
    EXPECT_FALSE (p.isDiscrete (49));

    for (int i = 0; i < 88; ++i)
        EXPECT_EQ (p.paramRanges[i].start < 0.0f, i == 5) << i;
}

TEST (ParamProfile, IdsAreUnique)
{
    const auto p = makeFilled();
    // The set collapses repeats, so 88 entries means no two rows share an id. Otherwise rowOf,
    // which relies on indexOf, would reach only the first of them.
    std::set<juce::String> ids (p.paramIds.begin(), p.paramIds.end());
    EXPECT_EQ (ids.size(), 88u);
}

TEST (ParamProfile, FillingTwiceGivesTheSameTable)
{
    // A second fill on a profile that is already filled must replace its rows, not append to them:
    // the sizes stay 88, not 176.
    auto p = makeFilled();
    p.makeMyParamProfiles();
    const auto fresh = makeFilled();

    ASSERT_EQ (p.paramIds.size(), 88);
    EXPECT_EQ (p.paramIds, fresh.paramIds);
    EXPECT_EQ (p.paramNames, fresh.paramNames);
    EXPECT_EQ (p.defaultValues, fresh.defaultValues);
    EXPECT_EQ (p.discreteIndices, fresh.discreteIndices);
    EXPECT_EQ (p.versionHints, fresh.versionHints);
    // The function arrays are checked only by count, since std::function has no equality
    // comparison.
    EXPECT_EQ (p.valueToTextFunctions.size(), 88);
    EXPECT_EQ (p.textToValueFunctions.size(), 88);
}

// ---------------------------------------------------------------------------------------------
// Value-to-text rules, each reached through a row that uses it.

struct TextCase
{
    // Looked up with rowOf. For value-to-text, text is what value must show; for text-to-value,
    // text is what is typed and value is the expected result.
    const char* id;
    float value;
    const char* text;
};

// Carries only the TextCase parameter; it has no setup of its own.
class ParamValueToText : public ::testing::TestWithParam<TextCase>
{};

TEST_P (ParamValueToText, ShowsTheExpectedText)
{
    // Static, so the profile is built once and shared by every case of this suite. Being const, it
    // carries no state from one case to the next.
    static const auto p = makeFilled();
    const auto& c = GetParam();
    const int row = rowOf (p, c.id);
    ASSERT_GE (row, 0);
    // Length 0 is passed, which EveryRowMatchesTheTable shows has no effect on the text.
    EXPECT_EQ (p.valueToTextFunctions[row](c.value, 0), juce::String (c.text)) << c.id << " " << c.value;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Rules, ParamValueToText, ::testing::Values (
    // on/off (row 0) and the mixed-case switch of row 77
    TextCase { "A_a", 0.5f, "OFF" },  TextCase { "A_a", 0.51f, "ON" }, TextCase { "A_a", 0.0f, "OFF" },
    TextCase { "A_a", 1.0f, "ON" },   TextCase { "Z_a", 1.0f, "On" },  TextCase { "Z_a", 0.5f, "Off" },
    TextCase { "O_z", 1.0f, "ON" },
    // whole number
    TextCase { "A_b", 7.0f, "7" },    TextCase { "A_b", 6.99f, "6" },  TextCase { "K_e", 127.0f, "127" },
    // x100, including row 6, which shows 200 for its default 2
    TextCase { "C_e", 0.26f, "26" },  TextCase { "C_e", 0.29f, "29" }, TextCase { "A_d", 1.0f, "100" },
    TextCase { "A_d", 0.0f, "0" },    TextCase { "A_h", 2.0f, "200" }, TextCase { "A_h", 4.0f, "400" },
    TextCase { "O_f", 0.999f, "99" },
    // x127
    TextCase { "A_e", 0.79f, "100" }, TextCase { "K_f", 1.0f, "127" }, TextCase { "F_e", 0.5f, "63" },
    TextCase { "K_h", 0.0f, "0" },
    // swing percent
    TextCase { "A_f", -1.0f, "-100%" }, TextCase { "A_f", 0.25f, "25%" }, TextCase { "A_f", 0.0f, "0%" },
    TextCase { "A_f", -0.001f, "-1%" }, TextCase { "A_f", 1.0f, "100%" },
    // A/B split
    TextCase { "E_e", 1.0f, "100/0" }, TextCase { "E_e", 0.5f, "50/50" }, TextCase { "E_e", 0.79f, "79/20" },
    TextCase { "E_e", 0.0f, "0/100" },
    // octave offset
    TextCase { "H_e", 0.0f, "-2" },   TextCase { "H_e", 2.0f, "0" },   TextCase { "H_e", 4.0f, "+2" },
    TextCase { "H_e", 1.0f, "-1" },   TextCase { "H_e", 3.0f, "+1" },
    // semitone offset, on a discrete and on a non-discrete row
    TextCase { "I_e", 0.0f, "-12" },  TextCase { "I_e", 12.0f, "0" },  TextCase { "I_e", 24.0f, "+12" },
    TextCase { "I_f", 5.0f, "-7" },   TextCase { "I_g", 13.0f, "+1" },
    // CC number
    TextCase { "K_y", 0.0f, "CC --" }, TextCase { "K_y", 1.0f, "CC 0" }, TextCase { "K_y", 128.0f, "CC 127" },
    TextCase { "L_y", 6.0f, "CC 5" },  TextCase { "M_y", -0.0f, "CC --" },
    // fold state
    TextCase { "A_z", 0.0f, "unFold" }, TextCase { "A_z", 0.001f, "Fold" }, TextCase { "A_z", 1.0f, "Fold" },
    // ratchet count
    TextCase { "O_e", 0.0f, "1" },    TextCase { "O_e", 3.0f, "4" },   TextCase { "O_e", 1.9f, "2" },
    // advance mode
    TextCase { "A_g", 0.0f, "Clock" }, TextCase { "A_g", 1.0f, "Gate" }, TextCase { "A_g", 2.0f, "Midi Trig" },
    TextCase { "A_g", 2.7f, "Midi Trig" }, TextCase { "A_g", 5.0f, "Midi Trig" }, TextCase { "A_g", -0.5f, "Clock" },
    TextCase { "A_g", -3.0f, "Clock" }
));
// clang-format on

TEST (ParamProfile, TextFunctionsSurviveNonFiniteValues)
{
    const auto p = makeFilled();
    // NaN, both infinities and 1e30, far beyond any row's end, must each still give some text for
    // each row. Only non-emptiness is checked, not the text itself.
    const float odd[] = { std::nanf (""), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 1.0e30f };

    for (int i = 0; i < 88; ++i)
        for (auto v : odd)
            EXPECT_FALSE (p.valueToTextFunctions[i](v, 0).isEmpty()) << i;
}

// ---------------------------------------------------------------------------------------------
// Text-to-value: the inverse of what the host shows, limited to the row's range.

class ParamTextToValue : public ::testing::TestWithParam<TextCase>
{};

TEST_P (ParamTextToValue, ReadsTheTypedText)
{
    // Built once for all cases of this suite, as in ParamValueToText.
    static const auto p = makeFilled();
    const auto& c = GetParam();
    const int row = rowOf (p, c.id);
    ASSERT_GE (row, 0);
    // The cases above show the parsing rules through their numbers. Out-of-range input clamps:
    // "250" on C_e gives 1.0 and "CC 500" on K_y gives 128. A bare CC number is read as number
    // plus one: "5" gives 6. E_e with only a second share reads "/30" as 0.7. Fractions are kept,
    // not rounded: "26.5" gives 0.265.
    EXPECT_FLOAT_EQ (p.textToValueFunctions[row](c.text), c.value) << c.id << " \"" << c.text << "\"";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Rules, ParamTextToValue, ::testing::Values (
    TextCase { "A_a", 1.0f, "ON" },   TextCase { "A_a", 0.0f, "OFF" },  TextCase { "A_a", 1.0f, " on " },
    TextCase { "Z_a", 0.0f, "Off" },  TextCase { "Z_a", 1.0f, "On" },   TextCase { "A_j", 0.0f, "0" },
    TextCase { "A_b", 9.0f, "9" },    TextCase { "A_b", 13.0f, "40" },  TextCase { "A_b", 0.0f, "-3" },
    TextCase { "C_e", 0.26f, "26" },  TextCase { "C_e", 1.0f, "100" },  TextCase { "C_e", 1.0f, "250" },
    TextCase { "C_e", 0.0f, "-5" },   TextCase { "C_e", 0.265f, "26.5" }, TextCase { "A_h", 2.0f, "200" },
    TextCase { "A_e", 100.0f / 127.0f, "100" }, TextCase { "K_g", 1.0f, "127" },
    TextCase { "A_f", 0.25f, "25%" }, TextCase { "A_f", -1.0f, "-100%" }, TextCase { "A_f", 0.25f, "25" },
    TextCase { "A_f", -1.0f, "-300%" },
    TextCase { "E_e", 0.5f, "50/50" }, TextCase { "E_e", 0.79f, "79/20" }, TextCase { "E_e", 1.0f, "100/0" },
    TextCase { "E_e", 0.3f, "30" },    TextCase { "E_e", 0.7f, "/30" },
    TextCase { "H_e", 4.0f, "+2" },   TextCase { "H_e", 0.0f, "-2" },   TextCase { "H_e", 2.0f, "0" },
    TextCase { "H_e", 4.0f, "+9" },
    TextCase { "I_e", 0.0f, "-12" },  TextCase { "I_e", 24.0f, "+12" }, TextCase { "I_f", 5.0f, "-7" },
    TextCase { "K_y", 0.0f, "CC --" }, TextCase { "K_y", 6.0f, "CC 5" }, TextCase { "K_y", 1.0f, "CC 0" },
    TextCase { "K_y", 128.0f, "cc 127" }, TextCase { "K_y", 6.0f, "5" },  TextCase { "K_y", 128.0f, "CC 500" },
    TextCase { "A_z", 1.0f, "Fold" }, TextCase { "A_z", 0.0f, "unFold" }, TextCase { "A_z", 0.0f, "UNFOLD" },
    TextCase { "O_e", 3.0f, "4" },    TextCase { "O_e", 0.0f, "1" },    TextCase { "O_e", 0.0f, "0" },
    TextCase { "A_g", 0.0f, "Clock" }, TextCase { "A_g", 1.0f, "Gate" }, TextCase { "A_g", 2.0f, "Midi Trig" },
    TextCase { "A_g", 2.0f, "midi trig" },
    // unreadable text gives the row's default
    TextCase { "C_e", 0.26f, "abc" }, TextCase { "A_b", 7.0f, "7x" },   TextCase { "E_e", 1.0f, "a/b" },
    TextCase { "K_y", 0.0f, "CC" },   TextCase { "A_g", 0.0f, "Tick" }, TextCase { "A_f", 0.0f, "%" },
    TextCase { "H_e", 2.0f, "+-1" },  TextCase { "A_e", 0.79f, "1.2.3" }
));
// clang-format on

TEST (ParamProfile, ScaledTextsRoundTripForEveryWholeNumber)
{
    // Walks each scaled row in steps of 0.001 from start towards end: about 1001 values on 0 to 1,
    // and about 2001 on Swing's -1 to 1. Each shown text, typed back, must show the same text. E_e
    // is compared only up to the "/".
    const auto p = makeFilled();

    // The value read from a typed whole number must show that same number again.
    for (const char* id : { "C_e", "A_e", "A_f", "E_e" })
    {
        const int row = rowOf (p, id);
        const auto& range = p.paramRanges.getReference (row);

        for (float v = range.start; v <= range.end; v += 0.001f)
        {
            const auto shown = p.valueToTextFunctions[row](v, 0);
            const auto typed = p.textToValueFunctions[row](shown);
            // comparable is applied to both sides, so only the first share of E_e's split has to
            // survive.
            EXPECT_EQ (comparable (id, p.valueToTextFunctions[row](typed, 0)), comparable (id, shown))
                << id << " " << v;
        }
    }
}

TEST (ParamProfile, EveryRowRoundTripsItsShownText)
{
    const auto p = makeFilled();

    for (int i = 0; i < 88; ++i)
    {
        const auto& range = p.paramRanges.getReference (i);
        // Discrete and stepped rows use their interval. Continuous rows use a fiftieth of the
        // span: 0.02 on 0 to 1, and 0.04 on Swing's -1 to 1.
        const float step = range.interval > 0.0f ? range.interval : (range.end - range.start) / 50.0f;

        // The 1e-4 margin lets the end value be visited even when summing float steps lands just
        // above it.
        for (float v = range.start; v <= range.end + 1.0e-4f; v += step)
        {
            const auto shown = p.valueToTextFunctions[i](v, 0);
            const auto typed = p.textToValueFunctions[i](shown);
            // The read value must lie inside the row's range, not just show the same text.
            EXPECT_GE (typed, range.start) << i;
            EXPECT_LE (typed, range.end) << i;
            EXPECT_EQ (comparable (p.paramIds[i], p.valueToTextFunctions[i](typed, 0)),
                       comparable (p.paramIds[i], shown))
                << i << " " << v;
        }
    }
}

TEST (ParamProfile, TextToValueSurvivesHostileText)
{
    const auto p = makeFilled();
    // Includes numbers of 400 digits in both signs, words for NaN and infinity, an exponent beyond
    // float range, a CC prefix on an oversized number, and lone separators. Each must give a
    // finite value inside every row's range.
    const juce::String texts[] = { juce::String::repeatedString ("9", 400),
                                   "-" + juce::String::repeatedString ("9", 400),
                                   "nan",
                                   "inf",
                                   "1e999",
                                   "CC " + juce::String::repeatedString ("9", 400),
                                   "/",
                                   "//",
                                   "+",
                                   "." };

    for (int i = 0; i < 88; ++i)
    {
        const auto& range = p.paramRanges.getReference (i);

        for (const auto& t : texts)
        {
            const auto v = p.textToValueFunctions[i](t);
            EXPECT_TRUE (std::isfinite (v)) << i << " " << t;
            EXPECT_GE (v, range.start) << i << " " << t;
            EXPECT_LE (v, range.end) << i << " " << t;
        }
    }
}
