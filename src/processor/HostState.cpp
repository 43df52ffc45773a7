#include "processor/PluginProcessor.h"
#include "processor/DefaultPresetSearch.h"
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
    loadStateFromXML (document.get());
}

std::unique_ptr<juce::XmlElement> DormikAudioProcessor::readDefaultPreset() const
{
    const auto folderPath = presetFolder.getValue().toString();
    if (! juce::File::isAbsolutePath (folderPath))
        return nullptr;

    // Only the first match is tried: a broken first file loads nothing.
    const auto candidates = trelvo::state::findDefaultPresetCandidates (juce::File (folderPath));
    return candidates.isEmpty() ? nullptr : trelvo::state::parseFile (candidates.getFirst());
}

void DormikAudioProcessor::applyTemplate (std::unique_ptr<juce::XmlElement> document)
{
    if (document != nullptr)
        loadStateFromXML (document.get());

    startTimer (timerClearUndo, 100);
}

void DormikAudioProcessor::loadTemplate()
{
    applyTemplate (readDefaultPreset());
}
