#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The lane menu's geometry as pure functions: which parts a lane's menu shows, where its rows
    go in a content of a given size, and where its call-out points and how it is zoomed.

    The rows are stacked from the top; each gap and height is cut to what is still free, so a
    short content squeezes its last rows rather than overflowing.
*/
namespace lanemenu
{
/** full: random range and output range (F, G, K, L, M); randomRange: random range only
    (C, D, E, I, N); plain: neither (B, H, J, O). */
enum class Kind
{
    full,
    randomRange,
    plain
};

constexpr int contentWidth = 191;
/** Added to the right strip's menu height of the row. */
constexpr int contentExtraHeight = 39;

/** The kind of a lane row 0..13 (rows outside are clamped). */
Kind kindForRow (int row) noexcept;
/** The content height of a row's menu: its right strip's menu height + 39. */
int contentHeight (int row) noexcept;

/** A caption and its value box; both empty when the menu does not show them. */
struct BoxRow
{
    juce::Rectangle<int> caption;
    juce::Rectangle<int> box;

    bool isShown() const noexcept { return ! box.isEmpty() || ! caption.isEmpty(); }
};

struct Layout
{
    juce::Rectangle<int> nudgeHeading, nudgeLeft, nudgeRight, randomize;
    BoxRow density, high, low;
    juce::Rectangle<int> rangeHeading;
    BoxRow maximum, minimum;
    juce::Rectangle<int> reset;
    BoxRow defaultValue;
    juce::Rectangle<int> resetLocks;
    /** Whether the kind shows these parts at all (their rectangles may still be squeezed empty). */
    bool showsRandomRange = false;
    bool showsOutputRange = false;
};

/** The menu of a lane row laid out in a content width x height. */
Layout compute (int width, int height, int row);

/** Where the call-out goes, in editor pixels, and how it is zoomed. */
struct CallOut
{
    juce::Rectangle<int> target;
    /** The zoom turns about (target x, pivotY). */
    float pivotY = 0.0f;
    float arrowSize = 0.0f;
    juce::AffineTransform transform;
};

/** The call-out of a row's menu for a "menu" button whose top half lies at buttonTopHalf in the
    editor, at the editor's zoom. The gate lane's menu hangs higher than the others. */
CallOut placeCallOut (juce::Rectangle<int> buttonTopHalf, float zoom, int row);
} // namespace lanemenu
