/*
 * Handles the scale panel's file side and its two popup menus. It scans the scale folder into
 * three aligned lists of names, paths and degree sets. It saves the shown scale as a file, renames
 * user scale files and points the panel at another folder. Menus, file choosers and dialogs are
 * launched asynchronously, and the callbacks that reach the panel mostly check a SafePointer
 * first. A successful save or folder change does not rescan at once: it starts the rescan timer.
 * curUserScalePath records which file "Save Scale" writes over, and failures reach the user
 * through tellFailure rather than a return value to the menu.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/editor/PresetFiles.h"
#include "gui/lanes/MousePosition.h"
#include "gui/scales/BuiltInScales.h"
#include "gui/scales/ScaleFiles.h"
#include "gui/scales/ScalePanel.h"
#include "model/PropertyIds.h"
#include "processor/StateDocument.h"

namespace
{
// Milliseconds from a save or a folder change to the rescan of the user scale list, and the period
// of the menu button's hover check.
constexpr int scaleRescanMs = 100;
constexpr int scaleMenuHoverMs = 200;
// The same text is used for scaleNameId in ScalePanel.cpp, so saved files and the scale tree store
// the name under one property.
const juce::Identifier scaleFileNameId { "sc_presetname" };

// Relative or empty paths give the null juce::File; callers either compare the result with
// juce::File() or rely on the null file not existing as a file or folder.
juce::File absoluteFolderOrNone (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

/** Why a scale file to save over or rename is not there to take it. */
juce::String whyNotAScaleFile (const juce::File& file)
{
    // Three cases in order: a folder in the way, some other existing entry that is not a plain
    // file, or nothing there at all.
    if (file.isDirectory())
        return "a folder of that name is in the way";
    return file.exists() ? "it is not an ordinary file" : "the file is no longer there";
}

/** What a rename of the scale file at path says when there is no file there to rename (gone, or
    a folder in its place); empty when there is one. */
juce::String scaleRenameFailure (const juce::String& path)
{
    const auto file = absoluteFolderOrNone (path);
    if (file.existsAsFile())
        return {};
    // A null file (relative path) has no file name of its own, so the message names the raw path
    // instead.
    const auto name = file == juce::File() ? path : file.getFileName();
    return presetfiles::failureMessage (name, "renamed", whyNotAScaleFile (file));
}
} // namespace

//==============================================================================
// The user scales.
void ScaleType1Panel::updateUserScaleMap()
{
    // Cleared here because checkAndUpdateUserScaleMap only appends; calling it alone would add
    // every entry a second time.
    userScaleNames.clear();
    userScalePaths.clear();
    userScaleLists.clear();

    // The processor holds the folder setting, so the panel's copy is refreshed first and a folder
    // set elsewhere is the one scanned.
    if (auto* editor = findEditor())
        scaleFolderPath = editor->processor.scaleFolderPath;
    checkAndUpdateUserScaleMap (scaleFolderPath);
}

// Appends to the three lists without clearing them, so it expects them empty, as
// updateUserScaleMap leaves them; a relative folder path hands scanFolder the null file.
void ScaleType1Panel::checkAndUpdateUserScaleMap (juce::String folder)
{
    // The three lists stay aligned: a file that cannot be read is in none of them.
    for (auto& scale : scalefiles::scanFolder (absoluteFolderOrNone (folder)))
    {
        userScaleNames.push_back (scale.name);
        userScalePaths.push_back (scale.path);
        userScaleLists.push_back (std::move (scale.degrees));
    }
}

