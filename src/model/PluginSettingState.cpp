/*
 * Keeps the user's settings in one properties file, plus the instance's preset name, and checks
 * every value it reads. loadSettingFile() must run first: it creates the PropertiesFile that
 * updateAndSaveSettingFile() writes through. It reads each key with a fallback, clamps the numbers
 * and replaces folders that are not existing absolute directories with defaults under the platform
 * data root. Preset names set off the message thread reach the presetName Value through at most
 * one queued callback at a time, and a shared guard stops that callback from touching a destroyed
 * instance.
 */
#include "model/PluginSettingState.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace
{
constexpr const char* keyPresetLocation = "presetLocation";
constexpr const char* keyScaleLocation = "presetLocation_scale";
constexpr const char* keyWindowWidth = "window_width";
constexpr const char* keyWindowHeight = "window_height";
constexpr const char* keyScaleFactor = "window_scalefactor";
constexpr const char* keyResizeRightCorner = "resize_rightcorner";
constexpr const char* keyMidiMapTp = "midimap_tp";
constexpr const char* keyMidiMapPtrn = "midimap_ptrn";

constexpr const char* presetFolderBelowRoot = "Audio/Presets/Trelvo/Trelvo Presets";
constexpr const char* scaleFolderBelowRoot = "Audio/Presets/Trelvo/User Scale Folder";

/** Finite decimal number; JUCE's parser is used because strtod depends on the host's locale. */
std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    // Text with any other character, such as "1,5" or "abc", is refused before parsing.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return std::nullopt;

    const double value = trimmed.getDoubleValue();
    if (! std::isfinite (value))
        return std::nullopt;

    return value;
}

/** The whole-number part of a stored number ("1205.0" is 1205); text that is not a number,
    or one outside the int range, gives nothing. */
std::optional<int> parseInt (const juce::String& text)
{
    const auto value = parseNumber (text);
    if (! value || *value < (double) std::numeric_limits<int>::min()
        || *value > (double) std::numeric_limits<int>::max())
        return std::nullopt;

    // The cast drops the fraction toward zero: "1205.7" gives 1205 and "-3.9" gives -3.
    return static_cast<int> (*value);
}

int readInt (const juce::PropertiesFile& props, const char* key, int fallback)
{
    if (! props.containsKey (key))
        return fallback;

    // A missing key and an unreadable value both give the fallback.
    return parseInt (props.getValue (key)).value_or (fallback);
}

float limitScaleFactor (double value)
{
    // NaN would slip through the limits and reach the editor's size.
    if (! std::isfinite (value))
        return 1.0f;

    // A stored 12 becomes 8.0 and 0.1 becomes 0.4.
    return static_cast<float> (juce::jlimit (static_cast<double> (PluginSettingState::minScaleFactor),
                                             static_cast<double> (PluginSettingState::maxScaleFactor), value));
}

/** A stored folder is only trusted when it is an absolute path to an existing directory
    (a relative path would be resolved against whatever the host's working folder is). */
bool isExistingFolder (const juce::String& path)
{
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).isDirectory();
}

#if JUCE_LINUX || JUCE_BSD
/** An XDG base folder: the variable when it holds an absolute path, else the fallback below home. */
juce::File xdgFolder (const char* variable, const char* fallbackBelowHome)
{
    const auto value = juce::SystemStats::getEnvironmentVariable (variable, {});
    // An empty or relative value falls through to the folder below home.
    if (value.startsWithChar ('/'))
        return juce::File (value);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (fallbackBelowHome);
}
#endif
} // namespace

//==============================================================================
PluginSettingState::PluginSettingState() : scaleFolderPath (getDefaultScaleFolder().getFullPathName())
{
    // Starts empty; loadSettingFile() sets it from the file or the default folder.
    presetFolder = juce::String();
}

PluginSettingState::~PluginSettingState()
{
    {
        // Cleared under the guard's lock, so a name callback already running finishes first and
        // any that runs later sees alive false and returns.
        const std::lock_guard<std::mutex> guard (asyncGuard->lock);
        asyncGuard->alive = false;
    }
}

//==============================================================================
juce::PropertiesFile::Options PluginSettingState::getSettingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Trelvo";
    options.filenameSuffix = "ini";
    options.folderName = "Brannow";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // PropertiesFile saves changed values by itself after this delay, besides the explicit
    // saveIfNeeded() calls.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::File PluginSettingState::getSettingsFileLocation()
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE would use ~/.config/Brannow regardless of XDG_CONFIG_HOME.
    const auto options = getSettingsFileOptions();
    return xdgFolder ("XDG_CONFIG_HOME", ".config")
        .getChildFile (options.folderName)
        .getChildFile (options.applicationName + "." + options.filenameSuffix);
#else
    return getSettingsFileOptions().getDefaultFile();
#endif
}

juce::File PluginSettingState::getPresetDataRoot()
{
#if JUCE_LINUX || JUCE_BSD
    return xdgFolder ("XDG_DATA_HOME", ".local/share");
#else
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
#endif
}

juce::File PluginSettingState::getDefaultPresetFolder()
{
    return getPresetDataRoot().getChildFile (presetFolderBelowRoot);
}

juce::File PluginSettingState::getDefaultScaleFolder()
{
    return getPresetDataRoot().getChildFile (scaleFolderBelowRoot);
}

