/*
 * These tests drive an opened editor through EditorRig and check the lanes of the main panel. They
 * cover the fixed lanes' bounds, names and position flags, and how optional lanes are created and
 * deleted as their power parameters change. They also cover how the general length writes each
 * lane's `_a` property and how the length-check timer sets the gate header's confirm flag. The
 * remaining tests cover undo kept per processor, teardown with lanes live, and play-mode popups
 * closing. Each test builds its own rig, and asynchronous effects are awaited with pump or
 * pumpUntil.
 */
#include "gui/editor/PluginEditor.h"

#include "support/EditorRig.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// Reads the `_a` property for the lane letter from the main tree, giving -1 when it is absent, so
// a missing property fails every equality check below instead of matching a real length.
int lastStepOf (DormikAudioProcessor& p, char letter)
{
    return (int) p.mainTree.getProperty (juce::String::charToString (letter) + "_a", -1);
}
} // namespace

TEST (MainPanelLanes, FixedLanesSitInTheirSectionsWithTheirNames)
{
    EditorRig rig;
    auto& panel = rig.openPanel();

    struct Case
    {
        int row;
        juce::Rectangle<int> bounds;
        juce::String name;
        int positionFlag;
    };
    // Rows are listed in screen order rather than row order. Row 3 sits under the gate header, and
    // rows 0, 2 and 1 stack down the pitch section with 1 px between them (242 to 243, 294 to
    // 295). Flag 2 goes to the lowest lane of each section, which is Gate and Pitch B here.
    const Case cases[] {
        { 3, { 0, 81, 1205, 52 }, "Gate", 2 },
        { 0, { 0, 174, 1205, 68 }, "Pitch A", 0 },
        { 2, { 0, 243, 1205, 51 }, "Prob A/B", 0 },
        { 1, { 0, 295, 1205, 68 }, "Pitch B", 2 },
    };
    for (const auto& c : cases)
    {
        auto* lane = panel.laneForRow (c.row);
        ASSERT_NE (lane, nullptr) << c.row;
        EXPECT_EQ (lane->getParentComponent(), &panel);
        EXPECT_EQ (lane->getBounds(), c.bounds) << c.row;
        EXPECT_EQ (lane->leftStrip.nameLabel.getText(), c.name);
        EXPECT_EQ (lane->positionFlag, c.positionFlag) << c.row;
        EXPECT_TRUE (lane->isVisible());
    }

    // Arpeggiator mode hides the three pitch-section lanes.
    rig.processor.mainTree.setProperty ("A_k", 1, nullptr);
    // The editor resizes asynchronously, hence the pump. 529 is 643 less 114, the same drop the
    // layout tests show from the folded sequencer (482) to the folded arpeggiator (368).
    ASSERT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == 529; }));
    EXPECT_FALSE (panel.laneForRow (0)->isVisible());
    EXPECT_FALSE (panel.laneForRow (2)->isVisible());
    EXPECT_TRUE (panel.laneForRow (3)->isVisible());
}

TEST (MainPanelLanes, OptionalLanesFollowTheirPowerAndKeepThoseThatStayOn)
{
    EditorRig rig;
    auto& panel = rig.openPanel();

    rig.setLanes ({ { "F", true }, { "J", true }, { "L", true } });
    // Each optional lane adds its height plus a 1 px gap: 68 + 1 for Velocity, 52 + 1 for Hold and
    // 68 + 1 for CC 2.
    EXPECT_EQ (rig.editor->getHeight(), 643 + 69 + 53 + 69);
    auto* velocity = panel.laneForRow (4);
    auto* slide = panel.laneForRow (8);
    auto* cc2 = panel.laneForRow (10);
    ASSERT_NE (velocity, nullptr);
    ASSERT_NE (slide, nullptr);
    ASSERT_NE (cc2, nullptr);
    EXPECT_EQ (velocity->leftStrip.nameLabel.getText(), "Velocity");
    EXPECT_EQ (slide->leftStrip.nameLabel.getText(), "Hold");
    // Hold lands directly under the gate lane (133 + 1) and becomes the lowest lane of the gate
    // section, so it takes flag 2 and Gate drops to 0.
    EXPECT_EQ (slide->getBounds(), juce::Rectangle<int> (0, 134, 1205, 52));
    EXPECT_EQ (slide->positionFlag, 2);
    EXPECT_EQ (panel.laneForRow (3)->positionFlag, 0);
    EXPECT_EQ (cc2->laneLetter, "L");
    EXPECT_TRUE (cc2->leftStrip.ccNumberBox.isVisible());

    // Switching one lane off through its header deletes only that one.
    setPlainParameter (rig.processor, "J_z", 0.0f);
    // Called directly so the parameter change is applied without waiting for any asynchronous
    // update.
    panel.updateActivePrmRows();
    EXPECT_EQ (panel.laneForRow (8), nullptr);
    // Pointer equality shows that the lanes left on were kept, not rebuilt.
    EXPECT_EQ (panel.laneForRow (4), velocity);
    EXPECT_EQ (panel.laneForRow (10), cc2);
    EXPECT_EQ (rig.editor->getHeight(), 643 + 69 + 69);
    // With Hold gone, the Gate lane is again the lowest in its section and gets the last flag
    // back.
    EXPECT_EQ (panel.laneForRow (3)->positionFlag, 2);

    // A state load (1002) rebuilds every optional lane from scratch.
    rig.editor->handleCommandMessage (DormikAudioProcessorEditor::cmdRebuildLanes);
    ASSERT_NE (panel.laneForRow (4), nullptr);
    int lanes = 0;
    for (auto* child : panel.getChildren())
        lanes += dynamic_cast<LaneBasePanel*> (child) != nullptr ? 1 : 0;
    // Four fixed lanes plus the two optional lanes still on (Velocity and CC 2).
    EXPECT_EQ (lanes, 4 + 2);
}

