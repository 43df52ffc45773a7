/*
 * Lays out a lane's menu from its row. kindForRow chooses which box groups appear, contentHeight
 * sizes the content from the right strip's per-row menu heights, and compute stacks the rows from
 * the top with MenuRowStack. placeCallOut works out where the call-out points and builds its zoom
 * transform.
 */
#include "gui/lanes/LaneMenuLayout.h"

#include "gui/lanes/RightCtrlPanel.h"

namespace lanemenu
{
namespace
{
constexpr int menuMargin = 8;
constexpr int menuCaptionWidth = 80;
constexpr int menuBoxWidth = 52;
constexpr int menuPitchBoxWidth = 56;
constexpr int menuProbabilityDefaultWidth = 72;
constexpr int menuGateRow = 3;

// Clamps the row into the index range of laneMenuHeights, so -3 reads entry 0 and a row past the
// end reads the last entry; the kind and the height both go through this.
int menuRowClamped (int row) noexcept
{
    return juce::jlimit (0, (int) RightCtrlPanel::laneMenuHeights.size() - 1, row);
}

/** Hands out rows from the top, each gap and height cut to what is still free. */
struct MenuRowStack
{
    int x, width, y, free;

    // Takes the gap first, then the height, each limited by what is free. With free 10, take (8,
    // 28) moves y down by 8 and returns a row 2 px high, leaving 0 free, so every later row is
    // empty.
    juce::Rectangle<int> take (int gap, int height)
    {
        const int g = juce::jmin (gap, free);
        y += g;
        free -= g;
        const int h = juce::jmin (height, free);
        const juce::Rectangle<int> row (x, y, width, h);
        y += h;
        free -= h;
        return row;
    }
};

// The caption takes up to 80 px from the row's left. The box is right-aligned at contentW minus
// the margin, in the width the caption leaves. For a 175 px row in a 191 px content with a 52 px
// box: caption 80 px, box at x 131.
BoxRow menuBoxRow (juce::Rectangle<int> row, int contentW, int boxW)
{
    const int c = row.getWidth();
    const int cw = juce::jmin (c, menuCaptionWidth);
    const int bw = juce::jmin (c - cw, boxW);
    return { row.withWidth (cw), { contentW - menuMargin - bw, row.getY(), bw, row.getHeight() } };
}
} // namespace

Kind kindForRow (int row) noexcept
{
    switch (menuRowClamped (row))
    {
        case 4:
        case 5:
        case 9:
        case 10:
        case 11: return Kind::full;
        case 3:
        case 6:
        case 8:
        case 13: return Kind::plain;
        default: return Kind::randomRange;
    }
}

int contentHeight (int row) noexcept
{
    return RightCtrlPanel::laneMenuHeights[(size_t) menuRowClamped (row)] + contentExtraHeight;
}

Layout compute (int width, int height, int row)
{
    const auto kind = kindForRow (row);
    const int r = menuRowClamped (row);
    const int c = juce::jmax (width - 2 * menuMargin, 0);
    MenuRowStack stack { menuMargin, c, menuMargin, juce::jmax (height - 2 * menuMargin, 0) };

    Layout l;
    l.showsRandomRange = kind != Kind::plain;
    l.showsOutputRange = kind == Kind::full;

    l.nudgeHeading = stack.take (0, 16);
    const auto nudges = stack.take (8, 24);
    // Half the content width, truncated: for c = 175 the left nudge button gets 87 px and the
    // right one 88 px.
    const int left = juce::jmin ((int) (0.5 * c), c);
    l.nudgeLeft = nudges.withWidth (left);
    l.nudgeRight = nudges.withTrimmedLeft (left);
    l.randomize = stack.take (24, 24);
    l.density = menuBoxRow (stack.take (4, 28), width, menuBoxWidth);

    const bool pitch = r == 0 || r == 1;
    if (l.showsRandomRange)
    {
        const int rangeBox = pitch ? menuPitchBoxWidth : menuBoxWidth;
        l.high = menuBoxRow (stack.take (4, 28), width, rangeBox);
        l.low = menuBoxRow (stack.take (8, 28), width, rangeBox);
    }
    if (l.showsOutputRange)
    {
        l.rangeHeading = stack.take (24, 16);
        l.maximum = menuBoxRow (stack.take (8, 28), width, menuBoxWidth);
        l.minimum = menuBoxRow (stack.take (8, 28), width, menuBoxWidth);
    }

    l.reset = stack.take (24, 24);
    int defaultWidth = menuBoxWidth;
    // Only the random-range kind widens the default box: the pitch rows to 56 px and row 2 to 72
    // px.
    if (kind == Kind::randomRange && pitch)
        defaultWidth = menuPitchBoxWidth;
    else if (kind == Kind::randomRange && r == 2)
        defaultWidth = menuProbabilityDefaultWidth;
    l.defaultValue = menuBoxRow (stack.take (4, 28), width, defaultWidth);
    l.resetLocks = stack.take (24, 24);
    return l;
}

CallOut placeCallOut (juce::Rectangle<int> buttonTopHalf, float zoom, int row)
{
    const int ax = buttonTopHalf.getX();
    const int ay = buttonTopHalf.getY();
    const int aw = buttonTopHalf.getWidth();
    const int ah = buttonTopHalf.getHeight();

    CallOut out;
    const int x = ax - (int) (2.0f * zoom);
    int y = ay;
    // The gate row keeps the button's top and puts the pivot 80 px above the middle of the half.
    // Other rows move the target down by half the half's height.
    if (row == menuGateRow)
    {
        out.pivotY = (float) ay + 0.5f * (float) ah - 80.0f;
    }
    else
    {
        y = ay + (int) (0.5f * (float) ah);
        out.pivotY = (float) y + 0.5f * (float) ah;
    }
    out.target = { x, y, aw, ah };
    out.arrowSize = juce::jmax (10.0f * zoom, 9.0f);
    // Scales by zoom about (x, pivotY); the translation x * (1 - zoom) keeps that point fixed. For
    // example, at zoom 2 and x 100: 2 * 100 + 100 * (1 - 2) = 100.
    out.transform =
        juce::AffineTransform (zoom, 0.0f, (float) x * (1.0f - zoom), 0.0f, zoom, out.pivotY * (1.0f - zoom));
    return out;
}
} // namespace lanemenu