// Also puts name on the name button, and the file's name property is then read back from that
// button; writeScaleFile restores the old name if the write fails.
juce::XmlElement ScaleType1Panel::getXmlStateForSaveingPreset (const juce::String& name)
{
    setShownName (name);

    juce::ValueTree preset ("Preset");
    preset.setProperty (scaleFileNameId, scaleNameButton.getButtonText(), nullptr);
    // An unselected root box (index -1) is stored as root 0.
    preset.setProperty ("root", juce::jmax (0, rootKeyBox.getSelectedItemIndex()), nullptr);
    preset.setProperty ("rootshift", rootShiftToggle.getToggleState() ? 1 : 0, nullptr);
    // Each note switch is read with a default of 1 and stored as an integer; a value that does not
    // parse as a number is stored as 0.
    for (const auto* id : trelvo::ids::noteSwitches)
        preset.setProperty (id, scaleTree.getProperty (id, 1).toString().getIntValue(), nullptr);

    // createXml returns a heap element; the unique_ptr frees it after the copy returned by value
    // is made.
    std::unique_ptr<juce::XmlElement> xml (preset.createXml());
    return *xml;
}

bool ScaleType1Panel::writeScaleFile (const juce::File& target)
{
    // A null or folder target, or an existing read-only file, is refused before the name on show
    // is touched.
    if (target == juce::File() || target.isDirectory())
        return false;
    if (target.exists() && ! target.hasWriteAccess())
        return false;
    // Through a temporary sibling renamed over the target: a failed write leaves the old file,
    // and the name on show stays as it was.
    const auto shownBefore = scaleNameButton.getButtonText();
    if (! getXmlStateForSaveingPreset (target.getFileNameWithoutExtension()).writeTo (target))
    {
        setShownName (shownBefore);
        return false;
    }
    // Only a completed write makes the target the file Save Scale overwrites; the user list gains
    // it at the rescan 100 ms later.
    curUserScalePath = target.getFullPathName();
    startTimer (timerRescan, scaleRescanMs);
    return true;
}

void ScaleType1Panel::savePreset (int mode)
{
    // Save Scale with a current file writes over that file in place, with no chooser; the file
    // must still exist as an ordinary file and its folder must be writable.
    if (mode == idSaveScale && curUserScalePath.isNotEmpty())
    {
        const auto file = absoluteFolderOrNone (curUserScalePath);
        const auto name = file == juce::File() ? curUserScalePath : file.getFileName();
        if (! file.existsAsFile())
            tellFailure ("Save Scale", presetfiles::failureMessage (name, "saved", whyNotAScaleFile (file)));
        else if (! file.getParentDirectory().hasWriteAccess() || ! writeScaleFile (file))
            tellFailure ("Save Scale", presetfiles::failureMessage (name, "saved", presetfiles::whyNotWritten (file)));
        return;
    }

    if (auto* editor = findEditor())
        scaleFolderPath = editor->processor.scaleFolderPath;
    auto folder = absoluteFolderOrNone (scaleFolderPath);
    // The one folder a save may create is the default scale folder, on first use.
    if (folder != juce::File() && folder == PluginSettingState::getDefaultScaleFolder() && ! folder.exists())
        folder.createDirectory();
    // A relative folder setting, or one that does not exist (other than the default folder just
    // created), stops the save with a message.
    if (folder == juce::File() || ! folder.exists())
    {
        tellFailure ("Save Scale as...", "Scales could not be saved: the scale folder \"" + scaleFolderPath
                                             + "\" does not exist. Choose one with \"Set Scale Folder\".");
        return;
    }

    // Held in a member because launchAsync returns at once and the chooser has to outlive the call
    // until its callback runs.
    fileChooser = std::make_unique<juce::FileChooser> ("save preset as...", folder, scalefiles::pattern, true, false,
                                                       findEditor());
    juce::Component::SafePointer<ScaleType1Panel> safeThis (this);
    launchChooser (*fileChooser,
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                       | juce::FileBrowserComponent::warnAboutOverwriting,
                   [safeThis] (const juce::FileChooser& chooser) {
                       // A cancelled chooser gives the null file, which is ignored.
                       if (safeThis != nullptr && chooser.getResult() != juce::File())
                           safeThis->saveChosenFile (chooser.getResult());
                   });
}

