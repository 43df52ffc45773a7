/*
 * Tests the search for default presets and how new processor instances use it. ScratchFolder
 * creates a folder under the user home directory and deletes it on destruction. The first tests
 * call findDefaultPresetCandidates directly: it scans the preset folder's parent at most two
 * levels deep, follows no link below it, ignores folders and FIFOs, and returns the files in path
 * order. The later tests set the preset folder through one processor, since the setting reaches
 * every new instance. They check which Default.trelvotemp a fresh DormikAudioProcessor loads, then
 * restore the default folder.
 */
#include "ProcessorTestSupport.h"
#include "processor/DefaultPresetSearch.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using namespace testsupport;
namespace fs = std::filesystem;

namespace
{
/** A fresh folder in the test process's own temporary home, removed at the end of the test. */
struct ScratchFolder
{
    explicit ScratchFolder (const char* name)
        : path (
            fs::path (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName().toStdString())
            / name)
    {
        // Anything left at the path is removed first, so each test starts from an empty folder.
        fs::remove_all (path);
        fs::create_directories (path);
    }
    ~ScratchFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all (path, ignored);
    }

    fs::path file (const fs::path& relative, const std::string& text = "x") const
    {
        const auto full = path / relative;
        fs::create_directories (full.parent_path());
        // The temporary stream writes the text and closes at the end of the statement, so the file
        // is complete when its path is returned.
        std::ofstream (full) << text;
        return full;
    }

    fs::path path;
};

juce::File toFile (const fs::path& p)
{
    return juce::File (juce::String (p.string()));
}

std::vector<std::string> relativeNames (const juce::Array<juce::File>& files, const fs::path& base)
{
    std::vector<std::string> names;
    for (const auto& f : files)
        names.push_back (fs::path (f.getFullPathName().toStdString()).lexically_relative (base).string());
    return names;
}
} // namespace

TEST (DefaultPresetSearch, LooksTwoLevelsBelowTheParentWithoutFollowingLinks)
{
    ScratchFolder home ("search-home");
    home.file ("presets/Default.trelvotemp");
    home.file ("top.trelvotemp");
    home.file ("a/b/two.trelvotemp");
    home.file ("a/b/c/three.trelvotemp"); // too deep
    home.file ("a/b/c/d/four.trelvotemp");
    home.file ("a/notes.txt");
    // Each of the next entries is a trap: a folder named like a preset, a symlink cycle back to
    // home, a directory link, a file link, and a FIFO that a plain read would block on. Only
    // regular files within two levels of home count: top at level 0, a/b/two at level 2, but not
    // a/b/c/three.
    fs::create_directories (home.path / "folder.trelvotemp");     // a folder, not a file
    fs::create_directory_symlink (home.path, home.path / "loop"); // a cycle
    fs::create_directory_symlink (home.path / "a/b", home.path / "presets/elsewhere");
    fs::create_symlink (home.path / "top.trelvotemp", home.path / "presets/linked.trelvotemp");
    ASSERT_EQ (::mkfifo ((home.path / "presets/pipe.trelvotemp").c_str(), 0600), 0); // would block a read

    const auto found = trelvo::state::findDefaultPresetCandidates (toFile (home.path / "presets"));
    EXPECT_EQ (relativeNames (found, home.path),
               (std::vector<std::string> { "a/b/two.trelvotemp", "presets/Default.trelvotemp", "top.trelvotemp" }));
}

TEST (DefaultPresetSearch, APresetFolderThatIsALinkIsSearched)
{
    // Where "Save as Default" writes must be found, even when the user linked the folder elsewhere.
    ScratchFolder home ("search-linked-home");
    ScratchFolder real ("search-linked-target");
    real.file ("Default.trelvotemp");
    real.file ("sub/kept.trelvotemp");
    real.file ("sub/deeper/dropped.trelvotemp");
    fs::create_directory_symlink (real.path, home.path / "presets");
    // "again" links back to sub; kept.trelvotemp must appear once, not a second time through the
    // link.
    fs::create_directory_symlink (real.path / "sub", real.path / "again");

    const auto found = trelvo::state::findDefaultPresetCandidates (toFile (home.path / "presets"));
    EXPECT_EQ (relativeNames (found, home.path),
               (std::vector<std::string> { "presets/Default.trelvotemp", "presets/sub/kept.trelvotemp" }));
}

TEST (DefaultPresetSearch, NothingForAMissingOrEmptyFolder)
{
    ScratchFolder home ("search-missing");
    home.file ("elsewhere.trelvotemp");
    EXPECT_TRUE (trelvo::state::findDefaultPresetCandidates (toFile (home.path / "gone")).isEmpty());
    // A default-constructed juce::File also gives an empty result.
    EXPECT_TRUE (trelvo::state::findDefaultPresetCandidates (juce::File()).isEmpty());
}

