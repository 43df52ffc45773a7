#pragma once

#include <juce_core/juce_core.h>

/**
    The texts the global controls' value boxes report (what a host or the tooltip reads), the
    same numbers the boxes draw: both go through the value-box style's choice of outline, so a
    float parameter's 0.7 reads "70" in the text as in the box.
*/
namespace seqctrltexts
{
/** The box "prmid" values: clock, swing, length, velocity, octave, transposition. */
enum Prmid
{
    clockDivision = 0,
    swingPercent = 1,
    percent = 2,
    midiVelocity = 3,
    octaveOffset = 4,
    transposition = 5
};

/** The text of a value shown with a "prmid" of 0 to 5 ("1/16", "-25", "50", "127", "+1", "-12");
    empty for any other "prmid". */
juce::String valueText (int prmid, double value);
} // namespace seqctrltexts
