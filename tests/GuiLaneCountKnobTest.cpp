/*
 * Tests the lane-count knob in the gate header of the editor, driven through an EditorRig and a
 * message pump. A knob change updates "A_y" at once. It reaches the lanes' "<letter>_a" properties
 * only after the knob has been armed, and only once a short timer has waited out further moves.
 * The tests check that such a change and its lane writes undo as one step, and that an undo of
 * "A_y" alone moves only the knob. When confirmFlag is set, a press on the knob opens a
 * GlbSizePopPanel in the editor instead of turning the knob, and the popup's Yes and No buttons
 * decide whether the lock is cleared.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/GlbSizePopPanel.h"

#include "support/EditorRig.h"
#include "support/LaneRig.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
using KnobBox = juce::Rectangle<int>;

// Waits until the processor's timerClearUndo has stopped and then clears the undo history, so each
// later canUndo or undo check sees only the test's own edits.
MainPanel& openKnobPanel (EditorRig& rig)
{
    auto& panel = rig.openPanel();
    // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that returns a
    // value; a timeout is recorded and the panel is still returned.
    EXPECT_TRUE (pumpUntil ([&] { return ! rig.processor.isTimerRunning (DormikAudioProcessor::timerClearUndo); }));
    rig.processor.getUndoManager().clearUndoHistory();
    return panel;
}

/** Arms the knob now instead of 2000 ms after the window opened. */
void armKnob (GateSecTopPanel& header)
{
    // Calls the callback with the timerArmKnob id, which is the same path the real timer takes.
    header.timerCallback (GateSecTopPanel::timerArmKnob);
    ASSERT_TRUE (header.isKnobArmed());
}

// The lane's last step is the property named by the letter plus "_a", so 'B' reads "B_a". A
// missing property gives -1, which never equals a real step.
int lastStepOfLane (DormikAudioProcessor& p, char letter)
{
    return (int) p.mainTree.getProperty (juce::String::charToString (letter) + "_a", -1);
}

// The lanes the knob is expected to set here; 'F' and 'O' count only because the first test
// enables them with setLanes.
const char knobLaneLetters[] { 'B', 'C', 'D', 'E', 'F', 'O' };

// True only when every letter in knobLaneLetters has exactly this last step.
bool allLanesAt (DormikAudioProcessor& p, int last)
{
    for (const char letter : knobLaneLetters)
        if (lastStepOfLane (p, letter) != last)
            return false;
    return true;
}

/** Counts the changes of one property of the tree. */
struct PropertyChangeCounter : juce::ValueTree::Listener
{
    // Listens from construction to destruction. It does not compare the tree argument, so a
    // matching property changed in any child tree is counted as well.
    PropertyChangeCounter (juce::ValueTree t, juce::Identifier p) : tree (t), property (p) { tree.addListener (this); }
    ~PropertyChangeCounter() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
    {
        count += id == property ? 1 : 0;
    }
    juce::ValueTree tree;
    juce::Identifier property;
    int count = 0;
};

// Counts only the editor's direct children that are GlbSizePopPanel, so a second popup added
// beside the first would show up as 2.
int openPopups (DormikAudioProcessorEditor& editor)
{
    int n = 0;
    for (auto* child : editor.getChildren())
        n += dynamic_cast<GlbSizePopPanel*> (child) != nullptr ? 1 : 0;
    return n;
}

// A left-button event at the knob's centre, with no drag.
juce::MouseEvent knobEvent (GlbSizeKnob& knob)
{
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    return leftButtonEvent (knob, centre, centre, false);
}
} // namespace

