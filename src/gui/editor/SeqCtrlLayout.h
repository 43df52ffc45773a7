#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Where the global controls go, as a pure function of the panel's size: a grid of dark
    sections, two rows by four columns (TRANSPOSE double width), each with its title at the top
    left and its value box in the body; three controls sit at fixed places from the right edge.
*/
namespace seqctrllayout
{
/** The sections in title order. */
enum Section
{
    clock,
    swing,
    length,
    advMode,
    velocity,
    octave,
    transpose,
    numSections
};

/** The width of each title's rectangle; its outline is fitted into it, 9 px high. */
constexpr std::array<float, numSections> titleWidths { 41.0f, 41.0f, 46.0f, 63.0f, 57.0f, 47.0f, 69.0f };
constexpr float titleHeight = 9.0f;

struct Layout
{
    std::array<juce::Rectangle<float>, numSections> sections;   // outlines of the frame path
    std::array<juce::Rectangle<float>, numSections> titleAreas; // where each title is fitted
    std::array<juce::Rectangle<int>, numSections> valueBoxes;   // none for advMode (empty)
    juce::Rectangle<int> advModeBox, midiTransposeButton, orderMenuButton;
};

/** Negative sizes count as 0. */
Layout compute (float width, float height);

/** The rounded corner of each section: one outer corner of the grid, or none. */
struct Corners
{
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
};
Corners cornersOf (Section);

/** The sections as one path: rectangles of corner size 2 rounded only at the grid's corners. */
juce::Path framePath (const Layout&);
} // namespace seqctrllayout
