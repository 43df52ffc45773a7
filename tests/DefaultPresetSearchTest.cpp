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
        fs::remove_all (path);
        fs::create_directories (path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all (path, ignored);
    }

    fs::path file (const fs::path& relative, const std::string& text = "x") const
    {
        const auto full = path / relative;
        fs::create_directories (full.parent_path());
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

    writer.setPresetFolderPath (PluginSettingState::getDefaultPresetFolder().getFullPathName());
}
