/*
 * Reads user scale files into degree lists, gathers them from a folder tree, and works out the
 * files that saving or renaming should target. The scan walks the folder walker's listing
 * recursively, sub-folders first, and keeps only files that readDegrees accepts; the two target
 * helpers return an invalid File when no usable name remains.
 */
#include "gui/scales/ScaleFiles.h"

#include "gui/editor/PresetFiles.h"
#include "model/PropertyIds.h"
#include "model/ScaleData.h"
#include "processor/FolderWalker.h"
#include "processor/StateDocument.h"

namespace scalefiles
{
namespace
{
// Recursing before the folder's own files puts every sub-folder's scales ahead of its parent's.
void collectScales (const trelvo::files::FolderListing& listing, std::vector<UserScale>& found)
{
    for (const auto& sub : listing.subFolders)
        collectScales (sub, found);

    // The listing is const, so its files are copied before sorting.
    auto files = listing.files;
    trelvo::files::sortByPath (files);
    for (const auto& file : files)
        if (auto degrees = readDegrees (file))
            found.push_back ({ file.getFileNameWithoutExtension(), file.getFullPathName(), std::move (*degrees) });
}
} // namespace

std::optional<std::vector<int>> readDegrees (const juce::File& file)
{
    // The document gate reads no DTD and waits on no FIFO; the size check keeps a folder scan,
    // which runs at every unfold, from reading large files.
    if (file.getSize() > maxFileBytes)
        return std::nullopt;
    // A file that does not parse gives no degrees rather than an empty scale.
    const auto document = trelvo::state::parseFile (file);
    if (document == nullptr)
        return std::nullopt;

    std::vector<int> degrees;
    for (int d = 0; d < 12; ++d)
    {
        const auto* id = trelvo::ids::noteSwitchOfSemitone[(size_t) d];
        // Each attribute is handed to the same switch test that degreesOf uses on the tree, as a
        // string var, or as a void var when it is missing.
        const juce::var stored =
            document->hasAttribute (id) ? juce::var (document->getStringAttribute (id)) : juce::var();
        if (ScaleData::isSwitchOn (stored))
            degrees.push_back (d);
    }
    return degrees;
}

std::vector<UserScale> scanFolder (const juce::File& root)
{
    std::vector<UserScale> found;
    // An empty path or a non-directory yields no scales.
    if (root.getFullPathName().isEmpty() || ! root.isDirectory())
        return found;
    collectScales (trelvo::files::listFolder (root, extension), found);
    return found;
}

juce::File saveAsTarget (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return {};
    // For example, choosing "My Scale" gives "My Scale.trelvoscl", while "x.TRELVOSCL" keeps its
    // name.
    auto name = presetfiles::withoutLeadingDotsAndBlanks (juce::File::createLegalFileName (chosen.getFileName()));
    // A name of only dots or blanks leaves nothing, and an invalid File is returned.
    if (name.trim().isEmpty())
        return {};
    if (! trelvo::files::hasExtensionIgnoringCase (name, extension))
        name += extension;
    return chosen.getParentDirectory().getChildFile (name);
}

juce::File renameTarget (const juce::File& current, const juce::String& typedName)
{
    const auto name = typedName.trim();
    if (name.isEmpty() || name.startsWithChar ('.'))
        return {};
    // Legalising can change the name, so the empty and leading-dot checks run again. Typing "
    // Lydian " gives "Lydian.trelvoscl" beside the current file.
    const auto legal = juce::File::createLegalFileName (name).trim();
    if (legal.isEmpty() || legal.startsWithChar ('.'))
        return {};
    return current.getSiblingFile (legal + extension);
}
} // namespace scalefiles
