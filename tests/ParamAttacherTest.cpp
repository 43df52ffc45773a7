/*
 * Tests ZuParamAttacher, which ties sliders, combo boxes and buttons to properties of a ValueTree
 * through an undo manager. The fixture sets the undo manager before any attach and counts property
 * changes with a listener. Each test can then tell whether attaching wrote the tree and whether
 * that write reached the undo history.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/ZuParamAttacher.h"

namespace
{
struct CountingListener : juce::ValueTree::Listener
{
    int changes = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
};

struct BinderFixture : ::testing::Test
{
    juce::UndoManager undo;
    ZuParamAttacher binder;
    juce::ValueTree tree { "maintree" };
    CountingListener listener;

    void SetUp() override
    {
        binder.setUndoManager (&undo);
        tree.addListener (&listener);
    }
    void TearDown() override { tree.removeListener (&listener); }
};
} // namespace

TEST_F (BinderFixture, MissingSliderPropertyIsCreatedOnceWithoutUndo)
{
    juce::Slider slider;
    // The property is missing, so attaching writes the 0.26 default once, outside the undo
    // history, and the slider shows it.
    binder.attachToSlider (tree, "C_c3", 0.26f, { 0.0, 1.0 }, slider);
    EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_c3"), (double) 0.26f);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_FALSE (undo.canUndo());
    EXPECT_DOUBLE_EQ (slider.getValue(), (double) 0.26f);

    // Editing is one undoable change; undo restores property and slider.
    undo.beginNewTransaction();
    slider.setValue (0.8, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_c3"), 0.8);
    ASSERT_TRUE (undo.canUndo());
    undo.undo();
    EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_c3"), (double) 0.26f);
    EXPECT_DOUBLE_EQ (slider.getValue(), (double) 0.26f);
    EXPECT_TRUE (tree.hasProperty ("C_c3"));
}

TEST_F (BinderFixture, ExistingValueIsKeptAndNotRewritten)
{
    tree.setProperty ("A_i", 5, nullptr);
    listener.changes = 0;
    juce::Slider slider;
    // With a value already stored, attaching writes nothing; the default 12 only becomes the
    // slider's double-click value.
    binder.attachToSlider (tree, "A_i", 12.0f, { 0.0, 24.0, 1.0 }, slider);
    EXPECT_EQ ((int) tree.getProperty ("A_i"), 5);
    EXPECT_DOUBLE_EQ (slider.getValue(), 5.0);
    EXPECT_EQ (listener.changes, 0);
    EXPECT_FALSE (undo.canUndo());
    EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), 12.0);
    EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
}

TEST_F (BinderFixture, ComboAndButtonDefaults)
{
    juce::ComboBox box;
    box.addItem ("one", 1);
    box.addItem ("two", 2);
    binder.attachToComboBox (tree, "P_c", box);
    // A missing combo property takes the first item's ID, and a missing button property takes 0.
    EXPECT_EQ ((int) tree.getProperty ("P_c"), 1);
    EXPECT_EQ (box.getSelectedId(), 1);

    juce::TextButton button;
    button.setClickingTogglesState (true);
    binder.attachToButton (tree, "A_x", button);
    EXPECT_EQ ((int) tree.getProperty ("A_x"), 0);
    EXPECT_FALSE (button.getToggleState());
    button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE ((bool) tree.getProperty ("A_x"));
    // A toggle is an undoable edit, like a slider move.
    EXPECT_TRUE (undo.canUndo());
}

TEST_F (BinderFixture, InvalidTreeGetsNothing)
{
    juce::Slider slider;
    // The attach goes to an invalid tree, and the fixture's tree must see no change.
    binder.attachToSlider (juce::ValueTree(), "C_c0", 0.5f, { 0.0, 1.0 }, slider);
    EXPECT_EQ (listener.changes, 0);
}

TEST (ParamAttacher, EachInstanceUndoesOnlyItsOwnEdits)
{
    juce::UndoManager undoA, undoB;
    ZuParamAttacher a, b;
    a.setUndoManager (&undoA);
    b.setUndoManager (&undoB);
    juce::ValueTree treeA ("maintree"), treeB ("maintree");
    juce::Slider sa, sb;
    a.attachToSlider (treeA, "C_c0", 0.26f, { 0.0, 1.0 }, sa);
    b.attachToSlider (treeB, "C_c0", 0.26f, { 0.0, 1.0 }, sb);
    // The edit through a must land in undoA only.
    sa.setValue (0.9, juce::sendNotificationSync);
    EXPECT_TRUE (undoA.canUndo());
    EXPECT_FALSE (undoB.canUndo());
}
