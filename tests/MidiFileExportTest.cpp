/*
 * Tests the pattern panel's MIDI file export end to end: rendering a pattern, lighting the drag
 * handle, writing the file into a private folder and starting a drag that carries its URI.
 * ExportRig opens the editor on a prepared processor. DragCatcher replaces how drags start with a
 * hook that records each drag's URI list and source component. A press on the handle goes through
 * exportPressEvent and mouseDown; the tests then read the written file back or compare it with
 * midiexport::fileBytes of the finished sequence. EnvironmentSwap redirects where the private
 * folder is made, and the MidiExportFolder tests call privateFolderIn and writeFile directly to
 * check the folder's mode, owner and type.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/panels/MidiFileExport.h"
#include "gui/panels/PatternPanel.h"
#include "support/EditorRig.h"
#include "support/GuiFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

using namespace testsupport;

namespace
{
/** Catches the drags a test starts instead of handing them to X11. */
struct DragCatcher
{
    // One entry per caught drag, in order; sources holds the component that started each drag, at
    // the same index.
    std::vector<juce::StringArray> drags;
    std::vector<juce::Component*> sources;

    DragCatcher()
    {
        // The hook stays installed while the catcher lives, so every press on a handle in an
        // ExportRig test lands here and no real drag starts.
        DdMidiFileItem::setDragStarterForTests ([this] (const juce::StringArray& uris, juce::Component& source) {
            drags.push_back (uris);
            sources.push_back (&source);
        });
    }
    // Clears the hook, because the lambda captures this and must not run after the catcher is
    // destroyed.
    ~DragCatcher() { DdMidiFileItem::setDragStarterForTests ({}); }
};

/** Points an environment variable elsewhere while it lives. */
struct EnvironmentSwap
{
    std::string name, old;
    bool had;
    EnvironmentSwap (const char* variable, const juce::String& value) : name (variable)
    {
        // getenv returns null when the variable is unset; had records this, so the destructor can
        // unset the variable instead of setting it to an empty string.
        const char* before = std::getenv (variable);
        had = before != nullptr;
        old = had ? before : "";
        ::setenv (variable, value.toRawUTF8(), 1);
    }
    ~EnvironmentSwap()
    {
        // Restores the earlier state exactly: the old value if there was one, otherwise no
        // variable at all.
        if (had)
            ::setenv (name.c_str(), old.c_str(), 1);
        else
            ::unsetenv (name.c_str());
    }
};

juce::MouseEvent exportPressEvent (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> centre (5.0f, 5.0f);
    // A single left-button press at (5, 5) in the component's own coordinates, with the component
    // as both event and originating component and a click count of 1.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, centre, now, 1, false);
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

juce::String hexOf (const juce::MemoryBlock& block, size_t start, size_t length)
{
    // Uppercase hex with no separators between bytes, so results compare directly with the literal
    // strings below.
    return juce::String::toHexString (static_cast<const char*> (block.getData()) + start, (int) length, 0)
        .toUpperCase();
}

/** A processor prepared to play, all gates on, at 120 bpm, with its window open and the strip built. */
struct ExportRig : GuiFixture
{
    EditorRig rig;
    DragCatcher catcher;

    PatternPanel& open (double rate = 48000.0, int block = 512)
    {
        // Prepared before the window opens, with a rate and block size that the slower tests lower
        // to 8000 Hz.
        rig.processor.prepareToPlay (rate, block);
        // Switches on all 16 B steps of the live tree, which gives the 16 note-ons counted in the
        // first test.
        for (int s = 0; s < 16; ++s)
            rig.processor.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
        rig.processor.getGlobalData().transport.bpm.store (120.0);
        // openPanel builds the window; the pattern panel sits in its bottom strip, which the fold
        // test later destroys.
        return rig.openPanel().bottomStrip->patternPanel;
    }

    /** Generate, then wait until the handle is enabled. */
    static void generate (PatternPanel& panel)
    {
        panel.generateButton.triggerClick(); // clicks arrive through the message loop
        // Waits first for the handle to go dark, which shows the queued click has started a
        // render, then up to 60 s for it to light. Without the first wait, the second could pass
        // on a handle still lit from an earlier render.
        EXPECT_TRUE (pumpUntil ([&] { return ! panel.dragItem.isEnabled(); }));
        EXPECT_TRUE (pumpUntil ([&] { return panel.dragItem.isEnabled(); }, 60000));
    }

    /** The handle lights only through both timers in turn: still dark once the wait for the
        render has ended, lit when the second timer has run. (Timers may fire a few ms early,
        so the order is tested, not the elapsed time.) */
    static void expectHandleLitAfterBothTimers (PatternPanel& panel)
    {
        // The wait-for-render timer must already be running, so this is called right after a
        // generate.
        ASSERT_TRUE (panel.isTimerRunning (PatternPanel::timerWaitForRender));
        ASSERT_TRUE (pumpUntil ([&] { return ! panel.isTimerRunning (PatternPanel::timerWaitForRender); }, 60000));
        EXPECT_FALSE (panel.dragItem.isEnabled());
        EXPECT_TRUE (panel.isTimerRunning (PatternPanel::timerShowHandle));
        ASSERT_TRUE (pumpUntil ([&] { return panel.dragItem.isEnabled(); }));
        EXPECT_FALSE (panel.isTimerRunning (PatternPanel::timerShowHandle));
    }

    // The file name is fixed, so each export replaces the previous one; the folder follows the
    // environment, which EnvironmentSwap changes in some tests.
    static juce::File exportedFile() { return midiexport::privateFolder().getChildFile ("file.mid"); }
};
} // namespace