// Four synchronous knob moves each restart timerSetLanes at 30 ms, so "C_a" is not touched during
// the burst. Only the final value 7 is then written to every lane, exactly once.
TEST (LaneCountKnob, ADragSetsEveryLaneOnceAfterTheLastMove)
{
    EditorRig rig;
    auto& panel = openKnobPanel (rig);
    rig.setLanes ({ { "F", true }, { "O", true } });
    auto& header = panel.gateHeader;
    armKnob (header);

    PropertyChangeCounter counter (rig.processor.mainTree, "C_a");
    for (const double value : { 14.0, 11.0, 9.0, 7.0 })
    {
        header.sizeKnob.setValue (value, juce::sendNotificationSync);
        EXPECT_EQ (header.getTimerInterval (GateSecTopPanel::timerSetLanes), 30);
    }
    EXPECT_EQ (counter.count, 0);
    // "A_y" follows the knob at once, unlike the lanes.
    EXPECT_EQ ((int) rig.processor.mainTree.getProperty ("A_y"), 7);

    ASSERT_TRUE (pumpUntil ([&] { return allLanesAt (rig.processor, 7); }));
    // An extra 100 ms shows that no second lane write follows the first.
    pumpPast (100);
    EXPECT_EQ (counter.count, 1);
    EXPECT_FALSE (header.isTimerRunning (GateSecTopPanel::timerSetLanes));

    // One undo step takes the knob and every lane back: the processor groups edits within 50 ms.
    auto& undo = rig.processor.getUndoManager();
    // The undo is issued only after that processor timer has stopped.
    ASSERT_TRUE (pumpUntil ([&] { return ! rig.processor.isTimerRunning (7); }));
    ASSERT_TRUE (undo.undo());
    // 15 is the value of every lane and of "A_y" in a fresh rig, which the other tests also rely
    // on.
    EXPECT_TRUE (allLanesAt (rig.processor, 15));
    EXPECT_EQ ((int) rig.processor.mainTree.getProperty ("A_y"), 15);
    // The knob follows the restored "A_y" through the message loop, hence the pumpUntil.
    EXPECT_TRUE (pumpUntil ([&] { return header.sizeKnob.getValue() == 15.0; }));
    // With nothing left to undo, the knob change and all six lane writes were a single
    // transaction.
    EXPECT_FALSE (undo.canUndo());
    EXPECT_FALSE (header.isTimerRunning (GateSecTopPanel::timerSetLanes));
}

// A change made to "A_y" on the tree, rather than through the knob, moves the knob but starts no
// lane write. Lanes B to E therefore stay at 15 through the change and its undo.
TEST (LaneCountKnob, AnUndoOfItsOwnOnlyMovesTheKnob)
{
    EditorRig rig;
    auto& panel = openKnobPanel (rig);
    auto& header = panel.gateHeader;
    armKnob (header);
    auto& undo = rig.processor.getUndoManager();

    undo.beginNewTransaction();
    rig.processor.mainTree.setProperty ("A_y", 4, &undo);
    ASSERT_TRUE (pumpUntil ([&] { return header.sizeKnob.getValue() == 4.0; }));
    EXPECT_FALSE (header.isTimerRunning (GateSecTopPanel::timerSetLanes));
    undo.undo();
    ASSERT_TRUE (pumpUntil ([&] { return header.sizeKnob.getValue() == 15.0; }));
    EXPECT_FALSE (header.isTimerRunning (GateSecTopPanel::timerSetLanes));
    // 60 ms is twice the 30 ms lane timer, so a write would have landed by now.
    pumpPast (60);
    for (const char letter : { 'B', 'C', 'D', 'E' })
        EXPECT_EQ (lastStepOfLane (rig.processor, letter), 15) << letter;
}

TEST (LaneCountKnob, ReachesNoLaneInItsFirstTwoSeconds)
{
    EditorRig rig;
    // Uses openPanel rather than openKnobPanel and never calls armKnob, so the knob is still
    // unarmed.
    auto& panel = rig.openPanel();
    auto& header = panel.gateHeader;
    ASSERT_FALSE (header.isKnobArmed());

    header.sizeKnob.setValue (5.0, juce::sendNotificationSync);
    EXPECT_FALSE (header.isTimerRunning (GateSecTopPanel::timerSetLanes));
    EXPECT_EQ ((int) rig.processor.mainTree.getProperty ("A_y"), 5);
    EXPECT_EQ (lastStepOfLane (rig.processor, 'B'), 15);

    // It arms itself on its own timer, and from then on a change reaches the lanes.
    EXPECT_EQ (header.getTimerInterval (GateSecTopPanel::timerArmKnob), GateSecTopPanel::armKnobDelayMs);
    ASSERT_TRUE (pumpUntil ([&] { return header.isKnobArmed(); }));
    // Arming alone writes nothing to the lanes; only the next change does.
    EXPECT_EQ (lastStepOfLane (rig.processor, 'B'), 15);
    header.sizeKnob.setValue (6.0, juce::sendNotificationSync);
    EXPECT_TRUE (pumpUntil ([&] { return lastStepOfLane (rig.processor, 'B') == 6; }));
}