//==============================================================================
void PluginSettingState::loadSettingFile()
{
    // A missing or unparsable file simply leaves the properties empty.
    appProperties = std::make_unique<juce::PropertiesFile> (getSettingsFileLocation(), getSettingsFileOptions());
    const auto& props = *appProperties;

    // The stored path is taken as it stands here and checked only at the end.
    presetFolder = props.containsKey (keyPresetLocation) ? props.getValue (keyPresetLocation)
                                                         : getDefaultPresetFolder().getFullPathName();

    // Notes outside the MIDI range would reach the MIDI map window's note lists.
    midiMapTp = juce::jlimit (0, 127, readInt (props, keyMidiMapTp, midiMapTp));
    // The current value is the fallback, so a missing key keeps it and a stored 200 becomes 127.
    midiMapPtrn = juce::jlimit (0, 127, readInt (props, keyMidiMapPtrn, midiMapPtrn));

    const int width = readInt (props, keyWindowWidth, defaultWidth);
    const int height = readInt (props, keyWindowHeight, defaultHeight);

    const auto scale =
        props.containsKey (keyScaleFactor) ? parseNumber (props.getValue (keyScaleFactor)) : std::nullopt;
    // A missing or unreadable factor gives 1.0 before limiting.
    windowScaleFactor = limitScaleFactor (scale.value_or (1.0));

    resizeRightCorner = props.getBoolValue (keyResizeRightCorner, true);

    // Width and height travel together, and only when the width differs.
    if (width != windowWidth)
    {
        windowWidth = width;
        windowHeight = height;
    }

    if (props.containsKey (keyScaleLocation))
        scaleFolderPath = props.getValue (keyScaleLocation);

    // Checked after reading, so a folder removed since it was saved falls back to the default
    // path, which may itself not exist yet.
    if (! isExistingFolder (presetFolder.toString()))
        presetFolder = getDefaultPresetFolder().getFullPathName();

    if (! isExistingFolder (scaleFolderPath))
        scaleFolderPath = getDefaultScaleFolder().getFullPathName();
}

void PluginSettingState::updateAndSaveSettingFile()
{
    // Before loadSettingFile() there is no file object, so nothing is written.
    if (appProperties == nullptr)
        return;

    auto& props = *appProperties;
    // A width of zero or less writes the default size instead of the held values.
    const bool sizeKnown = windowWidth > 0;

    // PropertySet only marks the file changed when a value really differs.
    props.setValue (keyPresetLocation, presetFolder.toString());
    props.setValue (keyScaleLocation, scaleFolderPath);
    props.setValue (keyWindowWidth, sizeKnown ? windowWidth : defaultWindowWidth);
    props.setValue (keyWindowHeight, sizeKnown ? windowHeight : defaultWindowHeight);
    // Limited again so an out-of-range factor set since loading is never stored.
    props.setValue (keyScaleFactor, static_cast<double> (limitScaleFactor (static_cast<double> (windowScaleFactor))));
    props.setValue (keyMidiMapTp, midiMapTp);
    props.setValue (keyMidiMapPtrn, midiMapPtrn);

    // Takes the file's lock; an unwritable file stays pending and nothing is reported.
    props.saveIfNeeded();
}

//==============================================================================
void PluginSettingState::setPresetFolderPath (juce::String path)
{
    presetFolder = path;
    // Writes the whole settings set, not only the folder.
    updateAndSaveSettingFile();
}

void PluginSettingState::setCurPresetPath (juce::String path)
{
    curPresetPath = std::move (path);
}

void PluginSettingState::setPresetName (juce::String name)
{
    // Decides whether the Value may be set directly or must be posted.
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    bool mustPost = false;

    {
        const std::lock_guard<std::mutex> guard (nameLock);
        currentName = name;

        // Only an off-thread call made while no update is queued posts. Later calls just replace
        // currentName, which the queued callback reads when it runs. Three calls before the
        // message thread wakes give one post, and the Value gets the third name.
        if (! onMessageThread && ! nameUpdatePending)
            nameUpdatePending = mustPost = true;
    }

    // On the message thread the Value and its listeners update at once.
    if (onMessageThread)
        presetName = name;
    else if (mustPost)
        postNameToValue();
}

juce::String PluginSettingState::getPresetName() const
{
    const std::lock_guard<std::mutex> guard (nameLock);
    return currentName;
}

void PluginSettingState::postNameToValue()
{
    // The lambda holds its own reference, so the guard outlives this object if the callback runs
    // after destruction.
    auto guard = asyncGuard;

    const bool posted = juce::MessageManager::callAsync ([this, guard] {
        // Held for the whole callback, so the destructor waits while the Value is being set.
        const std::lock_guard<std::mutex> aliveLock (guard->lock);
        if (! guard->alive)
            return;

        juce::String latest;
        {
            const std::lock_guard<std::mutex> lock (nameLock);
            latest = currentName;
            // Cleared before the Value is set, so a name arriving after this read posts a new
            // callback and is not lost.
            nameUpdatePending = false;
        }

        presetName = latest;
    });

    // When the call cannot be queued, clearing the flag lets the next off-thread setPresetName()
    // try to post again.
    if (! posted)
    {
        const std::lock_guard<std::mutex> lock (nameLock);
        nameUpdatePending = false;
    }
}

//==============================================================================
void PluginSettingState::applyChosenPresetFolder (const juce::File& folder)
{
    // A default File or a path that is not a directory leaves both the folder and the file
    // unchanged.
    if (folder == juce::File() || ! folder.isDirectory())
        return;

    presetFolder = folder.getFullPathName();
    updateAndSaveSettingFile();
}
