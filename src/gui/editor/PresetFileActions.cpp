// The editor's preset-file actions: load, save, save as, save as default, rename, new preset and
// showing the preset folder. Each changes the current preset's path, folder and name only when
// its file work succeeded; a rejected or failed action leaves everything as it was, and a save
// or rename that fails says so in the window.

#include "gui/editor/PluginEditor.h"

#include "model/LaneTable.h"
#include "model/ModelConstants.h"
#include "model/PropertyIds.h"
#include "processor/DefaultPresetSearch.h"
#include "processor/FolderWalker.h"
#include "processor/StateDocument.h"

#include <filesystem>

namespace
{
constexpr int newPresetTimerDelayMs = 100;

/** A regular file (or a link to one) at an absolute path: nothing else is a preset. */
bool isRegularPresetFile (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (! juce::File::isAbsolutePath (path))
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file (std::filesystem::u8path (path.toStdString()), error) && ! error;
}

juce::File absoluteFileOrNone (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

/** Why the current preset file cannot be saved over or renamed. */
juce::String whyNotAPresetFile (const juce::File& file)
{
    if (! file.exists())
        return "the file is no longer there";
    return file.isDirectory() ? "a folder of that name is in the way" : "it is not an ordinary file";
}

/** What a rename of the preset at path says when there is no preset file there to rename (gone,
    or a folder in its place); empty when there is one. */
juce::String presetRenameFailure (const juce::String& path)
{
    const auto file = absoluteFileOrNone (path);
    if (isRegularPresetFile (file))
        return {};
    if (file == juce::File())
        return presetfiles::failureMessage (path, "renamed", "the file is no longer there");
    return presetfiles::failureMessage (file.getFileName(), "renamed", whyNotAPresetFile (file));
}
} // namespace

//==============================================================================
bool DormikAudioProcessorEditor::loadPresetWithFile (const juce::File& file)
{
    const auto document = trelvo::state::parseFile (file);
    if (document == nullptr || ! processor.loadStateFromXML (document.get()))
        return false;

    processor.setCurPresetPath (file.getFullPathName());
    processor.curPresetFolder = file.getParentDirectory().getFullPathName();
    processor.setPresetName (presetfiles::nameOf (file));
    return true;
}

bool DormikAudioProcessorEditor::loadMyPreset (int id)
{
    if (id < 1 || id > (int) presetPathList.size())
        return false;
    const auto file = absoluteFileOrNone (presetPathList[(size_t) id - 1]);
    return isRegularPresetFile (file) && loadPresetWithFile (file);
}

//==============================================================================
bool DormikAudioProcessorEditor::writeDocumentFile (const juce::File& target, const juce::XmlElement& document)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    // The one folder a save may create is the default preset folder, on first use.
    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory())
    {
        const auto defaultFolder = PluginSettingState::getDefaultPresetFolder();
        if (folder != defaultFolder || folder.exists() || ! folder.createDirectory().wasOk())
            return false;
    }

    // The rename below would replace a read-only file: we may replace only what we may write.
    if (target.exists() && ! target.hasWriteAccess())
        return false;

    return presetfiles::replaceFileSafely (target, presetfiles::presetText (document), presetWriter);
}

bool DormikAudioProcessorEditor::writePresetFile (const juce::File& target, const juce::String& presetNameToWrite)
{
    auto document = processor.getXmlStateForSaveingPreset();
    document.setAttribute (trelvo::ids::presetName, presetNameToWrite);
    return writeDocumentFile (target, document);
}

void DormikAudioProcessorEditor::takeSavedFile (const juce::File& file)
{
    processor.curPresetFolder = file.getParentDirectory().getFullPathName();
    processor.setCurPresetPath (file.getFullPathName());
    processor.setPresetName (presetfiles::nameOf (file));
}