void ScaleType1Panel::saveChosenFile (const juce::File& chosen)
{
    // saveAsTarget yields the file to write for the chosen one, or the null file when the name
    // cannot be used, which is reported below.
    const auto target = scalefiles::saveAsTarget (chosen);
    const auto fail = [this] (const juce::String& name, const juce::String& reason) {
        tellFailure ("Save Scale as...", presetfiles::failureMessage (name, "saved", reason));
    };
    if (target == juce::File())
        return fail (chosen.getFileName(), "it is not a usable file name");
    // A new file is created in the parent folder, so that folder must be writable.
    if (! target.getParentDirectory().hasWriteAccess())
        return fail (target.getFileName(), presetfiles::whyNotWritten (target));

    juce::Component::SafePointer<ScaleType1Panel> safeThis (this);
    // The write is handed to writeAfterAsking together with the replace question, so it may run
    // after the panel is gone; the SafePointer then skips it.
    const auto write = [safeThis, target, fail] {
        if (safeThis != nullptr && ! safeThis->writeScaleFile (target))
            fail (target.getFileName(), presetfiles::whyNotWritten (target));
    };

    // When the askToReplace hook is set it takes the question instead of the default dialog.
    presetfiles::writeAfterAsking (chosen, target, write, [this] (const juce::File& file, auto answer) {
        if (askToReplace)
            askToReplace (file, std::move (answer));
        else
            defaultAskToReplace (file, std::move (answer));
    });
}

void ScaleType1Panel::defaultAskToReplace (const juce::File& file, std::function<void (bool)> answer)
{
    // showOkCancelBox reports 1 for the first button, here "Overwrite", so answer gets true only
    // for Overwrite; Cancel or closing the box gives false.
    juce::AlertWindow::showOkCancelBox (
        juce::MessageBoxIconType::NoIcon, "Save Scale as...",
        "\"" + file.getFileName() + "\" already exists. Do you want to replace it?", "Overwrite", "Cancel",
        findEditor(),
        juce::ModalCallbackFunction::create ([answer = std::move (answer)] (int result) { answer (result == 1); }));
}

void ScaleType1Panel::tellFailure (const juce::String& title, const juce::String& message)
{
    // When the failureNotice hook is set, every failure goes to it instead of an alert box.
    if (failureNotice)
        failureNotice (title, message);
    else
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, title, message, "OK", findEditor());
}

//==============================================================================
// Renaming.
void ScaleType1Panel::renamePreset()
{
    // The entry recognition matched, else the last one bearing the shown name.
    int index = recognisedUserIndex;
    // recognisedUserIndex is used only while it is in range and still names the shown scale;
    // otherwise the search from the end takes the last match, e.g. names {A, B, A} with A shown
    // gives index 2.
    const auto shown = scaleNameButton.getButtonText();
    if (index < 0 || index >= (int) userScaleNames.size() || userScaleNames[(size_t) index] != shown)
    {
        index = -1;
        for (int i = (int) userScaleNames.size(); --i >= 0;)
            if (userScaleNames[(size_t) i] == shown)
            {
                index = i;
                break;
            }
    }
    // No user entry bears the shown name, so there is nothing to rename.
    if (index < 0 || index >= (int) userScalePaths.size())
        return;

    // The path is copied into the dialog callback, so the rename acts on the file picked now even
    // if a rescan changes the lists before the dialog closes.
    const auto path = userScalePaths[(size_t) index];
    // The list is as the last scan found it: the file may have gone since.
    if (const auto failure = scaleRenameFailure (path); failure.isNotEmpty())
    {
        tellFailure ("Rename Scale", failure);
        return;
    }

    auto* editor = findShownEditor();
    // Without a shown editor (none, or zero size) no dialog is opened.
    if (editor == nullptr)
        return;

    renameWindow = std::make_unique<RenameWindow>();
    auto& dialog = *renameWindow;
    dialog.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0x00000000));
    dialog.setOpaque (false);
    // A child of the window, outside the zoom, centred in it as the preset rename dialog is, so
    // that it shows whole however small the window is.
    editor->addAndMakeVisible (dialog);
    dialog.setBounds (renamedialog::boundsWithin (editor->getLocalBounds()));
    dialog.toFront (true);

    juce::Component::SafePointer<ScaleType1Panel> safeThis (this);
    dialog.enterModalState (true, juce::ModalCallbackFunction::create ([safeThis, path] (int result) {
                                if (safeThis == nullptr || safeThis->renameWindow == nullptr)
                                    return;
                                // The typed text is read before the window is reset, because the
                                // reset destroys its text editor; after a confirmed rename the
                                // list is rescanned and the name recognised again, whether
                                // applyRename succeeded or not.
                                const auto typed = safeThis->renameWindow->textEditor.getText();
                                safeThis->renameWindow->setVisible (false);
                                safeThis->renameWindow.reset();
                                if (result == 1)
                                {
                                    safeThis->applyRename (path, typed);
                                    safeThis->updateUserScaleMap();
                                    safeThis->scaleRecognition();
                                }
                            }),
                            false);
}

