/*
 * Tests the editor's section header bars, from the pure `headerlayout` geometry to the live bars
 * inside an opened editor. The live tests cover where the bars sit, how their switches and the
 * host build and remove lanes, and how CC switch labels follow the controller number. They also
 * cover how a stored mode value the buttons cannot show is repaired without an undo step, which
 * mode button takes a press after clicks, undo, redo and state loads, how shift-all rotates every
 * lane's steps, and which mode button is drawn bright. Editor updates arrive asynchronously, so
 * each test waits on `pumpUntil` or `pumpPast` before checking widgets, tree or processor.
 */
#include "gui/editor/HeaderBarLayout.h"
#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/StoredValueRepair.h"

#include "support/EditorRig.h"
#include "support/GuiSnapshots.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

using namespace testsupport;

namespace
{
using HeaderBox = juce::Rectangle<int>;

/** An editor whose start-up has settled: edits of a test come after the processor cleared its
    history. */
MainPanel& openSettled (EditorRig& rig)
{
    auto& panel = rig.openPanel();
    // Waiting for the clear-undo timer to stop first means the explicit clear below comes after
    // the processor's own clear, so the history left holds only the test's edits.
    EXPECT_TRUE (pumpUntil ([&] { return ! rig.processor.isTimerRunning (DormikAudioProcessor::timerClearUndo); }));
    rig.processor.getUndoManager().clearUndoHistory();
    return panel;
}

/** A click where the mouse is: the component the header hands the press to takes it. */
juce::Component* headerTarget (juce::Component& header, juce::Component& over)
{
    // The button is a child of the header, so its bounds are already in header coordinates; the
    // result is whatever component would receive a press at the button's centre, which may be a
    // different child covering it.
    return header.getComponentAt (over.getBounds().getCentre());
}

// Returns false without clicking when another component covers the button, since `triggerClick`
// alone would bypass that hit test; otherwise it clicks and returns true only once the toggle
// state has flipped.
bool clickIfTaken (juce::Component& header, AniButton& button)
{
    if (headerTarget (header, button) != &button)
        return false;
    const bool before = button.getToggleState();
    button.triggerClick();
    return pumpUntil ([&] { return button.getToggleState() != before; });
}

float mainTreeNumber (DormikAudioProcessor& p, const juce::String& id)
{
    // Reads the tree property through double and narrows it, so an int or a double stored in the
    // tree compares as a float.
    return (float) (double) p.mainTree.getProperty (id);
}
} // namespace

