#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The icons of the button styles, built in code. Each returns a new path whose bounds start at
    (0, 0) and have the stated size; the styles keep one copy and copy it again per paint, and
    since every style fits its icons uniformly into a box, only the proportions reach the screen.
    All are filled (non-zero winding) unless noted.
*/
namespace zu::icons
{
/** An open eye: almond shape, a ring cut around the pupil, a small highlight; 13.5 x 10.5. */
juce::Path svgSmile();
/** The same eye crossed out from upper left to lower right; 15.164 x 12.071. */
juce::Path svgSmile2();
/** Three bars with rounded tops on one baseline, the middle tallest, the right shortest; 14 x 12. */
juce::Path svgPtchTop();
/** Three rounded squares rising from lower left to upper right; 14 x 12. */
juce::Path svgArpTop();
/** The power symbol: a ring open at the top, a bar through the gap; 18.14 x 18.15. */
juce::Path svgPower();
/** Two arrows in a loop: the upper one runs right, the lower one left; 16 x 17. */
juce::Path svgGen();
/** A padlock drawn as an outline; 14 x 16. */
juce::Path svgStpLck();
/** A solid padlock; 14 x 16. */
juce::Path svgLock();
/** Three dots of diameter 2 stacked 5 apart; 2 x 12. */
juce::Path svgMenu();
/** A floppy disk outline with its shutter slot and hub; 32 x 32. */
juce::Path svgSave();
/** A heart outline; 36 x 31.03. */
juce::Path svgHeart();
/** A round arrow turning anticlockwise, its head at the upper left; 17.5 x 14. */
juce::Path svgUndo();
/** The mirror image of svgUndo; 17.5 x 14. */
juce::Path svgRedo();
/** A die showing five; 14 x 14. */
juce::Path svgDice();
/** A pencil pointing to the lower left over an open arc; 16.5 x 15.52. */
juce::Path svgPen();
/** A bold X with round ends; 10 x 10.03. */
juce::Path svgClose();
} // namespace zu::icons
