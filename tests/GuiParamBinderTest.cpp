/*
 * Tests ZuParamAttacher, which binds value-tree properties to a slider, a combo box and a button,
 * checking what each binding writes back when it attaches. Non-finite stored values, as text or as
 * doubles, must be replaced by the given default through a write that the undo manager does not
 * record. Finite text must be kept as it is. For the combo box and the button, a missing property
 * must be set to the first item or to off, whatever default is passed. Edits made through a
 * control after binding must be undoable.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/ZuParamAttacher.h"
#include "support/MessagePump.h"

#include <cmath>
#include <limits>

namespace
{
struct StoredValue
{
    const char* what;
    juce::var value;
};

// Each entry is written to all three properties, so one pass checks the slider, combo box and
// button forms together.
const StoredValue nonFinite[] = {
    { "text nan", juce::var ("nan") },
    { "text -inf", juce::var ("-inf") },
    { "double NaN", juce::var (std::numeric_limits<double>::quiet_NaN()) },
    { "double inf", juce::var (std::numeric_limits<double>::infinity()) },
};
} // namespace

TEST (GuiParamBinder, AStoredNonFiniteNumberIsResetToTheDefaultBeforeBinding)
{
    for (const auto& stored : nonFinite)
    {
        // A fresh undo manager, binder and tree for each entry keep one entry's undo history from
        // affecting the next entry's canUndo checks.
        juce::UndoManager undo;
        ZuParamAttacher binder;
        binder.setUndoManager (&undo);
        juce::ValueTree tree ("maintree");
        tree.setProperty ("C_c3", stored.value, nullptr);
        tree.setProperty ("P_c", stored.value, nullptr);
        tree.setProperty ("A_x", stored.value, nullptr);

        juce::Slider slider;
        juce::ComboBox box;
        box.addItem ("one", 1);
        box.addItem ("two", 2);
        juce::TextButton button;
        binder.attachToSlider (tree, "C_c3", 0.26f, { 0.0, 1.0 }, slider);
        binder.attachToComboBox (tree, "P_c", 1, box);
        binder.attachToButton (tree, "A_x", false, button);

        // The message loop must come back (NaN bound both ways never settles).
        testsupport::pump (50);

        // The default was passed as the float 0.26f, so the expectation widens that float, which
        // is not the double literal 0.26.
        EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_c3"), (double) 0.26f) << stored.what;
        EXPECT_DOUBLE_EQ (slider.getValue(), (double) 0.26f) << stored.what;
        EXPECT_EQ ((int) tree.getProperty ("P_c"), 1) << stored.what;
        EXPECT_EQ (box.getSelectedId(), 1) << stored.what;
        EXPECT_EQ ((int) tree.getProperty ("A_x"), 0) << stored.what;
        EXPECT_FALSE (button.getToggleState()) << stored.what;
        EXPECT_FALSE (undo.canUndo()) << stored.what << ": the repair is not an undoable edit";

        // Edits after the repair are ordinary undoable changes.
        slider.setValue (0.5, juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_c3"), 0.5) << stored.what;
        // The same undo manager that ignored the repair does record a control edit, so the binder
        // passes it to the tree's writes.
        EXPECT_TRUE (undo.canUndo()) << stored.what;
    }
}

TEST (GuiParamBinder, FiniteStoredTextIsKept)
{
    juce::UndoManager undo;
    ZuParamAttacher binder;
    binder.setUndoManager (&undo);
    juce::ValueTree tree ("maintree");
    // The values are stored as strings, and the text form must survive binding unchanged, not just
    // its number.
    tree.setProperty ("C_c3", "0.75", nullptr);
    tree.setProperty ("P_c", "2", nullptr);

    juce::Slider a;
    juce::ComboBox box;
    box.addItem ("one", 1);
    box.addItem ("two", 2);
    binder.attachToSlider (tree, "C_c3", 0.26f, { 0.0, 1.0 }, a);
    // The default 7 matches no item, but the stored "2" is valid, so item 2 is selected and
    // nothing is written.
    binder.attachToComboBox (tree, "P_c", 7, box);

    EXPECT_EQ (tree.getProperty ("C_c3").toString(), "0.75");
    EXPECT_DOUBLE_EQ (a.getValue(), 0.75);
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (box.getSelectedId(), 2);
}

TEST (GuiParamBinder, ForwardingFormsIgnoreTheirDefaultArgument)
{
    juce::UndoManager undo;
    ZuParamAttacher binder;
    binder.setUndoManager (&undo);
    juce::ValueTree tree ("maintree");

    juce::ComboBox box;
    box.addItem ("one", 1);
    box.addItem ("five", 5);
    // P_c is absent, and the expectation is 1 rather than the default 5: the first item is used.
    binder.attachToComboBox (tree, "P_c", 5, box);
    EXPECT_EQ ((int) tree.getProperty ("P_c"), 1);
    EXPECT_EQ (box.getSelectedId(), 1);

    juce::TextButton button;
    button.setClickingTogglesState (true);
    binder.attachToButton (tree, "A_x", true, button);
    // The default true is ignored as well, so the missing property is written as 0.
    EXPECT_EQ ((int) tree.getProperty ("A_x"), 0);
    EXPECT_FALSE (button.getToggleState());
    // A synchronous toggle goes straight to the tree as an undoable edit, with no message loop
    // needed.
    button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE ((bool) tree.getProperty ("A_x"));
    EXPECT_TRUE (undo.canUndo());
}
