// The preset bar: its layout, the step-lock switch, undo and redo, and the name it shows.

#include "gui/editor/PluginEditor.h"
#include "gui/panels/MenuPanel.h"
#include "model/LaneKeys.h"

#include "support/EditorRig.h"
#include "support/GuiFixture.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// Counts, over every lane of the key table, the lock keys whose value in the tree is non-zero. A
// missing property reads as 0 and is not counted, so after setEveryLock the count is the number of
// lock entries, 224 here.
int countLocksOn (const juce::ValueTree& tree)
{
    int on = 0;
    for (const auto& lane : trelvo::ids::keyTable().lanes)
        for (const auto& lock : lane.lock)
            on += (int) tree.getProperty (lock, 0) != 0 ? 1 : 0;
    return on;
}

// Takes the tree by value, but a juce::ValueTree copy shares its data, so the caller's tree
// changes. The null undo manager keeps these writes out of the history.
void setEveryLock (juce::ValueTree tree)
{
    for (const auto& lane : trelvo::ids::keyTable().lanes)
        for (const auto& lock : lane.lock)
            tree.setProperty (lock, 1, nullptr);
}
} // namespace

TEST (PresetBar, SitsInTheTopStripWithItsButtonsInPlace)
{
    EditorRig rig;
    auto& bar = rig.openPanel().presetBar;
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (414, 0, 487, 48));
    EXPECT_EQ (bar.getParentComponent(), rig.editor->mainPanel.get());

    // Bounds are relative to the bar. Only the lock button is smaller than the strip: 32 by 32 at
    // y 8, leaving 8 pixels above and below in the 48-pixel height.
    const std::pair<juce::Button*, juce::Rectangle<int>> places[] {
        { &bar.prevButton, { 0, 0, 32, 48 } },         { &bar.nextButton, { 32, 0, 32, 48 } },
        { &bar.presetNameButton, { 68, 0, 210, 48 } }, { &bar.menuButton, { 284, 0, 32, 48 } },
        { &bar.undoButton, { 337, 0, 32, 48 } },       { &bar.redoButton, { 385, 0, 32, 48 } },
        { &bar.lockButton, { 439, 8, 32, 32 } },
    };
    for (const auto& [button, bounds] : places)
    {
        EXPECT_EQ (button->getBounds(), bounds) << button->getButtonText();
        EXPECT_TRUE (button->isVisible());
    }
    EXPECT_EQ (bar.prevButton.getTooltip(), "Previous preset.");
    // An "svg" of 1 makes the preset style draw an icon; 0 makes it draw text.
    EXPECT_EQ ((int) bar.prevButton.getProperties()["svg"], 1);
    EXPECT_EQ ((int) bar.presetNameButton.getProperties()["svg"], 0);
    EXPECT_DOUBLE_EQ ((double) bar.lockButton.getProperties()["fontsize"], 0.63);
}

TEST (PresetBar, LockOffClearsEveryLockWithoutUndoAndOnlyTheFinalStateCounts)
{
    EditorRig rig;
    auto& bar = rig.openPanel().presetBar;
    auto tree = rig.processor.getMainTree();
    auto& undo = rig.processor.getUndoManager();
    // An empty history lets the later canUndo check see only what switching the lock off recorded.
    undo.clearUndoHistory();

    // On: the locks stay. (A click is delivered asynchronously.)
    setEveryLock (tree);
    // triggerClick posts the click, so the toggle changes only once messages are pumped.
    bar.lockButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return bar.lockButton.getToggleState(); }));
    // Waiting until the lock-off timer stops means no delayed clear is still pending when the
    // locks are counted.
    pumpUntil ([&] { return ! bar.isTimerRunning (MenuPanel::timerStepLockOff); });
    EXPECT_EQ ((int) tree.getProperty ("A_x"), 1);
    EXPECT_EQ (countLocksOn (tree), 224);

    // Off: all 224 cleared, nothing to undo.
    bar.lockButton.triggerClick();
    // The clear runs from the delay timer, so the count is polled.
    EXPECT_TRUE (pumpUntil ([&] { return countLocksOn (tree) == 0; }));
    EXPECT_EQ ((int) tree.getProperty ("A_x"), 0);
    // Closing the transaction first makes canUndo report anything the clear recorded.
    undo.beginNewTransaction();
    EXPECT_FALSE (undo.canUndo());

    // Off and on again within the delay: the switch ends on, so nothing is cleared.
    bar.lockButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return bar.lockButton.getToggleState(); }));
    pumpUntil ([&] { return ! bar.isTimerRunning (MenuPanel::timerStepLockOff); });
    // onClick is called directly, with the toggle state set by hand, so off and then on happen
    // synchronously, well inside stepLockOffDelayMs.
    setEveryLock (tree);
    bar.lockButton.setToggleState (false, juce::dontSendNotification);
    bar.lockButton.onClick();
    bar.lockButton.setToggleState (true, juce::dontSendNotification);
    bar.lockButton.onClick();
    // Pumping 50 ms past the delay lets the lock-off timer fire; the switch ended on, so all 224
    // locks stay.
    pumpPast (MenuPanel::stepLockOffDelayMs + 50);
    EXPECT_EQ (countLocksOn (tree), 224);

    // A saved "A_x" of 1 shows the switch on.
    tree.setProperty ("A_x", 0, nullptr);
    // No pumping: the switch follows "A_x" as soon as the property is set.
    EXPECT_FALSE (bar.lockButton.getToggleState());
    tree.setProperty ("A_x", 1, nullptr);
    EXPECT_TRUE (bar.lockButton.getToggleState());
}

