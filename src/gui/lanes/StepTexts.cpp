/*
 * Formats step values for tooltips: each function narrows the value to float, scales or shifts it
 * in float and floors the result to a whole number.
 */
#include "gui/lanes/StepTexts.h"

#include <cmath>

namespace steptexts
{
namespace
{
// The texts are whole numbers computed in single precision: 0.26f x 100 is 26, 0.79f x 127 is 100.
juce::String wholeNumber (float value)
{
    return juce::String ((int) std::floor (value));
}
} // namespace

juce::String probability (double value)
{
    const auto v = (float) value;
    return wholeNumber (100.0f * v) + "/" + wholeNumber (100.0f * (1.0f - v));
}

juce::String velocity (double value)
{
    return wholeNumber (127.0f * (float) value);
}

juce::String percent (double value)
{
    return wholeNumber (100.0f * (float) value);
}

juce::String transpose (double value)
{
    const auto v = (float) value;
    // Example: 13 gives "+1", 12 gives "0" and 0 gives "-12", the minus coming from the number
    // itself.
    return (v > 12.0f ? "+" : "") + wholeNumber (v - 12.0f);
}

juce::String ccValue (double value)
{
    return wholeNumber ((float) value);
}

juce::String ratchet (double value)
{
    // Truncates toward zero and then adds 1: 2.0 gives "/3".
    return "/" + juce::String ((int) (float) value + 1);
}

juce::String ccLaneName (int ccNumber)
{
    // Example: 5 gives "CC 4".
    return ccNumber == 0 ? juce::String ("CC --") : "CC " + juce::String (ccNumber - 1);
}
} // namespace steptexts
