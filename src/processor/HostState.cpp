#include "processor/PluginProcessor.h"
#include "model/LaneTable.h"
#include "processor/DefaultPresetSearch.h"
#include "processor/StateDocument.h"
#include "processor/StateWriter.h"

namespace
{
/** What a save writes. The pattern on show lives in the live properties, so its snapshot is
    brought up to date first. */
trelvo::state::DocumentContent collectDocument (DormikAudioProcessor& processor)
{
    trelvo::state::DocumentContent content;
    content.version = DormikAudioProcessor::getVersionNumber();
    content.presetName = processor.getPresetName();
    content.parameters = processor.parameterState.copyState();

    // Within the 10 ms of a pattern switch "Y_a" already names the next pattern while the live
    // properties still show the previous one, so ask the model which pattern is on show.
    const int shown = processor.globalData.getShownPattern();
    auto snapshot = processor.getSnapshot (shown);
    for (int row = 0; row <= trelvo::lanes::arpSnapRow; ++row)
        processor.updateSnapVt (snapshot, shown, row);

    content.propertyTree = processor.mainTree;
    return content;
}
} // namespace

void DormikAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The tree belongs to the message thread. Linux hosts call this from their own thread
    // while JUCE's message thread runs the timers, so hold that thread still meanwhile.
    const auto messageLock = lockMessageThreadIfElsewhere();

    const auto content = collectDocument (*this);
    if (! trelvo::state::writeStateBlock (content, destData))
    {
        // A value that XML text cannot hold: JUCE's writer decides how it looks.
        juce::XmlElement element (stateRootTag);
        trelvo::state::fillXml (content, element);
        copyXmlToBinary (element, destData);
    }
}

void DormikAudioProcessor::saveStateToXML (juce::XmlElement& element, juce::String)
{
    trelvo::state::fillXml (collectDocument (*this), element);
}

juce::XmlElement DormikAudioProcessor::getXmlStateForSaveingPreset (juce::String)
{
    juce::XmlElement element (stateRootTag);
    saveStateToXML (element);
    return element;
}

void DormikAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Read on the calling thread; applied while the message thread is held still.
    auto document = trelvo::state::readStateBlock (data, sizeInBytes);
    if (! document.has_value())
        return;

    const auto messageLock = lockMessageThreadIfElsewhere();
    loadStateDocument (*document);
}

DormikAudioProcessor::DefaultPresets DormikAudioProcessor::readDefaultPreset() const
{
    DefaultPresets documents;
    const auto folderPath = presetFolder.getValue().toString();
    if (! juce::File::isAbsolutePath (folderPath))
        return documents;
    const juce::File folder (folderPath);

    // What "Save as Default" wrote comes first, whatever else lies around it: an older default
    // in a folder that sorts earlier must not win.
    const auto own = trelvo::state::ownDefaultPreset (folder);
    if (auto document = trelvo::state::parseFile (own))
        documents.push_back (std::move (document));

    // Then the first match of the bounded search, the only one tried: a broken first file loads
    // nothing. When that is the folder's own default, it has been tried already.
    const auto candidates = trelvo::state::findDefaultPresetCandidates (folder);
    if (! candidates.isEmpty() && candidates.getFirst() != own)
        if (auto document = trelvo::state::parseFile (candidates.getFirst()))
            documents.push_back (std::move (document));
    return documents;
}

void DormikAudioProcessor::applyTemplate (DefaultPresets documents)
{
    // The first document the loader takes; a refused one (wrong root, too old) changes nothing.
    for (const auto& document : documents)
        if (loadStateFromXML (document.get()))
            break;

    startTimer (timerClearUndo, 100);
}

void DormikAudioProcessor::loadTemplate()
{
    applyTemplate (readDefaultPreset());
}
