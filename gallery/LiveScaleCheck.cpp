// The scale editor in a real window: the scale list open on "Factory" under the pointer, then
// the strip folded with the list open and with the rename dialog open, a rename through the
// dialog's OK, and the dialog in a small window; each captured from the X server.

#include "LiveChecks.h"
#include "LivePointer.h"

#include "gui/editor/PluginEditor.h"
#include "LiveReport.h"
#include "support/MessagePump.h"
#include "support/UserFolders.h"

#include <cstdio>

namespace scalecheck
{
using testsupport::pumpPast;
using testsupport::pumpUntil;

int run (const juce::File& pngFolder)
{
    // Called before the processor is built, because the processor reads and writes user settings.
    testsupport::isolateUserFolders ("trelvo-live-scales");
    DormikAudioProcessor processor;
    // Starts the editor at zoom 1; checkRenameDialogShowsWhole later resizes it for 0.5, 1 and 2.
    processor.windowScaleFactor = 1.0f;

    const auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", "/tmp")).getChildFile ("Scales");
    folder.createDirectory();
    const auto fourths = folder.getChildFile ("Fourths.trelvoscl");
    // Writes one user scale so that the list has a user entry; the check at firstUserId expects
    // its file name, "Fourths", on the scale name button.
    fourths.replaceWithText ("<Preset Z_e1=\"1\" Z_e4=\"1\" Z_e2=\"0\" Z_e3=\"0\" Z_e5=\"0\" Z_e6=\"0\" Z_e7=\"0\" "
                             "Z_f1=\"0\" Z_f2=\"0\" Z_f3=\"0\" Z_f4=\"0\" Z_f5=\"0\"/>");
    processor.scaleFolderPath = folder.getFullPathName();

    // The editor comes from the processor, and this pointer owns it; teardown at the end tells the
    // processor before deleting it.
    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    editor->setTopLeftPosition (10, 10);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    livecheck::Report report { "live scales" };
    auto& panel = *editor->mainPanel;
    // Waits until the window shows, the panel has started up, the bottom strip exists and its
    // start-up timer has stopped; otherwise no window is taken to mean no display, and the run
    // ends with 2.
    if (! pumpUntil ([&] {
            return editor->isShowing() && panel.hasStartedUp() && panel.bottomStrip != nullptr
                   && ! editor->scaleEditor()->isTimerRunning (ScaleType1Panel::timerStartUp);
        }))
    {
        std::fprintf (stderr, "live scales: no window (is an X server running?)\n");
        return 2;
    }
    // The same fold button both folds and unfolds. Unfolding succeeds once the strip is back and
    // its start-up timer has finished again.
    const auto unfold = [&] {
        panel.tooltipBar.foldButton.triggerClick();
        return pumpUntil ([&] {
            return panel.bottomStrip != nullptr
                   && ! editor->scaleEditor()->isTimerRunning (ScaleType1Panel::timerStartUp);
        });
    };
    // Folding succeeds once the strip is gone (null).
    const auto fold = [&] {
        panel.tooltipBar.foldButton.triggerClick();
        return pumpUntil ([&] { return panel.bottomStrip == nullptr; });
    };

    // The list, with "Factory" opened under the pointer.
    editor->scaleEditor()->showScaleListMenu();
    // otherWindows counts the showing top-level windows besides the editor, so exactly 1 means the
    // list's own window.
    report.check (pumpUntil ([&] { return livecheck::otherWindows (*editor).size() == 1; }), "the scale list opens");
    auto& desktop = juce::Desktop::getInstance();
    // Takes the first desktop window other than the editor that has children as the menu, and
    // moves the pointer to its first item's centre until a second window (the sub-menu) shows.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* menu = desktop.getComponent (i); menu != editor.get() && menu->getNumChildComponents() > 0)
        {
            const auto centre = menu->getChildComponent (0)->getScreenBounds().getCentre();
            report.check (
                livepointer::moveUntil (centre, [&] { return livecheck::otherWindows (*editor).size() == 2; }),
                "\"Factory\" opens as a sub-menu");
            break;
        }
    // Lets the menus paint before the screen is captured.
    pumpPast (300);
    report.check (livecheck::captureScreen (pngFolder.getChildFile ("live-scale-list.png")),
                  "screen captured (live-scale-list.png)");

    // Folded with the list open: the list's answer finds no panel.
    report.check (fold(), "the strip folds with the list open");
    juce::PopupMenu::dismissAllActiveMenus();
    pumpPast (300);
    report.check (unfold(), "and unfolds again");

    // The user scale on show, then the rename dialog; folded with it open, the file stays.
    editor->scaleEditor()->scaleListMenuHandler (ScaleType1Panel::firstUserId);
    report.check (pumpUntil ([&] { return editor->scaleEditor()->scaleNameButton.getButtonText() == "Fourths"; }),
                  "a user scale from the list is on show");
    editor->scaleEditor()->menuHandler (ScaleType1Panel::idRename);
    report.check (editor->scaleEditor()->renameWindow != nullptr, "the rename dialog opens");
    pumpPast (200);
    report.check (fold(), "the strip folds with the dialog open");
    pumpPast (300);
    // Folding with the dialog open must close it without renaming: the file is still there, and no
    // modal component remains.
    report.check (fourths.existsAsFile() && juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0,
                  "the file stays and no dialog is left");

    // A rename through the dialog's OK.
    report.check (unfold(), "and unfolds again");
    // Fetched only after the unfold, because the strip was null while folded; the lambdas below
    // keep using it for the rest of the run.
    auto* scale = editor->scaleEditor();
    pumpUntil ([&] { return scale->scaleNameButton.getButtonText() == "Fourths"; });
    scale->menuHandler (ScaleType1Panel::idRename);
    if (scale->renameWindow != nullptr)
    {
        // Waits until the dialog's delayed unfocus has run, so that the later click keeps the
        // focus.
        pumpUntil ([&] { return scale->renameWindow->hasSettled(); });
        scale->renameWindow->textEditor.setText ("Quartal", false);
        pumpPast (100);
        livecheck::captureScreen (pngFolder.getChildFile ("live-scale-rename.png"));
        livepointer::clickThroughPeer (scale->renameWindow->okButton);
        // Success needs the dialog gone and the new file present, and then the old file gone.
        report.check (pumpUntil ([&] {
                          return scale->renameWindow == nullptr
                                 && folder.getChildFile ("Quartal.trelvoscl").existsAsFile();
                      }) && ! fourths.exists(),
                      "OK renames the file");
        report.check (pumpUntil ([&] { return scale->scaleNameButton.getButtonText() == "Quartal"; }),
                      "the new name is on show");
    }
    else
    {
        // Without a dialog, the rename steps are skipped, and this is recorded as a failure.
        report.check (false, "the rename dialog opens again");
    }

    // However small or large the window, the dialog shows whole inside it.
    livecheck::checkRenameDialogShowsWhole (
        report, *editor, panel.getHeight(), [&] { scale->menuHandler (ScaleType1Panel::idRename); },
        [&] { return scale->renameWindow.get(); }, pngFolder.getChildFile ("live-scale-rename-small.png"));

    // The editor leaves the desktop first, then the processor is told, then the editor is deleted.
    editor->removeFromDesktop();
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return report.failures == 0 ? 0 : 1;
}
} // namespace scalecheck

// Entry point called from main in the --live run; it returns 2 without a window, otherwise 0 or 1.
int runLiveScaleCheck (const juce::File& folder)
{
    return scalecheck::run (folder);
}
