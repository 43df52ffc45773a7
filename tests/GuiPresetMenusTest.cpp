// The editor's preset menus and preset-file actions, headless: menus read through
// PopupMenu::MenuItemIterator, choosers and dialogs replaced by calling their result handlers.

#include "ProcessorTestSupport.h"

#include "gui/editor/PluginEditor.h"
#include "model/PropertyIds.h"
#include "processor/StateDocument.h"

#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/TempPresetFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace testsupport;

namespace
{
using Editor = DormikAudioProcessorEditor;

// One top-level menu item, copied out of a PopupMenu. subMenu borrows the menu's own pointer, so
// the menu must outlive the entry.
struct MenuEntry
{
    int id = 0;
    juce::String text;
    bool enabled = false, ticked = false;
    const juce::PopupMenu* subMenu = nullptr;
};

// MenuItemIterator is used without recursion here, so only top-level items are listed;
// describeMenu descends into sub-menus itself.
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.subMenu.get() });
    }
    return entries;
}

/** A menu as text: "name:id" for items (with "*" when ticked), "name[...]" for sub-menus. */
juce::String describeMenu (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    // For example, a folder A holding Inner/i and a gives "A[Inner[i:1] a:2]".
    for (const auto& e : entriesOf (menu))
        parts.add (e.subMenu != nullptr ? e.text + "[" + describeMenu (*e.subMenu) + "]"
                                        : e.text + ":" + juce::String (e.id) + (e.ticked ? "*" : ""));
    return parts.joinIntoString (" ");
}

/** The window with its preset folder in a temporary folder; the messages of failed actions are
    caught instead of shown. */
struct PresetRig
{
    // Members are built in declaration order: the temporary folder exists before the editor opens,
    // and the editor and processor references can bind only once rig is built.
    TempPresetFolder temp;
    EditorRig rig;
    Editor& editor;
    DormikAudioProcessor& processor;
    juce::StringArray notices; // "title: message"

    PresetRig() : editor (rig.open()), processor (rig.processor)
    {
        processor.presetFolder = temp.root.getFullPathName();
        // Failure messages go into notices instead of a dialog, so tests can count them and read
        // them.
        editor.failureNotice = [this] (const juce::String& title, const juce::String& message) {
            notices.add (title + ": " + message);
        };
    }

    /** A preset file of the current state under the given name. */
    juce::File writePreset (const juce::String& relativePath, const juce::String& name = "Saved")
    {
        auto document = processor.getXmlStateForSaveingPreset();
        document.setAttribute ("pname", name);
        const auto file = temp.root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (document.writeTo (file));
        return file;
    }

    juce::String current() const
    {
        // Gives the current preset relative to the temporary root, or an empty string when there
        // is none.
        return processor.curPresetPath.isEmpty() ? juce::String()
                                                 : juce::File (processor.curPresetPath).getRelativePathFrom (temp.root);
    }
};
} // namespace

TEST (PresetMenus, GlobalMenuHasItsEightItemsAndRenameNeedsACurrentPreset)
{
    PresetRig r;
    // Checks ids, texts and order. Every item is enabled except Rename, which follows
    // renameEnabled; no item is ticked or has a sub-menu.
    const auto expectMenu = [&] (bool renameEnabled) {
        const auto entries = entriesOf (r.editor.buildGlobalMenu());
        const std::vector<std::pair<int, const char*>> expected {
            { 100000003, "New preset" },         { 100000007, "Open preset" },       { 100000001, "Save Preset" },
            { 100000002, "Save Preset as..." },  { 100000009, "Save as Default" },   { 100000004, "Rename" },
            { 100000006, "Open Preset Folder" }, { 100000005, "Set Preset Folder" },
        };
        ASSERT_EQ (entries.size(), expected.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ (entries[i].id, expected[i].first);
            EXPECT_EQ (entries[i].text, expected[i].second);
            EXPECT_EQ (entries[i].enabled, expected[i].first != Editor::idRename || renameEnabled) << entries[i].text;
            EXPECT_FALSE (entries[i].ticked);
            EXPECT_EQ (entries[i].subMenu, nullptr);
        }
    };
    expectMenu (false);
    r.processor.setCurPresetPath (r.writePreset ("a.trelvo").getFullPathName());
    expectMenu (true);
}

TEST (PresetMenus, MenusOpenBesideTheirButtonLiftedByEightPixels)
{
    PresetRig r;
    auto& button = r.editor.mainPanel->presetBar.menuButton;
    const auto options = Editor::presetMenuOptions (button);
    EXPECT_EQ (options.getTargetComponent(), &button);
    // The menu targets the button's screen bounds, moved up by 8 pixels.
    EXPECT_EQ (options.getTargetScreenArea(), button.getScreenBounds().translated (0, -8));
    EXPECT_EQ (options.getMinimumWidth(), 180);
    EXPECT_EQ (options.getStandardItemHeight(), 40);
    EXPECT_EQ (options.getMaximumNumColumns(), 8);
}