//==============================================================================
TEST_F (ExportRig, OneBarAt120BpmIsAStandardMidiFile)
{
    auto& panel = open();
    // Deleted first, so the exists check below sees only what this test writes.
    exportedFile().deleteFile();

    // Greyed until a render of this panel has finished: a press writes nothing and drags nothing.
    EXPECT_FALSE (panel.dragItem.isEnabled());
    panel.dragItem.mouseDown (exportPressEvent (panel.dragItem));
    EXPECT_FALSE (exportedFile().exists());
    EXPECT_TRUE (catcher.drags.empty());

    // Called directly rather than through a click, so the handle goes dark at once without pumping
    // the message loop.
    panel.generateClicked();
    EXPECT_FALSE (panel.dragItem.isEnabled());
    expectHandleLitAfterBothTimers (panel);
    panel.dragItem.mouseDown (exportPressEvent (panel.dragItem));
    ASSERT_EQ (catcher.drags.size(), 1u);
    EXPECT_EQ (catcher.sources.front(), &panel.dragItem);
    ASSERT_EQ (catcher.drags.front().size(), 1);
    // The URI is the written file's URL as a string, without parameters.
    EXPECT_EQ (catcher.drags.front()[0], juce::URL (exportedFile()).toString (false));

    const auto bytes = bytesOf (exportedFile());
    ASSERT_GT (bytes.getSize(), 30u);
    // Exact bytes at the head of the file, at offsets 14 and 22, and at its end, compared as hex
    // text.
    EXPECT_EQ (hexOf (bytes, 0, 14), "4D546864000000060001000103C0");
    EXPECT_EQ (hexOf (bytes, 14, 4), "4D54726B");
    EXPECT_EQ (hexOf (bytes, 22, 7), "00FF5103"
                                     "07A120");
    EXPECT_EQ (hexOf (bytes, bytes.getSize() - 4, 4), "00FF2F00");

    // Read back: the track name after every event at tick 0, the notes within the bar.
    juce::MidiFile file;
    // false: the stream reads the block in place and makes no internal copy.
    juce::MemoryInputStream in (bytes, false);
    ASSERT_TRUE (file.readFrom (in));
    const auto& track = *file.getTrack (0);
    int nameAt = -1, lastAtZero = -1, notes = 0;
    for (int i = 0; i < track.getNumEvents(); ++i)
    {
        const auto& m = track.getEventPointer (i)->message;
        // Meta-event type 3 is the track name.
        if (m.isTextMetaEvent() && m.getMetaEventType() == 3)
        {
            EXPECT_EQ (m.getTextFromTextMetaEvent(), "Pattern Data");
            nameAt = i;
        }
        else if (m.getTimeStamp() == 0.0)
        {
            lastAtZero = i;
        }
        if (m.isNoteOnOrOff())
        {
            // 3840 ticks are taken as one bar, as in ExportLengthsRenderTheirBars, so every note
            // on or off lies within the first bar.
            EXPECT_LE (m.getTimeStamp(), 3840.0);
            notes += m.isNoteOn();
        }
    }
    // The name event is excluded from lastAtZero, so a name placed before any other tick-0 event
    // would make this fail.
    EXPECT_GT (nameAt, lastAtZero);
    // One note-on per enabled B step.
    EXPECT_EQ (notes, 16);

    // A second press exports the same render again, replacing the file.
    panel.dragItem.mouseDown (exportPressEvent (panel.dragItem));
    // The second press starts a second drag without a new render, and the file's bytes stay the
    // same.
    EXPECT_EQ (catcher.drags.size(), 2u);
    EXPECT_EQ (bytesOf (exportedFile()), bytes);
}

