// The pattern panel in a real window: the slot menu opened by a real right click, and the MIDI
// file dragged out of the window by a real press on the drag handle (JUCE's X11 drag and drop
// then owns the "XdndSelection" and offers the file as a file:// URI).

#include "GalleryPages.h"
#include "LiveChecks.h"
#include "LivePointer.h"

#include "gui/editor/PluginEditor.h"
#include "gui/panels/MidiFileExport.h"
#include "LiveReport.h"
#include "support/MessagePump.h"
#include "support/UserFolders.h"

#include <cstdio>

namespace patterncheck
{
using testsupport::pumpPast;
using testsupport::pumpUntil;

/** A window that takes dropped files, as a file manager or a host's track would. It must be
    another X client: JUCE 7 grabs the pointer with owner events on, so over a window of the same
    program the motion goes to that window and the drag never sees it. */
struct DropTarget : juce::Component, juce::FileDragAndDropTarget
{
    juce::File report;
    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void filesDropped (const juce::StringArray& files, int, int) override
    {
        report.replaceWithText (files.joinIntoString ("\n"));
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff303030)); }
};

const juce::Rectangle<int> dropTargetBounds { 100, 760, 400, 200 };

juce::Point<int> onScreen (juce::Component& c)
{
    return c.localPointToGlobal (c.getLocalBounds().getCentre());
}

int run (const juce::File& folder)
{
    // The processor reads and writes its settings and the exported file under these folders.
    testsupport::isolateUserFolders ("trelvo-live");
    // A space and a "#" in the path: the drag must send them encoded.
    const auto runtime =
        juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", "/tmp")).getChildFile ("run dir #1");
    runtime.createDirectory();
    runtime.setExecutePermission (true);
    ::setenv ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);

    livecheck::Report report { "live pattern" };
    DormikAudioProcessor processor;
    processor.windowScaleFactor = 1.0f;
    processor.prepareToPlay (48000.0, 512);
    for (int s = 0; s < 16; s += 2)
        processor.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
    processor.getGlobalData().transport.bpm.store (120.0);

    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    if (! pumpUntil ([&] { return editor->isShowing() && editor->mainPanel->hasStartedUp(); }))
    {
        std::fprintf (stderr, "live pattern: no window (is an X server running?)\n");
        return 2;
    }
    auto& panel = editor->mainPanel->bottomStrip->patternPanel;
    editor->toFront (true);
    pumpPast (200);

    // A real right click on slot 3 opens the slot menu and selects nothing.
    auto& slot3 = panel.grid.slots[2];
    livepointer::moveUntil (onScreen (slot3), [&] { return slot3.isMouseOver(); });
    livepointer::fakeButton (3, true);
    livepointer::fakeButton (3, false);
    const bool menuShown = pumpUntil ([] { return juce::PopupMenu::dismissAllActiveMenus(); }, 3000);
    report.check (menuShown, "a right click on a slot opens the slot menu");
    pumpPast (150);
    report.check ((int) processor.getMainTree().getProperty ("Y_a") == 0, "the right click selects nothing");

    // A left click selects pattern 3; the window as it then looks.
    livepointer::moveUntil (onScreen (slot3), [&] { return slot3.isMouseOver(); });
    livepointer::fakeButton (1, true);
    livepointer::fakeButton (1, false);
    report.check (pumpUntil ([&] { return processor.getGlobalData().getShownPattern() == 2; }, 3000),
                  "a click on slot 3 shows pattern 3");
    pumpPast (150);
    gallery::writePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                       folder.getChildFile ("live-pattern-3.png"));

    // Generate, then press the handle: the file is written and an X11 drag of it begins.
    livepointer::moveUntil (onScreen (panel.generateButton), [&] { return panel.generateButton.isMouseOver(); });
    livepointer::fakeButton (1, true);
    livepointer::fakeButton (1, false);
    report.check (pumpUntil ([&] { return panel.dragItem.isEnabled(); }, 5000), "Generate enables the drag handle");

    const auto file = midiexport::privateFolder().getChildFile ("file.mid");
    file.deleteFile();
    livepointer::moveUntil (onScreen (panel.dragItem), [&] { return panel.dragItem.isMouseOver(); });
    livepointer::fakeButton (1, true);
    const auto window = (unsigned long) (juce::pointer_sized_uint) editor->getPeer()->getNativeHandle();
    const bool dragging = pumpUntil ([&] { return livepointer::selectionOwner ("XdndSelection") == window; }, 3000);
    report.check (file.existsAsFile() && file.getSize() > 30, "a press on the handle writes file.mid");
    report.check (dragging, "and starts an X11 drag from the window");

    // Carried to another program's window and dropped there: it receives the file's own path.
    const auto dropReport = runtime.getSiblingFile ("dropped.txt");
    dropReport.deleteFile();
    juce::ChildProcess target;
    const bool started = target.start (
        juce::StringArray { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                            "--drop-target", dropReport.getFullPathName() });
    pumpPast (1500); // its window comes up
    const auto from = onScreen (panel.dragItem);
    const auto to = dropTargetBounds.getCentre();
    for (int i = 1; i <= 20; ++i)
    {
        livepointer::fakeMotion (from + (to - from) * i / 20);
        pumpPast (20);
    }
    pumpPast (200);
    livepointer::fakeButton (1, false);
    const bool dropped = started && pumpUntil ([&] { return dropReport.existsAsFile(); }, 5000);
    const auto droppedPath = dropReport.loadFileAsString();
    report.check (dropped && droppedPath == file.getFullPathName(),
                  "dropped on another program's window: it gets the path");
    std::printf ("live pattern: dropped \"%s\"\n", droppedPath.toRawUTF8());
    target.kill();
    pumpPast (200);

    // MIDI selection on: the key layout.
    livepointer::moveUntil (onScreen (panel.midiToggle), [&] { return panel.midiToggle.isMouseOver(); });
    livepointer::fakeButton (1, true);
    livepointer::fakeButton (1, false);
    report.check (pumpUntil ([&] { return panel.keys.isVisible(); }, 3000), "the MIDI toggle shows the keys");
    pumpPast (300);
    gallery::writePng (editor->createComponentSnapshot (editor->getLocalBounds()),
                       folder.getChildFile ("live-pattern-midi.png"));

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return report.failures > 0 ? 1 : 0;
}
} // namespace patterncheck

int runLivePatternCheck (const juce::File& folder)
{
    return patterncheck::run (folder);
}

int runLiveDropTarget (const juce::File& report)
{
    patterncheck::DropTarget target;
    target.report = report;
    target.setBounds (patterncheck::dropTargetBounds);
    target.addToDesktop (0);
    target.setVisible (true);
    testsupport::pumpUntil ([&] { return report.existsAsFile(); }, 20000);
    return 0;
}
