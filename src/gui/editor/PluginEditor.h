#pragma once

#include "gui/editor/MainPanel.h"
#include "gui/editor/PresetFiles.h"
#include "gui/editor/WindowSizing.h"
#include "gui/toolkit/DefaultStyle.h"
#include "gui/toolkit/FolderLauncher.h"
#include "gui/toolkit/Overlays.h"
#include "gui/toolkit/RenameWindow.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

class StandaloneTransportControls;
namespace standalone
{
class WindowKeeper;
}
namespace trelvo::files
{
struct FolderListing;
}

/**
    The plug-in's window. It holds one main panel laid out at the design width 1205 and a design
    height that follows the shown lanes, and zooms it with one uniform transform, so resizing the
    window zooms the whole interface at a fixed aspect ratio (0.55 to 4 times the design size).
    The zoom is kept in the user settings and the next window opens at it.

    It receives the processor's numbered commands, runs a few timers for its panels and owns
    the overlays that sit above the main panel (the about box and the blurred window behind it).
    It also carries the preset menus and the preset-file actions (PresetMenus.cpp,
    PresetFileActions.cpp), which the preset bar calls.
    Message thread only.
*/
class DormikAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::FileDragAndDropTarget,
                                   public juce::DragAndDropContainer,
                                   public juce::MultiTimer
{
public:
    // Editor timers.
    static constexpr int timerScaleRefresh = 3;
    static constexpr int timerUndoButtons = 7;
    static constexpr int timerWindowSetup = 9;
    static constexpr int timerShowBlur = 12;
    static constexpr int timerStartUp = 13; // 200 ms after opening

    // Commands (posted by the processor and the window's pop-ups).
    static constexpr int cmdStateLoaded = 1000;
    static constexpr int cmdScaleLearned = 1001;
    static constexpr int cmdRebuildLanes = 1002;
    static constexpr int cmdRefreshPresetName = 1003;
    static constexpr int cmdRefreshUndoButtons = 1004;
    static constexpr int cmdCheckLaneLengths = 1005;
    static constexpr int cmdLengthPopupYes = 1006;
    static constexpr int cmdLengthPopupNo = 1007;

    static constexpr int startupDelayMs = 200;

    DormikAudioProcessorEditor (DormikAudioProcessor&, GlobalData&, juce::ValueTree mainTree, juce::UndoManager&);
    ~DormikAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int command) override;
    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;
    void timerCallback (int id) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** Sets the window height, resize limits and aspect ratio from what is shown, then lays out. */
    void prmLaneSizeChanged();

    /** Closes the about box and the blur behind it, and cancels a blur not shown yet. */
    void closeAboutBox();

    /** Rewrites the pitch steps of every pattern from degrees of the scale in use (as the engine
        reads it: ScaleData's newest tables, root and Root Shift) to chromatic values, so that each
        step keeps its note, in a new undo transaction. Nothing for a scale of 12 notes; false then.
        The scale editor loads Chromatic right after, in the same transaction
        (ChromaticSwitch.cpp). */
    bool switchToChromatic();

    /** The scale editor while the bottom strip is unfolded, else nullptr. */
    ScaleType1Panel* scaleEditor() const noexcept;

    //==============================================================================
    // Preset menus (PresetMenus.cpp). Ids of the global menu:
    static constexpr int idSavePreset = 100000001;
    static constexpr int idSavePresetAs = 100000002;
    static constexpr int idNewPreset = 100000003;
    static constexpr int idRename = 100000004;
    static constexpr int idSetPresetFolder = 100000005;
    static constexpr int idOpenPresetFolder = 100000006;
    static constexpr int idOpenPreset = 100000007;
    static constexpr int idSaveAsDefault = 100000009;

    /** Shows the global preset menu beside the anchor (the preset bar's menu button). */
    void openGlobalMenu (juce::TextButton* anchor);
    /** Shows the preset browser beside the anchor (the preset bar's name button); an empty
        browser is not shown. */
    void openPresetMenu (juce::TextButton* anchor);
    /** The global menu's eight items ("Rename" only with a current preset). */
    juce::PopupMenu buildGlobalMenu() const;
    /** The preset browser of the preset folder; rebuilds presetPathList (item id = index + 1). */
    juce::PopupMenu buildPresetMenu();
    /** How both menus open beside their button: lifted by 8 px. */
    static juce::PopupMenu::Options presetMenuOptions (juce::Component& anchor);
    /** Runs a chosen item of either menu; 0 (dismissed) does nothing. */
    void menuHandler (int id);
    /** Adds a folder to a menu, within the folder walk's bounds: its sub-folders (sorted by path)
        as sub-menus, then its preset files (sorted by path), appending each to presetPathList. */
    void addFilesToMenu2 (juce::PopupMenu& menu, juce::String folderPath, juce::String& currentPath);
    /** Loads the previous (0) or next (1) preset of the preset browser's list. */
    void presetArrow (int next);
    /** Rebuilds presetPathList as the browser lists the folder and gives the 1-based id of the
        neighbour of the current preset (0 for an empty list). */
    int presetSelectArrow (bool next, juce::String& currentPath, juce::String& folderPath, juce::String presetName);

    // Preset files (PresetFileActions.cpp). Path, folder and name change only when the file
    // action worked; a save or rename that could not write tells why (failureNotice).
    /** "Save Preset" (idSavePreset) or "Save Preset as..." (any other id). */
    void savePreset (int id);
    /** The save chooser's result: writes the preset under the cleaned name, asking first when
        that file differs from the chosen one and exists. */
    void saveChosenFile (const juce::File& chosen);
    /** "Save as Default": "Default.trelvotemp" in the preset folder; says why when it cannot. */
    bool saveAsDefault();
    /** Opens the rename dialog for the current preset file; says why instead when that file has
        gone or a folder has taken its place. */
    void renamePreset();
    /** Renames the current preset file to the typed name (what the dialog's OK does); says why
        when it cannot. */
    bool applyRename (const juce::String& typedName);
    /** Loads entry id - 1 of presetPathList. */
    bool loadMyPreset (int id);
    /** Loads a preset file; false, changing nothing, when it is not a document we take. */
    bool loadPresetWithFile (const juce::File& file);
    /** "New preset": defaults, cleared patterns, then the default preset when there is one. */
    void newPreset();
    /** Shows the folder of the current preset (or the preset folder) in the file manager. */
    void openPresetFolder();

    /** Writes a preset file (tests replace it to make writes fail). */
    presetfiles::ByteWriter presetWriter = presetfiles::writeBytes;
    /** Asks whether to replace an existing file, answering asynchronously (tests replace it). */
    std::function<void (const juce::File&, std::function<void (bool)>)> askToReplace;
    /** Tells that a save or rename failed, without waiting (tests replace it). */
    presetfiles::FailureNotice failureNotice;

    //==============================================================================
    DefaultStyleHolder baseStyle;
    ZuBgComp background;
    std::unique_ptr<MainPanel> mainPanel;
    juce::ValueTree mainTree;
    bool stepLockFlag = false;
    std::vector<juce::String> presetPathList;
    bool presetTicked = false;
    float scaleFactor = 1.0f;
    const int baseWidth = windowsize::baseWidth;
    const int baseHeight = windowsize::baseHeight;
    const float aspectRatio = (float) windowsize::baseWidth / (float) windowsize::baseHeight;
    // The base's processor, typed: panels reach the processor through the editor by this name.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field")
    DormikAudioProcessor& processor;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<RenameWindow> renameWindow;
    FolderLauncher folderLauncher;              // "Open Preset Folder" (and the scale menu's)
    std::unique_ptr<juce::Component> sizePopup; // the lane-length confirmation, while open
    std::unique_ptr<ZuMessageWindow> aboutWindow;
    juce::Image blurSnapshot;
    BlurComp blurOverlay;
    std::unique_ptr<StandaloneTransportControls> transportControls; // Standalone only
    std::unique_ptr<standalone::WindowKeeper> windowKeeper;         // Standalone only

private:
    /** The browser's listing of a folder: rebuilds presetPathList and fills menu with its
        sub-folders first, then the folder's own files in the order the folder lists them. */
    void listPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath, const juce::String& currentPath);
    void addListingToMenu (juce::PopupMenu& menu, const trelvo::files::FolderListing& listing,
                           const juce::String& currentPath, bool sortFiles);
    /** Writes the current state as a preset named after target; false when nothing was written. */
    bool writePresetFile (const juce::File& target, const juce::String& presetNameToWrite);
    /** Writes a document to target (a new file or one we may replace), creating no folder but the
        default preset folder. */
    bool writeDocumentFile (const juce::File& target, const juce::XmlElement& document);
    void takeSavedFile (const juce::File& file);
    void showReplaceQuestion (const juce::File& file, std::function<void (bool)> answer);
    /** Shows a failed save or rename in the window (or hands it to failureNotice). */
    void tellFailure (const juce::String& title, const juce::String& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DormikAudioProcessorEditor)
};
