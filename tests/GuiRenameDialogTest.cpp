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
