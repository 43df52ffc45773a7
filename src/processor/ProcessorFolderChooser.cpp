/*
 * Opens an asynchronous folder chooser for the preset folder and passes the picked folder to
 * applyChosenPresetFolder; it starts in the parent of the current folder when that is an absolute
 * path, else in the parent of the default folder.
 */
#include "processor/PluginProcessor.h"

void DormikAudioProcessor::selectPresetFolderLocation()
{
    const auto current = presetFolder.toString();
    const auto start = juce::File::isAbsolutePath (current) ? juce::File (current).getParentDirectory()
                                                            : getDefaultPresetFolder().getParentDirectory();

    // Kept in a member so the chooser stays alive after this method returns while the asynchronous
    // dialog is open.
    folderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder of Trelvo", start, juce::String(), true,
                                                         false, nullptr);

    // The chooser is deleted first when the processor goes, which drops this callback with it.
    folderChooser->launchAsync (
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
        [this] (const juce::FileChooser& chooser) { applyChosenPresetFolder (chooser.getResult()); });
}
