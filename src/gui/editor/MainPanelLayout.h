#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Where every section of the main panel goes, as a pure function of what is shown, so the
    layout can be checked without building a single component.

    All coordinates are design pixels (the panel is 1205 wide in the window; the editor zooms
    it with a transform). Sections are cut from a shrinking free area, top down; each child's
    bounds are rounded to the nearest integer, ties to even.
*/
namespace mainlayout
{
/** Optional lanes by lane row 4..13 (index = row - 4). */
constexpr int numOptionalRows = 10;
constexpr int firstOptionalRow = 4;

constexpr bool isOptionalRow (int laneRow) noexcept
{
    return laneRow >= firstOptionalRow && laneRow < firstOptionalRow + numOptionalRows;
}

/** x, y, width and height each rounded to the nearest integer, ties to even: how every layout
    of the window turns its float cuts into child bounds. */
juce::Rectangle<int> snap (juce::Rectangle<float> r);

/** Where a lane sits in its section: 2 for the lowest lane (lower corners rounded), 0 otherwise. */
constexpr int flagMiddle = 0;
constexpr int flagLast = 2;

struct Input
{
    int mode = 0;                               // 1: arpeggiator, otherwise sequencer
    std::array<bool, numOptionalRows> lanes {}; // which optional lanes exist (row - 4)
    bool bottomStrip = false;                   // the bottom strip exists (unfolded)
    float width = 1205.0f;
    float height = 482.0f;
};

struct LanePlace
{
    juce::Rectangle<int> bounds; // empty when the lane does not exist
    int positionFlag = flagMiddle;
};

struct Layout
{
    juce::Rectangle<float> textLogo;  // fitted by the drawable itself, so not rounded
    juce::Rectangle<float> imageLogo; // stretched to fill exactly
    juce::Rectangle<int> presetBar;
    juce::Rectangle<int> midiMapWindow;
    juce::Rectangle<int> tooltipBar;

    juce::Rectangle<int> gateHeader;
    LanePlace gateLane;
    juce::Rectangle<int> pitchHeader;
    LanePlace pitchA, probability, pitchB; // sequencer mode only (empty in arpeggiator mode)
    juce::Rectangle<int> arpPanel;         // arpeggiator mode only
    bool arpVisible = false;               // mode == 1
    bool pitchLanesVisible = true;         // mode == 0
    juce::Rectangle<int> octHeader;
    juce::Rectangle<int> ccHeader;
    bool octNoLanes = true;           // none of octave, transpose, velocity exists
    bool ccNoLanes = true;            // none of CC 1..3 exists
    juce::Rectangle<int> bottomStrip; // empty without the strip

    std::array<LanePlace, numOptionalRows> optional {}; // by row - 4
};

Layout compute (const Input& input);

/** The bottom strip's three parts, left to right, each the strip's full height. */
struct BottomLayout
{
    juce::Rectangle<int> globalControls, scaleEditor, patternPanel;
};

BottomLayout computeBottom (float width, float height);
} // namespace mainlayout
