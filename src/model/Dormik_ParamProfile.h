#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    The table of the 88 host parameters, one row per parameter in the order the host lists them.

    A plain structure of parallel arrays indexed by row (row = host parameter index = index into
    ZuParamBase::paramIdList). It is empty until makeMyParamProfiles() fills it and is only read
    afterwards. The text functions are pure: the host may call them on any thread.
*/
struct Dormik_ParamProfile
{
    /** Turns a plain value into the text the host shows; the length argument is ignored. */
    using ValueToText = std::function<juce::String (float value, int maximumLength)>;
    /** Turns a typed text back into a plain value within the row's range (the row's default if unreadable). */
    using TextToValue = std::function<float (const juce::String& text)>;

    static constexpr int numParams = 88;

    juce::Array<juce::String> paramIds;
    juce::Array<juce::String> paramNames;
    juce::Array<juce::NormalisableRange<float>> paramRanges;
    juce::Array<float> defaultValues;
    juce::Array<ValueToText> valueToTextFunctions;
    juce::Array<int> nonAutomatableIndices;
    juce::Array<int> discreteIndices; // ascending
    juce::Array<int> versionHints;
    juce::Array<TextToValue> textToValueFunctions;

    /** Fills (or refills) every array with the 88 rows. Filling twice gives the same table. */
    void makeMyParamProfiles();

    /** True when the row is listed in discreteIndices (independent of its interval). */
    bool isDiscrete (int index) const noexcept { return discreteIndices.contains (index); }
    /** True when the row is not listed in nonAutomatableIndices. */
    bool isAutomatable (int index) const noexcept { return ! nonAutomatableIndices.contains (index); }
};

/** The ways a row turns its value into text (and back). */
enum class ParamTextRule
{
    onOffUpper,     // "ON" / "OFF"
    onOffMixed,     // "On" / "Off"
    wholeNumber,    // floor (v)
    times100,       // floor (v * 100)
    times127,       // floor (v * 127)
    swingPercent,   // floor (v * 100) + "%"
    abSplit,        // floor (v * 100) + "/" + floor ((1 - v) * 100)
    octaveOffset,   // ["+"] floor (v - 2)
    semitoneOffset, // ["+"] floor (v - 12)
    ccNumber,       // "CC --" or "CC " + floor (v - 1)
    foldState,      // "Fold" / "unFold"
    ratchetCount,   // trunc (v) + 1
    advanceMode     // "Clock" / "Gate" / "Midi Trig"
};

namespace trelvo::paramtext
{
/** Builds the value-to-text function of a rule. */
Dormik_ParamProfile::ValueToText makeValueToText (ParamTextRule rule);

/** Builds the inverse of a rule's text for a row with the given range and default. */
Dormik_ParamProfile::TextToValue makeTextToValue (ParamTextRule rule, float rangeStart, float rangeEnd,
                                                  float defaultValue);
} // namespace trelvo::paramtext
