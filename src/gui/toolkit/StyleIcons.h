#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The icons that the styles draw, built once in code (each call returns a copy to transform).
    Where the drawing fits an icon into a box, only its proportions reach the screen.
*/
namespace zu::icons
{
/** A check mark, 14 x 9.93, filled (non-zero winding). */
juce::Path svgTick();
/** A chevron pointing right, one open sub-path, 6 x 14 at (1, 1); stroked. */
juce::Path svgRight();
/** The same chevron pointing down, 14 x 6 at (1, 1); stroked. */
juce::Path svgMenuArrow();
/** An arrow pointing right: shaft (1, 9) to (21, 9), curved barbs back to (12.68, 1) and
    (12.68, 17); open sub-paths, stroked. */
juce::Path svgDir2();

/** Scales the path uniformly to the largest size that fits the box and centres it there; a
    box or path without positive width and height leaves the path as it is. */
void fitInto (juce::Path& path, juce::Rectangle<float> box);
} // namespace zu::icons