TEST (PresetMenus, BrowserListsSortedSubFoldersFirstWithIdsInMenuOrderAndOneTick)
{
    PresetRig r;
    r.writePreset ("B/b2.trelvo");
    r.writePreset ("B/b1.trelvo");
    r.writePreset ("A/a.trelvo");
    r.writePreset ("A/Inner/i.trelvo");
    r.writePreset ("top.trelvo");
    r.temp.folder ("Empty");
    // A fifo with the preset extension, and a symlink from A/Loop back to the root. The expected
    // menu contains neither, so the listing skips non-regular files and does not follow the loop.
    ASSERT_EQ (::mkfifo (r.temp.root.getChildFile ("fifo.trelvo").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_EQ (::symlink (r.temp.root.getFullPathName().toRawUTF8(),
                          r.temp.root.getChildFile ("A/Loop").getFullPathName().toRawUTF8()),
               0);

    // Sub-folders come first and sorted, then files; an empty folder still appears as an empty
    // sub-menu. Ids count from 1 in menu order.
    EXPECT_EQ (describeMenu (r.editor.buildPresetMenu()), "A[Inner[i:1] a:2] B[b1:3 b2:4] Empty[] top:5");
    // presetPathList holds the entries in id order, so index 2 is id 3, b1.
    ASSERT_EQ (r.editor.presetPathList.size(), 5u);
    EXPECT_EQ (juce::File (r.editor.presetPathList[2]).getFileName(), "b1.trelvo");

    // The current preset is the one ticked item, wherever it is.
    r.processor.setCurPresetPath (r.temp.root.getChildFile ("B/b2.trelvo").getFullPathName());
    EXPECT_EQ (describeMenu (r.editor.buildPresetMenu()), "A[Inner[i:1] a:2] B[b1:3 b2:4*] Empty[] top:5");

    // An id loads its entry.
    r.editor.menuHandler (3);
    EXPECT_EQ (r.current(), "B/b1.trelvo");
    EXPECT_EQ (r.processor.getPresetName(), "b1");

    // A missing folder and an empty folder path both give an empty menu.
    r.processor.presetFolder = r.temp.root.getChildFile ("missing").getFullPathName();
    EXPECT_EQ (r.editor.buildPresetMenu().getNumItems(), 0);
    r.processor.presetFolder = "";
    EXPECT_EQ (r.editor.buildPresetMenu().getNumItems(), 0);
}

TEST (PresetMenus, ArrowsStepThroughTheBrowsersListInItsOrderAndWrap)
{
    PresetRig r;
    auto currentPath = r.processor.curPresetPath;
    auto folderPath = r.temp.root.getFullPathName();
    // In an empty folder there is nothing to select, and the arrow leaves no current preset.
    EXPECT_EQ (r.editor.presetSelectArrow (true, currentPath, folderPath, ""), 0);
    r.editor.presetArrow (1);
    EXPECT_EQ (r.current(), "");

    // The preset folder's own presets are reached, also with no sub-folders.
    r.writePreset ("top1.trelvo");
    r.editor.presetArrow (1); // none current: the first
    EXPECT_EQ (r.current(), "top1.trelvo");
    r.editor.presetArrow (1); // a single entry reloads itself
    EXPECT_EQ (r.current(), "top1.trelvo");
    r.editor.presetArrow (0);
    EXPECT_EQ (r.current(), "top1.trelvo");

    // Sub-folders A and B and two files of the folder's own: A's, B's, then the two files as the
    // browser lists them (the folder's order, not sorted).
    r.writePreset ("top2.trelvo");
    r.writePreset ("B/b1.trelvo");
    r.writePreset ("A/a2.trelvo");
    r.writePreset ("A/a1.trelvo");
    r.editor.buildPresetMenu();
    std::vector<juce::String> browser;
    for (const auto& path : r.editor.presetPathList)
        browser.push_back (juce::File (path).getRelativePathFrom (r.temp.root));
    ASSERT_EQ (browser.size(), 5u);
    EXPECT_EQ (juce::StringArray (browser[0], browser[1], browser[2]),
               juce::StringArray ("A/a1.trelvo", "A/a2.trelvo", "B/b1.trelvo"));
    juce::StringArray own (browser[3], browser[4]);
    own.sort (false);
    EXPECT_EQ (own, juce::StringArray ("top1.trelvo", "top2.trelvo"));

    // Starting at the first entry, step 5 forward gives 5 % 5 = 0, back to the start. Step 1
    // backward gives (5 − 1) % 5 = 4, the last entry.
    r.processor.setCurPresetPath (r.temp.root.getChildFile (browser[0]).getFullPathName());
    for (size_t step = 1; step <= browser.size(); ++step)
    {
        r.editor.presetArrow (1);
        EXPECT_EQ (r.current(), browser[step % browser.size()]) << "> " << step;
    }
    for (size_t step = 1; step <= browser.size(); ++step)
    {
        r.editor.presetArrow (0);
        EXPECT_EQ (r.current(), browser[(browser.size() - step) % browser.size()]) << "< " << step;
    }
    // The browser's ids and order stay as they were.
    r.editor.buildPresetMenu();
    for (size_t i = 0; i < browser.size(); ++i)
        EXPECT_EQ (juce::File (r.editor.presetPathList[i]).getRelativePathFrom (r.temp.root), browser[i]);

    // Without a path, the preset name finds the entry.
    r.processor.setCurPresetPath ({});
    r.processor.setPresetName ("a2");
    r.editor.presetArrow (1);
    EXPECT_EQ (r.current(), "B/b1.trelvo");
}

TEST (PresetMenus, ALoadTakesPathFolderAndNameOnlyWhenTheDocumentIsTaken)
{
    PresetRig r;
    const auto good = r.writePreset ("Sub/Good.trelvo", "Inner Name");
    ASSERT_TRUE (r.editor.loadPresetWithFile (good));
    EXPECT_EQ (r.current(), "Sub/Good.trelvo");
    EXPECT_EQ (r.processor.curPresetFolder, good.getParentDirectory().getFullPathName());
    // The name comes from the file name, "Good", not from the stored pname "Inner Name".
    EXPECT_EQ (r.processor.getPresetName(), "Good");

    auto oldDocument = r.processor.getXmlStateForSaveingPreset();
    oldDocument.setAttribute ("pluginVersion", 0.55);
    oldDocument.setAttribute ("pname", "Old");
    const auto fifo = r.temp.root.getChildFile ("fifo.trelvo");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // A valid preset followed by maxDocumentBytes spaces, so the file is over the size cap while
    // its document is well formed.
    const auto large = r.temp.root.getChildFile ("large.trelvo");
    {
        juce::FileOutputStream out (large);
        out.writeString (good.loadFileAsString());
        out.writeRepeatedByte (' ', (size_t) trelvo::state::maxDocumentBytes);
    }

    struct Case
    {
        const char* what;
        juce::File file;
    };
    // Each file must be refused: a wrong root tag, non-XML bytes, a version-0.55 document, a
    // DOCTYPE declaring an external entity, a fifo, an oversize file, a folder and a missing path.
    const Case cases[] {
        { "wrong root", r.temp.write ("root.trelvo", "<OTHER pluginVersion=\"1.561\" pname=\"x\"/>") },
        { "garbage", r.temp.write ("garbage.trelvo", "\x01\x02 not xml <") },
        { "version 0.55", r.temp.write ("old.trelvo", oldDocument.toString()) },
        { "external entity",
          r.temp.write ("entity.trelvo", "<?xml version=\"1.0\"?>\n<!DOCTYPE TRELVO [<!ENTITY e SYSTEM \""
                                             + good.getFullPathName()
                                             + "\">]>\n<TRELVO pluginVersion=\"1.561\" pname=\"&e;\"/>") },
        { "fifo", fifo },
        { "over the size cap", large },
        { "folder", r.temp.folder ("folder.trelvo") },
        { "missing", r.temp.root.getChildFile ("missing.trelvo") },
    };
    for (const auto& c : cases)
    {
        // The state fingerprint, path, name and folder must all stay as the good load left them,
        // so a refused load changes nothing, even partly.
        const auto before = fingerprint (r.processor);
        EXPECT_FALSE (r.editor.loadPresetWithFile (c.file)) << c.what;
        EXPECT_EQ (fingerprint (r.processor), before) << c.what;
        EXPECT_EQ (r.current(), "Sub/Good.trelvo") << c.what;
        EXPECT_EQ (r.processor.getPresetName(), "Good") << c.what;
        EXPECT_EQ (r.processor.curPresetFolder, good.getParentDirectory().getFullPathName()) << c.what;
    }
}

//==============================================================================
TEST (PresetMenus, SaveAsDefaultWritesTheDefaultPresetAndLeavesTheCurrentOne)
{
    PresetRig r;
    r.processor.setCurPresetPath (r.writePreset ("a.trelvo").getFullPathName());
    r.processor.setPresetName ("a");
    r.editor.menuHandler (Editor::idSaveAsDefault);

    // Save as Default writes "Default.trelvotemp" in the preset folder, with an XML declaration,
    // CRLF line endings and pname "New Preset". The current path and name stay as they were.
    const auto file = r.temp.root.getChildFile ("Default.trelvotemp");
    ASSERT_TRUE (file.existsAsFile());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("\r\n"));
    const auto root = trelvo::state::parseFile (file);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "TRELVO");
    EXPECT_EQ (root->getStringAttribute ("pname"), "New Preset");
    EXPECT_EQ (r.current(), "a.trelvo");
    EXPECT_EQ (r.processor.getPresetName(), "a");
}

