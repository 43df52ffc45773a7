/*
 * Tests the per-pattern snapshots that DormikAudioProcessor keeps under "snapmain" in its main
 * tree. There are twelve children named snap1 to snap12, and getSnapshot(n) returns child n, so
 * pattern 0 is snap1. Live step properties such as "C_c3" in the main tree map to "C_stp4" in a
 * snapshot, one higher. Switching the pattern, by selectPattern, by writing "Y_a" or by MIDI,
 * stores the outgoing pattern's live properties and recalls the incoming ones. The model's
 * per-pattern lanes in getGlobalData must agree with both the tree and the snapshots, including
 * for clear, copy/paste and restore.
 */
#include "ProcessorTestSupport.h"

using namespace testsupport;

namespace
{
juce::MemoryBlock stateWithTree (const juce::String& maintree)
{
    // Wraps a maintree fragment in the document's root element with an empty mainparams child, and
    // turns it into a block that restore can load.
    return blockFromText ("<TRELVO pluginVersion=\"1.561\" pname=\"x\"><mainparams/>" + maintree + "</TRELVO>");
}
} // namespace

TEST (PatternSnapshots, EditsSurviveASwitchAwayAndBack)
{
    // Pattern 1's edits must not show in pattern 2, which still has its defaults (C_c3 at 0.26 and
    // P_a at 0). They must return on the way back, both in the tree and in the model's lane,
    // length and arp values.
    DormikAudioProcessor p;
    selectPattern (p, 1);
    p.getMainTree().setProperty ("C_c3", 0.9, nullptr);
    p.getMainTree().setProperty ("B_c3", 1, nullptr);
    p.getMainTree().setProperty ("H_a", 6, nullptr);
    p.getMainTree().setProperty ("P_a", 2, nullptr);

    selectPattern (p, 2);
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c3"), 0.26f);
    EXPECT_EQ ((int) p.getMainTree().getProperty ("P_a"), 0);

    selectPattern (p, 1);
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c3"), 0.9f);
    EXPECT_EQ ((int) p.getMainTree().getProperty ("H_a"), 6);
    auto& m = p.getGlobalData();
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 3), 0.9f);
    EXPECT_EQ (m.laneB.getStep (1, 3), 1);
    EXPECT_EQ (m.laneH.length[1].load(), 6);
    EXPECT_EQ (m.arp[1].direction.load(), 2);
    EXPECT_FLOAT_EQ (m.laneC.getStep (2, 3), 0.26f);
}

TEST (PatternSnapshots, MidiSwitchStoresThePatternThatWasOnShow)
{
    ProcessorRig rig;
    auto& p = rig.processor;
    // Row 81 of the profile turns on MIDI pattern selection. A note-on then changes the current
    // pattern within the audio block, while the shown pattern follows only later, hence pumpUntil.
    p.setValueToValueTree (81, 1.0f); // "Midi Pattern"
    p.getMainTree().setProperty ("C_c3", 0.8, nullptr);

    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 26, (juce::uint8) 100), 0); // pattern 2
    rig.block (in);
    EXPECT_EQ (p.getGlobalData().getCurPattern(), 2);
    EXPECT_TRUE (pumpUntil ([&] { return p.getGlobalData().getShownPattern() == 2; }));
    EXPECT_EQ ((int) p.getMainTree().getProperty ("Y_a"), 2);
    // The edit made before the switch is stored in snapshot 0, the pattern on show at the time, as
    // C_stp4.
    EXPECT_FLOAT_EQ ((float) (double) p.getSnapshot (0).getProperty ("C_stp4"), 0.8f);

    selectPattern (p, 0);
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c3"), 0.8f);
}

TEST (PatternSnapshots, RewritingTheNumberOnShowIsNoSwitch)
{
    // A control bound to "Y_a" stores the same number as another type: no store and recall.
    DormikAudioProcessor p;
    selectPattern (p, 1);
    p.getMainTree().setProperty ("C_c3", 0.9, nullptr);
    p.getMainTree().setProperty ("Y_a", 1.0, nullptr);
    EXPECT_FALSE (p.getGlobalData().isTimerRunning (GlobalData::timerPatternSwitch));
    pumpPast (50);
    EXPECT_FALSE (p.getSnapshot (1).hasProperty ("C_stp4"));
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c3"), 0.9f);

    // Another number still switches, and the edit goes with the outgoing pattern.
    selectPattern (p, 2);
    EXPECT_FLOAT_EQ ((float) (double) p.getSnapshot (1).getProperty ("C_stp4"), 0.9f);
}

