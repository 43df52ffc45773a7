/*
 * Turns the header's constants into window sizes: a per-row lane height table, a design height
 * built from base, mode, lanes and strip, and a proportional shrink for a short monitor.
 */
#include "gui/editor/WindowSizing.h"

namespace windowsize
{
int laneHeight (int laneRow) noexcept
{
    static constexpr int heights[] { 69, 69, 69, 69, 53, 69, 69, 69, 69, 53 };
    // The row is shifted by 4 and clamped: row 8 gives index 4 (53), row 13 gives index 9 (53),
    // and row 2 clamps to index 0 (69).
    return heights[juce::jlimit (0, 9, laneRow - 4)];
}

// Example: mode 1, rows {4, 8}, strip shown gives 482 - 114 + 69 + 53 + 161 = 651.
int designHeight (int arpMode, const std::vector<int>& activeRows, bool folded) noexcept
{
    int h = baseHeight;
    if (arpMode != 0)
        h -= arpModeReduction;
    for (const int row : activeRows)
        h += laneHeight (row);
    if (! folded)
        h += bottomStripHeight;
    return h;
}

juce::Point<int> fitToMonitor (int userAreaHeight, int width, int height) noexcept
{
    // A user area no taller than the margin is no monitor to fit into.
    if (height <= 0 || height + monitorMargin <= userAreaHeight || userAreaHeight <= monitorMargin)
        return { width, height };

    // The factor makes the new height equal userAreaHeight - margin. With a height of 1000 and a
    // user area of 800, the factor is 1 - 232/1000 = 0.768, giving 925 x 768 from a width of 1205.
    const double factor = 1.0 - (double) (height - userAreaHeight + monitorMargin) / (double) height;
    return { juce::roundToInt (width * factor), juce::roundToInt (height * factor) };
}
} // namespace windowsize
