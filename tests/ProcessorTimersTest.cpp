/*
 * Tests the processor's timer-driven work, each test on its own fresh processor and using
 * pumpUntil to run the message loop until a timer has fired. The areas covered are incoming MIDI
 * mapped into the main tree, the quiet-time timer that groups a burst of tree edits into one undo
 * step, the timed reload of pitch steps from live tree properties, the start-up window, and loads
 * of rejected documents, which must leave a pending undo step open.
 */
#include "ProcessorTestSupport.h"

using namespace testsupport;

TEST (ProcessorTimers, MidiMapEventsAreMirroredInOrder)
{
    ProcessorRig rig;
    rig.processor.setValueToValueTree (8, 1.0f);  // "Midi TP"
    rig.processor.setValueToValueTree (81, 1.0f); // "Midi Pattern"
    juce::MidiBuffer in;
    // The three note-ons sit at samples 0, 1 and 2, so the block hands them to the processor in
    // this order.
    in.addEvent (juce::MidiMessage::noteOn (1, 26, (juce::uint8) 100), 0);
    in.addEvent (juce::MidiMessage::noteOn (1, 29, (juce::uint8) 100), 1);
    in.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 2);
    rig.block (in);
    auto tree = rig.processor.getMainTree();
    // The mapping reaches the tree only after the message loop has run, so the test pumps until
    // Y_a shows the expected pattern and only then reads both properties.
    EXPECT_TRUE (pumpUntil ([&] { return (int) tree.getProperty ("Y_a") == 5; }));
    EXPECT_EQ ((int) rig.processor.getMainTree().getProperty ("Y_a"), 5);
    EXPECT_EQ ((int) rig.processor.getMainTree().getProperty ("A_i"), 4);
}

TEST (ProcessorTimers, ABurstOfEditsIsOneUndoStep)
{
    DormikAudioProcessor p;
    auto& undo = p.getUndoManager();
    auto tree = p.getMainTree();
    // True once no quiet-time timer is pending, that is, once the last burst has been closed as an
    // undo step.
    const auto transactionTimerIdle = [&] {
        return ! p.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction);
    };
    // Construction schedules a clear of the undo history; it must be over before the edits.
    ASSERT_TRUE (pumpUntil (
        [&] { return ! p.isTimerRunning (DormikAudioProcessor::timerClearUndo) && transactionTimerIdle(); }));
    // Drops anything the construction-time work left, so the undo() calls below see only this
    // test's edits.
    undo.clearUndoHistory();

    // Every edit of a burst restarts the quiet-time timer, so the burst closes as one transaction.
    for (int i = 0; i < 10; ++i)
    {
        // Passing the undo manager records the edit, and recording restarts the quiet-time timer,
        // which the check below confirms after every edit.
        tree.setProperty ("C_c" + juce::String (i), 0.1 * i, &undo);
        EXPECT_TRUE (p.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction));
    }
    ASSERT_TRUE (pumpUntil (transactionTimerIdle));
    // Made only after the burst has closed, so it must become a step of its own.
    tree.setProperty ("D_c0", 0.9, &undo);
    ASSERT_TRUE (pumpUntil (transactionTimerIdle));

    ASSERT_TRUE (undo.canUndo());
    // The first undo removes only D_c0, the second removes all ten C_c properties at once, and
    // canUndo is then false, so there were exactly two steps.
    undo.undo();
    EXPECT_FALSE (tree.hasProperty ("D_c0"));
    EXPECT_TRUE (tree.hasProperty ("C_c9"));
    undo.undo();
    EXPECT_FALSE (tree.hasProperty ("C_c0"));
    EXPECT_FALSE (tree.hasProperty ("C_c9"));
    EXPECT_FALSE (undo.canUndo());
}

TEST (ProcessorTimers, ReloadPitchStepsTakesTheLiveProperties)
{
    DormikAudioProcessor p;
    p.getMainTree().setProperty ("C_c3", 0.6, nullptr);
    // Puts 0.1 into lane C index 3 of pattern 0, so the model disagrees with the tree's 0.6 for
    // C_c3 until the timer reloads it.
    p.getGlobalData().laneC.setParamVal (3, 0.1f, 0);
    p.startTimer (DormikAudioProcessor::timerReloadPitchSteps, 10);
    // Only the tree's 0.6 can lift the step above 0.5, so passing this wait proves the reload read
    // the live property.
    EXPECT_TRUE (pumpUntil ([&] { return p.getGlobalData().laneC.getStep (0, 3) > 0.5f; }));
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 3), 0.6f);
}

TEST (ProcessorTimers, StartUpWindowEnds)
{
    DormikAudioProcessor p;
    EXPECT_TRUE (p.isStartingUpNow());
    // The start-up window ends on a timer, so this wait is given a larger limit than the other
    // waits.
    EXPECT_TRUE (pumpUntil ([&] { return ! p.isStartingUpNow(); }, 20000));
}

TEST (ProcessorTimers, ARejectedDocumentLeavesTheUndoGroupingAlone)
{
    // A root tag other than TRELVO, a TRELVO root with pluginVersion 0.55, and a TRELVO root with
    // no pluginVersion.
    const juce::String rejected[] = { "<OTHER pluginVersion=\"1.561\"><maintree Y_a=\"3\"/></OTHER>",
                                      "<TRELVO pluginVersion=\"0.55\"><maintree Y_a=\"3\"/></TRELVO>",
                                      "<TRELVO pname=\"x\"><maintree Y_a=\"3\"/></TRELVO>" };
    for (const auto& text : rejected)
    {
        // A fresh processor for each text, so each case starts from the same construction-time
        // undo clearing.
        DormikAudioProcessor p;
        auto& undo = p.getUndoManager();
        auto tree = p.getMainTree();
        const auto transactionTimerIdle = [&] {
            return ! p.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction);
        };
        ASSERT_TRUE (pumpUntil (
            [&] { return ! p.isTimerRunning (DormikAudioProcessor::timerClearUndo) && transactionTimerIdle(); }));
        undo.clearUndoHistory();

        // An edit opens an undo step; the rejected document arrives before that step closes.
        tree.setProperty ("C_c0", 0.1, &undo);
        auto document = juce::parseXML (text);
        ASSERT_NE (document, nullptr);
        p.loadStateFromXML (document.get());
        EXPECT_TRUE (p.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction)) << text;
        // A null document must leave the pending step open as well.
        p.loadStateFromXML (nullptr);
        EXPECT_TRUE (p.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction)) << text;

        // So the next edit is a step of its own.
        ASSERT_TRUE (pumpUntil (transactionTimerIdle));
        tree.setProperty ("C_c1", 0.2, &undo);
        ASSERT_TRUE (pumpUntil (transactionTimerIdle));
        // C_c1 goes and C_c0 stays, so the edit made before the loads was closed as a separate
        // step and not merged with the later one.
        undo.undo();
        EXPECT_FALSE (tree.hasProperty ("C_c1")) << text;
        EXPECT_TRUE (tree.hasProperty ("C_c0")) << text;
    }
}
