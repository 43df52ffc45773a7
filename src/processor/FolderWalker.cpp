/*
 * Lists the files with a given extension under a folder, in a depth-first walk bounded by depth
 * and by an entry count. listFolder checks the root and starts a BoundedWalk. For each folder the
 * walk records matching files in the order the directory gives them, then sorts the collected
 * sub-folders by native path and recurses into each, appending the child listing before filling
 * it. The entriesSeen count and the stack of canonical ancestors persist across the recursion, so
 * one budget covers the whole tree and a link back to any folder on the current path is skipped.
 */
#include "processor/FolderWalker.h"
#include "processor/PathText.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace trelvo::files
{
namespace
{
namespace fs = std::filesystem;

class BoundedWalk
{
public:
    BoundedWalk (const juce::String& extensionToMatch, WalkLimits walkLimits)
        : extension (extensionToMatch), limits (walkLimits)
    {}

    void walk (const fs::path& folder, FolderListing& listing, int depth)
    {
        std::error_code error;
        // If the folder cannot be resolved it stays unlisted and nothing is pushed, which keeps
        // this push paired with the pop at the end.
        const auto canonical = fs::canonical (folder, error);
        if (error)
            return;
        ancestors.push_back (canonical);

        std::vector<std::pair<fs::path, juce::String>> folders; // path and name
        fs::directory_iterator it (folder, fs::directory_options::skip_permission_denied, error);
        for (; ! error && it != fs::directory_iterator(); it.increment (error))
        {
            // Counted before the hidden-name and extension checks, so every entry uses the budget.
            // With maxEntries 2000 the 2001st entry ends this loop, and because the count is
            // shared it also ends every later one.
            if (++entriesSeen > limits.maxEntries)
                break;

            const auto name = pathText (it->path().filename());
            if (! name.has_value() || name->startsWithChar ('.'))
                continue;

            std::error_code statusError;
            const auto status = it->status (statusError); // a link's target
            if (statusError)
                continue;

            if (fs::is_regular_file (status))
            {
                if (hasExtensionIgnoringCase (*name, extension))
                    if (const auto path = pathText (it->path()))
                        listing.files.emplace_back (*path);
            }
            else if (fs::is_directory (status) && depth < limits.maxDepth)
            {
                // Root is depth 0, so with the default maxDepth of 3 folders at depth 3 are not
                // collected. Only levels 1 to 3 below the root are entered.
                folders.emplace_back (it->path(), *name);
            }
        }

        std::sort (folders.begin(), folders.end(),
                   [] (const auto& a, const auto& b) { return a.first.native() < b.first.native(); });
        for (const auto& [path, name] : folders)
        {
            // Checked again because an earlier sibling's walk may have used up the shared budget.
            if (entriesSeen > limits.maxEntries)
                break;
            const auto target = fs::canonical (path, error);
            // Only folders on the current path are in ancestors. A folder reached through two
            // sibling links is therefore listed twice, while a link back up the path is skipped.
            if (error || std::find (ancestors.begin(), ancestors.end(), target) != ancestors.end())
                continue;
            const auto text = pathText (path);
            if (! text.has_value())
                continue;
            // The child entry is added before the walk, so a child whose canonical path then fails
            // still appears, empty.
            auto& sub = listing.subFolders.emplace_back();
            sub.folder = juce::File (*text);
            walk (path, sub, depth + 1);
        }

        ancestors.pop_back();
    }

private:
    const juce::String extension;
    const WalkLimits limits;
    int entriesSeen = 0;
    std::vector<fs::path> ancestors; // canonical paths of the folders being walked, root first
};
} // namespace

bool hasExtensionIgnoringCase (const juce::String& fileName, const juce::String& extension)
{
    // The name must be strictly longer than the extension. For example "song.Trelvo" (11
    // characters) matches ".trelvo" (7).
    return fileName.length() > extension.length() && fileName.endsWithIgnoreCase (extension);
}

FolderListing listFolder (const juce::File& root, const juce::String& extension, WalkLimits limits)
{
    FolderListing listing;
    listing.folder = root;
    const auto path = root.getFullPathName();
    // An empty path or a root that is not a folder returns a listing holding only the folder.
    if (path.isEmpty() || ! root.isDirectory())
        return listing;

    BoundedWalk (extension, limits).walk (fs::u8path (path.toStdString()), listing, 0);
    return listing;
}

void sortByPath (std::vector<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        // The comparison is case-sensitive, so "B" sorts before "a".
        return a.getFullPathName().compare (b.getFullPathName()) < 0;
    });
}
} // namespace trelvo::files
