// Feeds arbitrary bytes to the processor the way a host restore and a preset file would, and
// saves after every input. A JUCE assertion on the way is a crash (AssertionTrap.h).
//
//   build/fuzz/fuzz/TrelvoStateFuzzer fuzz/corpus -max_total_time=30
//
// One processor lives for the whole run: constructing one per input would spend the time budget
// on construction rather than on the loaders. TrelvoDocumentFuzzer covers the gate much faster.

#include "AssertionTrap.h"
#include "processor/PluginProcessor.h"
#include "processor/StateDocument.h"
#include "support/UserFolders.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace
{
struct FuzzHost
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    DormikAudioProcessor processor;
};

FuzzHost* host = nullptr;

/** The host's state block around a document, as a host hands it back. */
juce::MemoryBlock wrapAsStateBlock (const juce::XmlElement& root)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzsupport::trapJuceAssertions();
    testsupport::isolateUserFolders ("trelvo-fuzz");
    host = new FuzzHost();

    // Tear down before the static leak counters do, so a clean run ends without leak reports.
    std::atexit ([] {
        delete host;
        host = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return -1;

    auto& processor = host->processor;
    const auto sizeInBytes = static_cast<int> (size);

    // The host's restore path: the bytes as a saved state block.
    processor.setStateInformation (data, sizeInBytes);

    // The preset path: the bytes as the text of a preset file.
    if (auto root = trelvo::state::parseUtf8 (data, size))
    {
        // As the editor loads a preset file.
        processor.loadStateFromXML (root.get());

        // Any well-formed document also arrives wrapped as a state block, which random bytes
        // rarely manage to form on their own.
        const auto block = wrapAsStateBlock (*root);
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    // Whatever was loaded must be writable again.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    // Let timers and async updates that the loads started run now and then, as a host's message
    // loop would, so they are exercised and their messages do not pile up.
    static int inputsSinceDispatch = 0;
    if (++inputsSinceDispatch >= 256)
    {
        inputsSinceDispatch = 0;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return 0;
}