TEST (SectionHeaders, GateLayoutAtThreeWidths)
{
    struct Case
    {
        float width;
        HeaderBox hold, ratchet, length, chance, knob, shiftLeft, shiftRight;
    };
    // At 1205 px the knob and both 24 px shift buttons end at 1189, 16 px in from the right edge.
    // At 300 the right-hand group is squeezed to zero width at x 274 while the left-hand buttons
    // keep their boxes. At 200 the group sits at x 192, length shrinks to 50 and chance to 0.
    const Case cases[] {
        { 1205.0f,
          { 24, 2, 49, 28 },
          { 104, 2, 69, 28 },
          { 206, 2, 63, 28 },
          { 301, 2, 69, 28 },
          { 1071, 3, 64, 26 },
          { 1141, 4, 24, 24 },
          { 1165, 4, 24, 24 } },
        { 300.0f,
          { 24, 2, 49, 28 },
          { 104, 2, 69, 28 },
          { 206, 2, 63, 28 },
          { 301, 2, 69, 28 },
          { 274, 3, 0, 26 },
          { 274, 4, 0, 24 },
          { 274, 4, 10, 24 } },
        { 200.0f,
          { 24, 2, 49, 28 },
          { 104, 2, 69, 28 },
          { 206, 2, 50, 28 },
          { 301, 2, 0, 28 },
          { 192, 3, 0, 26 },
          { 192, 4, 0, 24 },
          { 192, 4, 0, 24 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        // With a 32 px bar the buttons get y 2 and height 28, the knob 3 and 26, the shift buttons
        // 4 and 24.
        const auto layout = headerlayout::gate (c.width, 32.0f);
        EXPECT_EQ (layout.hold, c.hold);
        EXPECT_EQ (layout.ratchet, c.ratchet);
        EXPECT_EQ (layout.length, c.length);
        EXPECT_EQ (layout.chance, c.chance);
        EXPECT_EQ (layout.knob, c.knob);
        EXPECT_EQ (layout.shiftLeft, c.shiftLeft);
        EXPECT_EQ (layout.shiftRight, c.shiftRight);
    }

    // The other bars share the budget the same way; a bar too small gives nothing negative.
    EXPECT_EQ (headerlayout::pitchModes (1205.0f, 32.0f)[0], HeaderBox (24, 2, 130, 28));
    // The arp box keeps x 186 at every width and only its width shrinks, from 110 at 1205 px to 38
    // at 200 px.
    EXPECT_EQ (headerlayout::pitchModes (1205.0f, 32.0f)[1], HeaderBox (186, 2, 110, 28));
    EXPECT_EQ (headerlayout::pitchModes (200.0f, 32.0f)[1], HeaderBox (186, 2, 38, 28));
    EXPECT_EQ (headerlayout::octave (1205.0f, 32.0f)[2], HeaderBox (231, 2, 69, 28));
    EXPECT_EQ (headerlayout::cc (1205.0f, 32.0f)[1], HeaderBox (146, 2, 90, 28));
    // A zero-width, zero-height bar still gives boxes at their usual x, with width and height
    // clamped to 0 rather than going negative.
    EXPECT_EQ (headerlayout::cc (0.0f, 0.0f)[0], HeaderBox (24, 2, 0, 0));

    // The outline: 8 px in from each side; lower corners rounded only for a section with no lane.
    for (const bool roundBottom : { false, true })
    {
        const auto outline = headerlayout::outline (1205.0f, 32.0f, roundBottom);
        // 1205 minus 8 px on each side leaves a 1189 px wide outline starting at x 8.
        EXPECT_EQ (outline.getBounds(), juce::Rectangle<float> (8.0f, 0.0f, 1189.0f, 32.0f));
        // A point 0.2 px inside the top-left corner lies outside the path whatever `roundBottom`
        // is, so the top corners are always rounded.
        EXPECT_FALSE (outline.contains (8.2f, 0.2f));
        EXPECT_EQ (outline.contains (8.2f, 31.8f), ! roundBottom);
        EXPECT_EQ (outline.contains (1196.8f, 31.8f), ! roundBottom);
    }
    // A 10 px bar with zero height leaves no area once the 8 px insets are taken, and the
    // outline's bounds are empty rather than inverted.
    EXPECT_TRUE (headerlayout::outline (10.0f, 0.0f, true).getBounds().isEmpty());
}

TEST (SectionHeaders, BarsSitWhereTheLayoutPutsThem)
{
    EditorRig rig;
    auto& panel = rig.openPanel();

    // The gate bar spans the editor's full 1205 px width at y 48, which matches the width used for
    // the layout cases above.
    EXPECT_EQ (panel.gateHeader.getBounds(), HeaderBox (0, 48, 1205, 32));
    EXPECT_EQ (panel.gateHeader.sizeKnob.getBounds(), HeaderBox (1071, 3, 64, 26));
    // A freshly opened editor shows a size of 16 on the gate knob.
    EXPECT_EQ (panel.gateHeader.sizeKnob.getTextFromValue (panel.gateHeader.sizeKnob.getValue()), "16");
    EXPECT_EQ (panel.pitchHeader.pitchButton.getBounds(), HeaderBox (24, 2, 130, 28));
    EXPECT_EQ (panel.pitchHeader.arpButton.getBounds(), HeaderBox (186, 2, 110, 28));
    EXPECT_TRUE (panel.octHeader.noLanes);
    EXPECT_TRUE (panel.ccHeader.noLanes);

    for (auto* button : { &panel.gateHeader.holdSwitch, &panel.octHeader.velocitySwitch, &panel.ccHeader.ccSwitches[2],
                          &panel.pitchHeader.arpButton, &panel.pitchHeader.pitchButton })
        EXPECT_EQ (button->getTooltip(), "Show/Hide the corresponding parameter lane.");

    // Adding the lane with letter H gives the octave bar a lane of its own, while the CC bar still
    // has none.
    rig.setLanes ({ { "H", true } });
    EXPECT_FALSE (panel.octHeader.noLanes);
    EXPECT_TRUE (panel.ccHeader.noLanes);
}

TEST (SectionHeaders, HoldSwitchAndHostPowerBuildTheirLanes)
{
    EditorRig rig;
    auto& panel = rig.openPanel();
    const int height = rig.editor->getHeight();
    auto& hold = panel.gateHeader.holdSwitch;

    // Clicking hold sets parameter `J_z` to 1, builds the lane at row 8 and grows the editor by 53
    // px.
    ASSERT_TRUE (clickIfTaken (panel.gateHeader, hold));
    EXPECT_EQ (rig.processor.parameterState.getRawParameterValue ("J_z")->load(), 1.0f);
    ASSERT_NE (panel.laneForRow (8), nullptr);
    EXPECT_EQ (rig.editor->getHeight(), height + 53);

    // The host switches the velocity lane on, here on the message thread.
    setPlainParameter (rig.processor, "F_z", 1.0f);
    // A plain host-side parameter write reaches the GUI asynchronously: both the new lane and the
    // velocity switch's toggle state follow it.
    EXPECT_TRUE (pumpUntil ([&] { return panel.laneForRow (4) != nullptr; }));
    EXPECT_TRUE (panel.octHeader.velocitySwitch.getToggleState());

    // Clicking again removes only the slide lane.
    ASSERT_TRUE (clickIfTaken (panel.gateHeader, hold));
    EXPECT_EQ (panel.laneForRow (8), nullptr);
    EXPECT_NE (panel.laneForRow (4), nullptr);
    // With only row 4's lane left, the editor is 69 px taller than at the start, so the growth
    // depends on which lane is shown.
    EXPECT_EQ (rig.editor->getHeight(), height + 69);
}

TEST (SectionHeaders, CcSwitchesShowTheControllerNumber)
{
    EditorRig rig;
    auto& panel = rig.openPanel();
    auto& header = panel.ccHeader;

    // The label shows the stored value minus one, and 0 means no controller: 1 reads "Midi CC 0"
    // and 128 reads "Midi CC 127".
    for (const auto& [value, label] :
         { std::pair<float, const char*> { 0.0f, "Midi CC --" }, std::pair<float, const char*> { 1.0f, "Midi CC 0" },
           std::pair<float, const char*> { 128.0f, "Midi CC 127" } })
    {
        setPlainParameter (rig.processor, "M_y", value);
        EXPECT_TRUE (pumpUntil ([&] { return header.ccSwitches[2].getButtonText() == label; })) << label;
    }

    // Through the lane's own box, with the header's value holders deaf: the lane reports it.
    rig.setLanes ({ { "K", true } });
    auto* lane = panel.laneForRow (9);
    ASSERT_NE (lane, nullptr);
    // With the header's own holders silenced, only the lane's report can update the label, so this
    // isolates that path.
    for (auto& holder : header.ccNumberHolders)
        holder.onValueChange = nullptr;
    // The lane box at row 9 feeds switch 0 with the same minus-one rule: 8 shows "Midi CC 7".
    lane->leftStrip.ccNumberBox.setValue (8.0, juce::sendNotificationSync);
    EXPECT_EQ (header.ccSwitches[0].getButtonText(), "Midi CC 7");

    // An index outside the three switches changes nothing.
    header.setCcNumb (-1, 5);
    header.setCcNumb (3, 5);
    EXPECT_EQ (header.ccSwitches[0].getButtonText(), "Midi CC 7");
    EXPECT_EQ (header.ccSwitches[1].getButtonText(), "Midi CC --");
}

TEST (SectionHeaders, UnshowableStoredValuesAreRepairedWithoutUndo)
{
    EditorRig rig;
    ASSERT_TRUE (pumpUntil ([&] { return ! rig.processor.isTimerRunning (DormikAudioProcessor::timerClearUndo); }));
    // Both values go into the tree with no undo manager before any editor exists, so the repair
    // has to happen when the panel opens.
    rig.processor.mainTree.setProperty ("A_y", 30, nullptr);
    rig.processor.mainTree.setProperty ("A_k", 0.6, nullptr);
    rig.processor.getUndoManager().clearUndoHistory();
    ASSERT_EQ (rig.processor.getSeqArpMode(), 0);

    auto& panel = rig.openPanel();
    // Opening the editor replaces the stored 30 with 15 and the fractional mode 0.6 with 0, and
    // neither write leaves an undo step.
    EXPECT_EQ (mainTreeNumber (rig.processor, "A_y"), 15.0f);
    EXPECT_EQ (mainTreeNumber (rig.processor, "A_k"), 0.0f);
    EXPECT_FALSE (rig.processor.getUndoManager().canUndo());
    // Mode 0 leaves the pitch button untoggled, and only the arp button takes a press.
    EXPECT_FALSE (panel.pitchHeader.pitchButton.getToggleState());
    EXPECT_EQ (headerTarget (panel.pitchHeader, panel.pitchHeader.arpButton), &panel.pitchHeader.arpButton);
    EXPECT_NE (headerTarget (panel.pitchHeader, panel.pitchHeader.pitchButton), &panel.pitchHeader.pitchButton);
}

TEST (SectionHeaders, TheModeRepairReadsAsTheModelDoes)
{
    DormikAudioProcessor processor;
    const juce::Identifier id ("A_k");
    // The inputs cover fractions, values above 1 and below 0, an int other than 0 or 1, strings
    // that are and are not numbers, and exact 0 and 1.
    for (const auto& stored : { juce::var (0.6), juce::var (1.7), juce::var (-0.5), juce::var (2), juce::var ("abc"),
                                juce::var ("1"), juce::var (1), juce::var (0), juce::var ("0.99") })
    {
        SCOPED_TRACE (stored.toString());
        processor.mainTree.setProperty (id, stored, nullptr);
        const int modelReads = processor.getSeqArpMode();
        // The test-visible reading of a raw var must agree with the processor's own reading for
        // every input.
        EXPECT_EQ (modeToggleReading (stored), modelReads);
        replaceUnshowableModeToggle (processor.mainTree, id);
        // After repair the property holds exactly the mode the model read, so repairing changes
        // what is stored but never the mode.
        EXPECT_EQ ((double) processor.mainTree.getProperty (id), (double) modelReads);
        EXPECT_EQ (processor.getSeqArpMode(), modelReads);
    }
}

TEST (SectionHeaders, OnlyTheOtherModesButtonTakesClicksWhateverChangedTheMode)
{
    EditorRig rig;
    auto& panel = openSettled (rig);
    auto& header = panel.pitchHeader;
    auto& undo = rig.processor.getUndoManager();

    // Which button takes a press, and the mode that press gives.
    const auto expectMode = [&] (int mode) {
        EXPECT_TRUE (pumpUntil ([&] { return rig.processor.getSeqArpMode() == mode; }));
        // In each mode only the button for the other mode takes a press: the arp button in mode 0,
        // the pitch button in mode 1.
        auto& taker = mode == 0 ? header.arpButton : header.pitchButton;
        auto& other = mode == 0 ? header.pitchButton : header.arpButton;
        EXPECT_TRUE (pumpUntil ([&] { return headerTarget (header, taker) == &taker; })) << "mode " << mode;
        EXPECT_NE (headerTarget (header, other), &other) << "mode " << mode;
        // The editor is 643 px tall in mode 0 and 529 px in mode 1.
        EXPECT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == (mode == 0 ? 643 : 529); }));
    };

    expectMode (0);
    ASSERT_TRUE (clickIfTaken (header, header.arpButton));
    expectMode (1);
    // In mode 1 the arp button is covered, so the helper neither clicks nor reports a change.
    EXPECT_FALSE (clickIfTaken (header, header.arpButton));

    ASSERT_TRUE (pumpUntil ([&] { return ! rig.processor.isTimerRunning (7); }));
    // Undo and redo of the earlier click swap the mode, and the clickable button follows each
    // time.
    undo.undo();
    expectMode (0);
    undo.redo();
    expectMode (1);
    ASSERT_TRUE (clickIfTaken (header, header.pitchButton));
    expectMode (0);

    // Loads: one on the message thread, one on a host's thread.
    juce::MemoryBlock arpState, seqState;
    rig.processor.mainTree.setProperty ("A_k", 1, nullptr);
    // Two saved states differ only in `A_k`: one has mode 1, the other mode 0.
    rig.processor.getStateInformation (arpState);
    rig.processor.mainTree.setProperty ("A_k", 0, nullptr);
    rig.processor.getStateInformation (seqState);
    expectMode (0);

    std::atomic<bool> loaded { false };
    // A host may load state off the message thread, so the load runs on a separate thread while
    // the message thread pumps until it has finished.
    std::thread host ([&] {
        rig.processor.setStateInformation (arpState.getData(), (int) arpState.getSize());
        loaded = true;
    });
    EXPECT_TRUE (pumpUntil ([&] { return loaded.load(); }));
    host.join();
    expectMode (1);
    ASSERT_TRUE (clickIfTaken (header, header.pitchButton));
    expectMode (0);

    // Loads on the message thread must update the buttons the same way, in both directions.
    rig.processor.setStateInformation (arpState.getData(), (int) arpState.getSize());
    expectMode (1);
    rig.processor.setStateInformation (seqState.getData(), (int) seqState.getSize());
    expectMode (0);
    ASSERT_TRUE (clickIfTaken (header, header.arpButton));
    expectMode (1);
}