void DormikAudioProcessorEditor::savePreset (int id)
{
    if (id == idSavePreset && processor.curPresetPath.isNotEmpty())
    {
        // Over the current file itself: "Bass.TRELVO" is a preset too (the browser lists it).
        const auto current = absoluteFileOrNone (processor.curPresetPath);
        if (current == juce::File())
        {
            tellFailure ("Save Preset",
                         presetfiles::failureMessage (processor.curPresetPath, "saved", "the file is no longer there"));
            return;
        }
        const auto target = trelvo::files::hasExtensionIgnoringCase (current.getFileName(), presetfiles::extension)
                                ? current
                                : current.withFileExtension (presetfiles::extension);
        if (! isRegularPresetFile (target))
            tellFailure ("Save Preset",
                         presetfiles::failureMessage (target.getFileName(), "saved", whyNotAPresetFile (target)));
        else if (writePresetFile (target, presetfiles::nameOf (target)))
            takeSavedFile (target);
        else
            tellFailure ("Save Preset", presetfiles::failureMessage (target.getFileName(), "saved",
                                                                     presetfiles::whyNotWritten (target)));
        return;
    }

    auto folder = absoluteFileOrNone (processor.curPresetFolder);
    if (folder == juce::File())
        folder = absoluteFileOrNone (processor.presetFolder.toString());
    if (folder == PluginSettingState::getDefaultPresetFolder() && ! folder.exists())
        folder.createDirectory();

    // The chooser starts in the folder with the current name filled in.
    const auto name = processor.getPresetName();
    const auto legalName = juce::File::createLegalFileName (name);
    const auto start = legalName.isNotEmpty() && folder != juce::File()
                           ? folder.getChildFile (legalName + presetfiles::extension)
                           : folder;

    fileChooser = std::make_unique<juce::FileChooser> ("Save preset as...", start, "", true, false, this);
    juce::Component::SafePointer<DormikAudioProcessorEditor> safeThis (this);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [safeThis] (const juce::FileChooser& chooser) {
                                  if (safeThis != nullptr && chooser.getResult() != juce::File())
                                      safeThis->saveChosenFile (chooser.getResult());
                              });
}

void DormikAudioProcessorEditor::saveChosenFile (const juce::File& chosen)
{
    const auto target = presetfiles::saveAsTarget (chosen);
    if (target == juce::File())
    {
        tellFailure ("Save Preset as...",
                     presetfiles::failureMessage (chosen.getFileName(), "saved", "it is not a usable file name"));
        return;
    }

    juce::Component::SafePointer<DormikAudioProcessorEditor> safeThis (this);
    const auto write = [safeThis, target] {
        if (safeThis == nullptr)
            return;
        if (safeThis->writePresetFile (target, presetfiles::nameOf (target)))
            safeThis->takeSavedFile (target);
        else
            safeThis->tellFailure (
                "Save Preset as...",
                presetfiles::failureMessage (target.getFileName(), "saved", presetfiles::whyNotWritten (target)));
    };

    presetfiles::writeAfterAsking (chosen, target, write, [this] (const juce::File& file, auto answer) {
        if (askToReplace)
            askToReplace (file, std::move (answer));
        else
            showReplaceQuestion (file, std::move (answer));
    });
}

void DormikAudioProcessorEditor::showReplaceQuestion (const juce::File& file, std::function<void (bool)> answer)
{
    juce::AlertWindow::showOkCancelBox (
        juce::MessageBoxIconType::NoIcon, "Save Preset as...",
        "\"" + file.getFileName() + "\" already exists. Do you want to replace it?", "OK", "Cancel", this,
        juce::ModalCallbackFunction::create ([answer = std::move (answer)] (int result) { answer (result == 1); }));
}

void DormikAudioProcessorEditor::tellFailure (const juce::String& title, const juce::String& message)
{
    if (failureNotice)
        failureNotice (title, message);
    else
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::NoIcon, title, message, "OK", this);
}

bool DormikAudioProcessorEditor::saveAsDefault()
{
    constexpr const char* defaultFileName = trelvo::state::defaultPresetFileName;
    const auto folder = absoluteFileOrNone (processor.presetFolder.toString());
    if (folder == juce::File())
    {
        tellFailure ("Save as Default",
                     presetfiles::failureMessage (defaultFileName, "saved", "no preset folder is set"));
        return false;
    }
    auto document = processor.getXmlStateForSaveingPreset();
    document.setAttribute (trelvo::ids::presetName, "New Preset");
    const auto target = trelvo::state::ownDefaultPreset (folder);
    if (writeDocumentFile (target, document))
        return true;
    tellFailure ("Save as Default",
                 presetfiles::failureMessage (defaultFileName, "saved", presetfiles::whyNotWritten (target)));
    return false;
}