bool ScaleType1Panel::applyRename (const juce::String& path, const juce::String& typedName)
{
    // Checked again because the file may have been removed while the dialog was open.
    if (const auto failure = scaleRenameFailure (path); failure.isNotEmpty())
    {
        tellFailure ("Rename Scale", failure);
        return false;
    }
    const auto current = absoluteFolderOrNone (path);
    // Each later failure is reported under the file's current name and makes applyRename return
    // false.
    const auto fail = [this, &current] (const juce::String& reason) {
        tellFailure ("Rename Scale", presetfiles::failureMessage (current.getFileName(), "renamed", reason));
        return false;
    };
    const auto target = scalefiles::renameTarget (current, typedName);
    if (target == juce::File())
        return fail ("\"" + typedName.trim() + "\" is not a usable file name");

    // The new file holds the old one's own scale, under the new name.
    auto document = current.getSize() <= scalefiles::maxFileBytes ? trelvo::state::parseFile (current) : nullptr;
    // Files larger than scalefiles::maxFileBytes are not parsed and count as unreadable, as do
    // files for which parseFile gives null.
    if (document == nullptr)
        return fail ("it is not a scale file that can be read");
    const auto name = target.getFileNameWithoutExtension();
    // Both the scale name and the preset name attribute take the new file name without its
    // extension.
    document->setAttribute (scaleFileNameId, name);
    document->setAttribute (trelvo::ids::presetName, name);

    // renameTarget giving back the current file means only the stored name changes.
    if (target == current)
    {
        // The same name: the file stays, named inside.
        if (! document->writeTo (current))
            return fail (presetfiles::whyNotWritten (current));
    }
    else
    {
        if (target.exists())
            return fail ("\"" + target.getFileName() + "\" already exists"); // never over another file
        // The new file is written before the old one is deleted, so a failed write leaves the old
        // file in place.
        if (! document->writeTo (target))
            return fail (presetfiles::whyNotWritten (target));
        current.deleteFile();
    }
    // The renamed file becomes the file Save Scale overwrites.
    curUserScalePath = target.getFullPathName();
    return true;
}

//==============================================================================
// The folder.
void ScaleType1Panel::openScaleFolder()
{
    auto* editor = findEditor();
    // With an editor the processor's folder setting is opened, otherwise nothing is; a relative or
    // missing folder is ignored too.
    const auto folder = absoluteFolderOrNone (editor != nullptr ? editor->processor.scaleFolderPath : scaleFolderPath);
    if (editor != nullptr && folder.isDirectory())
        editor->folderLauncher.open (folder);
}

