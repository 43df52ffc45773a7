#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where a lane frame puts its parts, as a pure function of the frame's size: the left strip
    (at most 160 px, 8 px from the left edge), the step area (at most 16 x 57 px), a 1 px gap and
    the right strip with what is left. The 16 step cells always have their full width, also
    when the step area is narrower.
*/
namespace laneframe
{
constexpr int numSteps = 16;
constexpr int cellWidth = 57;
constexpr int leftMargin = 8;
constexpr int maxLeftStripWidth = 160;
constexpr int maxStepAreaWidth = numSteps * cellWidth;

struct Layout
{
    juce::Rectangle<int> leftStrip;
    juce::Rectangle<int> stepArea;
    juce::Rectangle<int> rightStrip;
    /** The 16 step cells in frame coordinates (none when the height is 0). */
    juce::RectangleList<int> cells;
};

Layout compute (int width, int height);

/** The band in which the mouse keeps the flag shown: x from 1 px before the first cell to 1 px
    after the last, the full height. With no cells, x in [-1, 1). */
bool isInStepBand (const juce::RectangleList<int>& cells, int height, juce::Point<int> point) noexcept;
} // namespace laneframe