TEST (PresetMenus, SavePresetOverwritesTheCurrentFileInAnyCaseOfItsExtension)
{
    PresetRig r;
    // The extension matches whatever its case, so "Lead.TRELVO" is overwritten under its own name
    // and no second file is made.
    for (const char* name : { "Bass.trelvo", "Lead.TRELVO" })
    {
        const auto file = r.temp.write (name, "old");
        r.processor.setCurPresetPath (file.getFullPathName());
        r.processor.setPresetName ("whatever");
        r.editor.menuHandler (Editor::idSavePreset);
        const auto root = trelvo::state::parseFile (file);
        ASSERT_NE (root, nullptr) << name;
        // Saving rewrites pname, and the processor's name, from the file name, so "whatever" is
        // replaced.
        EXPECT_EQ (root->getStringAttribute ("pname"), file.getFileNameWithoutExtension());
        EXPECT_EQ (r.processor.getPresetName(), file.getFileNameWithoutExtension());
        EXPECT_EQ (r.current(), juce::String (name));
    }
    EXPECT_EQ (r.temp.allFiles(), juce::StringArray ("Bass.trelvo", "Lead.TRELVO"));

    // A current file deleted meanwhile: nothing happens, no chooser either.
    r.temp.root.getChildFile ("Bass.trelvo").deleteFile();
    r.processor.setCurPresetPath (r.temp.root.getChildFile ("Bass.trelvo").getFullPathName());
    r.editor.menuHandler (Editor::idSavePreset);
    EXPECT_EQ (r.editor.fileChooser, nullptr);
    EXPECT_FALSE (r.temp.root.getChildFile ("Bass.trelvo").exists());
}