void ScaleType1Panel::setScaleFolder()
{
    // The chooser starts in the parent of the current folder; a relative setting starts from the
    // null file's parent.
    const auto start = absoluteFolderOrNone (scaleFolderPath).getParentDirectory();
    fileChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder", start, "", true, false, findEditor());
    juce::Component::SafePointer<ScaleType1Panel> safeThis (this);
    launchChooser (*fileChooser,
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                   [safeThis] (const juce::FileChooser& chooser) {
                       if (safeThis != nullptr)
                           safeThis->applyChosenFolder (chooser.getResult());
                   });
}

void ScaleType1Panel::applyChosenFolder (const juce::File& folder)
{
    // A cancelled chooser gives an empty path, and anything that is not a directory is ignored as
    // well.
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return;
    scaleFolderPath = folder.getFullPathName();
    curUserScalePath.clear(); // the scale on show is no file of the new folder
    if (auto* editor = findEditor())
    {
        // The setting is written to the processor and saved to the settings file at once, then the
        // list is rescanned from the new folder 100 ms later.
        editor->processor.scaleFolderPath = scaleFolderPath;
        editor->processor.updateAndSaveSettingFile();
    }
    startTimer (timerRescan, scaleRescanMs);
}

//==============================================================================
// The menus.
juce::PopupMenu::Options ScaleType1Panel::menuOptionsAtMouse()
{
    // The component first: JUCE's withTargetComponent replaces the target area.
    const auto mouse = mouseposition::onScreen().roundToInt();
    return juce::PopupMenu::Options()
        .withTargetComponent (&scaleMenuButton)
        .withTargetScreenArea (juce::Rectangle<int> (mouse.x, mouse.y, 0, 0));
}

juce::PopupMenu ScaleType1Panel::buildScaleMenu()
{
    const auto shown = scaleNameButton.getButtonText();
    // Rename is enabled only when the shown name is one of the scanned user names, the same test
    // renamePreset repeats.
    const bool userOnShow = std::find (userScaleNames.begin(), userScaleNames.end(), shown) != userScaleNames.end();

    juce::PopupMenu menu;
    menu.addItem (idSaveScale, "Save Scale");
    menu.addItem (idSaveScaleAs, "Save Scale as...");
    menu.addItem (idRename, "Rename", userOnShow);
    // The Root Shift item's tick mirrors the toggle; choosing it flips the toggle in menuHandler.
    menu.addItem (idRootShift, "Root Shift", true, rootShiftToggle.getToggleState());
    menu.addItem (idInitialize, "Initialize");
    menu.addItem (idOpenFolder, "Open Scale Folder");
    menu.addItem (idSetFolder, "Set Scale Folder");
    return menu;
}

void ScaleType1Panel::showScaleMenu()
{
    if (auto* editor = findShownEditor())
    {
        scaleFolderPath = editor->processor.scaleFolderPath;
        const auto options =
            menuOptionsAtMouse().withMinimumWidth (180).withStandardItemHeight (40).withMaximumNumColumns (16);

        // The strip, and this panel with it, is deleted when it folds, perhaps with the menu open.
        juce::Component::SafePointer<ScaleType1Panel> safeThis (this);
        launchMenu (buildScaleMenu(), options, [safeThis] (int result) {
            if (safeThis != nullptr)
                safeThis->menuHandler (result);
        });
        // The button is set back to normal at once; the hover timer started below resets it again
        // once the mouse has left it.
        scaleMenuButton.setState (juce::Button::buttonNormal);
    }
    // The hover timer starts even when no editor is shown and no menu opened.
    startTimer (timerMenuHover, scaleMenuHoverMs);
}

