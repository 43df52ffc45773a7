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
/** svgDir2 mirrored: an arrow pointing left, shaft (20, 9) to (0, 9), barbs back to (8.32, 1)
    and (8.32, 17); stroked. */
juce::Path svgDir1();
/** Two single-headed arrows, the upper pointing right, the lower pointing left; 17 x 18 at
    (0, 0), open sub-paths, stroked (pendulum). */
juce::Path svgDir3();
/** The same pair with a second head behind each tip; 22.46 x 18 at (0, 0), stroked (pendulum
    repeating the end steps). */
juce::Path svgDir4();
/** A question mark with a small figure 1 at its lower right, 11.65 x 15 at (0, 0), filled
    (random). Set in the embedded font on the first call. */
juce::Path svgDir5();
/** A question mark with a small figure 2, 13.27 x 15 at (0, 0), filled (random without
    repeats). Set in the embedded font on the first call. */
juce::Path svgDir6();

/** The value boxes' up/down chevrons inside x 5..15, y 3..17: two open sub-paths, stroked. */
juce::Path svgUpDown();
/** A chevron pointing up, 10 x 5 at (0.5, 0); stroked. */
juce::Path svgArwUp();
/** A chevron pointing down, 10 x 5 at (0.5, 1); stroked. */
juce::Path svgArwDwn();
/** svgRight mirrored: a chevron pointing left, 6 x 14 at (0, 1); stroked. */
juce::Path svgLftArw();

/** The information icon: a disc with an italic "i" cut out of it (even-odd), 24 x 24 at (0, 0);
    filled. */
juce::Path infoSvgData();

/** Scales the path uniformly to the largest size that fits the box and centres it there; a
    box or path without positive width and height leaves the path as it is. */
void fitInto (juce::Path& path, juce::Rectangle<float> box);
} // namespace zu::icons
