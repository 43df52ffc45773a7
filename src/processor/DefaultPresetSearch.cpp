/*
 * Finds the default preset a new instance starts from: ownDefaultPreset names the fixed file
 * inside the preset folder, and findDefaultPresetCandidates walks from that folder's parent
 * through collect, gathering matching regular files. collect recurses into real folders only, plus
 * the preset folder when it is a link. Filesystem errors end a listing quietly instead of
 * throwing.
 */
#include "processor/DefaultPresetSearch.h"
#include "processor/PathText.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace trelvo::state
{
namespace
{
namespace fs = std::filesystem;
using trelvo::files::pathText;

bool isDefaultPresetName (const fs::path& name)
{
    const auto text = pathText (name);
    // File name case is ignored on platforms whose file names are not case sensitive.
    return text && text->matchesWildcard ("*.trelvotemp", ! juce::File::areFileNamesCaseSensitive());
}

void collect (const fs::path& folder, int depth, const fs::path& presetFolder, std::vector<fs::path>& found)
{
    std::error_code error;
    fs::directory_iterator it (folder, fs::directory_options::skip_permission_denied, error);

    // With root at depth 0, folders at depth 1 and 2 are listed, but nothing below depth 2 is
    // entered.
    for (; ! error && it != fs::directory_iterator(); it.increment (error))
    {
        std::error_code statusError;
        const auto status = it->symlink_status (statusError); // the entry itself, not a link's target
        if (statusError)
            continue;

        if (fs::is_regular_file (status))
        {
            if (isDefaultPresetName (it->path().filename()))
                found.push_back (it->path());
        }
        else if (depth < defaultPresetSearchDepth)
        {
            // status follows the link, unlike symlink_status, so a linked preset folder counts
            // only when its target is a directory.
            const bool isFolder = fs::is_directory (status)
                                  || (fs::is_symlink (status) && it->path() == presetFolder
                                      && fs::is_directory (it->status (statusError)));
            if (isFolder)
                collect (it->path(), depth + 1, presetFolder, found);
        }
    }
}
} // namespace

juce::File ownDefaultPreset (const juce::File& presetFolder)
{
    return presetFolder.getFullPathName().isEmpty() ? juce::File() : presetFolder.getChildFile (defaultPresetFileName);
}

juce::Array<juce::File> findDefaultPresetCandidates (const juce::File& presetFolder)
{
    const auto path = presetFolder.getFullPathName();
    if (path.isEmpty() || ! presetFolder.exists())
        return {};

    const auto parent = presetFolder.getParentDirectory();
    // Without a directory parent, the search starts at the preset folder itself.
    const auto root = parent.isDirectory() ? parent : presetFolder;

    std::vector<fs::path> found;
    collect (fs::u8path (root.getFullPathName().toStdString()), 0, fs::u8path (path.toStdString()), found);
    // Sorting by path makes the first candidate independent of directory iteration order.
    std::sort (found.begin(), found.end());

    juce::Array<juce::File> files;
    for (const auto& f : found)
        if (const auto text = pathText (f))
            files.add (juce::File (*text));
    return files;
}
} // namespace trelvo::state
