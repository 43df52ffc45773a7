#pragma once

#include <juce_core/juce_core.h>

/** Finding the default preset a new instance starts from. */
namespace trelvo::state
{
/** How many folder levels below the search root are looked at; the default layout keeps the
    default preset one level down, in the preset folder. */
static constexpr int defaultPresetSearchDepth = 2;

/** The name "Save as Default" writes in the preset folder. */
inline constexpr const char* defaultPresetFileName = "Default.trelvotemp";

/** The preset folder's own default preset: tried first, before any search. */
juce::File ownDefaultPreset (const juce::File& presetFolder);

/** Every regular file matching "*.trelvotemp" that counts as the default preset of this preset
    folder, sorted by full path (the first one is loaded when the folder's own default is missing
    or refused). The search covers the folder's parent (the folder itself when it has none) and
    at most defaultPresetSearchDepth levels below it, so a preset folder right in a large home
    folder cannot make every new instance crawl the home. Symbolic links are not followed (a link
    loop cannot trap the search), except that the preset folder itself is searched when it is a
    link, since that is where "Save as Default" writes. Nothing is found for an empty path or one
    where nothing exists. Touches no JUCE message machinery, so any thread may call it. */
juce::Array<juce::File> findDefaultPresetCandidates (const juce::File& presetFolder);
} // namespace trelvo::state