// Sets the gate lanes B, D and E to gate, lane C to pitchA, and lane G to stepLength with its
// step-length toggle on or off, then runs the length check. Per the table, the knob locks when C
// differs from the gate lanes, or when an enabled G differs. A disabled G is ignored. The last
// case shows that matching lengths clear an earlier lock.
TEST (LaneCountKnob, TheLengthCheckLocksTheKnob)
{
    EditorRig rig;
    auto& panel = rig.openPanel();
    rig.setLanes ({ { "G", true } });
    auto& flag = panel.gateHeader.sizeKnob.confirmFlag;

    struct Case
    {
        int gate, pitchA, stepLength;
        bool stepLengthOn, locked;
    };
    const Case cases[] {
        { 15, 15, 15, true, false }, { 15, 7, 15, true, true }, { 7, 7, 7, true, false },
        { 7, 7, 3, true, true },     { 7, 7, 3, false, false }, { 15, 15, 15, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.gate) + " " + juce::String (c.pitchA) + " " + juce::String (c.stepLength));
        // Set on every pass because the step-length toggle differs between cases.
        rig.setLanes ({ { "G", c.stepLengthOn } });
        auto& tree = rig.processor.mainTree;
        for (const auto& [id, value] : { std::pair<const char*, int> { "B_a", c.gate },
                                         { "D_a", c.gate },
                                         { "E_a", c.gate },
                                         { "C_a", c.pitchA },
                                         { "G_a", c.stepLength } })
            tree.setProperty (id, value, nullptr);
        // Waits until the step size box of row 0 shows the new "C_a", so the check runs against
        // the lengths the lanes display.
        ASSERT_TRUE (
            pumpUntil ([&] { return (int) panel.laneForRow (0)->rightStrip.stepSizeBox.getValue() == c.pitchA; }));

        // The check runs on MainPanel's timerLaneLengthCheck; the flag is read only after that
        // timer stops.
        rig.editor->handleCommandMessage (DormikAudioProcessorEditor::cmdCheckLaneLengths);
        ASSERT_TRUE (pumpUntil ([&] { return ! panel.isTimerRunning (MainPanel::timerLaneLengthCheck); }));
        EXPECT_EQ (flag, c.locked);
    }
}

// With the lock on, a press opens one always-on-top popup at a fixed place in the editor, and a
// second press replaces it. The wheel and a double-click leave the knob, "A_y", the lane timer and
// the undo history unchanged.
TEST (LaneCountKnob, LockedItAsksInsteadOfTurning)
{
    EditorRig rig;
    auto& panel = openKnobPanel (rig);
    rig.settleLaneChecks(); // the window's own check would reset the lock set below
    auto& editor = *rig.editor;
    auto& knob = panel.gateHeader.sizeKnob;
    // Set without an undo manager, so the final canUndo check can only see edits made by the knob.
    rig.processor.mainTree.setProperty ("A_y", 7, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return knob.getValue() == 7.0; }));
    armKnob (panel.gateHeader);
    knob.confirmFlag = true;

    knob.mouseDown (knobEvent (knob));
    knob.mouseUp (knobEvent (knob));
    ASSERT_EQ (openPopups (editor), 1);
    auto* first = dynamic_cast<GlbSizePopPanel*> (editor.sizePopup.get());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getBounds(), KnobBox (892, 83, 289, 149));
    EXPECT_TRUE (first->isAlwaysOnTop());

    // A second press replaces it.
    knob.mouseDown (knobEvent (knob));
    knob.mouseUp (knobEvent (knob));
    EXPECT_EQ (openPopups (editor), 1);
    EXPECT_NE (editor.sizePopup.get(), nullptr);

    // The wheel and a double-click (the binder's return to 16 steps) change nothing.
    knob.mouseWheelMove (knobEvent (knob), juce::MouseWheelDetails { 0.0f, 1.0f, false, false, false });
    knob.mouseDoubleClick (knobEvent (knob));
    // 60 ms covers the 30 ms lane timer, so any write the gestures started would have happened.
    pumpPast (60);
    EXPECT_EQ (knob.getValue(), 7.0);
    EXPECT_EQ ((int) rig.processor.mainTree.getProperty ("A_y"), 7);
    EXPECT_FALSE (panel.gateHeader.isTimerRunning (GateSecTopPanel::timerSetLanes));
    EXPECT_FALSE (rig.processor.getUndoManager().canUndo());

    // Unlocked, the double-click returns it to its default as it did before.
    knob.confirmFlag = false;
    // Moved to 3 first, so that the return to 15 is visible.
    knob.setValue (3.0, juce::sendNotificationSync);
    knob.mouseDoubleClick (knobEvent (knob));
    EXPECT_EQ (knob.getValue(), 15.0);
}