TEST (DefaultPresetSearch, ANewInstanceLoadsOnlyWhatTheBoundedSearchFinds)
{
    ScratchFolder home ("search-instance");
    fs::create_directories (home.path / "Presets");
    fs::create_directory_symlink (home.path, home.path / "loop");

    DormikAudioProcessor writer;
    auto doc = writer.getXmlStateForSaveingPreset();
    doc.setAttribute ("pname", "New Preset");
    // The writer's own state, named "New Preset", sits at x/y/z, three levels below home. The loop
    // link in home must not let the search reach it; after the move to x/y it is found and loaded.
    const auto deep = home.file ("x/y/z/Default.trelvotemp", doc.toString().toStdString());
    writer.setPresetFolderPath (juce::String ((home.path / "Presets").string()));

    {
        DormikAudioProcessor p; // three levels down: not found
        EXPECT_EQ (p.getPresetName(), "");
    }

    fs::rename (deep, home.path / "x/y/Default.trelvotemp");
    {
        DormikAudioProcessor p;
        EXPECT_EQ (p.getPresetName(), "New Preset");
    }

    // Resets the preset folder, which outlives this processor, for the tests that follow.
    writer.setPresetFolderPath (PluginSettingState::getDefaultPresetFolder().getFullPathName());
}

namespace
{
/** Makes a folder the preset folder of every new instance until it goes. */
struct PresetFolderSetting
{
    explicit PresetFolderSetting (const fs::path& folder)
    {
        fs::create_directories (folder);
        setter.setPresetFolderPath (juce::String (folder.string()));
    }
    ~PresetFolderSetting()
    {
        setter.setPresetFolderPath (PluginSettingState::getDefaultPresetFolder().getFullPathName());
    }

    DormikAudioProcessor setter;
};

/** A default preset's text whose pitch A step 0 tells which file was loaded. */
std::string defaultPresetText (double firstStep, const char* name)
{
    DormikAudioProcessor writer;
    // The value set for C_c0 marks which file was loaded; laneC.getStep (0, 0) reads it back.
    writer.getMainTree().setProperty ("C_c0", firstStep, nullptr);
    auto doc = writer.getXmlStateForSaveingPreset();
    doc.setAttribute ("pname", name);
    return doc.toString().toStdString();
}
} // namespace

TEST (DefaultPresetSearch, ThePresetFoldersOwnDefaultComesFirst)
{
    // What "Save as Default" wrote wins over an older default that sorts before it.
    struct Layout
    {
        const char* presetFolder;
        const char* olderDefault;
    };
    // In the first layout the older default sorts before the preset folder ("A Old" before "Z
    // Mine"). In the second it lies in a subfolder of the preset folder. Either way, the file
    // directly in the preset folder must win.
    for (auto layout : { Layout { "Z Mine", "A Old/Default.trelvotemp" },
                         Layout { "Trelvo Presets", "Trelvo Presets/Archive/Default.trelvotemp" } })
    {
        SCOPED_TRACE (layout.presetFolder);
        ScratchFolder home ("own-default");
        home.file (layout.olderDefault, defaultPresetText (0.33, "Older"));
        home.file (fs::path (layout.presetFolder) / "Default.trelvotemp", defaultPresetText (0.77, "New Preset"));
        const PresetFolderSetting setting (home.path / layout.presetFolder);

        DormikAudioProcessor p;
        EXPECT_EQ (p.getPresetName(), "New Preset");
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.77f);

        // "New preset" loads it the same way.
        p.setPresetName ("Edited");
        p.getMainTree().setProperty ("C_c0", 0.5, nullptr);
        // loadTemplate loads the same default again, replacing the edited name and C_c0.
        p.loadTemplate();
        EXPECT_EQ (p.getPresetName(), "New Preset");
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.77f);
    }
}

TEST (DefaultPresetSearch, ARefusedOwnDefaultFallsBackToTheSearch)
{
    // The texts are not XML, a truncated document, a wrong root tag, and a pluginVersion the
    // loader refuses. Each one leaves the instance with the search's result from "A Old".
    const std::string refused[] = {
        "not xml",
        "<TRELVO pluginVersion=\"1.561\" pname=\"Broken\"><maintree",
        "<OTHER pluginVersion=\"1.561\" pname=\"Wrong root\"><maintree C_c0=\"0.9\"/></OTHER>",
        "<TRELVO pluginVersion=\"0.55\" pname=\"Too old\"><maintree C_c0=\"0.9\"/></TRELVO>",
    };
    for (const auto& text : refused)
    {
        SCOPED_TRACE (text);
        ScratchFolder home ("refused-default");
        home.file ("A Old/Default.trelvotemp", defaultPresetText (0.33, "Older"));
        home.file ("Z Mine/Default.trelvotemp", text);
        const PresetFolderSetting setting (home.path / "Z Mine");

        DormikAudioProcessor p;
        EXPECT_EQ (p.getPresetName(), "Older");
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.33f);
    }

    // A folder in the place of the file falls back too.
    ScratchFolder home ("missing-default");
    home.file ("A Old/Default.trelvotemp", defaultPresetText (0.33, "Older"));
    // A directory named Default.trelvotemp in the preset folder falls back to the search as well.
    fs::create_directories (home.path / "Z Mine/Default.trelvotemp");
    {
        const PresetFolderSetting setting (home.path / "Z Mine");
        DormikAudioProcessor p;
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.33f);
    }
}
