/*
 * Computes the pixel rectangles of the arpeggiator panel, its key panel, one keyboard's dots and
 * label, and the direction pop-up, as pure functions of the sizes passed in. Widths and heights
 * are clamped with jmax and jmin so small or negative sizes give empty rectangles, never negative
 * ones.
 */
#include "gui/panels/ArpPanelLayout.h"

namespace arplayout
{
namespace
{
constexpr int arpLeftBoxMax = 161;
constexpr int arpColumnsMax = 456;
constexpr int arpColumnMax = 114;
constexpr int arpKeyboardWidth = 168;
constexpr int arpArrowWidth = 12;
} // namespace

Panel panel (int width, int height)
{
    Panel p;
    const int w = juce::jmax (width, 16);
    const int h = juce::jmax (height, 0);

    // The left box takes up to 161 px of the width inside the two 8 px margins, the right box the
    // rest: w = 400 gives l = 161, r = 223.
    const int l = juce::jmin (w - 16, arpLeftBoxMax);
    const int r = w - 16 - l;
    p.leftBox = { 8, 0, juce::jmax (l - 1, 0), h };
    p.rightBox = { l + 8, 0, r, h };

    p.label = { 24, 0, juce::jmax (juce::jmin (l - 1, 98), 16) - 16, h };
    p.selector = { 124, 16, 32, juce::jmax (h, 32) - 32 };

    const int columns = juce::jmin (r, arpColumnsMax);
    const int columnHeight = juce::jmax (h, 24) - 24;
    const int captionHeight = juce::jmin (columnHeight, 14);
    const int controlY = 12 + captionHeight + 6;
    const int controlHeight = juce::jmax (columnHeight - captionHeight - 6, 0);

    std::array<juce::Rectangle<int>, numColumns> controls;
    // Columns are packed to the right edge, each taking up to 114 px of what is left: columns =
    // 223 gives widths 114, 109, 0, 0 from x = 169.
    int x = w - columns - 8;
    int left = columns;
    for (size_t i = 0; i < (size_t) numColumns; ++i)
    {
        const int cw = juce::jmin (left, arpColumnMax);
        // The first column's control is inset 31 px on each side, the others 11; a column narrower
        // than twice its inset gives width 0.
        const int inset = i == 0 ? 31 : 11;
        p.captions[i] = { x, 12, cw, captionHeight };
        controls[i] = { x + inset, controlY, juce::jmax (cw - 2 * inset, 0), controlHeight };
        x += cw;
        left -= cw;
    }
    p.hold = controls[0];
    p.noteOrder = controls[1];
    p.octaveRange = controls[2];
    p.advance = controls[3];

    const int spare = r - columns;
    // The key display gets the right box's width the columns leave, after a margin of up to 28 px:
    // w = 700 gives r = 523, spare = 67 and a width of 39.
    const int margin = juce::jmin (spare, 28);
    p.keyDisplay = { l + 8 + margin, 14, spare - margin, 50 };
    return p;
}

KeyPanel keyPanel (int width, int height)
{
    KeyPanel k;
    const int w = juce::jmax (width, 0);
    const int h = juce::jmax (height, 0);
    const int arrowHeight = juce::jmax (h - 23, 0);
    // The right arrow gets only what the left arrow leaves: w = 20 gives 12 and 8.
    const int rightWidth = juce::jmax (juce::jmin (w - arpArrowWidth, arpArrowWidth), 0);
    k.leftArrow = { 0, 2, juce::jmin (w, arpArrowWidth), arrowHeight };
    k.rightArrow = { w - rightWidth, 2, rightWidth, arrowHeight };

    int left = juce::jmax (w - 40, 0);
    int x = 20;
    for (size_t i = 0; i < k.octaves.size(); ++i)
    {
        // Octaves start 20 px in and share w - 40; the first two take up to 168 px each and the
        // last takes the rest: w = 600 gives 168, 168, 224.
        const int ow = i + 1 < k.octaves.size() ? juce::jmin (left, arpKeyboardWidth) : left;
        k.octaves[i] = { x, 0, ow, h };
        x += ow;
        left -= ow;
    }
    return k;
}

KeyDots keyDots (int width, int height)
{
    KeyDots d;
    const float areaWidth = (float) juce::jmax (width - 8, 0);
    const int rows = juce::jmax (height - 16, 0);
    const float upper = (float) juce::jmin (rows, 18);
    const float lower = (float) rows - upper;
    const float blackHeight = juce::jmax (upper - 2.0f, 0.0f);

    // Walks along a row: each gap and each dot is cut to what is left of the row.
    const auto lay = [&d, areaWidth] (std::initializer_list<std::pair<int, float>> keys, float y, float h) {
        float used = 0.0f;
        for (const auto& [pitchClass, gap] : keys)
        {
            used += juce::jmin (gap, areaWidth - used);
            const float dw = juce::jmin (16.0f, areaWidth - used);
            const juce::Rectangle<float> dot (4.0f + used, y, dw, h);
            // A dot cut to nothing is not stored, so that pitch class keeps its default rectangle.
            if (! dot.isEmpty())
                d.dots[(size_t) pitchClass] = dot;
            used += dw;
        }
    };
    // White keys in the rows below the black ones, 8 px apart, stored by pitch class.
    lay ({ { 0, 0.0f }, { 2, 8.0f }, { 4, 8.0f }, { 5, 8.0f }, { 7, 8.0f }, { 9, 8.0f }, { 11, 8.0f } }, upper, lower);
    // Black keys along the top; the 32 px gap before pitch class 6 spans the place between E and F
    // where no black key is.
    lay ({ { 1, 12.0f }, { 3, 8.0f }, { 6, 32.0f }, { 8, 8.0f }, { 10, 8.0f } }, 0.0f, blackHeight);

    // The label uses the bottom strip of up to 16 px, starting 3 px below its top, and is at most
    // 24 px wide.
    const int strip = juce::jmin (juce::jmax (height, 0), 16);
    d.label = { 0.0f, (float) (height - strip + 3), (float) juce::jlimit (0, 24, width - 8),
                (float) juce::jmax (strip - 3, 0) };
    return d;
}

juce::Rectangle<int> popupBounds (int editorWidth, int editorHeight, juce::Rectangle<int> selector)
{
    // Every measure scales with the editor width except top, which hangs below the selector by a
    // fraction of the editor height.
    const float x = (float) editorWidth * 0.119503f;
    const int width = (int) x;
    const int height = (int) (2.0f * (0.16666666f * x));
    const int left = (int) (0.4f * x + (float) (selector.getX() - (int) (0.094f * (float) editorWidth)));
    const int top = selector.getBottom() + (int) ((float) editorHeight * 0.004f);
    return { left, top, width, height };
}
} // namespace arplayout