//==============================================================================
void DormikAudioProcessorEditor::renamePreset()
{
    // No file yet (a new preset): the menu does not offer "Rename", and there is nothing to say.
    if (processor.curPresetPath.isEmpty())
        return;
    // The file may have gone since it was loaded: say so now, not after a name has been typed.
    if (const auto failure = presetRenameFailure (processor.curPresetPath); failure.isNotEmpty())
    {
        tellFailure ("Rename Preset", failure);
        return;
    }

    renameWindow = std::make_unique<RenameWindow>();
    auto& dialog = *renameWindow;
    dialog.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0x00000000));
    dialog.setOpaque (false);
    // A child of the window, outside the zoom: it stays with the window in every host, and is
    // centred in it so that it shows whole however small the window is.
    addAndMakeVisible (dialog);
    dialog.setBounds (renamedialog::boundsWithin (getLocalBounds()));
    dialog.toFront (true);

    juce::Component::SafePointer<DormikAudioProcessorEditor> safeThis (this);
    dialog.enterModalState (true, juce::ModalCallbackFunction::create ([safeThis] (int result) {
                                if (safeThis == nullptr || safeThis->renameWindow == nullptr)
                                    return;
                                const auto typed = safeThis->renameWindow->textEditor.getText();
                                safeThis->renameWindow->setVisible (false);
                                safeThis->renameWindow.reset();
                                if (result == 1)
                                    safeThis->applyRename (typed);
                            }),
                            false);
}

bool DormikAudioProcessorEditor::applyRename (const juce::String& typedName)
{
    if (const auto failure = presetRenameFailure (processor.curPresetPath); failure.isNotEmpty())
    {
        tellFailure ("Rename Preset", failure);
        return false;
    }
    const auto current = absoluteFileOrNone (processor.curPresetPath);
    const auto fail = [this, &current] (const juce::String& reason) {
        tellFailure ("Rename Preset", presetfiles::failureMessage (current.getFileName(), "renamed", reason));
        return false;
    };
    const auto target = presetfiles::renameTarget (current, typedName);
    if (target == juce::File())
        return fail ("\"" + typedName.trim() + "\" is not a usable file name");
    if (target == current)
        return true; // the same name: the file stays as it is
    if (target.exists())
        return fail ("\"" + target.getFileName() + "\" already exists"); // never over another file

    // The new file holds the old one's document under the new name, not the current state.
    auto document = trelvo::state::parseFile (current);
    if (document == nullptr)
        return fail ("it is not a preset file that can be read");
    document->setAttribute (trelvo::ids::presetName, presetfiles::nameOf (target));
    if (! writeDocumentFile (target, *document))
        return fail (presetfiles::whyNotWritten (target));

    takeSavedFile (target);
    if (target.existsAsFile())
        current.deleteFile();
    return true;
}

//==============================================================================
void DormikAudioProcessorEditor::newPreset()
{
    {
        // One user action: every parameter back to its default, the optional lanes off.
        const juce::ScopedLock hold (processor.paramLock);
        const auto& defaults = processor.paramProfile.defaultValues;
        for (int i = 0; i < processor.paramIdList.size() && i < defaults.size(); ++i)
            processor.setValueToValueTree (i, defaults[i]);
        for (const auto& lane : trelvo::lanes::table)
            if (lane.powerParamId != nullptr)
                processor.setValueToValueTree (processor.paramIdList.indexOf (lane.powerParamId), 0.0f);
    }

    for (int p = 0; p < trelvo::numPatterns; ++p)
        processor.clearPtrn (p);
    processor.setPresetName ("Preset Sequence");
    processor.requestEngineFlush();
    processor.startTimer (DormikAudioProcessor::timerPostRebuildLanes, newPresetTimerDelayMs);
    processor.startTimer (DormikAudioProcessor::timerClearUndo, newPresetTimerDelayMs);
    // The scale goes back to Chromatic whatever the lock; folded, straight into "scaletree",
    // or the new preset would play through the old scale.
    if (auto* scale = scaleEditor())
    {
        scale->initialize();
    }
    else
    {
        auto scaleTree = processor.mainTree.getChildWithName (trelvo::ids::scaleTree);
        for (const auto* id : trelvo::ids::noteSwitches)
            scaleTree.setProperty (id, 1, &processor.getUndoManager());
        scaleTree.setProperty ("sc_presetname", "Preset", &processor.getUndoManager());
    }
    processor.setCurPresetPath ({});
    processor.loadTemplate();
}

void DormikAudioProcessorEditor::openPresetFolder()
{
    const auto current = absoluteFileOrNone (processor.curPresetPath);
    const auto location =
        current.existsAsFile() ? current.getParentDirectory() : absoluteFileOrNone (processor.presetFolder.toString());
    if (location.isDirectory())
        folderLauncher.open (location);
}
