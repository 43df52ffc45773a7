// The file rules of the preset menus: save-as and rename names, safe writes, the bounded walk.

#include "gui/editor/PresetFiles.h"
#include "processor/FolderWalker.h"

#include "support/TempPresetFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempPresetFolder;

namespace
{
/** Makes link point at target (JUCE's createSymbolicLink runs the other way round). */
bool makeLink (const juce::File& link, const juce::File& target)
{
    // symlink takes the target first and the new link second, and returns 0 on success.
    return ::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}

// Collects file names only, in the order given, so comparisons also check order.
juce::StringArray namesOf (const std::vector<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getFileName());
    return names;
}
} // namespace

TEST (PresetFiles, SaveAsKeepsTheFolderAndCleansOnlyTheName)
{
    TempPresetFolder temp;
    // A comma and dots in a folder name are left as they are; only the last path part is cleaned.
    const auto drums = temp.folder ("Drums, Perc");
    const auto dotted = temp.folder ("x.trelvo.d");

    struct Case
    {
        juce::File chosen;
        juce::String expected; // path below the root; empty: refused
    };
    const Case cases[] {
        { temp.root.getChildFile ("Bass"), "Bass.trelvo" },
        { temp.root.getChildFile ("Bass.trelvo"), "Bass.trelvo" },
        { temp.root.getChildFile ("Bass.TRELVO"), "Bass.trelvo" },
        { temp.root.getChildFile ("My Seq"), "My Seq.trelvo" },
        { drums.getChildFile ("Kit"), "Drums, Perc/Kit.trelvo" },
        { dotted.getChildFile ("Lead.trelvo"), "x.trelvo.d/Lead.trelvo" },
        { temp.root.getChildFile ("a:b?"), "ab.trelvo" },
        { temp.root.getChildFile ("..hidden"), "hidden.trelvo" },
        { temp.root.getChildFile (" .x"), "x.trelvo" },
        { temp.root.getChildFile ("...."), "" },
        { temp.root.getChildFile (".trelvo"), "trelvo.trelvo" },
        { temp.root.getChildFile ("??"), "" },
    };
    for (const auto& c : cases)
    {
        const auto target = presetfiles::saveAsTarget (c.chosen);
        if (c.expected.isEmpty())
            EXPECT_EQ (target, juce::File()) << c.chosen.getFileName();
        else
            EXPECT_EQ (target.getRelativePathFrom (temp.root), c.expected) << c.chosen.getFileName();
    }
}

// The rename target is a file in the current file's folder. The typed name is trimmed and the
// extension normalised, and a slash is removed, so "a/b" becomes "ab". Unlike save-as, names
// starting with a dot are refused rather than stripped, and so are "../up", an empty name and a
// blank name. Reusing the current name "Bass" is allowed.
TEST (PresetFiles, RenameTargetIsALegalSiblingOrNothing)
{
    TempPresetFolder temp;
    const auto current = temp.write ("Sub/Bass.trelvo");

    struct Case
    {
        const char* typed;
        const char* expected; // file name in the same folder; nullptr: refused
    };
    const Case cases[] {
        { "Lead", "Lead.trelvo" },
        { " x ", "x.trelvo" },
        { "x.trelvo", "x.trelvo" },
        { "x.TRELVO", "x.trelvo" },
        { "a/b", "ab.trelvo" },
        { "../up", nullptr },
        { "", nullptr },
        { "   ", nullptr },
        { ".", nullptr },
        { "..", nullptr },
        { ".hidden", nullptr },
        { "Bass", "Bass.trelvo" },
        { ".trelvo", nullptr },
        { "My Seq", "My Seq.trelvo" },
    };
    for (const auto& c : cases)
    {
        const auto target = presetfiles::renameTarget (current, c.typed);
        if (c.expected == nullptr)
        {
            // The brackets make leading and trailing spaces visible in a failure message.
            EXPECT_EQ (target, juce::File()) << "[" << c.typed << "]";
            continue;
        }
        // The target must stay in the same folder, so a typed name cannot move the file.
        EXPECT_EQ (target.getParentDirectory(), current.getParentDirectory()) << c.typed;
        EXPECT_EQ (target.getFileName(), juce::String (c.expected)) << c.typed;
    }
}