TEST (PresetMenus, SaveAsWritesTheCleanedNameInTheChosenFolder)
{
    PresetRig r;
    r.temp.folder ("Drums, Perc");
    r.temp.folder ("x.trelvo.d");
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // ".trelvo" is added when missing, and ".TRELVO" is written lower-case. Spaces and commas
    // stay. A folder name containing ".trelvo" is not taken for an extension.
    const Case cases[] {
        { "Bass", "Bass.trelvo" },
        { "Bass2.trelvo", "Bass2.trelvo" },
        { "Bass3.TRELVO", "Bass3.trelvo" },
        { "My Seq", "My Seq.trelvo" },
        { "Drums, Perc/Kit", "Drums, Perc/Kit.trelvo" },
        { "x.trelvo.d/Lead.trelvo", "x.trelvo.d/Lead.trelvo" },
    };
    for (const auto& c : cases)
    {
        r.editor.saveChosenFile (r.temp.root.getChildFile (c.chosen));
        const auto written = r.temp.root.getChildFile (c.written);
        EXPECT_TRUE (written.existsAsFile()) << c.chosen;
        EXPECT_EQ (r.current(), juce::String (c.written)) << c.chosen;
        EXPECT_EQ (r.processor.getPresetName(), written.getFileNameWithoutExtension()) << c.chosen;
        EXPECT_EQ (r.processor.curPresetFolder, written.getParentDirectory().getFullPathName()) << c.chosen;
        const auto root = trelvo::state::parseFile (written);
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getStringAttribute ("pname"), written.getFileNameWithoutExtension());
    }
    EXPECT_TRUE (r.temp.root.getChildFile ("Drums, Perc").isDirectory());
    EXPECT_TRUE (r.temp.root.getChildFile ("x.trelvo.d").isDirectory());
    // Six cases wrote six files; "Bass3.TRELVO" left no upper-case copy.
    EXPECT_EQ (r.temp.allFiles().size(), 6);
}

TEST (PresetMenus, SaveAsAsksBeforeReplacingAFileTheChooserDidNotConfirm)
{
    PresetRig r;
    const auto existing = r.temp.write ("Bass.trelvo", "old");
    std::function<void (bool)> pendingAnswer;
    int questions = 0;
    // The answer callback is stored instead of called, so the test can check that nothing is
    // written while the question is open.
    r.editor.askToReplace = [&] (const juce::File& file, std::function<void (bool)> answer) {
        ++questions;
        EXPECT_EQ (file, existing);
        pendingAnswer = std::move (answer);
    };

    // "Bass" resolves to the existing Bass.trelvo, a file the chooser never confirmed, so the
    // editor asks once.
    r.editor.saveChosenFile (r.temp.root.getChildFile ("Bass"));
    ASSERT_EQ (questions, 1);
    EXPECT_EQ (existing.loadFileAsString(), "old"); // nothing before the answer
    pendingAnswer (false);
    EXPECT_EQ (existing.loadFileAsString(), "old");
    EXPECT_EQ (r.current(), "");

    r.editor.saveChosenFile (r.temp.root.getChildFile ("Bass"));
    pendingAnswer (true);
    EXPECT_NE (trelvo::state::parseFile (existing), nullptr);
    EXPECT_EQ (r.current(), "Bass.trelvo");

    // The chooser's own file was confirmed by the chooser: no second question.
    r.editor.saveChosenFile (existing);
    EXPECT_EQ (questions, 2);
}