TEST (PatternSnapshots, ClearCurrentAndOtherPatterns)
{
    // clearPtrn on the pattern on show resets the live tree and the model: step values to 0.26,
    // C_a to 15, flags to 0, P_c and P_e to 1, and laneC's last step to 15.
    DormikAudioProcessor p;
    auto tree = p.getMainTree();
    tree.setProperty ("C_c0", 0.9, nullptr);
    tree.setProperty ("C_a", 3, nullptr);
    tree.setProperty ("C_d0", 1, nullptr);
    tree.setProperty ("P_c", 3, nullptr);
    p.clearPtrn (0);
    // Compared against 0.26f widened to double, so the reset writes the float default, not the
    // double 0.26.
    EXPECT_DOUBLE_EQ ((double) tree.getProperty ("C_c0"), (double) 0.26f);
    EXPECT_EQ ((int) tree.getProperty ("C_a"), 15);
    EXPECT_EQ ((int) tree.getProperty ("C_d0"), 0);
    EXPECT_EQ ((int) tree.getProperty ("P_c"), 1);
    EXPECT_EQ ((int) tree.getProperty ("P_e"), 1);
    EXPECT_EQ (p.getGlobalData().laneC.getLastStep (0), 15);

    p.getSnapshot (5).setProperty ("C_stp1", 0.5, nullptr);
    p.getGlobalData().laneC.setParamVal (0, 0.5f, 5);
    // Clearing a pattern that is not on show removes all of its snapshot's properties and resets
    // its lane in the model.
    p.clearPtrn (5);
    EXPECT_EQ (p.getSnapshot (5).getNumProperties(), 0);
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (5, 0), 0.26f);
}

TEST (PatternSnapshots, CopyIncludesUnstoredEditsAndKeepsEveryLaneValue)
{
    // Step 7 is edited on every lane from B to O in the live tree, with no switch to store it. The
    // copy from pattern 0 must still carry these edits into pattern 3's lanes and, after a switch,
    // into the tree.
    DormikAudioProcessor p;
    auto tree = p.getMainTree();
    const juce::String letters ("BCDEFGHIJKLMNO");
    for (int i = 0; i < letters.length(); ++i)
        tree.setProperty (juce::String::charToString (letters[i]) + "_c7", 1, nullptr);
    tree.setProperty ("G_b", 4, nullptr);

    p.copyPasteSnapshot (0, 3);
    auto& m = p.getGlobalData();
    EXPECT_EQ (m.laneB.getStep (3, 7), 1);
    EXPECT_FLOAT_EQ (m.laneC.getStep (3, 7), 1.0f);
    EXPECT_EQ (m.laneO.getStep (3, 7), 1);
    EXPECT_EQ (m.laneG.direction[3].load(), 4);

    selectPattern (p, 3);
    for (int i = 0; i < letters.length(); ++i)
        EXPECT_EQ ((int) tree.getProperty (juce::String::charToString (letters[i]) + "_c7"), 1) << i;

    // Pasting onto itself or from nothing does nothing.
    p.copyPasteSnapshot (3, 3);
    // A source of -1, and a source equal to the destination, both leave pattern 3 untouched.
    p.copyPasteSnapshot (-1, 3);
    EXPECT_EQ (m.laneB.getStep (3, 7), 1);
}

TEST (PatternSnapshots, APatternTheDocumentHadNoSnapshotForKeepsItsEdits)
{
    // Hand edits and other tools write documents with only some of the twelve snapshots.
    DormikAudioProcessor a;
    // The document names only snap1, yet restore leaves twelve snapshot children, so patterns it
    // lacked can still store edits.
    restore (a, stateWithTree ("<maintree Y_a=\"0\"><snapmain><snap1 C_stp1=\"0.4\"/></snapmain></maintree>"));
    EXPECT_EQ (a.getMainTree().getChildWithName ("snapmain").getNumChildren(), 12);

    selectPattern (a, 5);
    a.getMainTree().setProperty ("C_c0", 0.9, &a.getUndoManager());
    selectPattern (a, 0);

    DormikAudioProcessor b;
    restore (b, stateOf (a));
    // A save and load keeps the edit made in pattern 5 and snap1's 0.4 for pattern 0.
    EXPECT_FLOAT_EQ (b.getGlobalData().laneC.getStep (5, 0), 0.9f);
    EXPECT_FLOAT_EQ (b.getGlobalData().laneC.getStep (0, 0), 0.4f);
    selectPattern (b, 5);
    EXPECT_FLOAT_EQ ((float) (double) b.getMainTree().getProperty ("C_c0"), 0.9f);

    // Looked up anywhere else, a missing snapshot is made in its place, with no undo step.
    auto snapMain = b.getMainTree().getChildWithName ("snapmain");
    snapMain.removeChild (snapMain.getChildWithName ("snap8"), nullptr);
    b.getUndoManager().clearUndoHistory();
    EXPECT_TRUE (b.getSnapshot (7).isValid());
    EXPECT_EQ (snapMain.getChild (7).getType().toString(), "snap8");
    EXPECT_FALSE (b.getUndoManager().canUndo());
    EXPECT_EQ (b.getUndoManager().getNumActionsInCurrentTransaction(), 0);
}