// replaceFileSafely passes a temporary file to the writer and replaces the target only when the
// writer returns true. On failure, the temporary file is removed and the target is left as it was.
TEST (PresetFiles, SafeReplaceLeavesTheOldFileOrTheNewOneAndNoTemporary)
{
    TempPresetFolder temp;
    const auto target = temp.write ("Bass.trelvo", "old");
    juce::MemoryBlock bytes ("new", 3);

    // A write that fails half way (a full disk): the old content stays, nothing is left behind.
    const auto failing = [] (const juce::File& f, const juce::MemoryBlock&) {
        // This writes a partial result into the temporary file, not into the target.
        f.replaceWithText ("ne");
        return false;
    };
    EXPECT_FALSE (presetfiles::replaceFileSafely (target, bytes, failing));
    EXPECT_EQ (target.loadFileAsString(), "old");
    // allFiles listing only the target shows the temporary file was deleted.
    EXPECT_EQ (temp.allFiles(), juce::StringArray ("Bass.trelvo"));

    // The temporary file is hidden while it exists, and the target gets its content.
    juce::String seenName;
    // Records the name of the file the writer receives, then writes normally.
    const auto watching = [&seenName] (const juce::File& f, const juce::MemoryBlock& b) {
        seenName = f.getFileName();
        return presetfiles::writeBytes (f, b);
    };
    EXPECT_TRUE (presetfiles::replaceFileSafely (target, bytes, watching));
    // The temporary name starts with a dot, so folder listings skip it as hidden while it exists.
    EXPECT_TRUE (seenName.startsWithChar ('.')) << seenName;
    EXPECT_EQ (target.loadFileAsString(), "new");
    EXPECT_EQ (temp.allFiles(), juce::StringArray ("Bass.trelvo"));

    // No folder is created for a target in a missing one.
    EXPECT_FALSE (
        presetfiles::replaceFileSafely (temp.root.getChildFile ("missing/x.trelvo"), bytes, presetfiles::writeBytes));
    // The call fails instead of creating the missing parent folder.
    EXPECT_FALSE (temp.root.getChildFile ("missing").exists());
}

// presetText must produce the same bytes that XmlElement::writeTo puts in a file, including the
// XML declaration and CRLF line endings.
TEST (PresetFiles, PresetTextIsWhatWriteToWrites)
{
    TempPresetFolder temp;
    juce::XmlElement document ("TRELVO");
    document.setAttribute ("pname", "New Preset");
    document.createNewChildElement ("maintree")->setAttribute ("A_x", 0);
    const auto reference = temp.root.getChildFile ("ref.trelvo");
    ASSERT_TRUE (document.writeTo (reference));

    juce::MemoryBlock written;
    reference.loadFileAsData (written);
    EXPECT_EQ (presetfiles::presetText (document), written);
    EXPECT_TRUE (written.toString().startsWith ("<?xml"));
    EXPECT_TRUE (written.toString().contains ("\r\n"));
}