namespace
{
/** A window whose current preset is "Sub/Cur.trelvo" holding "old", and a check that a failed
    action left all of it as it was. */
struct FailingWriteRig : PresetRig
{
    // Initialised after the PresetRig base, so temp already exists. The current file holds just
    // "old", and "Blocker" is a file where later cases need a folder.
    juce::File current = temp.write ("Sub/Cur.trelvo", "old");
    juce::File blocker = temp.write ("Blocker", "a file where a folder would be");

    FailingWriteRig()
    {
        processor.setCurPresetPath (current.getFullPathName());
        processor.curPresetFolder = current.getParentDirectory().getFullPathName();
        processor.setPresetName ("Cur");
    }

    // The member current hides the base method of the same name, so the method is called as
    // PresetRig::current().
    void expectUnchanged (const char* what)
    {
        EXPECT_EQ (this->current.loadFileAsString(), "old") << what;
        EXPECT_EQ (PresetRig::current(), "Sub/Cur.trelvo") << what;
        EXPECT_EQ (processor.getPresetName(), "Cur") << what;
        EXPECT_EQ (temp.allFiles(), juce::StringArray ("Blocker", "Sub/Cur.trelvo")) << what;
    }
};
} // namespace

TEST (PresetMenus, AWriteThatFailsChangesNothingAndLeavesNoFile)
{
    FailingWriteRig r;
    // A write that fails half way, as on a full disk.
    r.editor.presetWriter = [] (const juce::File& f, const juce::MemoryBlock&) {
        f.replaceWithText ("<TRELVO");
        return false;
    };
    r.editor.menuHandler (Editor::idSavePreset);
    r.expectUnchanged ("save");
    r.editor.saveChosenFile (r.temp.root.getChildFile ("Sub/New"));
    r.expectUnchanged ("save as");
    r.editor.menuHandler (Editor::idSaveAsDefault);
    r.expectUnchanged ("save as default");
    // The chooser picked an existing file, so no question is asked; the failed write must leave
    // its "keep" text.
    const auto target = r.temp.write ("Sub/Keep.trelvo", "keep");
    r.editor.saveChosenFile (target);
    EXPECT_EQ (target.loadFileAsString(), "keep");
}

