#pragma once

#include "gui/editor/PresetFiles.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/IconButtonStyles.h"
#include "gui/toolkit/MenuStyles.h"
#include "gui/toolkit/RenameWindow.h"
#include "gui/toolkit/TextButtonStyles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class GlobalData;
class ZuParamAttacher;
class DormikAudioProcessorEditor;

/** Where the scale editor's parts go, in its own design pixels. */
namespace scalelayout
{
const juce::Rectangle<float> titleBox { 16.0f, 7.0f, 36.0f, 10.0f };
const juce::Rectangle<int> editButton { 327, 5, 20, 20 };
const juce::Rectangle<int> menuButton { 351, 5, 20, 20 };
const juce::Rectangle<int> lockButton { 16, 116, 86, 24 };
const juce::Rectangle<int> rootBox { 151, 116, 56, 24 };
const juce::Rectangle<int> nameButton { 208, 116, 154, 24 };

/** The twelve keys by key slot (0..6 white keys C..B, 7..11 black keys C#..A#). */
std::array<juce::Rectangle<int>, 12> keyRects();
} // namespace scalelayout

/**
    The scale editor: a one-octave keyboard showing the scale on the root key, the root box, the
    recognised scale name with the scale list, the scale lock, the edit mode and the scale menu.
    It lives as long as the unfolded bottom strip.

    The scale is the twelve note switches of "scaletree" (degrees above the root), written here
    through the processor's undo manager; the keyboard is drawn from ScaleData's newest tables.
    The root ("Z_d") and Root Shift ("Z_e") are host parameters, the lock "Z_g" a property.
    Timers: 0 refresh (root, keyboard, name), 1 redraw, 2 write the keys back, 3 refresh after
    the switch to Chromatic, 4 rescan the user scales, 5 clear the menu button's hover look,
    6 the start-up 400 ms after construction. Message thread only.
*/
class ScaleType1Panel : public juce::Component,
                        public juce::ComponentListener,
                        public juce::MultiTimer,
                        public juce::Value::Listener,
                        public juce::ValueTree::Listener
{
public:
    enum TimerId
    {
        timerRefresh = 0,
        timerRedraw = 1,
        timerWriteKeys = 2,
        timerChromaticRefresh = 3,
        timerRescan = 4,
        timerMenuHover = 5,
        timerStartUp = 6
    };
    static constexpr int startUpDelayMs = 400;

    // The scale menu's items.
    static constexpr int idSaveScale = 1000;
    static constexpr int idSaveScaleAs = 1001;
    static constexpr int idOpenFolder = 1002;
    static constexpr int idSetFolder = 1003;
    static constexpr int idInitialize = 1004;
    static constexpr int idRename = 1005;
    static constexpr int idRootShift = 3000;
    // The scale list's items.
    static constexpr int firstFactoryId = 2000;
    static constexpr int firstUserId = 5000;
    static constexpr int emptyUserMenuId = 1; // the "User" item itself while it lists nothing

    ScaleType1Panel (juce::AudioProcessorValueTreeState& parameters, GlobalData& model, juce::ValueTree mainTree,
                     juce::UndoManager& undoManager, ZuParamAttacher& binder);
    ~ScaleType1Panel() override;

    void enablementChanged() override;
    void resized() override;
    void timerCallback (int id) override;
    void valueChanged (juce::Value&) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    //==============================================================================
    // Built-in scales, recognition, loading.
    /** Names the current note set on the name button. */
    void scaleRecognition();
    /** Writes a built-in (row 0..35) or user scale into the switches; restarts timer 0 at 350 ms. */
    void loadScalePreset (int row, bool user);
    /** Which keys take clicks and show their names: in edit mode all but the root key. */
    void updateRootNote();
    /** Lights the keys of the scale on the root from ScaleData's newest tables. */
    void updateDrawable();

    //==============================================================================
    // Edits, reset, binding, the switch to Chromatic.
    void editButtonClicked();
    /** Back to the chromatic scale named "Preset", root C, Root Shift on. */
    void initialize();
    /** Binds the "scaletree" of mainTree, creating it (all notes on) when missing. */
    void setValueTree (juce::ValueTree mainTree);
    /** Chooses a built-in (user false) or user scale from the list. */
    void preLoadPreset (int index, bool user);
    /** Rewrites the pitch steps to chromatic values and loads Chromatic, as one undo step. */
    void switchToChromatic();
    /** Timer 2: the keys, rotated back by the root they were drawn with, into the switches. */
    void writeKeysBack();

    //==============================================================================
    // User scale files and the menus (ScaleMenus.cpp).
    void updateUserScaleMap();
    void checkAndUpdateUserScaleMap (juce::String folder);
    /** The file's element for the current scale under a name, which the name button takes. */
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& name);
    /** 1000 overwrites the current user file (when one is set), anything else is Save as; a save
        that cannot be written says why. */
    void savePreset (int mode);
    /** The Save-as chooser's result: writes the scale under the cleaned name. */
    void saveChosenFile (const juce::File& chosen);
    /** Writes the current scale to a file (temporary file, then rename); rescans on success, and
        leaves the name on show as it was on failure. */
    bool writeScaleFile (const juce::File& target);
    juce::PopupMenu buildScaleMenu();
    juce::PopupMenu buildScaleListMenu();
    void showScaleMenu();
    void showScaleListMenu();
    void menuHandler (int result);
    void scaleListMenuHandler (int result);
    void openOverWritePresetWndw (juce::Component& anchor);
    /** Opens the rename dialog for the user scale on show; says why instead when its file has
        gone or a folder has taken its place. */
    void renamePreset();
    /** Renames the scale file at path to the typed name: a new sibling with the file's own
        content under the new name, then the old file deleted; false, saying why, when nothing
        was written. */
    bool applyRename (const juce::String& path, const juce::String& typedName);
    void openScaleFolder();
    void setScaleFolder();
    /** The folder chooser's result: an existing folder becomes the scale folder. */
    void applyChosenFolder (const juce::File& folder);

    /** Shows a menu asynchronously; tests put a stand-in here (no display needed). */
    std::function<void (juce::PopupMenu, const juce::PopupMenu::Options&, std::function<void (int)>)> launchMenu;
    /** Launches a file chooser asynchronously with the given flags; tests put a stand-in here. */
    std::function<void (juce::FileChooser&, int, std::function<void (const juce::FileChooser&)>)> launchChooser;
    /** Asks whether to replace an existing file (tests replace it). */
    std::function<void (const juce::File&, std::function<void (bool)>)> askToReplace;
    /** Tells that a save or rename failed, without waiting (tests replace it). */
    presetfiles::FailureNotice failureNotice;

    //==============================================================================
    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::SharedResourcePointer<ZuCLAF_DirButton> dirButtonStyle;
    juce::SharedResourcePointer<ZuCLAF_ScaleNoteButton> noteStyle;
    juce::SharedResourcePointer<ZuCLAF_IconMenuButton> iconStyle;
    juce::SharedResourcePointer<ZuCLAF_ClkGateButton> lockStyle;
    ZuCLAF_MenuBox menuBoxStyle;
    juce::SharedResourcePointer<ZuCLAF_ScalePresetButton> nameStyle;
    ZuParamAttacher& binder;

    std::array<juce::Rectangle<int>, 12> keyRects {};
    juce::DrawablePath titleOutline;
    AniButton scaleMenuButton, editButton, scaleLockButton;
    AniCombo rootKeyBox;
    juce::TextButton rootShiftToggle;
    AniButton scaleNameButton;
    juce::ValueTree scaleTree;
    GlobalData& model;
    std::array<AniButton, 12> noteButtons; // by pitch class C..B
    std::vector<int> curNoteList;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> rootShiftAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rootKeyAttachment;

    std::vector<juce::String> userScaleNames, userScalePaths;
    std::vector<std::vector<int>> userScaleLists;
    juce::String scaleFolderPath;
    /** The user scale file on show, which "Save Scale" offers to overwrite: set when a user scale
        is chosen from the list, saved or renamed, kept through key and root edits, cleared when
        a built-in is chosen, on "Initialize", a document load (setValueTree), an undo or redo of
        the notes and a new scale folder. Empty: "Save Scale" saves as. */
    juce::String curUserScalePath;
    /** The user entry recognition matched last (-1: none). */
    int recognisedUserIndex = -1;
    /** The root the keys were last drawn with (-1 before the first drawing). */
    int drawnRoot = -1;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<RenameWindow> renameWindow;
    juce::UndoManager& undoManager;

private:
    DormikAudioProcessorEditor* findEditor() const;
    /** The editor while this panel sits in a window of some size, else nullptr. */
    DormikAudioProcessorEditor* findShownEditor() const;
    /** A new "scaletree" with all notes on, added to mainTree without undo and handed to the model. */
    juce::ValueTree createScaleTree (juce::ValueTree mainTree);
    void bindLock();
    void writeDegrees (const std::vector<int>& degrees);
    void setShownName (const juce::String& name);
    juce::PopupMenu::Options menuOptionsAtMouse();
    void defaultAskToReplace (const juce::File& file, std::function<void (bool)> answer);
    /** Shows a failed save or rename in the window (or hands it to failureNotice). */
    void tellFailure (const juce::String& title, const juce::String& message);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleType1Panel)
};

/** The scale section of the bottom strip: a dark rounded frame around the scale editor. */
class ScalePanel : public juce::Component
{
public:
    ScalePanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& model, juce::ValueTree mainTree,
                juce::UndoManager& undoManager, ZuParamAttacher& binder);

    void resized() override;

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::DrawablePath background;
    /** The handle command 1002 hands back to the editor's setValueTree. */
    juce::ValueTree mainTree;
    ScaleType1Panel scaleType1Panel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalePanel)
};