TEST (SectionHeaders, ShiftAllRotatesTheActiveStepsOfEveryLane)
{
    EditorRig rig;
    auto& panel = openSettled (rig);
    // Lanes F and O are switched on so that they take part in the shift as well.
    rig.setLanes ({ { "F", true }, { "O", true } });

    // Arpeggiator mode: the hidden pitch lanes turn too.
    rig.processor.mainTree.setProperty ("A_k", 1, nullptr);
    // Setting mode 1 hides the lane at row 0, yet its steps must still rotate.
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.laneForRow (0)->isVisible(); }));

    struct LaneSteps
    {
        const char* letter;
        std::array<double, 4> values;
    };
    const LaneSteps lanes[] { { "B", { 1, 0, 0, 0 } },         { "C", { 0.1, 0.2, 0.3, 0.4 } },
                              { "D", { 0.9, 0.8, 0.7, 0.6 } }, { "E", { 0.5, 0.6, 0.7, 0.8 } },
                              { "F", { 0.1, 0.3, 0.5, 0.7 } }, { "O", { 0, 1, 2, 3 } } };
    auto& tree = rig.processor.mainTree;
    const auto step = [&] (const char* letter, int i) {
        return (double) tree.getProperty (juce::String (letter) + "_c" + juce::String (i));
    };
    for (const auto& lane : lanes)
    {
        // With `_a` at 3, the rotation covers steps 0 to 3 and leaves `_c4` alone.
        tree.setProperty (juce::String (lane.letter) + "_a", 3, nullptr);
        for (int i = 0; i < 4; ++i)
            tree.setProperty (juce::String (lane.letter) + "_c" + juce::String (i), lane.values[(size_t) i], nullptr);
        // Step 4 gets a copy of step 0's value, so any change to it shows that the rotation
        // reached past the active steps.
        tree.setProperty (juce::String (lane.letter) + "_c4", lane.values[0], nullptr);
    }
    pumpPast (50); // the widgets follow the tree asynchronously

    // The lanes turn in the length rules' order: the fixed ones, then the optional ones.
    struct ShiftOrder : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
        {
            const auto name = id.toString();
            // Characters 1 and 2 of a step property's name are "_c"; each lane letter is recorded
            // only the first time one of its steps changes.
            if (name.substring (1, 3) == "_c" && ! letters.containsChar (name[0]))
                letters << name.substring (0, 1);
        }
        juce::String letters;
    } order;
    tree.addListener (&order);
    panel.gateHeader.shiftRightButton.triggerClick();
    // Shifting right moves the last active step to the front: O's 0, 1, 2, 3 become 3, 0, 1, 2, so
    // O's step 0 reading 3 marks the end of the shift.
    ASSERT_TRUE (pumpUntil ([&] { return step ("O", 0) == 3.0; }));
    for (const auto& lane : lanes)
    {
        SCOPED_TRACE (lane.letter);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (step (lane.letter, i), lane.values[(size_t) ((i + 3) % 4)], 1e-6) << i;
        EXPECT_NEAR (step (lane.letter, 4), lane.values[0], 1e-6); // beyond the last step: untouched
    }
    tree.removeListener (&order);
    EXPECT_EQ (order.letters, "BCDEFO");

    // Shifting left undoes the right shift and brings every lane back to its original order.
    panel.gateHeader.shiftLeftButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return step ("O", 0) == 0.0; }));
    for (const auto& lane : lanes)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (step (lane.letter, i), lane.values[(size_t) i], 1e-6) << lane.letter << i;
}

