// Feeds arbitrary bytes to the processor the way a host restore and a preset file would.
//
//   build/fuzz/fuzz/TrelvoStateFuzzer fuzz/corpus -max_total_time=60
//
// One processor lives for the whole run: constructing one per input would spend the time budget
// on construction rather than on the loaders.

#include "processor/PluginProcessor.h"
#include "processor/StateDocument.h"
#include "support/UserFolders.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

template <typename Processor, typename = void>
struct HasPresetLoader : std::false_type {};

template <typename Processor>
struct HasPresetLoader<Processor, std::void_t<decltype (std::declval<Processor&>().loadStateFromXML (
                                      std::declval<juce::XmlElement*>(), false, juce::String()))>>
    : std::true_type {};

/** Hands a parsed preset document to the processor's preset loader, as the editor does with a
    preset file; a processor without that loader has no preset path to exercise. */
template <typename Processor>
void feedPresetText (Processor& processor, juce::XmlElement& root)
{
    if constexpr (HasPresetLoader<Processor>::value)
        processor.loadStateFromXML (&root, false, "fuzz");
    else
        juce::ignoreUnused (processor, root);
}
/** The host's state block around a document: "VC2!", the text length (32-bit little-endian),
    the text and a zero byte. Written by hand because JUCE 7.0.5's single-line writer (used by
    copyXmlToBinary) dereferences a null line break when an element follows a text node and its
    attributes pass the wrap width; parsed input can have that shape, our own trees cannot. */
juce::MemoryBlock wrapAsStateBlock (const juce::XmlElement& root)
{
    const auto text = root.toString();
    const auto length = static_cast<std::uint32_t> (text.getNumBytesAsUTF8());

    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (length));
    out.write (text.toRawUTF8(), length);
    out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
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
        feedPresetText (processor, *root);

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