// Runs No first and then Yes. Each pass locks the knob again and opens the confirmation, and the
// flag must end as the inverse of the answer. The popup is removed through the message loop, hence
// the wait for editor.sizePopup to become null.
TEST (LaneCountKnob, YesUnlocksAndNoKeepsItLocked)
{
    EditorRig rig;
    auto& panel = openKnobPanel (rig);
    rig.settleLaneChecks(); // the window's own check would reset the lock set below
    auto& editor = *rig.editor;
    auto& knob = panel.gateHeader.sizeKnob;

    for (const bool yes : { false, true })
    {
        SCOPED_TRACE (yes ? "Yes" : "No");
        knob.confirmFlag = true;
        knob.openConfirmation();
        auto* popup = dynamic_cast<GlbSizePopPanel*> (editor.sizePopup.get());
        ASSERT_NE (popup, nullptr);
        (yes ? popup->yesButton : popup->noButton).triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return editor.sizePopup == nullptr; }));
        EXPECT_EQ (openPopups (editor), 0);
        EXPECT_EQ (knob.confirmFlag, ! yes);
    }
}

TEST (LaneCountKnob, PopupLayout)
{
    // Boxes for the popup's default size. No and Yes share the row at y 101, and Yes starts 4 px
    // after No ends (24 + 61 = 85, then 89).
    const auto layout = sizepopup::layoutFor (sizepopup::width, sizepopup::height);
    EXPECT_EQ (layout.title, KnobBox (24, 24, 241, 15));
    EXPECT_EQ (layout.question1, KnobBox (24, 47, 241, 15));
    EXPECT_EQ (layout.question2, KnobBox (24, 62, 241, 15));
    EXPECT_EQ (layout.no, KnobBox (24, 101, 61, 24));
    EXPECT_EQ (layout.yes, KnobBox (89, 101, 176, 24));

    // Too small for its margins: nothing negative.
    const auto tiny = sizepopup::layoutFor (30, 10);
    EXPECT_GE (tiny.yes.getWidth(), 0);
    EXPECT_GE (tiny.no.getHeight(), 0);

    juce::Component editor;
    // A bare Component stands in as the editor the popup is built with; setBounds lays out the
    // buttons with the same boxes as layoutFor.
    GlbSizePopPanel popup (editor);
    popup.setBounds (0, 0, sizepopup::width, sizepopup::height);
    EXPECT_EQ (popup.noButton.getBounds(), KnobBox (24, 101, 61, 24));
    EXPECT_EQ (popup.yesButton.getBounds(), KnobBox (89, 101, 176, 24));
    EXPECT_EQ (popup.yesButton.getButtonText(), "Yes");
    // The three lines lie in the text rows, left-aligned.
    const auto text = popup.textPath.getDrawableBounds();
    // The text rows run from y 24 to 77, where question2 ends at 62 + 15, so the bottom may reach
    // 78 at most.
    EXPECT_GE (text.getY(), 24.0f);
    EXPECT_LE (text.getBottom(), 78.0f);
    EXPECT_NEAR (text.getX(), 24.0f, 2.0f);

    // Without an editor a locked knob does nothing.
    GlbSizeKnob knob;
    // A locked knob with no editor above it has nowhere to open a popup, and the press leaves its
    // value at 0.0.
    knob.confirmFlag = true;
    knob.setBounds (0, 0, 64, 26);
    knob.mouseDown (knobEvent (knob));
    knob.mouseUp (knobEvent (knob));
    EXPECT_EQ (knob.getValue(), 0.0);
}
