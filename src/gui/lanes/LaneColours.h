#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The colour that a lane's side strips, its play-mode pop-up and its lane menu are drawn in,
    by lane row (0 pitch A ... 13 ratchet): salmon, yellow and apricot for the pitch lanes, green
    for velocity, octave and transpose, cyan for the CC lanes, pink for every other row.
*/
juce::Colour laneColourForRow (int row);

/** The background of the boxes in a lane's side strips. */
constexpr juce::uint32 laneBoxGrey = 0xff27282c;

/** The "on" fill of a lane's icon buttons: red, green and blue each times 0.625, cut to whole
    numbers; alpha kept. */
juce::Colour laneButtonOnColour (juce::Colour laneColour);