TEST (SectionHeaders, TheCurrentModesButtonIsDrawnBright)
{
    EditorRig rig;
    auto& panel = rig.openPanel();
    auto& header = panel.pitchHeader;

    for (const int mode : { 0, 1 })
    {
        SCOPED_TRACE (mode);
        rig.processor.mainTree.setProperty ("A_k", mode, nullptr);
        // The pitch button's toggle state is on only in mode 1.
        ASSERT_TRUE (pumpUntil ([&] { return header.pitchButton.getToggleState() == (mode == 1); }));
        const auto image = header.createComponentSnapshot (header.getLocalBounds(), true, 1.0f);
        saveForViewing (image, "pitch-header-mode-" + juce::String (mode));

        // Opaque 0xffedaf91 on the bright button; 0x69edaf91 over the bar's grey on the other.
        const int pitchRed = brightestRed (image, header.pitchButton.getBounds());
        const int arpRed = brightestRed (image, header.arpButton.getBounds());
        // Brightness does not follow the pitch button's toggle state: in mode 0 the pitch button
        // is untoggled yet drawn at red 0xed.
        EXPECT_EQ (mode == 0 ? pitchRed : arpRed, 0xed);
        EXPECT_LT (mode == 0 ? arpRed : pitchRed, 0xa0);
    }
}