TEST (PresetMenus, AFailedSaveOrRenameSaysWhyOnceAndChangesNothing)
{
    const auto diskFull = [] (const juce::File& f, const juce::MemoryBlock&) {
        f.replaceWithText ("<TRELVO");
        return false;
    };
    struct Case
    {
        const char* what;
        std::function<void (FailingWriteRig&)> act;
        const char* notice; // the start of what the window is told
    };
    const Case cases[] {
        { "save, disk full",
          [&] (FailingWriteRig& r) {
              r.editor.presetWriter = diskFull;
              r.editor.menuHandler (Editor::idSavePreset);
          },
          "Save Preset: \"Cur.trelvo\" could not be saved: the disk may be full" },
        { "save, current file deleted",
          [] (FailingWriteRig& r) {
              r.current.deleteFile();
              r.editor.menuHandler (Editor::idSavePreset);
          },
          "Save Preset: \"Cur.trelvo\" could not be saved: the file is no longer there" },
        { "save as, disk full",
          [&] (FailingWriteRig& r) {
              r.editor.presetWriter = diskFull;
              r.editor.saveChosenFile (r.temp.root.getChildFile ("Sub/New"));
          },
          "Save Preset as...: \"New.trelvo\" could not be saved: the disk may be full" },
        { "save as, below a file",
          [] (FailingWriteRig& r) { r.editor.saveChosenFile (r.blocker.getChildFile ("New")); },
          "Save Preset as...: \"New.trelvo\" could not be saved: \"Blocker\" is a file, not a folder" },
        { "save as default, disk full",
          [&] (FailingWriteRig& r) {
              r.editor.presetWriter = diskFull;
              r.editor.menuHandler (Editor::idSaveAsDefault);
          },
          "Save as Default: \"Default.trelvotemp\" could not be saved: the disk may be full" },
        { "save as default, preset folder below a file",
          [] (FailingWriteRig& r) {
              r.processor.presetFolder = r.blocker.getChildFile ("Presets").getFullPathName();
              r.editor.menuHandler (Editor::idSaveAsDefault);
          },
          "Save as Default: \"Default.trelvotemp\" could not be saved: the folder \"" },
        { "rename onto an existing name", [] (FailingWriteRig& r) { r.editor.applyRename ("Other"); },
          "Rename Preset: \"Cur.trelvo\" could not be renamed: \"Other.trelvo\" already exists" },
        { "rename, disk full",
          [&] (FailingWriteRig& r) {
              r.editor.presetWriter = diskFull;
              r.editor.applyRename ("Lead");
          },
          "Rename Preset: \"Cur.trelvo\" could not be renamed: the disk may be full" },
        { "rename, current file deleted",
          [] (FailingWriteRig& r) {
              r.current.deleteFile();
              r.editor.applyRename ("Lead");
          },
          "Rename Preset: \"Cur.trelvo\" could not be renamed: the file is no longer there" },
    };
    for (const auto& c : cases)
    {
        FailingWriteRig r;
        r.temp.write ("Sub/Other.trelvo", "other");
        // The current file gets a real preset document, so Rename has something valid to copy.
        r.current.replaceWithText (r.processor.getXmlStateForSaveingPreset().toString()); // a preset to rename
        const auto filesBefore = r.temp.allFiles();
        const auto stateBefore = fingerprint (r.processor);
        const auto currentText = r.current.loadFileAsString();

        c.act (r);

        // Each failure reports exactly one notice, starting with the action's title and the
        // reason.
        ASSERT_EQ (r.notices.size(), 1) << c.what;
        EXPECT_TRUE (r.notices[0].startsWith (c.notice)) << c.what << "\n" << r.notices[0];
        EXPECT_EQ (fingerprint (r.processor), stateBefore) << c.what;
        EXPECT_EQ (r.PresetRig::current(), "Sub/Cur.trelvo") << c.what;
        EXPECT_EQ (r.processor.getPresetName(), "Cur") << c.what;
        EXPECT_EQ (r.processor.curPresetFolder, r.current.getParentDirectory().getFullPathName()) << c.what;
        // In the cases that delete the current file, the expected list is the earlier one minus
        // "Sub/Cur.trelvo".
        if (r.current.existsAsFile())
        {
            EXPECT_EQ (r.temp.allFiles(), filesBefore) << c.what;
            EXPECT_EQ (r.current.loadFileAsString(), currentText) << c.what;
        }
        else
        {
            auto expected = filesBefore;
            expected.removeString ("Sub/Cur.trelvo");
            EXPECT_EQ (r.temp.allFiles(), expected) << c.what;
        }
        EXPECT_EQ (r.temp.root.getChildFile ("Sub/Other.trelvo").loadFileAsString(), "other") << c.what;
    }

    // What worked, or was never tried, says nothing.
    FailingWriteRig r;
    // A save that succeeds, a rename to the same name, which does nothing, and a default save into
    // a folder that exists: none of them may report anything.
    r.editor.menuHandler (Editor::idSavePreset);
    r.editor.applyRename ("Cur");
    r.editor.saveAsDefault();
    EXPECT_TRUE (r.notices.isEmpty()) << r.notices.joinIntoString ("\n");
}

