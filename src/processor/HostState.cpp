#include "processor/PluginProcessor.h"
#include "processor/StateDocument.h"

void DormikAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The tree belongs to the message thread. Linux hosts call this from their own thread
    // while JUCE's message thread runs the timers, so hold that thread still meanwhile.
    const auto messageLock = lockMessageThreadIfElsewhere();

    juce::XmlElement element (stateRootTag);
    saveStateToXML (element);
    copyXmlToBinary (element, destData);
}

void DormikAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Parsed on the calling thread; applied while the message thread is held still.
    auto document = trelvo::state::parseStateBlock (data, sizeInBytes);
    if (document == nullptr)
        return;

    const auto messageLock = lockMessageThreadIfElsewhere();
    loadStateFromXML (document.get(), false, {});
}

void DormikAudioProcessor::loadTemplate()
{
    const auto folderPath = presetFolder.getValue().toString();
    const juce::File folder (juce::File::isAbsolutePath (folderPath) ? folderPath : juce::String());

    if (folderPath.isNotEmpty() && folder.exists())
    {
        const auto parent = folder.getParentDirectory();
        const auto searchRoot = parent.isDirectory() ? parent : folder;

        // Sorted, and without following symlinks, so the choice is the same on every machine
        // and a link cycle cannot trap the search.
        juce::Array<juce::File> found;
        for (const auto& entry : juce::RangedDirectoryIterator (searchRoot, true, "*.trelvotemp",
                                                                juce::File::findFiles, juce::File::FollowSymlinks::no))
            found.add (entry.getFile());
        found.sort();

        if (! found.isEmpty())
            if (auto document = trelvo::state::parseFile (found.getFirst()))
                loadStateFromXML (document.get(), false, found.getFirst().getFileNameWithoutExtension());
    }

    startTimer (timerClearUndo, 100);
}
