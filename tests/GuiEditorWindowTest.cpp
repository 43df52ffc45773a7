/*
 * Drives the plugin editor window through EditorRig, which opens it, waits for its start-up and
 * closes it. Helpers such as pumpUntil and pumpPast run the message loop until delayed work lands.
 * The tests cover the editor type and standalone-only transport controls. They check window size
 * as a function of sequencer/arpeggiator mode ("A_k"), fold ("A_z"), powered lanes and stored
 * zoom, along with corner resizing, the monitor fit, and settings saved on close. Further tests
 * send command messages and check tooltips. The about box is opened from a press area on the main
 * panel, with a blur shown by a later timer. Last, closing at any moment must leave no delayed
 * call behind.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/editor/StandaloneTransportControls.h"
#include "gui/editor/WindowSizing.h"

#include "support/EditorRig.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

using namespace testsupport;

namespace
{
// Maps a lane row to its power parameter id. Only rows 4 to 13 are valid, since the table starts
// at row 4.
const char* powerParameterOfRow (int row)
{
    static const char* ids[] { "F_z", "G_z", "H_z", "I_z", "J_z", "K_z", "L_z", "M_z", "N_z", "O_z" };
    return ids[row - 4];
}

// Builds a single left-free press at position, with the component as both event and origin
// component. Using the same time for event and mouse-down makes it read as a fresh click.
juce::MouseEvent pressAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, now, position, now, 1, false);
}
} // namespace

TEST (EditorWindow, CreateEditorGivesTheTrelvoWindow)
{
    // The processor must be told when its editor goes away, so the test calls editorBeingDeleted
    // before the unique_ptr frees it.
    DormikAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    EXPECT_NE (dynamic_cast<DormikAudioProcessorEditor*> (editor.get()), nullptr);
    processor.editorBeingDeleted (editor.get());
}

TEST (EditorWindow, OnlyTheStandaloneHasTransportControls)
{
    for (const auto type : { juce::AudioProcessor::wrapperType_Standalone, juce::AudioProcessor::wrapperType_VST3,
                             juce::AudioProcessor::wrapperType_LV2 })
    {
        // The wrapper type is read when the processor is built, so it is set just before EditorRig
        // and reset right after to keep later tests undefined.
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        EditorRig rig;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        auto& editor = rig.open();
        const bool standalone = type == juce::AudioProcessor::wrapperType_Standalone;
        ASSERT_EQ (editor.transportControls != nullptr, standalone);
        if (! standalone)
            continue;

        auto& play = editor.transportControls->playButton;
        EXPECT_EQ (play.getParentComponent(), editor.mainPanel.get());
        EXPECT_EQ (play.getBounds(), juce::Rectangle<int> (166, 12, 56, 24));
        EXPECT_EQ (editor.transportControls->tempoBox.getBounds(), juce::Rectangle<int> (230, 12, 104, 24));
        EXPECT_FALSE (rig.processor.isStandalonePlaying());
        // The space key toggles standalone playback, and the play button text then shows "Stop".
        EXPECT_TRUE (editor.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
        EXPECT_TRUE (rig.processor.isStandalonePlaying());
        EXPECT_EQ (play.getButtonText(), "Stop");
    }
}

TEST (EditorWindow, SizeFollowsModeFoldLanesAndStoredZoom)
{
    struct Case
    {
        int arpMode;
        float fold;
        std::vector<int> rows;
        float storedZoom;
        juce::Point<int> afterStartUp;
    };
    const std::vector<int> allRows { 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 };
    // Design width is 1205 and zoom scales both sides. Unfolded heights are 643 for mode 0 and 529
    // for mode 1, and folding removes 161 (643 to 482). One powered lane adds 69 (712) and a
    // second adds 53 more (765). At zoom 1.3, 1205 × 1.3 = 1566.5 and 643 × 1.3 = 835.9 give 1566
    // by 835.
    const Case cases[] {
        { 0, 0.0f, {}, 1.0f, { 1205, 643 } },       { 0, 1.0f, {}, 1.0f, { 1205, 482 } },
        { 1, 1.0f, {}, 2.0f, { 2410, 736 } },       { 1, 0.0f, {}, 1.0f, { 1205, 529 } },
        { 0, 0.0f, { 4, 8 }, 1.0f, { 1205, 765 } }, { 0, 0.0f, { 4 }, 1.0f, { 1205, 712 } },
        { 0, 0.0f, allRows, 1.0f, { 1205, 1301 } }, { 0, 1.0f, {}, 1.3f, { 1566, 626 } },
        { 0, 0.0f, {}, 1.3f, { 1566, 835 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.arpMode) + "/" + juce::String (c.fold) + "/" + juce::String ((int) c.rows.size())
                      + " rows/" + juce::String (c.storedZoom));
        EditorRig rig;
        // The stored zoom, mode, fold and lane power are all set before opening, so the first size
        // already reflects them.
        rig.processor.windowScaleFactor = c.storedZoom;
        rig.processor.mainTree.setProperty ("A_k", c.arpMode, nullptr);
        setPlainParameter (rig.processor, "A_z", c.fold);
        for (const int row : c.rows)
            setPlainParameter (rig.processor, powerParameterOfRow (row), 1.0f);

        rig.openAndStart();
        EXPECT_EQ (rig.size(), c.afterStartUp);
        // After start-up the stored zoom is recomputed from the actual width, for example 1566 /
        // 1205 for a stored 1.3.
        EXPECT_FLOAT_EQ (rig.processor.windowScaleFactor, (float) c.afterStartUp.x / 1205.0f);

        // The main panel keeps its design size; only its transform zooms.
        const int designHeight = windowsize::designHeight (c.arpMode, c.rows, c.fold != 0.0f);
        EXPECT_EQ (rig.editor->mainPanel->getBounds(), juce::Rectangle<int> (0, 0, 1205, designHeight));
        EXPECT_EQ (rig.editor->mainPanel->tooltipBar.getBounds(),
                   juce::Rectangle<int> (0, designHeight - 32, 1205, 32));

        // Rebuilding lanes with nothing changed must not alter the window size.
        rig.editor->handleCommandMessage (DormikAudioProcessorEditor::cmdRebuildLanes);
        EXPECT_EQ (rig.size(), c.afterStartUp);
    }
}

// A stored 0.25 is raised to 0.4 on open, giving 1205 × 0.4 = 482 wide. Once start-up ends, the
// width is pushed up to the 662 minimum. The height becomes 643 × 662 / 1205 ≈ 353.3, shown as
// 353, and the stored zoom follows the new width.
TEST (EditorWindow, ATinyStoredZoomOpensAtTheSmallestZoomAndSettlesAtTheMinimumWidth)
{
    EditorRig rig;
    rig.processor.windowScaleFactor = 0.25f;
    rig.open();
    EXPECT_EQ (rig.size(), juce::Point<int> (482, 192));
    EXPECT_FLOAT_EQ (rig.processor.windowScaleFactor, 0.4f);

    ASSERT_TRUE (pumpUntil ([&] { return rig.editor->mainPanel->hasStartedUp(); }));
    EXPECT_EQ (rig.size(), juce::Point<int> (662, 353));
    EXPECT_FLOAT_EQ (rig.processor.windowScaleFactor, 662.0f / 1205.0f);
}

TEST (EditorWindow, CornerZoomKeepsTheAspectWithinItsLimitsAndIsRemembered)
{
    EditorRig rig;
    rig.openAndStart();
    ASSERT_EQ (rig.size(), juce::Point<int> (1205, 643));

    // A corner drag keeps the aspect from the width. 3000 × 643 / 1205 ≈ 1600.8 gives 1601 and
    // ignores the requested 1000. The main panel stays at design size, and only scaleFactor grows.
    rig.editor->setBoundsConstrained ({ 0, 0, 3000, 1000 });
    EXPECT_EQ (rig.size(), juce::Point<int> (3000, 1601));
    EXPECT_FLOAT_EQ (rig.editor->scaleFactor, 3000.0f / 1205.0f);
    EXPECT_EQ (rig.editor->mainPanel->getBounds(), juce::Rectangle<int> (0, 0, 1205, 643));

    // A request below the minimum width is clamped to 662.
    rig.editor->setBoundsConstrained ({ 0, 0, 300, 160 });
    EXPECT_EQ (rig.editor->getWidth(), 662);

    // Exactly twice the design size stores a zoom of 2.0 on close, and reopening restores the same
    // size.
    rig.editor->setBoundsConstrained ({ 0, 0, 2410, 1286 });
    rig.close();
    EXPECT_FLOAT_EQ (rig.processor.windowScaleFactor, 2.0f);
    rig.openAndStart();
    EXPECT_EQ (rig.size(), juce::Point<int> (2410, 1286));
}

TEST (EditorWindow, TheModeFollowsUndoAndStateLoadsFromAnyThread)
{
    EditorRig rig;
    auto& undo = rig.processor.getUndoManager();
    rig.openAndStart();
    ASSERT_EQ (rig.editor->getHeight(), 643);

    // A mode change made through the undo manager resizes the window, and undoing it resizes it
    // back.
    undo.beginNewTransaction();
    rig.processor.mainTree.setProperty ("A_k", 1, &undo);
    EXPECT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == 529; }));
    undo.undo();
    EXPECT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == 643; }));

    // A host restores a state on its own thread; the window follows on the message thread.
    juce::MemoryBlock state;
    // Captures a state with mode 1, then returns to mode 0, so that loading the state later must
    // visibly change the height.
    rig.processor.mainTree.setProperty ("A_k", 1, nullptr);
    rig.processor.getStateInformation (state);
    rig.processor.mainTree.setProperty ("A_k", 0, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == 643; }));

    // setStateInformation runs on a plain thread. The window still has to reach 529 while this
    // thread pumps the message loop, and the host thread is joined only after that.
    std::thread host ([&] { rig.processor.setStateInformation (state.getData(), (int) state.getSize()); });
    EXPECT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == 529; }));
    host.join();

    // Values the model reads as sequencer mode give the sequencer's height.
    for (const auto& value : { juce::var ("inf"), juce::var (-1), juce::var (0.6), juce::var ("nan") })
    {
        SCOPED_TRACE (value.toString());
        rig.processor.mainTree.setProperty ("A_k", 1, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == 529; }));
        rig.processor.mainTree.setProperty ("A_k", value, nullptr);
        EXPECT_EQ (rig.processor.getSeqArpMode(), 0);
        EXPECT_TRUE (pumpUntil ([&] { return rig.editor->getHeight() == 643; }));
    }
}

TEST (EditorWindow, FoldingFollowsTheButtonAndTheHost)
{
    EditorRig rig;
    auto& editor = rig.openAndStart();
    auto& panel = *editor.mainPanel;
    ASSERT_NE (panel.bottomStrip, nullptr);
    // Unfolded, the bottom strip spans y 451 to 604 at full design width.
    EXPECT_EQ (panel.bottomStrip->getBounds(), juce::Rectangle<int> (0, 451, 1205, 153));

    // Folding destroys the bottom strip (nullptr) and unfolding creates it again, not just hiding
    // it.
    panel.tooltipBar.foldButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getHeight() == 482; }));
    EXPECT_EQ (panel.bottomStrip, nullptr);

    panel.tooltipBar.foldButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getHeight() == 643; }));
    EXPECT_NE (panel.bottomStrip, nullptr);

    // A host-side change of "A_z" folds the window and also updates the fold button's toggle.
    setPlainParameter (rig.processor, "A_z", 1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return editor.getHeight() == 482; }));
    EXPECT_TRUE (panel.tooltipBar.foldButton.getToggleState());
}

TEST (EditorWindow, Commands)
{
    EditorRig rig;
    auto& editor = rig.openAndStart();
    setPlainParameter (rig.processor, "A_z", 1.0f);
    ASSERT_TRUE (pumpUntil ([&] { return editor.getHeight() == 482; }));

    // 1002 with the strip folded still rebuilds and asks for the lane-length check.
    editor.mainPanel->stopTimer (MainPanel::timerLaneLengthCheck);
    editor.handleCommandMessage (DormikAudioProcessorEditor::cmdRebuildLanes);
    EXPECT_TRUE (editor.mainPanel->isTimerRunning (MainPanel::timerLaneLengthCheck));
    EXPECT_EQ (editor.getHeight(), 482);

    // The pop-up commands close an open pop-up and do nothing without one.
    for (const int command :
         { DormikAudioProcessorEditor::cmdLengthPopupYes, DormikAudioProcessorEditor::cmdLengthPopupNo })
    {
        // The first call runs with no pop-up and must do nothing. The second must remove and reset
        // the pop-up that was just added.
        editor.handleCommandMessage (command);
        editor.sizePopup = std::make_unique<juce::Component>();
        editor.addAndMakeVisible (*editor.sizePopup);
        editor.handleCommandMessage (command);
        EXPECT_EQ (editor.sizePopup, nullptr);
    }

    // 1000 takes the step-lock flag from "A_x", read as atoi does.
    for (const auto& [value, locked] : std::initializer_list<std::pair<juce::var, bool>> { { juce::var (1), true },
                                                                                           { juce::var ("2abc"), true },
                                                                                           { juce::var (0), false },
                                                                                           { juce::var ("x"), false } })
    {
        rig.processor.mainTree.setProperty ("A_x", value, nullptr);
        editor.handleCommandMessage (DormikAudioProcessorEditor::cmdStateLoaded);
        EXPECT_EQ (editor.stepLockFlag, locked) << value.toString();
    }

    editor.handleCommandMessage (DormikAudioProcessorEditor::cmdRefreshUndoButtons);
    EXPECT_EQ (editor.getTimerInterval (DormikAudioProcessorEditor::timerUndoButtons), 300);
    // Command 1001 and unknown ids must leave the window as it is, which the unchanged height
    // shows.
    editor.handleCommandMessage (1001); // ignored
    editor.handleCommandMessage (4242); // unknown
    EXPECT_EQ (editor.getHeight(), 482);
}

// The start-up timer stops after firing once and leaves the undo-button timer running every 300
// ms.
TEST (EditorWindow, TheStartUpCallRunsOnceAndKeepsTheUndoButtonsCurrent)
{
    EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (editor.isTimerRunning (DormikAudioProcessorEditor::timerStartUp));

    ASSERT_TRUE (pumpUntil ([&] { return ! editor.isTimerRunning (DormikAudioProcessorEditor::timerStartUp); }));
    EXPECT_TRUE (editor.isTimerRunning (DormikAudioProcessorEditor::timerUndoButtons));
    EXPECT_EQ (editor.getTimerInterval (DormikAudioProcessorEditor::timerUndoButtons), 300);
}

TEST (EditorWindow, SettingsAfterOpenAndClose)
{
    EditorRig rig;
    rig.openAndStart();
    rig.close();

    auto& file = *rig.processor.appProperties;
    // reload reads the saved file again, so the values checked are the ones written on close, not
    // ones held in memory.
    file.reload();
    EXPECT_EQ (file.getIntValue ("window_width"), 1205);
    EXPECT_EQ (file.getIntValue ("window_height"), 643);
    EXPECT_DOUBLE_EQ (file.getDoubleValue ("window_scalefactor"), 1.0);
}

TEST (EditorWindow, MonitorFit)
{
    struct Case
    {
        int userAreaHeight, width, height;
        juce::Point<int> expected;
    };
    // The height limit is the user area minus 32, and the width keeps the aspect. With 700, the
    // limit is 668, and 2410 × 668 / 964 = 1670. With 674, the limit is 642 and the width becomes
    // 1205 × 642 / 643 ≈ 1203.1. A zero user area or a zero height leaves the size as it is.
    const Case cases[] {
        { 700, 2410, 964, { 1670, 668 } },  // shrinks to the user area minus 32
        { 1200, 1205, 643, { 1205, 643 } }, // fits
        { 675, 1205, 643, { 1205, 643 } },  // exactly fits with the margin
        { 674, 1205, 643, { 1203, 642 } },  // one pixel too tall
        { 0, 1205, 643, { 1205, 643 } },    // no usable monitor: left alone
        { 700, 1205, 0, { 1205, 0 } },      // nothing to shrink
    };
    for (const auto& c : cases)
        EXPECT_EQ (windowsize::fitToMonitor (c.userAreaHeight, c.width, c.height), c.expected)
            << c.userAreaHeight << " " << c.width << "x" << c.height;
}

TEST (EditorWindow, TooltipOfAComponent)
{
    TooltipComponent field;
    // A null component, a component with no tooltip, and any component while a modal component is
    // active all give an empty tip.
    EXPECT_EQ (field.getTipFor (nullptr), juce::String());

    juce::TextButton plain;
    EXPECT_EQ (field.getTipFor (&plain), juce::String());
    plain.setTooltip ("Next preset.");
    EXPECT_EQ (field.getTipFor (&plain), "Next preset.");

    juce::Component modal;
    modal.enterModalState (false);
    EXPECT_EQ (field.getTipFor (&plain), juce::String());
    modal.exitModalState (0);
    EXPECT_EQ (field.getTipFor (&plain), "Next preset.");
}

//==============================================================================
TEST (EditorAboutBox, PressArea)
{
    struct Case
    {
        float x, y;
        bool opens;
    };
    // The boundary points show the press area covers x 19 to 156 and y 0 to 99 in main-panel
    // coordinates.
    const Case cases[] { { 19, 0, true },   { 156, 47, true },  { 100, 99, true },
                         { 18, 20, false }, { 157, 20, false }, { 100, 100, false } };

    EditorRig rig;
    auto& editor = rig.openAndStart();
    for (const auto& c : cases)
    {
        editor.mainPanel->mouseDown (pressAt (*editor.mainPanel, { c.x, c.y }));
        EXPECT_EQ (editor.aboutWindow != nullptr, c.opens) << c.x << ", " << c.y;
        // Each opened box is closed again, so that the next case starts with no about box.
        if (editor.aboutWindow != nullptr)
            editor.closeAboutBox();
    }
}

TEST (EditorAboutBox, APressOnTheWordmarkReachesTheMainPanelAtEveryZoom)
{
    // As the window system delivers it: the component under the pointer in a host's window,
    // found through the zoom transforms, receives the press in its own coordinates.
    for (const float zoom : { 0.55f, 1.0f, 1.3f, 2.0f, 4.0f })
    {
        SCOPED_TRACE (zoom);
        EditorRig rig;
        rig.processor.windowScaleFactor = zoom;
        auto& editor = rig.openAndStart();
        juce::Component hostWindow;
        hostWindow.setBounds (editor.getBounds());
        hostWindow.setVisible (true);
        hostWindow.addAndMakeVisible (editor);

        for (const auto design :
             { juce::Point<float> (20, 2), juce::Point<float> (150, 45), juce::Point<float> (60, 20) })
        {
            const auto inWindow = editor.mainPanel->localPointToGlobal (design);
            auto* target = hostWindow.getComponentAt (inWindow.roundToInt());
            ASSERT_EQ (target, editor.mainPanel.get()) << design.toString();
            EXPECT_TRUE (MainPanel::isAboutBoxArea (target->getLocalPoint (&hostWindow, inWindow)))
                << design.toString();
        }
        auto* target = hostWindow.getComponentAt (editor.mainPanel->localPointToGlobal (juce::Point<int> (60, 20)));
        target->mouseDown (pressAt (*target, { 60, 20 }));
        EXPECT_NE (editor.aboutWindow, nullptr);
        // Detaches the editor from the local host window before that window goes out of scope,
        // leaving the editor to the rig.
        hostWindow.removeChildComponent (&editor);
    }
}

TEST (EditorAboutBox, OpensCentredAndZoomedOverABlurShownLater)
{
    EditorRig rig;
    rig.processor.windowScaleFactor = 2.0f;
    auto& editor = rig.openAndStart();
    ASSERT_EQ (editor.getWidth(), 2410);

    editor.mainPanel->mouseDown (pressAt (*editor.mainPanel, { 60, 20 }));
    ASSERT_NE (editor.aboutWindow, nullptr);
    auto& box = *editor.aboutWindow;
    EXPECT_EQ (box.getParentComponent(), &editor);
    // At zoom 2 the 376 by 246 box shows as 752 by 492, and x 829 = (2410 − 752) / 2 centres it
    // across the window.
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (1017, 192, 376, 246));
    EXPECT_EQ (box.getBoundsInParent(), juce::Rectangle<int> (829, 192, 752, 492));
    EXPECT_TRUE (box.isAlwaysOnTop());
    // The blur snapshot is taken at once at full window width, but the overlay is attached only
    // later by a timer.
    EXPECT_EQ (editor.blurSnapshot.getWidth(), editor.getWidth());
    EXPECT_EQ (editor.blurOverlay.getParentComponent(), nullptr);

    ASSERT_TRUE (pumpUntil ([&] { return editor.blurOverlay.getParentComponent() == &editor; }));
    EXPECT_TRUE (editor.blurOverlay.isVisible());
    EXPECT_EQ (editor.blurOverlay.getBoundsInParent(), editor.getLocalBounds());
    // The overlay must sit above the main panel in child order, or the panel would paint over the
    // blur.
    EXPECT_GT (editor.getIndexOfChildComponent (&editor.blurOverlay),
               editor.getIndexOfChildComponent (editor.mainPanel.get()));

    // Outside the box the window shows the blurred snapshot pixel for pixel.
    const auto shown = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    for (const auto p : { juce::Point<int> (3, 3), juce::Point<int> (120, 40), juce::Point<int> (2400, 1200),
                          juce::Point<int> (700, 1500) })
        EXPECT_EQ (shown.getPixelAt (p.x, p.y).getARGB(), editor.blurSnapshot.getPixelAt (p.x, p.y).getARGB())
            << p.toString();

    EXPECT_FALSE (editor.mainPanel->isVisible()); // covered: not painted behind the blur

    // The blur lies over the whole window: a press on it closes both.
    editor.mouseDown (pressAt (editor.blurOverlay, { 10, 10 }));
    EXPECT_EQ (editor.aboutWindow, nullptr);
    EXPECT_EQ (editor.blurOverlay.getParentComponent(), nullptr);
    EXPECT_TRUE (editor.mainPanel->isVisible());
}

TEST (EditorAboutBox, AQuickCloseCancelsThePendingBlur)
{
    EditorRig rig;
    auto& editor = rig.openAndStart();

    editor.mainPanel->mouseDown (pressAt (*editor.mainPanel, { 60, 20 }));
    ASSERT_NE (editor.aboutWindow, nullptr);
    // A press inside the box closes it and cancels the pending blur timer.
    editor.aboutWindow->mouseDown (pressAt (*editor.aboutWindow, { 100, 100 }));
    EXPECT_EQ (editor.aboutWindow, nullptr);
    EXPECT_FALSE (editor.isTimerRunning (DormikAudioProcessorEditor::timerShowBlur));

    // Even a timer that fires anyway shows no blur without an about box.
    editor.timerCallback (DormikAudioProcessorEditor::timerShowBlur);
    EXPECT_EQ (editor.blurOverlay.getParentComponent(), nullptr);

    // The same area opens it again, and a second press there closes it.
    editor.mainPanel->mouseDown (pressAt (*editor.mainPanel, { 60, 20 }));
    EXPECT_NE (editor.aboutWindow, nullptr);
    editor.mainPanel->mouseDown (pressAt (*editor.mainPanel, { 60, 20 }));
    EXPECT_EQ (editor.aboutWindow, nullptr);
    // After 150 ms any blur still pending would have shown by now, so its absence proves the
    // second close cancelled it too.
    pump (150);
    EXPECT_EQ (editor.blurOverlay.getParentComponent(), nullptr);
}

TEST (EditorLifetime, ClosingAtAnyMomentLeavesNothingBehind)
{
    // The window is closed at several points during start-up, with and without an about box open.
    // Afterwards the loop is pumped so that any delayed call left by the closed editor would run.
    for (const int closeAfterMs : { 0, 50, 150, 250 })
        for (const bool withAboutBox : { false, true })
        {
            SCOPED_TRACE (juce::String (closeAfterMs) + (withAboutBox ? " with about box" : ""));
            EditorRig rig;
            auto& editor = rig.open();
            if (withAboutBox)
                editor.mainPanel->mouseDown (pressAt (*editor.mainPanel, { 60, 20 }));
            pump (closeAfterMs);
            rig.close();
            pump (250); // every delayed call of the closed window comes due and must do nothing
        }
}