TEST (PresetMenus, ReadOnlyFilesAndFoldersAreLeftAlone)
{
    // Root ignores read-only permissions, so the failures could not happen.
    if (runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders and files";

    FailingWriteRig r;
    r.current.setReadOnly (true);
    r.editor.menuHandler (Editor::idSavePreset);
    r.expectUnchanged ("read-only file");
    r.current.setReadOnly (false);

    // A read-only folder must refuse both Save As into it and Save of the current file.
    r.current.getParentDirectory().setReadOnly (true);
    r.editor.saveChosenFile (r.temp.root.getChildFile ("Sub/New"));
    r.editor.menuHandler (Editor::idSavePreset);
    r.expectUnchanged ("read-only folder");
    r.current.getParentDirectory().setReadOnly (false);
}

TEST (PresetMenus, RenameWritesASiblingWithTheOldDocumentUnderTheNewName)
{
    PresetRig r;
    // Writes Sub/<name> with pname "Stored Name" and makes it current, its name taken from the
    // file.
    const auto start = [&] (const char* name) {
        const auto f = r.writePreset (juce::String ("Sub/") + name, "Stored Name");
        r.processor.setCurPresetPath (f.getFullPathName());
        r.processor.setPresetName (f.getFileNameWithoutExtension());
        return f;
    };

    struct Case
    {
        const char* typed;
        const char* result; // the current preset afterwards, below Sub/
        bool oldGone;
    };
    // Typed names are trimmed, get at most one ".trelvo", and lose slashes. "", ".", ".." and the
    // current name itself leave Bass.trelvo in place.
    const Case cases[] {
        { "Lead", "Lead.trelvo", true }, { " x ", "x.trelvo", true },      { "y.trelvo", "y.trelvo", true },
        { "a/b", "ab.trelvo", true },    { "", "Bass.trelvo", false },     { ".", "Bass.trelvo", false },
        { "..", "Bass.trelvo", false },  { "Bass", "Bass.trelvo", false }, { "Bass.trelvo", "Bass.trelvo", false },
    };
    for (const auto& c : cases)
    {
        const auto old = start ("Bass.trelvo");
        // The state changes after the save: the rename keeps the file's content, not the state.
        r.processor.getMainTree().setProperty ("A_i", 3, nullptr);
        r.editor.applyRename (c.typed);
        EXPECT_EQ (r.current(), juce::String ("Sub/") + c.result) << c.typed;
        EXPECT_EQ (r.processor.getPresetName(), juce::File (r.processor.curPresetPath).getFileNameWithoutExtension());
        EXPECT_EQ (old.existsAsFile(), ! c.oldGone) << c.typed;
        const auto root = trelvo::state::parseFile (juce::File (r.processor.curPresetPath));
        ASSERT_NE (root, nullptr) << c.typed;
        if (c.oldGone)
        {
            EXPECT_EQ (root->getStringAttribute ("pname"), r.processor.getPresetName()) << c.typed;
            const auto* tree = root->getChildByName ("maintree");
            ASSERT_NE (tree, nullptr);
            // The new file holds the old document's A_i, never the 3 set above, while its pname
            // takes the new name.
            EXPECT_NE (tree->getStringAttribute ("A_i"), "3") << c.typed;
        }
        // A_i is reset and Sub is emptied, so each case starts from a fresh Bass.trelvo.
        r.processor.getMainTree().setProperty ("A_i", 12, nullptr);
        for (const auto& f : r.temp.root.getChildFile ("Sub").findChildFiles (juce::File::findFiles, false))
            f.deleteFile();
    }

    // An existing target is never replaced.
    const auto old = start ("Bass.trelvo");
    const auto other = r.temp.write ("Sub/Other.trelvo", "other");
    // Renaming onto an existing file fails, and both files and the current path stay.
    EXPECT_FALSE (r.editor.applyRename ("Other"));
    EXPECT_TRUE (old.existsAsFile());
    EXPECT_EQ (other.loadFileAsString(), "other");
    EXPECT_EQ (r.current(), "Sub/Bass.trelvo");
}

//==============================================================================
TEST (PresetMenus, NewPresetResetsEverythingAndEndsSoundingNotes)
{
    PresetRig r;
    auto& p = r.processor;
    ManualPlayHead head;
    p.setPlayHead (&head);
    // A 48 kHz, 256-sample setup with a manual play head, so a block can be processed by hand.
    p.prepareToPlay (48000.0, 256);

    setPlainParameter (p, "A_d", 1.0f); // long notes
    setPlainParameter (p, "F_z", 1.0f);
    setPlainParameter (p, "A_f", 0.5f);
    // Steps B_c0 to B_c15 go through the undo manager, so New Preset must also clear that history.
    for (int s = 0; s < 16; ++s)
        p.getMainTree().setProperty ("B_c" + juce::String (s), 1, &p.getUndoManager());
    p.getUndoManager().beginNewTransaction();
    p.setCurPresetPath (r.writePreset ("cur.trelvo").getFullPathName());

    // Plays at 120 BPM from position 0, so the first block holds a note-on.
    head.set (120.0, 0.0, true);
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    p.processBlock (audio, midi);
    int noteOn = -1;
    for (const auto m : midi)
        if (m.getMessage().isNoteOn())
            noteOn = m.getMessage().getNoteNumber();
    ASSERT_GE (noteOn, 0);

    r.editor.menuHandler (Editor::idNewPreset);

    // The next block ends the note.
    midi.clear();
    // After New Preset, the very next block carries the note-off for that note.
    p.processBlock (audio, midi);
    bool ended = false;
    for (const auto m : midi)
        ended = ended || (m.getMessage().isNoteOff() && m.getMessage().getNoteNumber() == noteOn);
    EXPECT_TRUE (ended);
    p.setPlayHead (nullptr);

    for (int i = 0; i < p.paramIdList.size(); ++i)
    {
        float value = -1.0f;
        p.getValueFromValueTree (value, i);
        // Parameters whose ids end in "_z", other than "A_z", reset to 0; every other parameter
        // resets to its default.
        const bool power = p.paramIdList[i].endsWith ("_z") && p.paramIdList[i] != "A_z";
        EXPECT_FLOAT_EQ (value, power ? 0.0f : p.paramProfile.defaultValues[i]) << p.paramIdList[i];
    }
    EXPECT_EQ ((int) p.getMainTree().getProperty ("B_c3"), 0);
    EXPECT_EQ (p.getPresetName(), "Preset Sequence");
    EXPECT_EQ (p.curPresetPath, "");
    // Index 5 is Rename in the eight-item global menu, disabled now that there is no current path.
    EXPECT_FALSE (entriesOf (r.editor.buildGlobalMenu())[5].enabled); // "Rename"
    // The history is cleared asynchronously; the extra 150 ms checks that it stays empty.
    EXPECT_TRUE (pumpUntil ([&] { return ! p.getUndoManager().canUndo(); }));
    pumpPast (150);
    EXPECT_FALSE (p.getUndoManager().canUndo());

    // With a default preset, its name.
    r.editor.saveAsDefault();
    r.editor.menuHandler (Editor::idNewPreset);
    EXPECT_EQ (p.getPresetName(), "New Preset");
    EXPECT_EQ (p.curPresetPath, "");
}

TEST (PresetMenus, OpenPresetFolderRunsTheFileManagerWithThePathAsItsOneArgument)
{
    PresetRig r;
    const auto folder = r.temp.folder ("Presets $(touch x)");
    r.processor.presetFolder = folder.getFullPathName();
    juce::StringArray seen;
    int calls = 0;
    // Captures the arguments instead of starting a process. The folder name holds shell syntax, so
    // it must reach the program as one argument.
    r.editor.folderLauncher.runner = [&] (const juce::StringArray& arguments) {
        ++calls;
        seen = arguments;
        return std::unique_ptr<juce::ChildProcess>();
    };
    r.editor.menuHandler (Editor::idOpenPresetFolder);
    ASSERT_EQ (calls, 1);
    EXPECT_EQ (seen, juce::StringArray ("xdg-open", folder.getFullPathName()));

    // With a current preset: its folder.
    const auto preset = r.writePreset ("Sub/p.trelvo");
    r.processor.setCurPresetPath (preset.getFullPathName());
    // With a current preset, its own folder is opened instead of the preset folder.
    r.editor.menuHandler (Editor::idOpenPresetFolder);
    EXPECT_EQ (seen, juce::StringArray ("xdg-open", preset.getParentDirectory().getFullPathName()));

    // A missing folder: nothing runs.
    r.processor.setCurPresetPath ({});
    r.processor.presetFolder = r.temp.root.getChildFile ("missing").getFullPathName();
    r.editor.menuHandler (Editor::idOpenPresetFolder);
    // For a missing folder the runner is not called, so the count stays at 2.
    EXPECT_EQ (calls, 2);
}

TEST (PresetMenus, TheRealLauncherRunsNoShell)
{
    // "sh -c" would run the command substitution in the folder's name; the launcher passes the
    // name as one argument to the program it starts.
    TempPresetFolder temp;
    const auto marker = temp.root.getChildFile ("ran");
    const auto folder = temp.folder ("Presets $(touch " + marker.getFullPathName() + ")");
    FolderLauncher launcher;
    // Wraps the real runner but starts echo, so it really launches a process. Had a shell read the
    // name, "touch" would create the marker file.
    launcher.runner = [real = launcher.runner] (const juce::StringArray& arguments) {
        auto echoed = arguments;
        echoed.set (0, "echo"); // a harmless program in place of the file manager
        return real (echoed);
    };
    ASSERT_TRUE (launcher.open (folder));
    // Waits for the child to exit before checking for the marker.
    EXPECT_TRUE (pumpUntil ([&] { return launcher.numRunning() == 0; }));
    EXPECT_FALSE (marker.exists());
}

TEST (PresetMenus, OnlyTheDefaultPresetFolderIsEverCreated)
{
    PresetRig r;
    // The default folders below a data root of this test's own.
    const juce::String savedDataHome (std::getenv ("XDG_DATA_HOME"));
    ::setenv ("XDG_DATA_HOME", r.temp.root.getChildFile ("data").getFullPathName().toRawUTF8(), 1);
    const auto defaultFolder = PluginSettingState::getDefaultPresetFolder();
    ASSERT_FALSE (defaultFolder.exists());

    // Saving into a missing folder, or saving a default into a non-default missing folder, creates
    // no folder.
    r.editor.saveChosenFile (r.temp.root.getChildFile ("Missing/Bass"));
    EXPECT_FALSE (r.temp.root.getChildFile ("Missing").exists());
    r.processor.presetFolder = r.temp.root.getChildFile ("Other").getFullPathName();
    EXPECT_FALSE (r.editor.saveAsDefault());
    EXPECT_FALSE (r.temp.root.getChildFile ("Other").exists());

    r.processor.presetFolder = defaultFolder.getFullPathName();
    // Only the default preset folder is created on demand, and saving a default there sets no
    // current preset.
    EXPECT_TRUE (r.editor.saveAsDefault());
    EXPECT_TRUE (defaultFolder.getChildFile ("Default.trelvotemp").existsAsFile());
    EXPECT_EQ (r.current(), "");

    ::setenv ("XDG_DATA_HOME", savedDataHome.toRawUTF8(), 1);
}
