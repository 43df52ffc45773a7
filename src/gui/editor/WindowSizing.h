#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The window's size rules as pure functions: design height from what is shown, zoom limits,
    and the fit into the monitor. */
namespace windowsize
{
constexpr int baseWidth = 1205;        // design width of the main panel
constexpr int baseHeight = 482;        // the four fixed lanes, no optional lane, strip folded
constexpr int bottomStripHeight = 161; // added while the bottom strip is shown
constexpr int arpModeReduction = 114;  // the arpeggiator panel is shorter than the pitch lanes
constexpr int monitorMargin = 32;      // room kept free below a window that fills the monitor
constexpr float minZoom = 0.55f;
constexpr float maxZoom = 4.0f;
constexpr float minStoredZoom = 0.4f; // the smallest zoom a window opens at

/** Height each optional lane row adds (rows 8, slide, and 13, ratchet, are slimmer). Rows below
    4 count as row 4, rows above 13 as row 13. */
int laneHeight (int laneRow) noexcept;

/** Unscaled height of the main panel for a mode (1: arpeggiator), the active optional rows and
    whether the bottom strip is folded. */
int designHeight (int arpMode, const std::vector<int>& activeRows, bool folded) noexcept;

/** The size a window of width x height takes on a monitor whose user area is userAreaHeight
    high: unchanged when it fits with the margin, otherwise shrunk proportionally so its height
    is the user area minus the margin. */
juce::Point<int> fitToMonitor (int userAreaHeight, int width, int height) noexcept;
} // namespace windowsize
