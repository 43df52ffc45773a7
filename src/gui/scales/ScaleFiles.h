#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** User scale files: one scale per ".trelvoscl" file, its name the file name without extension. */
namespace scalefiles
{
inline const char* const extension = ".trelvoscl";
inline const char* const pattern = "*.trelvoscl";

/** A scale file holds about 230 bytes; anything much larger is not one, and is not read. */
constexpr juce::int64 maxFileBytes = 4096;

/** The degrees (ascending) whose flag reads as on, a missing flag counting as on; nothing when
    the file is too large, not a regular file or not a document we read. */
std::optional<std::vector<int>> readDegrees (const juce::File& file);

struct UserScale
{
    juce::String name, path;
    std::vector<int> degrees;
};

/** The readable scale files below root, depth first: the sub-folders (sorted by path) before a
    folder's own files (sorted by path); hidden entries skipped, the extension matched in any
    case, within the folder walk's bounds. An unreadable file is left out. */
std::vector<UserScale> scanFolder (const juce::File& root);

/** The file "Save Scale as..." writes for the file the chooser gave: the same folder (never
    cleaned), the name made legal without leading dots and blanks, ".trelvoscl" appended unless
    it ends with it in any case. An invalid File when no name is left. */
juce::File saveAsTarget (const juce::File& chosen);

/** The sibling a typed name renames a scale file to: the legal name plus ".trelvoscl". An
    invalid File when the name is empty or starts with a dot. */
juce::File renameTarget (const juce::File& current, const juce::String& typedName);
} // namespace scalefiles
