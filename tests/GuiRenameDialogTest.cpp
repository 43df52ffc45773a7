#include <gtest/gtest.h>

#include "gui/toolkit/RenameWindow.h"

// The dialog itself needs a display (an AlertWindow lays itself out against a monitor): the
// live check opens it under Xvfb. Its layout and result rules are tested here.

TEST (RenameDialog, LayoutAtTheCallersSizeAndBelowTheMargins)
{
    const auto full = renamedialog::layoutFor (292, 136);
    EXPECT_EQ (full.title, juce::Rectangle<int> (12, 12, 268, 16));
    EXPECT_EQ (full.field, juce::Rectangle<int> (12, 52, 268, 24));
    EXPECT_EQ (full.cancel, juce::Rectangle<int> (12, 100, 68, 24));
    EXPECT_EQ (full.ok, juce::Rectangle<int> (104, 100, 176, 24));

    const auto tiny = renamedialog::layoutFor (20, 20);
    for (const auto& row : { tiny.title, tiny.field, tiny.cancel, tiny.ok })
    {
        EXPECT_EQ (row.getWidth(), 0);
        EXPECT_EQ (row.getHeight(), 0);
    }

    // A narrow dialog: OK gets what is left after Cancel and the gap.
    const auto narrow = renamedialog::layoutFor (150, 136);
    EXPECT_EQ (narrow.cancel, juce::Rectangle<int> (12, 100, 68, 24));
    EXPECT_EQ (narrow.ok, juce::Rectangle<int> (104, 100, 34, 24));
}

TEST (RenameDialog, SitsWholeAndCentredInTheWindowAtEveryZoom)
{
    // Windows as the editor sizes them: 1205 wide, the design height of what is shown (folded
    // arpeggiator 368, the start-up window 643, many lanes 925), times the zoom.
    const struct
    {
        juce::Rectangle<int> window;
        juce::Rectangle<int> dialog;
    } cases[] = {
        { { 0, 0, 602, 184 }, { 155, 24, 292, 136 } },     // zoom 0.5, arpeggiator, folded
        { { 0, 0, 602, 321 }, { 155, 92, 292, 136 } },     // zoom 0.5
        { { 0, 0, 602, 462 }, { 155, 163, 292, 136 } },    // zoom 0.5, many lanes
        { { 0, 0, 651, 347 }, { 179, 105, 292, 136 } },    // zoom 0.54, the fit to a laptop's monitor
        { { 0, 0, 1205, 643 }, { 456, 253, 292, 136 } },   // zoom 1
        { { 0, 0, 2410, 736 }, { 1059, 300, 292, 136 } },  // zoom 2, arpeggiator, folded
        { { 0, 0, 2410, 1286 }, { 1059, 575, 292, 136 } }, // zoom 2
        { { 0, 0, 241, 100 }, { 0, 0, 241, 100 } },        // smaller than the dialog: it shrinks to fit
        { { 0, 0, 300, 120 }, { 4, 0, 292, 120 } },
        { { 10, 20, 400, 300 }, { 64, 102, 292, 136 } }, // an area not at the origin
    };
    for (const auto& c : cases)
    {
        const auto placed = renamedialog::boundsWithin (c.window);
        EXPECT_EQ (placed, c.dialog) << c.window.toString();
        EXPECT_TRUE (c.window.contains (placed)) << c.window.toString();
    }
}

TEST (RenameDialog, ResultsByActionAndText)
{
    using A = renamedialog::Action;
    constexpr auto open = renamedialog::staysOpen;
    const struct
    {
        A action;
        const char* text;
        int result;
    } cases[] = {
        { A::returnKey, "", open },      { A::returnKey, "   ", open }, { A::returnKey, "Bass", 1 },
        { A::okClicked, "", 0 },         { A::okClicked, " \t", 0 },    { A::okClicked, " Bass ", 1 },
        { A::cancelClicked, "Bass", 0 }, { A::cancelClicked, "", 0 },   { A::escapeKey, "Bass", 0 },
        { A::escapeKey, "", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (renamedialog::resultFor (c.action, c.text), c.result) << (int) c.action << " '" << c.text << "'";
}