//==============================================================================
TEST (FolderWalker, SubFoldersSortedFilesMatchedInAnyCaseHiddenAndOddEntriesLeftOut)
{
    TempPresetFolder temp;
    temp.write ("B/b2.trelvo");
    temp.write ("B/b1.TRELVO");
    temp.write ("A/a.trelvo");
    temp.write ("A/notes.txt");
    temp.write ("z.trelvo");
    temp.write (".hidden.trelvo");
    temp.write (".Hidden/h.trelvo");
    temp.folder ("Empty");
    temp.folder ("folder.trelvo"); // a folder, whatever its name
    // A named pipe and a broken link have matching names but are not regular files, so neither may
    // appear.
    ASSERT_EQ (::mkfifo (temp.root.getChildFile ("pipe.trelvo").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (makeLink (temp.root.getChildFile ("broken.trelvo"), temp.root.getChildFile ("gone")));

    const auto listing = trelvo::files::listFolder (temp.root, ".trelvo");
    ASSERT_EQ (listing.subFolders.size(), 4u);
    EXPECT_EQ (listing.subFolders[0].folder.getFileName(), "A");
    EXPECT_EQ (listing.subFolders[1].folder.getFileName(), "B");
    EXPECT_EQ (listing.subFolders[2].folder.getFileName(), "Empty");
    EXPECT_EQ (listing.subFolders[3].folder.getFileName(), "folder.trelvo");
    EXPECT_EQ (namesOf (listing.files), juce::StringArray ("z.trelvo"));
    EXPECT_EQ (namesOf (listing.subFolders[0].files), juce::StringArray ("a.trelvo"));

    // The order of files inside a folder is not checked directly; they are sorted with sortByPath
    // first.
    auto bFiles = listing.subFolders[1].files;
    trelvo::files::sortByPath (bFiles);
    EXPECT_EQ (namesOf (bFiles), juce::StringArray ("b1.TRELVO", "b2.trelvo"));
    EXPECT_EQ (bFiles[0].getParentDirectory(), temp.root.getChildFile ("B"));
}

// A link to a folder is entered, and its files keep the path through the link. Links that lead
// back to a folder already on the current path are not entered, so the walk ends.
TEST (FolderWalker, LinkedFoldersAreEnteredButALoopEnds)
{
    TempPresetFolder temp;
    temp.write ("Real/r.trelvo");
    temp.write ("Real/Deep/d.trelvo");
    ASSERT_TRUE (makeLink (temp.root.getChildFile ("Linked"), temp.root.getChildFile ("Real")));
    // A link back to the root inside a sub-folder, and one to its own folder.
    ASSERT_TRUE (makeLink (temp.root.getChildFile ("Real/Deep/Back"), temp.root));
    ASSERT_TRUE (makeLink (temp.root.getChildFile ("Real/Self"), temp.root.getChildFile ("Real")));

    const auto listing = trelvo::files::listFolder (temp.root, ".trelvo");
    // The two entries are Linked and Real, with Linked first by name.
    ASSERT_EQ (listing.subFolders.size(), 2u);
    const auto& linked = listing.subFolders[0];
    EXPECT_EQ (linked.folder.getFileName(), "Linked");
    EXPECT_EQ (namesOf (linked.files), juce::StringArray ("r.trelvo"));
    EXPECT_EQ (linked.files[0].getFullPathName(), temp.root.getChildFile ("Linked/r.trelvo").getFullPathName());
    ASSERT_EQ (linked.subFolders.size(), 1u);              // Deep; "Self" leads back to Real itself
    EXPECT_TRUE (linked.subFolders[0].subFolders.empty()); // "Back" leads back to the root
}

// With the default bounds, the level 3 folder lists its files but not its level 4 sub-folder. The
// bounds {3, 10} keep 10 of the 30 files, and what was found up to a limit is kept rather than
// dropped.
TEST (FolderWalker, DepthAndEntryBoundsKeepWhatWasFound)
{
    TempPresetFolder temp;
    temp.write ("1/2/3/three.trelvo");
    temp.write ("1/2/3/4/four.trelvo");
    const auto deep = trelvo::files::listFolder (temp.root, ".trelvo");
    const auto& level3 = deep.subFolders[0].subFolders[0].subFolders[0];
    EXPECT_EQ (namesOf (level3.files), juce::StringArray ("three.trelvo"));
    EXPECT_TRUE (level3.subFolders.empty());

    for (int i = 0; i < 30; ++i)
        temp.write ("many/p" + juce::String (i) + ".trelvo");
    const auto bounded = trelvo::files::listFolder (temp.root.getChildFile ("many"), ".trelvo", { 3, 10 });
    EXPECT_EQ (bounded.files.size(), 10u);

    // A missing folder and an empty File both give an empty listing instead of failing.
    EXPECT_TRUE (trelvo::files::listFolder (temp.root.getChildFile ("missing"), ".trelvo").files.empty());
    EXPECT_TRUE (trelvo::files::listFolder (juce::File(), ".trelvo").subFolders.empty());
}
