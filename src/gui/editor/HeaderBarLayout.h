#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Where the controls of the four section header bars go, as pure functions of the bar's size.

    Switches sit at fixed x positions, at y 2 with the bar's height less 4. Their widths share
    one budget, the bar's width less 32, handed out in the listed order: each switch takes its
    full width while the budget lasts, then what is left, then nothing.
*/
namespace headerlayout
{
struct GateLayout
{
    // In the order of the budget: "Hold", "Ratchet", "Length", "Chance".
    juce::Rectangle<int> hold, ratchet, length, chance;
    juce::Rectangle<int> knob, shiftLeft, shiftRight;
};

/** Lane switches, then, from the right end of what they leave: 8 px, shift right, shift left,
    a gap of 6 and the lane-count knob. */
GateLayout gate (float width, float height);

/** "Octave", "Transpose", "Velocity". */
std::array<juce::Rectangle<int>, 3> octave (float width, float height);

/** CC 1, CC 2, CC 3. */
std::array<juce::Rectangle<int>, 3> cc (float width, float height);

/** The two mode buttons "Ptch" and "Arp": each holds its 26-px icon and its name ("Pitch
    Sequencer" 94 px, "Arpeggiator" 68 px at 13 pt). */
std::array<juce::Rectangle<int>, 2> pitchModes (float width, float height);

/** A bar's background: a rectangle from x 8 to 8 short of the right edge, corners of 2; the
    lower corners are rounded only when roundBottom (a section with no lane under its bar). */
juce::Path outline (float width, float height, bool roundBottom);
} // namespace headerlayout