TEST (MainPanelLanes, GeneralLengthAndTheLengthCheck)
{
    EditorRig rig;
    auto& panel = rig.openPanel();
    rig.setLanes ({ { "F", true }, { "O", true } });
    auto& undo = rig.processor.getUndoManager();

    // Every fixed lane (B to E) and every optional lane that is on (F and O) must take the new
    // length, and the change must be undoable.
    panel.glbSize (7);
    for (const char letter : { 'B', 'C', 'D', 'E', 'F', 'O' })
        EXPECT_EQ (lastStepOf (rig.processor, letter), 7) << letter;
    EXPECT_TRUE (undo.canUndo());

    // The timer body is invoked directly with its id; all lengths are equal, so no confirm flag is
    // raised.
    panel.timerCallback (MainPanel::timerLaneLengthCheck);
    EXPECT_FALSE (panel.gateHeader.sizeKnob.confirmFlag);

    // Row 0 writes to letter C, so a step size of 3 makes C differ from the general 7 and raises
    // the flag on the next check.
    panel.laneForRow (0)->rightStrip.stepSizeBox.setValue (3.0, juce::sendNotification);
    EXPECT_EQ (lastStepOf (rig.processor, 'C'), 3);
    panel.timerCallback (MainPanel::timerLaneLengthCheck);
    EXPECT_TRUE (panel.gateHeader.sizeKnob.confirmFlag);

    // A lane that is off takes no part.
    panel.glbSize (15);
    setPlainParameter (rig.processor, "O_z", 0.0f);
    panel.updateActivePrmRows();
    rig.processor.mainTree.setProperty ("O_a", 4, nullptr);
    panel.timerCallback (MainPanel::timerLaneLengthCheck);
    EXPECT_FALSE (panel.gateHeader.sizeKnob.confirmFlag);
}

TEST (MainPanelLanes, AnEditRightAfterOpeningIsUndoableInItsOwnProcessor)
{
    EditorRig first, second;
    auto& panel = first.openPanel();
    second.openPanel();
    // Waits until the first processor's timerClearUndo is no longer running, so the history
    // cleared below stays cleared when the edit is made.
    ASSERT_TRUE (pumpUntil ([&] { return ! first.processor.isTimerRunning (DormikAudioProcessor::timerClearUndo); }));
    first.processor.getUndoManager().clearUndoHistory();
    second.processor.getUndoManager().clearUndoHistory();

    panel.laneForRow (0)->rightStrip.stepSizeBox.setValue (9.0, juce::sendNotification);
    EXPECT_EQ (lastStepOf (first.processor, 'C'), 9);
    // 15 is the value the second processor still holds, showing that the edit did not reach it.
    EXPECT_EQ (lastStepOf (second.processor, 'C'), 15);
    EXPECT_TRUE (first.processor.getUndoManager().canUndo());
    EXPECT_FALSE (second.processor.getUndoManager().canUndo());

    first.processor.getUndoManager().undo();
    EXPECT_EQ (lastStepOf (first.processor, 'C'), 15);
}

TEST (MainPanelLanes, ClosingWithLanesOnLeavesNothingBehind)
{
    // There are no expectations. Each pass must simply get through closing with lanes live, once
    // directly and once after two lanes were switched off. The pumps let pending asynchronous work
    // run before and after the close.
    for (const bool viaPowerOff : { false, true })
    {
        EditorRig rig;
        rig.openPanel();
        rig.setLanes ({ { "F", true }, { "K", true }, { "M", true }, { "N", true } });
        if (viaPowerOff)
            rig.setLanes ({ { "K", false }, { "N", false } });
        pump (50);
        rig.close();
        pump (150);
    }
}

TEST (MainPanelLanes, ResizingTheWindowOrDeletingALaneClosesItsPlayModePopup)
{
    EditorRig rig;
    auto& panel = rig.openPanel();
    rig.setLanes ({ { "G", true } });
    auto& editor = *rig.editor;
    // The popup is a child of the editor, found by its component ID.
    const auto popupOpen = [&] { return editor.findChildWithID ("dirwndw") != nullptr; };

    panel.laneForRow (3)->leftStrip.toggleDirSelWindow();
    ASSERT_TRUE (popupOpen());
    // Any editor resize must close an open popup.
    editor.setBoundsConstrained ({ 0, 0, 1400, 1000 });
    EXPECT_FALSE (popupOpen());

    panel.laneForRow (5)->leftStrip.toggleDirSelWindow();
    ASSERT_TRUE (popupOpen());
    // Switching G off deletes row 5, and the popup that row opened must go with it.
    rig.setLanes ({ { "G", false } });
    EXPECT_EQ (panel.laneForRow (5), nullptr);
    EXPECT_FALSE (popupOpen());
}
