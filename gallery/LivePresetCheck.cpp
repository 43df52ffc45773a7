// The preset menus on screen: the Standalone's window at its base size with a preset from a
// sub-folder loaded and the preset browser open (and its sub-menu), the question before a save
// replaces a file, and the rename dialog (also in a small window), each driven through the
// window's peer and captured from the X server.

#include "GalleryPages.h"
#include "LiveChecks.h"
#include "LivePointer.h"

#include "gui/editor/PluginEditor.h"
#include "processor/StateDocument.h"
#include "LiveReport.h"
#include "support/MessagePump.h"
#include "support/UserFolders.h"

#include <cstdio>

namespace presetcheck
{
using testsupport::pumpPast;
using testsupport::pumpUntil;

// Searches only the direct children of parent and returns the first button whose text matches
// exactly, or nullptr; it finds an alert window's "OK" without a real pointer.
juce::Button* buttonNamed (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

// Returns 2 when no window comes up, 1 when any check failed and 0 otherwise; each step relies on
// the files and editor state the steps before it left behind.
int run (const juce::File& pngFolder)
{
    // Settings, presets and the default preset in a folder of their own, never the user's.
    testsupport::isolateUserFolders ("trelvo-live-presets");
    // The wrapper type is a static setting read when a processor is built, so it is set just
    // around this one construction and put back to Undefined so that later processors are not made
    // as Standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    DormikAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor.windowScaleFactor = 1.0f;

    // The presets go under $HOME/Presets, or /tmp/Presets when HOME is unset.
    const auto root = juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", "/tmp")).getChildFile ("Presets");
    // Writes the processor's current state with "pname" set to the file's name without extension,
    // so "Bass/Deep Bass.trelvo" is named "Deep Bass"; it returns a default File when writing
    // fails.
    const auto writePreset = [&] (const juce::String& path) {
        const auto f = root.getChildFile (path);
        f.getParentDirectory().createDirectory();
        auto document = processor.getXmlStateForSaveingPreset();
        document.setAttribute ("pname", f.getFileNameWithoutExtension());
        return document.writeTo (f) ? f : juce::File();
    };
    // Only Deep Bass is kept: it is loaded, replaced and renamed below, while the rest give the
    // browser three sub-folders and one top-level preset.
    const auto deepBass = writePreset ("Bass/Deep Bass.trelvo");
    for (const char* path : { "Bass/Sub Bass.trelvo", "Bass/Acid Line.trelvo", "Leads/Saw Lead.trelvo",
                              "Pads/Slow Pad.trelvo", "Init.trelvo" })
        writePreset (path);
    // Set after the files exist, so the browser opened below lists all six.
    processor.presetFolder = root.getFullPathName();

    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    editor->setTopLeftPosition (10, 10);
    editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    editor->setVisible (true);
    livecheck::Report report { "live presets" };
    if (! pumpUntil ([&] { return editor->isShowing() && editor->mainPanel->hasStartedUp(); }))
    {
        std::fprintf (stderr, "live presets: no window (is an X server running?)\n");
        return 2;
    }
    auto& bar = editor->mainPanel->presetBar;
    // Exact pixel bounds at scale 1.0; another zoom or layout fails this check.
    report.check (editor->getWidth() == 1205 && bar.getBounds() == juce::Rectangle<int> (414, 0, 487, 48),
                  "base size, the bar at (414, 0, 487, 48)");

    report.check (editor->loadPresetWithFile (deepBass), "a preset from a sub-folder loads");
    report.check (pumpUntil ([&] { return bar.presetNameButton.getButtonText() == "Deep Bass"; }),
                  "the bar shows its name");

    // The browser, then its first sub-menu ("Bass", holding the ticked preset) under the pointer.
    editor->openPresetMenu (&bar.presetNameButton);
    // One other window is the browser; two means the sub-menu opened beside it.
    report.check (pumpUntil ([&] { return livecheck::otherWindows (*editor).size() == 1; }), "the browser opens");
    // Child 0 is taken as the first entry; the guard skips the hover when the browser never opened
    // or has no children.
    if (auto* menu = livecheck::otherWindows (*editor)[0]; menu != nullptr && menu->getNumChildComponents() > 0)
    {
        auto* first = menu->getChildComponent (0);
        const auto centre = first->getScreenBounds().getCentre();
        report.check (livepointer::moveUntil (centre, [&] { return livecheck::otherWindows (*editor).size() == 2; }),
                      "its sub-folder opens as a sub-menu");
    }
    pumpPast (300);
    report.check (livecheck::captureScreen (pngFolder.getChildFile ("live-preset-browser.png")),
                  "screen captured (live-preset-browser.png)");
    // All menus must be gone before the save, or the modal count below would find a menu instead
    // of the question.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpUntil ([&] { return livecheck::otherWindows (*editor).isEmpty(); });

    // Save as "Deep Bass" without the extension: the file written would be the existing one.
    editor->saveChosenFile (deepBass.getSiblingFile ("Deep Bass"));
    // The first modal component counts only if it is an AlertWindow; otherwise, or after
    // pumpUntil's timeout, question stays nullptr.
    auto* question =
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; })
            ? dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0))
            : nullptr;
    report.check (question != nullptr, "replacing a file the chooser did not confirm asks first");
    if (question != nullptr)
    {
        pumpPast (200);
        livecheck::captureScreen (pngFolder.getChildFile ("live-preset-replace.png"));
        // Passing the check needs the file's modification time to change once OK is clicked.
        const auto before = deepBass.getLastModificationTime();
        if (auto* ok = buttonNamed (*question, "OK"))
            livepointer::clickThroughPeer (*ok);
        report.check (pumpUntil ([&] { return deepBass.getLastModificationTime() != before; }), "OK replaces it");
    }

    // Rename through the dialog.
    editor->renamePreset();
    report.check (editor->renameWindow != nullptr && editor->renameWindow->isShowing(), "the rename dialog opens");
    if (editor->renameWindow != nullptr)
    {
        // The text is set only after the dialog has settled; false sends no change notification.
        pumpUntil ([&] { return editor->renameWindow->hasSettled(); });
        editor->renameWindow->textEditor.setText ("Fat Bass", false);
        pumpPast (100);
        livecheck::captureScreen (pngFolder.getChildFile ("live-preset-rename.png"));
        // The click goes through the window's peer rather than XTest, so it needs no XTest
        // extension.
        livepointer::clickThroughPeer (editor->renameWindow->okButton);
        const auto renamed = root.getChildFile ("Bass/Fat Bass.trelvo");
        // Needs the dialog closed, the new file present and the old one gone.
        report.check (pumpUntil ([&] { return editor->renameWindow == nullptr && renamed.existsAsFile(); })
                          && ! deepBass.exists(),
                      "OK renames the file");
        report.check (pumpUntil ([&] { return bar.presetNameButton.getButtonText() == "Fat Bass"; }),
                      "the bar shows the new name");
    }

    // However small or large the window, the dialog shows whole inside it.
    livecheck::checkRenameDialogShowsWhole (
        report, *editor, editor->mainPanel->getHeight(), [&] { editor->renamePreset(); },
        [&] { return editor->renameWindow.get(); }, pngFolder.getChildFile ("live-preset-rename-small.png"));

    // A failed rename says why in the window, titled "Rename Preset", and OK closes the message.
    const auto expectNotice = [&] (const char* what, const char* png) {
        auto* notice =
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; })
                ? dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0))
                : nullptr;
        report.check (notice != nullptr && notice->getName() == "Rename Preset", what);
        if (notice == nullptr)
            return;
        pumpPast (200);
        livecheck::captureScreen (pngFolder.getChildFile (png));
        if (auto* ok = buttonNamed (*notice, "OK"))
            livepointer::clickThroughPeer (*ok);
        report.check (
            pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }),
            "OK closes the message");
    };
    const auto taken = root.getChildFile ("Bass/Taken.trelvo");
    const auto fatBass = root.getChildFile ("Bass/Fat Bass.trelvo");
    // The text "taken" serves as a marker: reading it back unchanged shows the failed rename did
    // not write over this file.
    taken.replaceWithText ("taken");
    // Calls the rename directly, without the dialog, onto a name whose file exists.
    editor->applyRename ("Taken");
    expectNotice ("a rename onto an existing name shows a message", "live-preset-failure.png");
    report.check (taken.loadFileAsString() == "taken" && fatBass.existsAsFile(), "the failed rename changed no file");

    // The preset's file deleted behind the window's back: "Rename" says so at once, no dialog.
    fatBass.deleteFile();
    editor->renamePreset();
    expectNotice ("a rename whose file has gone shows a message", "live-preset-rename-gone.png");
    report.check (editor->renameWindow == nullptr && taken.loadFileAsString() == "taken" && ! fatBass.exists(),
                  "no dialog opened and no file changed");

    editor->removeFromDesktop();
    // The processor is told before the editor is destroyed, while its pointer is still valid.
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return report.failures == 0 ? 0 : 1;
}
} // namespace presetcheck

// Forwards to presetcheck::run with its result: 0 pass, 1 failure, 2 no window.
int runLivePresetCheck (const juce::File& folder)
{
    return presetcheck::run (folder);
}
