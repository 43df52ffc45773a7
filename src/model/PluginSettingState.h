#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <mutex>

/**
    What belongs to the user rather than to a project: the preset and scale folders, the
    editor's size and zoom and the MIDI map notes, kept in one settings file that every
    instance shares; plus, per instance, the current preset's path, folder and name.

    The constructor only sets defaults; loadSettingFile() opens and reads the file. Until
    then updateAndSaveSettingFile() does nothing, so early callers cannot clobber the file.
    Every instance keeps its own copy and writes all of it when saving: a change another
    instance saved meanwhile is overwritten (last writer wins).

    Everything here runs on the message thread, except loadSettingFile() (the thread that
    builds the processor) and setPresetName()/getPresetName(), which are safe from any
    thread but the audio thread, which must not call them.
*/
class PluginSettingState
{
public:
    PluginSettingState();
    virtual ~PluginSettingState();

    /** Sets the preset folder and saves the settings. */
    virtual void setPresetFolderPath (juce::String path);

    /** Sets the path of the preset file last loaded or saved; nothing is saved. */
    virtual void setCurPresetPath (juce::String path);

    /** Any thread: sets the preset name. getPresetName() sees it at once; the presetName
        Value (and its listeners) follows on the message thread. Nothing is saved. */
    virtual void setPresetName (juce::String name);

    /** Any thread: the latest name given to setPresetName(). */
    virtual juce::String getPresetName() const;

    /** Opens the settings file and reads it; a missing or malformed file leaves the defaults. */
    void loadSettingFile();

    /** Writes the settings into the file, touching the disk only when a value changed. */
    void updateAndSaveSettingFile();

    /** Takes a folder picked by the user (the processor's folder chooser): ignored unless it is
        an existing directory; a chosen folder is saved at once. */
    void applyChosenPresetFolder (const juce::File& folder);

    //==============================================================================
    /** $XDG_CONFIG_HOME/Brannow/Trelvo.ini on Linux (~/.config when unset). */
    static juce::File getSettingsFileLocation();

    /** The root below which the default preset and scale folders live. */
    static juce::File getPresetDataRoot();

    /** Default preset folder; not created here. Its parent holds the default preset. */
    static juce::File getDefaultPresetFolder();

    /** Default folder of user scale files; not created here. */
    static juce::File getDefaultScaleFolder();

    /** The options the settings file is opened with. */
    static juce::PropertiesFile::Options getSettingsFileOptions();

    static constexpr int defaultWidth = 1140;
    static constexpr int defaultHeight = 650;
    static constexpr float minScaleFactor = 0.4f;
    static constexpr float maxScaleFactor = 8.0f;
    static constexpr int defaultMidiMapTp = 12;
    static constexpr int defaultMidiMapPtrn = 36;

    //==============================================================================
    std::unique_ptr<juce::PropertiesFile> appProperties;
    juce::String curPresetPath;
    juce::String curPresetFolder;
    juce::Value presetName;
    juce::String scaleFolderPath;
    int windowWidth = defaultWidth;
    int windowHeight = defaultHeight;
    int defaultWindowWidth = defaultWidth;
    int defaultWindowHeight = defaultHeight;
    float windowScaleFactor = 1.0f;
    bool resizeRightCorner = true;
    juce::Value presetFolder;
    int midiMapTp = defaultMidiMapTp;
    int midiMapPtrn = defaultMidiMapPtrn;

private:
    /** Shared with queued name updates so one arriving after destruction does nothing. */
    struct AsyncGuard
    {
        std::mutex lock;
        bool alive = true;
    };

    void postNameToValue();

    mutable std::mutex nameLock;
    juce::String currentName;       // guarded by nameLock
    bool nameUpdatePending = false; // guarded by nameLock; one queued update carries the newest name
    std::shared_ptr<AsyncGuard> asyncGuard = std::make_shared<AsyncGuard>();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginSettingState)
};