void ScaleType1Panel::menuHandler (int result)
{
    switch (result)
    {
        case idSaveScale:
        {
            // Save Scale overwrites only a file that the last scan listed; a path cleared by a
            // load, an undo or a folder change, or one no longer in the list, goes to Save Scale
            // as... instead.
            const bool known =
                std::find (userScalePaths.begin(), userScalePaths.end(), curUserScalePath) != userScalePaths.end();
            if (curUserScalePath.isEmpty() || ! known)
                savePreset (idSaveScaleAs);
            else
                openOverWritePresetWndw (scaleMenuButton);
            break;
        }
        case idSaveScaleAs: savePreset (idSaveScaleAs); break;
        case idRename: renamePreset(); break;
        case idRootShift:
            // valueChanged, which listens to the toggle's value, then schedules the keyboard
            // redraw.
            rootShiftToggle.setToggleState (! rootShiftToggle.getToggleState(), juce::sendNotification);
            break;
        case idInitialize: initialize(); break;
        case idOpenFolder: openScaleFolder(); break;
        case idSetFolder: setScaleFolder(); break;
        default: break;
    }
}

void ScaleType1Panel::openOverWritePresetWndw (juce::Component& anchor)
{
    if (findShownEditor() == nullptr)
        return;
    juce::PopupMenu menu;
    // The two items reuse the save ids so the answer passes straight to savePreset: Overwrite
    // writes in place, Save as new opens the chooser.
    menu.addItem (idSaveScale, "Overwrite");
    menu.addItem (idSaveScaleAs, "Save as new");
    const auto options = menuOptionsAtMouse()
                             .withMinimumWidth (anchor.getWidth())
                             .withStandardItemHeight ((int) (1.5 * anchor.getHeight()));
    juce::Component::SafePointer<ScaleType1Panel> safeThis (this);
    launchMenu (menu, options, [safeThis] (int result) {
        if (safeThis != nullptr && result >= idSaveScale)
            safeThis->savePreset (result);
    });
}

juce::PopupMenu ScaleType1Panel::buildScaleListMenu()
{
    const auto shown = scaleNameButton.getButtonText();

    juce::PopupMenu factory;
    const auto& names = scales::builtInNames();
    // Factory ids run from firstFactoryId in built-in order, and the entry matching the shown name
    // is ticked.
    for (int i = 0; i < scales::numBuiltIn; ++i)
        factory.addItem (firstFactoryId + i, names[(size_t) i], true, names[(size_t) i] == shown);

    if (auto* editor = findEditor())
        scaleFolderPath = editor->processor.scaleFolderPath;
    juce::PopupMenu user;
    // User entries are listed only while the folder setting is an existing directory; otherwise
    // User is empty.
    if (absoluteFolderOrNone (scaleFolderPath).isDirectory())
        for (size_t i = 0; i < userScaleNames.size(); ++i)
            user.addItem (firstUserId + (int) i, userScaleNames[i], true, userScaleNames[i] == shown);

    // JUCE greys an empty sub-menu unless the item has an id of its own: "User" stays enabled
    // with one that the result handler ignores.
    juce::PopupMenu menu;
    menu.addSubMenu ("Factory", factory);
    menu.addSubMenu ("User", user, true, nullptr, false, user.getNumItems() == 0 ? emptyUserMenuId : 0);
    return menu;
}

void ScaleType1Panel::showScaleListMenu()
{
    if (findShownEditor() == nullptr)
        return;
    const auto options =
        menuOptionsAtMouse().withMinimumWidth (120).withStandardItemHeight (28).withMaximumNumColumns (1);
    juce::Component::SafePointer<ScaleType1Panel> safeThis (this);
    launchMenu (buildScaleListMenu(), options, [safeThis] (int result) {
        if (safeThis != nullptr)
            safeThis->scaleListMenuHandler (result);
    });
}

void ScaleType1Panel::scaleListMenuHandler (int result)
{
    // User ids are tested first, so firstUserId must lie above every factory id; results below
    // firstFactoryId load nothing.
    if (result >= firstUserId)
        preLoadPreset (result - firstUserId, true);
    else if (result >= firstFactoryId)
        preLoadPreset (result - firstFactoryId, false);
}