TEST (PresetBar, UndoAndRedoFollowTheUndoManagerOnceTimerSevenRuns)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& bar = editor.mainPanel->presetBar;
    auto& undo = rig.processor.getUndoManager();
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());

    // After the default preset's load has cleared the history.
    pumpUntil ([&] { return ! rig.processor.isTimerRunning (DormikAudioProcessor::timerClearUndo); });
    undo.clearUndoHistory();
    const auto before = rig.processor.getMainTree().getProperty ("A_i");
    rig.processor.getMainTree().setProperty ("A_i", 5, &undo);
    undo.beginNewTransaction();
    // Still disabled until the timer has run.
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_TRUE (pumpUntil ([&] { return bar.undoButton.isEnabled(); }));
    EXPECT_FALSE (bar.redoButton.isEnabled());

    bar.undoButton.onClick();
    EXPECT_EQ (rig.processor.getMainTree().getProperty ("A_i"), before);
    // After an undo click, the editor's undo-buttons timer runs every 20 ms.
    EXPECT_EQ (editor.getTimerInterval (DormikAudioProcessorEditor::timerUndoButtons), 20);
    EXPECT_TRUE (pumpUntil ([&] { return bar.redoButton.isEnabled() && ! bar.undoButton.isEnabled(); }));

    bar.redoButton.onClick();
    EXPECT_TRUE (pumpUntil ([&] { return bar.undoButton.isEnabled() && ! bar.redoButton.isEnabled(); }));
    EXPECT_EQ ((int) rig.processor.getMainTree().getProperty ("A_i"), 5);
}

TEST (PresetBar, ShowsThePresetNameOnceInTheWindow)
{
    EditorRig rig;
    auto& editor = rig.open();
    auto& bar = editor.mainPanel->presetBar;
    EXPECT_EQ (bar.presetNameButton.getButtonText(), "Preset Sequence");
    // The name is bound after a delay; until then the button shows "Preset Sequence".
    ASSERT_TRUE (pumpUntil ([&] { return bar.isNameBound(); }));

    for (const char* name : { "Bass", " ", "" })
    {
        rig.processor.setPresetName (name);
        // A blank " " is shown as it stands; only the empty name falls back to "Preset Sequence".
        const juce::String shown = juce::String (name).isEmpty() ? "Preset Sequence" : name;
        EXPECT_TRUE (pumpUntil ([&] { return bar.presetNameButton.getButtonText() == shown; })) << name;
    }

    // Command 1003 shows the name again.
    rig.processor.setPresetName ("Lead");
    pumpUntil ([&] { return bar.presetNameButton.getButtonText() == "Lead"; });
    // The text is overwritten by hand, so the command can be seen restoring the processor's name
    // synchronously, without pumping.
    bar.presetNameButton.setButtonText ("stale");
    editor.handleCommandMessage (DormikAudioProcessorEditor::cmdRefreshPresetName);
    EXPECT_EQ (bar.presetNameButton.getButtonText(), "Lead");

    // Outside a window the bar stays unbound and its clicks do nothing.
    MenuPanel loose;
    // A MenuPanel with no editor above it is still unbound after the bind delay.
    pumpPast (MenuPanel::bindNameDelayMs + 50);
    EXPECT_FALSE (loose.isNameBound());
    // The posted clicks are handled during the 20 ms pump; the test only needs them to run with no
    // editor to act on.
    loose.prevButton.triggerClick();
    loose.undoButton.setEnabled (true);
    loose.undoButton.triggerClick();
    pumpPast (20);
}

struct PresetBarLook : GuiFixture
{};

TEST_F (PresetBarLook, UndoAndRedoLookDimWhileDisabled)
{
    EditorRig rig;
    auto& bar = rig.openPanel().presetBar;
    // The undo button starts disabled, so this first image shows its disabled look.
    const auto disabled = paintComponent (bar.undoButton);
    bar.undoButton.setEnabled (true);
    const auto enabled = paintComponent (bar.undoButton);
    EXPECT_FALSE (differenceBounds (disabled, enabled).isEmpty());
}
