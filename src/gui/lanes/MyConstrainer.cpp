/*
 * Keeps a dragged flag on a row of step cells. setCells stores the cells and derives the allowed x
 * range and the fixed y from the first and last cell. checkBounds then moves each proposed
 * position to 12 px before the right edge of the cell under it, and records that cell in
 * snappedCell. setCells must run first, or the limits stay at zero.
 */
#include "gui/lanes/MyConstrainer.h"

void MyConstrainer::setCells (const juce::RectangleList<int>& cells)
{
    stepCells = cells;
    // An empty list keeps the cell list empty but leaves the earlier limits and y in place.
    if (cells.isEmpty())
        return;

    const auto first = cells.getRectangle (0);
    const auto last = cells.getRectangle (cells.getNumRectangles() - 1);
    // For example, a first cell spanning x 0..30 gives minX = 30 - 12 = 18.
    minX = first.getRight() - flagSize;
    // Raising maxX to minX keeps the range from inverting, even when the last cell ends left of
    // the first.
    maxX = juce::jmax (last.getRight() - flagSize, minX);
    fixedY = first.getY();
}

void MyConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                 const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    // A proposal with no width or height passes through unchanged.
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    const int x = bounds.getX();
    int hit = -1;
    int snapX = 0;
    for (int i = 0; i < stepCells.getNumRectangles(); ++i)
    {
        const auto cell = stepCells.getRectangle (i);
        // Cells with no height are skipped, and widths below 10 count as 10. A cell at x 0 with
        // width 30 is hit for 5 <= x < 25. When ranges overlap, the later cell wins.
        if (cell.getHeight() > 0 && cell.getX() + deadZone <= x
            && x < cell.getX() + juce::jmax (cell.getWidth(), 10) - deadZone)
        {
            hit = i;
            snapX = cell.getRight() - flagSize;
        }
    }

    snappedCell = hit;
    // juce::jlimit asserts on an inverted range; the limits are applied as the lane gives them.
    const int proposed = hit >= 0 ? snapX : previousBounds.getX();
    bounds.setPosition (juce::jmin (juce::jmax (proposed, minX), maxX), fixedY);
}