TEST (PatternSnapshots, StoreAndRecallKeepTextsThatReadTheSame)
{
    // A document's own digits survive as long as the model reads the same value from them.
    DormikAudioProcessor p;
    restore (p, stateWithTree ("<maintree Y_a=\"0\" C_c0=\"0.263157894737\" H_a=\"7.0\" P_d=\"1.0\">"
                               "<snapmain><snap1 C_stp1=\"0.263157894737\" H_size=\"7.0\" P_octrng=\"1\"/>"
                               "<snap2 C_stp1=\"0.26315789473684209\" H_size=\"7\"/></snapmain></maintree>"));
    auto tree = p.getMainTree();
    EXPECT_EQ (tree["P_d"].toString(), "1.0"); // the load's recall of the arpeggiator
    EXPECT_EQ (tree["H_a"].toString(), "7.0");

    // A switch stores the pattern on show and recalls the next one.
    selectPattern (p, 1);
    const auto snap1 = p.getSnapshot (0);
    EXPECT_EQ (snap1["C_stp1"].toString(), "0.263157894737");
    EXPECT_EQ (snap1["H_size"].toString(), "7.0");
    EXPECT_EQ (snap1["P_octrng"].toString(), "1");
    EXPECT_EQ (tree["C_c0"].toString(), "0.263157894737");
    EXPECT_EQ (tree["H_a"].toString(), "7.0");

    // Values that differ are written as before.
    tree.setProperty ("C_c0", 0.5, nullptr);
    selectPattern (p, 0);
    EXPECT_EQ ((double) p.getSnapshot (1)["C_stp1"], 0.5);
    EXPECT_EQ (tree["C_c0"].toString(), "0.263157894737");
    // Storing pattern 1 again writes the changed 0.5. H_size keeps the document's "7" even though
    // the tree held "7.0".
    EXPECT_EQ (p.getSnapshot (1)["H_size"].toString(), "7");
}

//==============================================================================
// Inside a switch "Y_a" already names the next pattern while the live lanes still show the
// previous one: for about 10 ms, or until MIDI's choice reaches "Y_a".

TEST (PatternOnShow, AStepEditedRightAfterTheSwitchStartsStaysWithTheOutgoingPattern)
{
    // "Y_a" names pattern 4 and a step is edited at the same moment. The edit lands in pattern 1,
    // which is still on show, in both its lane and its snapshot (C_c5 as C_stp6), and pattern 4
    // keeps its default.
    DormikAudioProcessor p;
    selectPattern (p, 1);
    p.getMainTree().setProperty ("Y_a", 4, nullptr);
    p.getMainTree().setProperty ("C_c5", 0.7, nullptr); // 0 ms later
    EXPECT_TRUE (pumpUntil ([&] { return p.getGlobalData().getShownPattern() == 4; }));

    auto& m = p.getGlobalData();
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 5), 0.7f);
    EXPECT_FLOAT_EQ ((float) (double) p.getSnapshot (1).getProperty ("C_stp6"), 0.7f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (4, 5), 0.26f);
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c5"), 0.26f);

    selectPattern (p, 1);
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c5"), 0.7f);
}

TEST (PatternOnShow, PasteFromTheShownPatternInsideASwitchCopiesItsEdits)
{
    // The paste runs after "Y_a" names pattern 3 but while pattern 2 is still on show, so the
    // unstored 0.8 is copied into pattern 7.
    DormikAudioProcessor p;
    selectPattern (p, 2);
    p.getMainTree().setProperty ("C_c0", 0.8, nullptr);
    p.getMainTree().setProperty ("Y_a", 3, nullptr);
    p.copyPasteSnapshot (2, 7); // before the switch has shown pattern 3

    EXPECT_FLOAT_EQ ((float) (double) p.getSnapshot (7).getProperty ("C_stp1"), 0.8f);
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (7, 0), 0.8f);
    EXPECT_TRUE (pumpUntil ([&] { return p.getGlobalData().getShownPattern() == 3; }));
    selectPattern (p, 7);
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c0"), 0.8f);
}

TEST (PatternOnShow, ClearInsideASwitchClearsThePatternNamed)
{
    const struct
    {
        const char* what;
        int cleared;
    } cases[] = { { "the outgoing pattern", 2 }, { "the incoming pattern", 3 } };

    // Clearing either pattern inside the switch window resets only that pattern. The live tree
    // then shows 0.26 if the incoming pattern 3 was cleared, and pattern 3's 0.6 otherwise.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        DormikAudioProcessor p;
        selectPattern (p, 3);
        p.getMainTree().setProperty ("C_c0", 0.6, nullptr);
        selectPattern (p, 2);
        p.getMainTree().setProperty ("C_c0", 0.9, nullptr);

        p.getMainTree().setProperty ("Y_a", 3, nullptr);
        p.clearPtrn (c.cleared);
        EXPECT_TRUE (pumpUntil ([&] { return p.getGlobalData().getShownPattern() == 3; }));

        auto& m = p.getGlobalData();
        const int kept = c.cleared == 2 ? 3 : 2;
        EXPECT_FLOAT_EQ (m.laneC.getStep (c.cleared, 0), 0.26f);
        EXPECT_FLOAT_EQ (m.laneC.getStep (kept, 0), kept == 2 ? 0.9f : 0.6f);
        EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c0"), c.cleared == 3 ? 0.26f : 0.6f);
        // 0.26 is the fallback for a missing property, so a snapshot left empty by the clear also
        // passes.
        EXPECT_FLOAT_EQ ((float) (double) p.getSnapshot (c.cleared).getProperty ("C_stp1", 0.26), 0.26f);
    }
}