TEST_F (ExportRig, TheFileIsTheRenderWithItsTrackName)
{
    auto& panel = open();
    generate (panel);
    panel.dragItem.mouseDown (exportPressEvent (panel.dragItem));
    // The whole file equals midiexport::fileBytes of the finished sequence, so the write adds
    // nothing and drops nothing.
    EXPECT_EQ (bytesOf (exportedFile()), midiexport::fileBytes (rig.processor.midiFileGenerator.getFinishedSequence()));
}

TEST_F (ExportRig, ALongerOldFileIsReplacedNotAppendedTo)
{
    auto& panel = open();
    // 100000 zero bytes, far more than a one-bar file, so any old tail left after the new bytes
    // would show in the comparison.
    juce::MemoryBlock junk (100000, true);
    ASSERT_TRUE (exportedFile().replaceWithData (junk.getData(), junk.getSize()));
    generate (panel);
    panel.dragItem.mouseDown (exportPressEvent (panel.dragItem));
    EXPECT_EQ (bytesOf (exportedFile()), midiexport::fileBytes (rig.processor.midiFileGenerator.getFinishedSequence()));
    // No temporary sibling is left behind.
    EXPECT_EQ (exportedFile().getParentDirectory().getNumberOfChildFiles (
                   juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
               1);
    // With hidden files no longer ignored, the ".*" count finds no dot-files beside file.mid.
    EXPECT_EQ (exportedFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"),
               0);
}

TEST_F (ExportRig, TheDragCarriesOneEncodedUri)
{
    // The name holds a space and a '#', both characters that a file URI must percent-encode.
    auto base = juce::File::createTempFile ("").getSiblingFile ("trelvo run #1");
    ASSERT_TRUE (base.createDirectory());
    // The private folder is then made under this directory as Trelvo, as the existence check below
    // confirms.
    EnvironmentSwap runtime ("XDG_RUNTIME_DIR", base.getFullPathName());

    auto& panel = open();
    generate (panel);
    panel.dragItem.mouseDown (exportPressEvent (panel.dragItem));
    ASSERT_EQ (catcher.drags.size(), 1u);
    const auto uri = catcher.drags.front()[0];
    EXPECT_TRUE (uri.startsWith ("file:///")) << uri;
    // The space becomes %20 and '#' becomes %23.
    EXPECT_TRUE (uri.contains ("trelvo%20run%20%231/Trelvo/file.mid")) << uri;
    EXPECT_FALSE (uri.contains (" ")) << uri;
    EXPECT_TRUE (base.getChildFile ("Trelvo/file.mid").existsAsFile());
    base.deleteRecursively();
}

TEST_F (ExportRig, AFailingWriteStartsNoDrag)
{
    // Neither private folder can be made: both places hold a file of that name.
    auto base = juce::File::createTempFile ("").getSiblingFile ("trelvo-nofolder");
    // The two blocked places are XDG_RUNTIME_DIR/Trelvo and $HOME/.cache/Trelvo; both variables
    // are pointed into base below.
    ASSERT_TRUE (base.getChildFile ("run").createDirectory());
    ASSERT_TRUE (base.getChildFile ("run/Trelvo").replaceWithText ("x"));
    ASSERT_TRUE (base.getChildFile ("home/.cache").createDirectory());
    ASSERT_TRUE (base.getChildFile ("home/.cache/Trelvo").replaceWithText ("x"));
    EnvironmentSwap runtime ("XDG_RUNTIME_DIR", base.getChildFile ("run").getFullPathName());
    EnvironmentSwap home ("HOME", base.getChildFile ("home").getFullPathName());

    auto& panel = open();
    generate (panel);
    panel.dragItem.mouseDown (exportPressEvent (panel.dragItem));
    // The render still finishes, but because the write fails, the press starts no drag.
    EXPECT_TRUE (catcher.drags.empty());
    base.deleteRecursively();
}

TEST_F (ExportRig, ExportLengthsRenderTheirBars)
{
    const struct
    {
        // The barBox value and the number of bars it renders: 0 gives 1 bar, and 7 gives 128.
        double length;
        int bars;
    } cases[] = { { 0.0, 1 }, { 7.0, 128 } };

    auto& panel = open (8000.0, 512);
    for (const auto& c : cases)
    {
        // The notification is synchronous, so the panel has taken the new length before generate
        // runs.
        panel.barBox.setValue (c.length, juce::sendNotificationSync);
        generate (panel);
        const auto& seq = rig.processor.midiFileGenerator.getFinishedSequence();
        ASSERT_GT (seq.getNumEvents(), 2);
        const double lastTick = seq.getEndTime();
        // The end tick must fall within the last bar: for 128 bars, above 487680 and at most
        // 491520.
        EXPECT_LE (lastTick, c.bars * 3840.0);
        EXPECT_GT (lastTick, (c.bars - 1) * 3840.0);
    }
}

TEST_F (ExportRig, ArpeggiatorModeRendersTheHeldNotes)
{
    auto& panel = open();
    // A_k is set to 1 on the live tree; the processor then holds the two note-ons processed next,
    // as the size check confirms.
    rig.processor.getMainTree().setProperty ("A_k", 1, nullptr);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    in.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 1);
    rig.processor.processBlock (audio, in);
    ASSERT_EQ (rig.processor.getHeldNotesCopy().size(), 2u);

    generate (panel);
    // A set, so repeated notes of one pitch count once; the render must contain exactly two
    // distinct pitches.
    std::set<int> pitches;
    const auto& seq = rig.processor.midiFileGenerator.getFinishedSequence();
    for (int i = 0; i < seq.getNumEvents(); ++i)
        if (seq.getEventPointer (i)->message.isNoteOn())
            pitches.insert (seq.getEventPointer (i)->message.getNoteNumber());
    EXPECT_EQ (pitches.size(), 2u);
}

