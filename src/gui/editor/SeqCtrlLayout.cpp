/*
 * Computes the rectangles of the global-controls panel from its size alone, with no shared state.
 * compute cuts four columns and two rows from the size, clamping each piece to what is left, then
 * places each section's title and value box and three controls measured from the right edge.
 * framePath draws the same sections as one path, using cornersOf to round only the grid's outer
 * corners.
 */
#include "gui/editor/SeqCtrlLayout.h"

#include "gui/editor/MainPanelLayout.h"

namespace seqctrllayout
{
namespace
{
constexpr float sectionColumnWidth = 113.0f, sectionRowHeight = 76.0f, gridGap = 1.0f;
constexpr float sectionHeaderHeight = 21.0f;
constexpr float sectionCorner = 2.0f;

/** The body under a section's header, 4 px in at the sides and 6 px at top and bottom. */
juce::Rectangle<int> bodyBox (float x, float width, const juce::Rectangle<float>& section)
{
    // The header is clamped to the section height so a short section never gets a negative body: a
    // 113 x 76 section at x gets a box at x + 4, top + 27, 105 wide and 43 high.
    const float header = juce::jmin (section.getHeight(), sectionHeaderHeight);
    return mainlayout::snap ({ x + 4.0f, section.getY() + header + 6.0f, juce::jmax (width - 8.0f, 0.0f),
                               juce::jmax (section.getHeight() - header - 12.0f, 0.0f) });
}
} // namespace

Layout compute (float width, float height)
{
    const float w = juce::jmax (width, 0.0f), h = juce::jmax (height, 0.0f);

    // Columns cut from the left, each gap and column clamped to what is left.
    float left = w;
    // With width 300 the cuts give columns 113, 113 and 72 with gaps 1, 1 and 0, leaving 0 for the
    // fourth column.
    const auto take = [&left] (float amount) {
        const float cut = juce::jmin (left, amount);
        left -= cut;
        return cut;
    };
    const float c1 = take (sectionColumnWidth), g1 = take (gridGap);
    const float c2 = take (sectionColumnWidth), g2 = take (gridGap);
    const float c3 = take (sectionColumnWidth), g3 = take (gridGap);
    // The fourth column takes all the remaining width: with width 500 it is 158, and x2, x3 and x4
    // are 114, 228 and 342.
    const float c4 = left;
    const float x2 = c1 + g1, x3 = x2 + c2 + g2, x4 = x3 + c3 + g3;

    // With height 100, row 1 is 76, row 2 starts at 77 and is 23 high; with height 50, row 2 has
    // no height.
    const float row1 = juce::jmin (h, sectionRowHeight);
    const float y2 = row1 + juce::jmin (h - row1, gridGap);
    const float row2 = juce::jmin (h - y2, sectionRowHeight);

    Layout layout;
    layout.sections = { juce::Rectangle<float> (0.0f, 0.0f, c1, row1),
                        { x2, 0.0f, c2, row1 },
                        { x3, 0.0f, c3, row1 },
                        { x4, 0.0f, c4, row1 },
                        { 0.0f, y2, c1, row2 },
                        { x2, y2, c2, row2 },
                        { x3, y2, c3 + g3 + c4, row2 } };

    for (size_t i = 0; i < layout.sections.size(); ++i)
    {
        const auto& s = layout.sections[i];
        const float header = juce::jmin (s.getHeight(), sectionHeaderHeight);
        // The title is inset up to 8 px from the left and up to 6 px plus 2 from the top, both
        // clamped for tiny sections.
        layout.titleAreas[i] = { s.getX() + juce::jmin (s.getWidth(), 8.0f),
                                 s.getY() + juce::jmin (header, 6.0f) + 2.0f, titleWidths[i], titleHeight };
        // advMode keeps the default empty value box.
        if (i != advMode)
            layout.valueBoxes[i] = bodyBox (s.getX(), s.getWidth(), s);
    }
    // The transpose box keeps to column 3; the key and menu buttons use the rest.
    layout.valueBoxes[transpose] = bodyBox (x3, c3, layout.sections[transpose]);

    // These three are placed from w alone and do not follow the section sizes.
    layout.advModeBox = mainlayout::snap ({ w - 99.0f, 34.0f, 86.0f, 24.0f });
    layout.midiTransposeButton = mainlayout::snap ({ w - 96.0f, 116.0f, 80.0f, 24.0f });
    layout.orderMenuButton = mainlayout::snap ({ w - 24.0f, 83.0f, 20.0f, 20.0f });
    return layout;
}

Corners cornersOf (Section section)
{
    Corners corners;
    // Each outer corner of the grid belongs to one section: CLOCK top left, the mode section top
    // right, VELOCITY bottom left, and TRANSPOSE bottom right, since it reaches the right edge.
    corners.topLeft = section == clock;
    corners.topRight = section == advMode;
    corners.bottomLeft = section == velocity;
    corners.bottomRight = section == transpose;
    return corners;
}

juce::Path framePath (const Layout& layout)
{
    juce::Path path;
    for (size_t i = 0; i < layout.sections.size(); ++i)
    {
        const auto& s = layout.sections[i];
        const auto c = cornersOf ((Section) i);
        // Each section is added as its own rectangle, so the gaps between them stay outside the
        // path.
        path.addRoundedRectangle (s.getX(), s.getY(), s.getWidth(), s.getHeight(), sectionCorner, sectionCorner,
                                  c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
    }
    return path;
}
} // namespace seqctrllayout
