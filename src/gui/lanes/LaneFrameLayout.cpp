/*
 * Splits a lane frame's width into the left strip, the step area, a 1 px gap and the right strip,
 * in that order, and places the 16 full-width step cells; isInStepBand tests a point against the
 * span of those cells widened by 1 px on each side.
 */
#include "gui/lanes/LaneFrameLayout.h"

namespace laneframe
{
Layout compute (int width, int height)
{
    // The strips and the step area take what they can, left to right.
    int rest = juce::jmax (width, 2 * leftMargin) - 2 * leftMargin;
    const int left = juce::jmin (rest, maxLeftStripWidth);
    rest -= left;
    const int steps = juce::jmin (rest, maxStepAreaWidth);
    rest -= steps;
    const int gap = juce::jmin (rest, 1);
    rest -= gap;
    const int right = rest;
    const int h = juce::jmax (height, 0);

    Layout layout;
    layout.leftStrip = { leftMargin, 0, left, h };
    layout.stepArea = { left + leftMargin, 0, steps, h };
    layout.rightStrip = { left + leftMargin + steps + gap, 0, right, h };
    // The cells start at the step area's left and keep cellWidth whatever `steps` is, so in a
    // narrow area they reach past it.
    for (int i = 0; i < numSteps; ++i)
        layout.cells.addWithoutMerging ({ left + leftMargin + cellWidth * i, 0, cellWidth, h });
    return layout;
}

bool isInStepBand (const juce::RectangleList<int>& cells, int height, juce::Point<int> point) noexcept
{
    int from = -1, to = 1;
    if (! cells.isEmpty())
    {
        from = cells.getRectangle (0).getX() - 1;
        to = cells.getRectangle (cells.getNumRectangles() - 1).getRight() + 1;
    }
    return point.x >= from && point.x < to && point.y >= 0 && point.y < height;
}
} // namespace laneframe