TEST_F (ExportRig, FoldingTheStripMidRenderStillEndsTheRender)
{
    // 128 bars at 20 bpm: many slices even at a low rate (kept low for the sanitizer builds).
    auto& panel = open (8000.0, 512);
    rig.processor.getGlobalData().transport.bpm.store (20.0);
    panel.barBox.setValue (7.0, juce::sendNotificationSync);
    panel.generateClicked();
    // The render is running right after the call, so the fold below happens mid-render.
    EXPECT_TRUE (rig.processor.getGlobalData().rendering.load());

    rig.editor->mainPanel->tooltipBar.foldButton.triggerClick();
    // Folding destroys the bottom strip, and with it the panel that started the render.
    ASSERT_TRUE (pumpUntil ([&] { return rig.editor->mainPanel->bottomStrip == nullptr; }));
    // The render must still end on its own within 120 s, and it must clear the rendering flag.
    EXPECT_TRUE (pumpUntil ([&] { return rig.processor.getGlobalData().renderReady.load(); }, 120000));
    EXPECT_FALSE (rig.processor.getGlobalData().rendering.load());
}

//==============================================================================
TEST (MidiExportFolder, IsMadePrivateAndRefusesWhatIsNotOurs)
{
    auto base = juce::File::createTempFile ("").getSiblingFile ("trelvo-folders");
    base.deleteRecursively();
    ASSERT_TRUE (base.createDirectory());

    // Made with mode 0700.
    const auto made = midiexport::privateFolderIn (base);
    // An empty juce::File means failure, for both privateFolderIn and writeFile.
    ASSERT_NE (made, juce::File());
    struct stat info
    {};
    // lstat looks at the path itself, not at what a link points to, so the mode read is the
    // folder's own.
    ASSERT_EQ (::lstat (made.getFullPathName().toRawUTF8(), &info), 0);
    // Only the permission bits are compared; 0700 gives group and others no access.
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    // One that others may enter is closed.
    ASSERT_EQ (::chmod (made.getFullPathName().toRawUTF8(), 0755), 0);
    // Called on a folder that already exists, it returns the same path and sets the mode back to
    // 0700.
    EXPECT_EQ (midiexport::privateFolderIn (base), made);
    ASSERT_EQ (::lstat (made.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);

    // A link put in its place, or a file, is refused.
    auto other = base.getChildFile ("elsewhere");
    ASSERT_TRUE (other.createDirectory());
    ASSERT_TRUE (made.deleteRecursively());
    // A symbolic link at the folder's path, pointing to a directory elsewhere.
    ASSERT_TRUE (other.createSymbolicLink (made, true));
    EXPECT_EQ (midiexport::privateFolderIn (base), juce::File());
    // writeFile through the link also fails, and no file appears in the link's target.
    EXPECT_EQ (midiexport::writeFile ({}, made), juce::File());
    EXPECT_EQ (other.getNumberOfChildFiles (juce::File::findFiles), 0);

    ASSERT_TRUE (made.deleteFile());
    // A regular file at the folder's path is refused in the same way.
    ASSERT_TRUE (made.replaceWithText ("x"));
    EXPECT_EQ (midiexport::privateFolderIn (base), juce::File());
    base.deleteRecursively();
}

TEST (MidiExportFolder, AnotherUsersFolderIsRefused)
{
    // Giving a folder to another user id with chown needs root, so the test skips otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";

    auto base = juce::File::createTempFile ("").getSiblingFile ("trelvo-owner");
    base.deleteRecursively();
    ASSERT_TRUE (base.getChildFile ("Trelvo").createDirectory());
    ASSERT_EQ (::chown (base.getChildFile ("Trelvo").getFullPathName().toRawUTF8(), 12345, 12345), 0);
    // A folder owned by another user is refused, even though it exists at the expected path.
    EXPECT_EQ (midiexport::privateFolderIn (base), juce::File());
    base.deleteRecursively();
}

TEST (MidiExportFolder, AnUnwritableFolderWritesNothing)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";

    auto base = juce::File::createTempFile ("").getSiblingFile ("trelvo-readonly");
    base.deleteRecursively();
    // The comma operator creates base first and then passes it; the folder made inside has mode
    // 0700.
    auto folder = midiexport::privateFolderIn ((base.createDirectory(), base));
    ASSERT_NE (folder, juce::File());
    // 0500 keeps read and enter permission but removes the owner's write permission.
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0500), 0);
    EXPECT_EQ (midiexport::writeFile ({}, folder), juce::File());
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    base.deleteRecursively();
}

TEST_F (ExportRig, ASecondGenerateRestartsTheWait)
{
    // The second press comes when the first render has ended and its handle is about to light.
    auto& panel = open();
    panel.generateClicked();
    // Waits until the render has ended and the show-handle timer is running, just before the
    // handle would light.
    ASSERT_TRUE (pumpUntil ([&] { return panel.isTimerRunning (PatternPanel::timerShowHandle); }, 60000));
    EXPECT_FALSE (panel.dragItem.isEnabled());
    panel.generateClicked();
    // The second generate stops the pending show-handle timer, so the first render's handle never
    // lights; the full two-timer sequence then runs again.
    EXPECT_FALSE (panel.isTimerRunning (PatternPanel::timerShowHandle));
    expectHandleLitAfterBothTimers (panel);
}
