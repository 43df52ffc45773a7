#include "processor/PluginProcessor.h"

namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!"

/** The document inside a host-state block, or nullptr when the block fails a check or does not parse. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return nullptr;
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return nullptr;

    const auto available = (size_t) juce::jmin (length, sizeInBytes - 8);
    const auto text = juce::String::fromUTF8 (bytes + 8, (int) ::strnlen (bytes + 8, available));
    return juce::parseXML (text);
}
} // namespace

void DormikAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        applyPendingState();
        juce::XmlElement element (stateRootTag);
        saveStateToXML (element);
        copyXmlToBinary (element, destData);

        const juce::ScopedLock sl (stateCacheLock);
        stateCache = destData;
        stateCacheDirty = false;
        return;
    }

    // Another thread: the tree belongs to the message thread, so hand out the newest state
    // the message thread built (or a restore that has not been applied yet).
    const juce::ScopedLock sl (stateCacheLock);
    if (pendingState != nullptr)
        copyXmlToBinary (*pendingState, destData);
    else
        destData = stateCache;
}

void DormikAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto document = parseStateBlock (data, sizeInBytes);
    if (document == nullptr)
        return;

    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        {
            const juce::ScopedLock sl (stateCacheLock);
            pendingState.reset();
        }
        loadStateFromXML (document.get(), false, {});
        refreshStateCache();
        return;
    }

    // Parsed here, applied on the message thread, where the tree and the window live.
    {
        const juce::ScopedLock sl (stateCacheLock);
        pendingState = std::move (document);
    }
    triggerAsyncUpdate();
}

void DormikAudioProcessor::handleAsyncUpdate()
{
    applyPendingState();
    refreshStateCache();
}

void DormikAudioProcessor::applyPendingState()
{
    std::unique_ptr<juce::XmlElement> document;
    {
        const juce::ScopedLock sl (stateCacheLock);
        document = std::move (pendingState);
    }
    if (document != nullptr)
        loadStateFromXML (document.get(), false, {});
}

void DormikAudioProcessor::refreshStateCache()
{
    juce::XmlElement element (stateRootTag);
    writeStateDocument (element, false);
    juce::MemoryBlock block;
    copyXmlToBinary (element, block);

    const juce::ScopedLock sl (stateCacheLock);
    stateCache = std::move (block);
    stateCacheDirty = false;
    lastCacheRefreshMs = juce::Time::getMillisecondCounter();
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
            if (auto document = juce::parseXML (found.getFirst()))
                loadStateFromXML (document.get(), false, found.getFirst().getFileNameWithoutExtension());
    }

    startTimer (timerClearUndo, 100);
}
