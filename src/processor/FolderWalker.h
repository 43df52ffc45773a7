#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Listing the user's preset (and scale) folders for menus, within bounds. */
namespace trelvo::files
{
struct WalkLimits
{
    int maxDepth = 3;      // folder levels entered below the root
    int maxEntries = 2000; // directory entries looked at in all, hidden and unmatched ones included
};

/** One folder of a walk: its sub-folders (sorted by full path) and its matching files (in the
    order the file system lists them). Paths are the root's path plus the entry names, as the
    user sees them, links not resolved. */
struct FolderListing
{
    juce::File folder;
    std::vector<FolderListing> subFolders;
    std::vector<juce::File> files;
};

/** True when the name ends with the extension (".trelvo") in any case, and is more than it. */
bool hasExtensionIgnoringCase (const juce::String& fileName, const juce::String& extension);

/** Walks root for regular files whose names end with extension in any case. Hidden entries
    (names starting with '.') are skipped; anything that is neither a regular file nor a folder
    (FIFOs, sockets, devices, broken links) is never listed. Linked folders are entered unless
    they lead back to a folder on the way down (compared as canonical paths), so a link loop ends.
    At most limits.maxDepth levels are entered and limits.maxEntries entries looked at: past
    that the listing holds what was found so far, so a home folder or a sample library set as the
    preset folder cannot hold the message thread for seconds. A missing root gives an empty
    listing. Touches no JUCE message machinery. */
FolderListing listFolder (const juce::File& root, const juce::String& extension, WalkLimits limits = {});

/** Files in ascending order of their full paths (the paths' plain case-sensitive order). */
void sortByPath (std::vector<juce::File>& files);
} // namespace trelvo::files
