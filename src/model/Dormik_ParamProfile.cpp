/*
 * Describes every host parameter from one table, and turns each row's text rule into a pair of
 * converters between a parameter's plain value and the text shown or typed. makeMyParamProfiles
 * walks the table in order and appends to parallel arrays, so index i in each array belongs to
 * table row i. The display side floors a scaled value into whole-number text. The parse side
 * accepts words and plain decimals, maps them back through the rule, and clamps the result to the
 * row's start and end. inverseOfScaled makes a typed percentage or 0..127 number show as the same
 * number once it is stored as a float.
 */
#include "model/Dormik_ParamProfile.h"

#include <cmath>

namespace
{
using R = ParamTextRule;

/** One row of the table as written; the arrays of the profile are filled from these. */
struct ParamRow
{
    const char* id;
    const char* name;
    float start, end, interval; // interval 0 = continuous
    float defaultValue;
    bool discrete;
    int versionHint; // 2 for the ratchet lane, which came later
    // Chooses both converters for this row, the display one and the parse one.
    ParamTextRule rule;
};

// clang-format off
constexpr ParamRow paramRows[] =
{
    { "A_a", "Device Power", 0.0f, 1.0f, 1.0f, 1.0f, true, 1, R::onOffUpper }, // 0
    { "A_b", "Master Clock", 0.0f, 13.0f, 1.0f, 7.0f, true, 1, R::wholeNumber }, // 1
    { "A_c", "Clock Type", 0.0f, 2.0f, 1.0f, 0.0f, true, 1, R::wholeNumber }, // 2
    { "A_d", "Master Length", 0.0f, 1.0f, 0.0f, 0.5f, false, 1, R::times100 }, // 3
    { "A_e", "Master Velocity", 0.0f, 1.0f, 0.0f, 0.79f, false, 1, R::times127 }, // 4
    { "A_f", "Swing", -1.0f, 1.0f, 0.0f, 0.0f, false, 1, R::swingPercent }, // 5
    { "A_h", "Global Octave", 0.0f, 4.0f, 1.0f, 2.0f, true, 1, R::times100 }, // 6
    { "A_g", "ADV Mode", 0.0f, 2.0f, 1.0f, 0.0f, true, 1, R::advanceMode }, // 7
    { "A_j", "Midi TP", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 8
    { "B_d", "Gate Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 9
    { "B_e", "Gate Row Init Value", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 10
    { "C_d", "Pitch A Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 11
    { "C_e", "Pitch A Row Init Value", 0.0f, 1.0f, 0.0f, 0.26f, false, 1, R::times100 }, // 12
    { "C_f", "Pitch A Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times100 }, // 13
    { "C_g", "Pitch A Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 14
    { "D_d", "Pitch B Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 15
    { "D_e", "Pitch B Row Init Value", 0.0f, 1.0f, 0.0f, 0.26f, false, 1, R::times100 }, // 16
    { "D_f", "Pitch B Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times100 }, // 17
    { "D_g", "Pitch B Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 18
    { "E_d", "Prob A/B Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 19
    { "E_e", "Prob A/B Row Init Value", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::abSplit }, // 20
    { "E_f", "Prob A/B Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times100 }, // 21
    { "E_g", "Prob A/B Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 22
    { "F_z", "VeloLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 23
    { "G_z", "GateLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 24
    { "H_z", "OctLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 25
    { "I_z", "TranspLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 26
    { "J_z", "GlideLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 27
    { "K_z", "CC1Lane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 28
    { "L_z", "CC2Lane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 29
    { "M_z", "CC3Lane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 30
    { "N_z", "TrigChanceLane Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 31
    { "F_d", "Velo Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 32
    { "F_e", "Velo Row Init Value", 0.0f, 1.0f, 0.0f, 0.79f, false, 1, R::times127 }, // 33
    { "F_f", "Velo Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 34
    { "F_g", "Velo Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 35
    { "F_h", "Velo Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 36
    { "F_i", "Velo Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 37
    { "G_d", "Step Leng Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 38
    { "G_e", "Step Leng Row Init Value", 0.0f, 1.0f, 0.0f, 0.5f, false, 1, R::times100 }, // 39
    { "G_f", "Step Leng Row Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times100 }, // 40
    { "G_g", "Step Leng Row Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 41
    { "G_h", "Step Leng Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times100 }, // 42
    { "G_i", "Step Leng Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 43
    { "H_d", "Oct Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 44
    { "H_e", "Oct Row Init Value", 0.0f, 4.0f, 1.0f, 2.0f, true, 1, R::octaveOffset }, // 45
    { "I_d", "Transp Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 46
    { "I_e", "Transp Row Init Value", 0.0f, 24.0f, 1.0f, 12.0f, true, 1, R::semitoneOffset }, // 47
    { "I_f", "Transp Row Rnd Lo", 0.0f, 24.0f, 1.0f, 0.0f, false, 1, R::semitoneOffset }, // 48
    { "I_g", "Transp Row Rnd Hi", 0.0f, 24.0f, 1.0f, 24.0f, false, 1, R::semitoneOffset }, // 49
    { "J_d", "Slide Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 50
    { "J_e", "Slide Row Init Value", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::onOffUpper }, // 51
    { "K_y", "CC1 Row CC Numb", 0.0f, 128.0f, 1.0f, 0.0f, true, 1, R::ccNumber }, // 52
    { "K_d", "CC1 Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 53
    { "K_e", "CC1 Row Init Value", 0.0f, 127.0f, 1.0f, 0.0f, true, 1, R::wholeNumber }, // 54
    { "K_f", "CC1 Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 55
    { "K_g", "CC1 Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 56
    { "K_h", "CC1 Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 57
    { "K_i", "CC1 Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 58
    { "L_y", "CC2 Row CC Numb", 0.0f, 128.0f, 1.0f, 0.0f, true, 1, R::ccNumber }, // 59
    { "L_d", "CC2 Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 60
    { "L_e", "CC2 Row Init Value", 0.0f, 127.0f, 1.0f, 0.0f, true, 1, R::wholeNumber }, // 61
    { "L_f", "CC2 Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 62
    { "L_g", "CC2 Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 63
    { "L_h", "CC2 Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 64
    { "L_i", "CC2 Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 65
    { "M_y", "CC3 Row CC Numb", 0.0f, 128.0f, 1.0f, 0.0f, true, 1, R::ccNumber }, // 66
    { "M_d", "CC3 Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 67
    { "M_e", "CC3 Row Init Value", 0.0f, 127.0f, 1.0f, 0.0f, true, 1, R::wholeNumber }, // 68
    { "M_f", "CC3 Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 69
    { "M_g", "CC3 Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 70
    { "M_h", "CC3 Row Min", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times127 }, // 71
    { "M_i", "CC3 Row Max", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times127 }, // 72
    { "N_d", "Trig Chance Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 73
    { "N_e", "Trig Chance Row Init Value", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 74
    { "N_f", "Trig Chance Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 1, R::times100 }, // 75
    { "N_g", "Trig Chance Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 1, R::times100 }, // 76
    { "Z_a", "----", 0.0f, 1.0f, 1.0f, 1.0f, true, 1, R::onOffMixed }, // 77
    { "Z_b", "Scale Order", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::wholeNumber }, // 78
    { "Z_d", "Scale Root", 0.0f, 11.0f, 1.0f, 0.0f, true, 1, R::wholeNumber }, // 79
    { "Z_e", "Root Shift", 0.0f, 1.0f, 1.0f, 1.0f, true, 1, R::wholeNumber }, // 80
    { "Y_b", "Midi Pattern", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::wholeNumber }, // 81
    { "A_z", "Bottom Panel", 0.0f, 1.0f, 1.0f, 0.0f, true, 1, R::foldState }, // 82
    { "O_z", "Ratchet Power", 0.0f, 1.0f, 1.0f, 0.0f, true, 2, R::onOffUpper }, // 83
    { "O_d", "Ratchet Row Rnd Prob", 0.0f, 1.0f, 0.0f, 1.0f, false, 2, R::times100 }, // 84
    { "O_e", "Ratchet Row Init Value", 0.0f, 3.0f, 1.0f, 0.0f, true, 2, R::ratchetCount }, // 85
    { "O_f", "Ratchet Rnd Lo", 0.0f, 1.0f, 0.0f, 0.0f, false, 2, R::times100 }, // 86
    { "O_g", "Ratchet Rnd Hi", 0.0f, 1.0f, 0.0f, 1.0f, false, 2, R::times100 }, // 87
};
// clang-format on

static_assert (sizeof (paramRows) / sizeof (paramRows[0]) == static_cast<size_t> (Dormik_ParamProfile::numParams),
               "the table must have one row per host parameter");

/** A rounded float as an int; NaN gives 0 and huge values are limited, so host data cannot cause UB. */
int toWhole (float rounded) noexcept
{
    // NaN is tested before the cast because converting NaN to int is undefined behaviour; a NaN
    // from host data therefore shows as 0.
    if (std::isnan (rounded))
        return 0;

    // Limiting to plus or minus 1e9 keeps the value inside int's range before the cast, so 3e9
    // becomes 1000000000.
    return static_cast<int> (juce::jlimit (-1.0e9f, 1.0e9f, rounded));
}

/** floor (x) written as a whole number ("-" when negative, no decimal point). */
juce::String floorText (float x)
{
    // std::floor rounds toward negative infinity, so 25.99 shows "25" and -0.5 shows "-1"; every
    // scaled display text below goes through this.
    return juce::String (toWhole (std::floor (x)));
}

/** A sign-prefixed offset: "+" only when the value lies above the centre. */
juce::String offsetText (float v, float centre)
{
    // Example with centre 2: 3 gives "+1", 2 gives "0", 1 gives "-1" (the minus comes from
    // floorText), and 2.5 gives "+0" since the offset 0.5 floors to 0.
    const float offset = v - centre;
    return (v > centre ? "+" : "") + floorText (offset);
}

/** Reads a plain decimal number ("12", "-3", "+2", "0.25"); anything else is rejected. */
bool parseNumber (const juce::String& source, double& result)
{
    // Surrounding spaces are ignored, but inside the text only one leading sign, digits and at
    // most one point are allowed, so "1e3", "12 %" and "--" fail while "+.5" passes.
    const auto text = source.trim();
    auto p = text.getCharPointer();

    if (*p == '+' || *p == '-')
        ++p;

    int digits = 0, points = 0;

    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && points == 0)
            ++points;
        else
            return false;
    }

    // A sign or a point alone has no digits and fails here.
    if (digits == 0)
        return false;

    const double value = text.getDoubleValue();

    // Text whose value does not come out finite is refused, so result is only ever written with a
    // finite number.
    if (! std::isfinite (value))
        return false;

    result = value;
    return true;
}

/** The smallest-looking value that a floor (v * factor) text shows as n: n / factor, nudged up
    where single-precision rounding would otherwise show n - 1. */
double inverseOfScaled (double n, float factor)
{
    // Limiting n keeps n / factor well within float range; 5e8 is treated as 1e7.
    n = juce::jlimit (-1.0e7, 1.0e7, n);
    auto v = static_cast<float> (n / static_cast<double> (factor));
    const auto wanted = std::floor (n);

    // Only whole parts are compared, so a fractional n such as 25.5 keeps 0.255. The loop moves v
    // up one float at a time, at most eight times, until the float product floors to the wanted
    // whole number.
    for (int i = 0; i < 8 && static_cast<double> (std::floor (v * factor)) < wanted; ++i)
        v = std::nextafter (v, 2.0f * std::abs (v) + 1.0f);

    return static_cast<double> (v);
}

// Indexed by the mode value 0, 1, 2; both the display text and the word matching in
// makeTextToValue use this order.
const char* const advanceModeNames[] = { "Clock", "Gate", "Midi Trig" };
} // namespace

namespace trelvo::paramtext
{
// Each lambda ignores its int argument and depends only on the float value and its own captured
// copies.
Dormik_ParamProfile::ValueToText makeValueToText (ParamTextRule rule)
{
    switch (rule)
    {
        case R::onOffUpper: return [] (float v, int) { return juce::String (v > 0.5f ? "ON" : "OFF"); };
        case R::onOffMixed: return [] (float v, int) { return juce::String (v > 0.5f ? "On" : "Off"); };
        case R::wholeNumber: return [] (float v, int) { return floorText (v); };
        case R::times100: return [] (float v, int) { return floorText (v * 100.0f); };
        case R::times127: return [] (float v, int) { return floorText (v * 127.0f); };
        case R::swingPercent: return [] (float v, int) { return floorText (v * 100.0f) + "%"; };

        case R::abSplit:
            return [] (float v, int) {
                const float rest = 1.0f - v; // single precision on purpose: 1 - 0.79 shows 20
                return floorText (v * 100.0f) + "/" + floorText (rest * 100.0f);
            };

        case R::octaveOffset: return [] (float v, int) { return offsetText (v, 2.0f); };
        case R::semitoneOffset: return [] (float v, int) { return offsetText (v, 12.0f); };

        case R::ccNumber:
            return [] (float v, int) {
                // The test is true only for zero, including -0.0, so 0 shows "CC --". Any other
                // value shows one below itself: 1 shows "CC 0" and 128 shows "CC 127". NaN reaches
                // floorText and shows "CC 0".
                if (! (v < 0.0f || v > 0.0f) && ! std::isnan (v))
                    return juce::String ("CC --");

                return "CC " + floorText (v - 1.0f);
            };

        // Any positive value folds, so 0.3 already shows "Fold"; zero, negatives and NaN show
        // "unFold".
        case R::foldState: return [] (float v, int) { return juce::String (v > 0.0f ? "Fold" : "unFold"); };
        // The stored count is zero-based: 0..3 shows 1..4, with fractions cut off, so 2.9 shows 3.
        case R::ratchetCount: return [] (float v, int) { return juce::String (toWhole (std::trunc (v)) + 1); };

        case R::advanceMode:
        {
            // Private copies, so the host may ask for texts on any thread without shared state.
            juce::StringArray names (advanceModeNames, 3);

            return [names] (float v, int) {
                // Truncation then clamping makes 1.7 show "Gate" and 5 show "Midi Trig"; NaN,
                // which toWhole turns into 0, shows "Clock".
                const auto index = juce::jlimit (0, names.size() - 1, toWhole (std::trunc (v)));
                return names[index];
            };
        }
    }

    // Reached only for a rule value outside the cases above; the fallback writes the plain float.
    jassertfalse;
    return [] (float v, int) { return juce::String (v); };
}

Dormik_ParamProfile::TextToValue makeTextToValue (ParamTextRule rule, float rangeStart, float rangeEnd,
                                                  float defaultValue)
{
    // The rule, range and default are captured by value, so the converter outlives its arguments.
    // Matchers run in order and the first that understands the text wins. Text that nothing
    // understands yields the default; anything understood is clamped to the row's start and end.
    return [rule, rangeStart, rangeEnd, defaultValue] (const juce::String& source) -> float {
        const auto text = source.trim();
        double n = 0.0;
        double value = 0.0;
        bool understood = false;

        // Case-insensitive match of the whole text; it does nothing once an earlier matcher has
        // succeeded.
        const auto word = [&text, &value, &understood] (const char* candidate, double meaning) {
            if (! understood && text.equalsIgnoreCase (candidate))
            {
                value = meaning;
                understood = true;
            }
        };

        // Parses t with parseNumber and maps it with convert; n is only written on a successful
        // parse.
        const auto number = [&value, &understood, &n] (const juce::String& t, double (*convert) (double)) {
            if (! understood && parseNumber (t, n))
            {
                value = convert (n);
                understood = true;
            }
        };

        const auto plain = [] (double x) { return x; };
        // Undoes the times100 display: "26" becomes about 0.26, nudged so that it shows 26 again.
        const auto percent = [] (double x) { return inverseOfScaled (x, 100.0f); };

        switch (rule)
        {
            case R::onOffUpper:
            case R::onOffMixed:
                // Words come before numbers, so "on" and "1" both give 1; a number such as 0.7
                // passes through unchanged apart from the final clamp.
                word ("on", 1.0);
                word ("off", 0.0);
                number (text, plain);
                break;

            case R::foldState:
                word ("fold", 1.0);
                word ("unfold", 0.0);
                number (text, plain);
                break;

            case R::wholeNumber: number (text, plain); break;

            case R::times100: number (text, percent); break;

            case R::times127: number (text, [] (double x) { return inverseOfScaled (x, 127.0f); }); break;

            // A trailing % is dropped before parsing, so "25%" and "25" both give about 0.25;
            // "-150%" gives -1.5, clamped to the range start -1.
            case R::swingPercent: number (text.endsWithChar ('%') ? text.dropLastCharacters (1) : text, percent); break;

            case R::abSplit:
                // Example: "79/21" reads 79 as about 0.79 and skips the second share. "/30" has an
                // empty first share, which fails, so the second share gives 100 - 30 = 70, about
                // 0.70.
                if (text.containsChar ('/'))
                {
                    // "A/B": the first share decides; a lone second share ("/30") is read as its complement
                    number (text.upToFirstOccurrenceOf ("/", false, false), percent);
                    number (text.fromFirstOccurrenceOf ("/", false, false),
                            [] (double x) { return inverseOfScaled (100.0 - x, 100.0f); });
                }
                else
                {
                    // Without a slash the text is the first share alone, so "40" gives about 0.40.
                    number (text, percent);
                }
                break;

            // Typed offsets are relative to the centre 2, the inverse of offsetText: "+1" gives 3,
            // "-2" gives 0, and "+5" gives 7, clamped to 4.
            case R::octaveOffset: number (text, [] (double x) { return x + 2.0; }); break;

            // Centre 12: "-12" gives 0 and "+7" gives 19.
            case R::semitoneOffset: number (text, [] (double x) { return x + 12.0; }); break;

            case R::ccNumber:
            {
                auto rest = text;

                // The "CC" prefix is optional and case-insensitive, so "cc 64", "CC64" and "64"
                // all read as 65, the stored value that displays as CC 64.
                if (rest.startsWithIgnoreCase ("cc"))
                    rest = rest.substring (2).trim();

                // The text shown for value 0 maps back to 0; the number call below then does
                // nothing because understood is already set.
                if (rest == "--")
                {
                    value = 0.0;
                    understood = true;
                }

                number (rest, [] (double x) { return x + 1.0; });
                break;
            }

            // Typed counts are one-based: "4" gives 3, and "0" gives -1, clamped to 0.
            case R::ratchetCount: number (text, [] (double x) { return x - 1.0; }); break;

            case R::advanceMode:
                // Mode names match case-insensitively, so "midi trig" gives 2; a plain index such
                // as "1" is accepted too.
                for (int i = 0; i < 3; ++i)
                    word (advanceModeNames[i], static_cast<double> (i));

                number (text, plain);
                break;
        }

        // The default is returned as it is, while a value that was understood is clamped below.
        if (! understood)
            return defaultValue;

        // Clamping happens in double before the narrowing to float.
        return static_cast<float> (
            juce::jlimit (static_cast<double> (rangeStart), static_cast<double> (rangeEnd), value));
    };
}
} // namespace trelvo::paramtext

// Every array is emptied first, so a second call rebuilds the profile instead of appending a
// duplicate set.
void Dormik_ParamProfile::makeMyParamProfiles()
{
    paramIds.clearQuick();
    paramNames.clearQuick();
    paramRanges.clearQuick();
    defaultValues.clearQuick();
    valueToTextFunctions.clearQuick();
    textToValueFunctions.clearQuick();
    versionHints.clearQuick();
    nonAutomatableIndices.clearQuick();
    discreteIndices.clearQuick();

    // Rows are added in table order, so an index means the same parameter in every array; the
    // static_assert ties the table size to numParams.
    for (int index = 0; index < numParams; ++index)
    {
        const auto& row = paramRows[index];

        paramIds.add (row.id);
        paramNames.add (row.name);
        paramRanges.add (juce::NormalisableRange<float> (row.start, row.end, row.interval));
        defaultValues.add (row.defaultValue);

        // The discrete flag does not follow the interval: the transpose Rnd Lo and Rnd Hi rows
        // step by 1 but are not listed as discrete.
        if (row.discrete)
            discreteIndices.add (index);

        versionHints.add (row.versionHint);
        valueToTextFunctions.add (trelvo::paramtext::makeValueToText (row.rule));
        // The parser clamps to the row's raw start and end, the same bounds its range uses.
        textToValueFunctions.add (trelvo::paramtext::makeTextToValue (row.rule, row.start, row.end, row.defaultValue));
    }
}
