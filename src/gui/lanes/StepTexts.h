#pragma once

#include <juce_core/juce_core.h>

/**
    The value texts of the lanes' steps, as the tooltip shows them. Each takes the step value in
    single precision, does its arithmetic in single precision and writes whole numbers.
*/
namespace steptexts
{
/** A/B probability: "A/B" percentages, floor(100 v) "/" floor(100 (1 - v)): 0.26 gives "26/74". */
juce::String probability (double value);
/** Velocity: floor(127 v). */
juce::String velocity (double value);
/** Percentages (step length, trigger chance): floor(100 v). */
juce::String percent (double value);
/** Transpose 0..24 as semitones -12..+12, "+" above 12: 13 gives "+1". */
juce::String transpose (double value);
/** CC value: floor(v). */
juce::String ccValue (double value);
/** Ratchet 0..3 as "/1".."/4". */
juce::String ratchet (double value);

/** The name of a CC lane for its CC number parameter: 0 "CC --", n "CC " + (n - 1). */
juce::String ccLaneName (int ccNumber);
} // namespace steptexts
