// The document gate and the XML-to-tree step on their own, without a processor, so a CI minute
// tries tens of thousands of documents. The bytes arrive as a host state block and as preset
// text; every document the gate accepts must become a value tree without a JUCE assertion, our
// writer must write that tree byte for byte as JUCE's does, and once written back (as a state
// block and as preset text) it must read back to the same tree. The reader of the host's restore
// must accept exactly the blocks the gate and JUCE's parser accept, and read the same elements.
//
//   build/fuzz/fuzz/TrelvoDocumentFuzzer fuzz/corpus -max_total_time=30

#include "AssertionTrap.h"
#include "processor/StateDocument.h"
#include "processor/StateWriter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace
{
/** A broken promise: crash, so libFuzzer keeps the input. */
void require (bool condition, const char* promise)
{
    if (! condition)
    {
        std::fprintf (stderr, "Broken promise: %s\n", promise);
        std::abort();
    }
}

/** The whole document as one value tree, as the loader builds its "maintree" and "mainparams". */
juce::ValueTree treeOf (const juce::XmlElement& root)
{
    require (trelvo::state::fitsValueTree (root), "what the gate accepts fits a value tree");
    auto tree = juce::ValueTree::fromXml (root);
    require (tree.isValid(), "an accepted document gives a valid tree");
    return tree;
}

/** The same names and values (as text, and whether text) in the same order, and the same elements. */
bool sameElements (const trelvo::state::DocumentElement& ours, const juce::XmlElement& juces)
{
    if (ours.tag.toString() != juces.getTagName() || (int) ours.attributes.size() != juces.getNumAttributes())
        return false;
    for (int i = 0; i < juces.getNumAttributes(); ++i)
    {
        const auto& attribute = ours.attributes[(size_t) i];
        if (attribute.name.toString() != juces.getAttributeName (i) || ! attribute.value.isString()
            || attribute.value.toString() != juces.getAttributeValue (i))
            return false;
    }
    size_t i = 0;
    for (auto* child : juces.getChildIterator())
        if (i >= ours.children.size() || ! sameElements (ours.children[i++], *child))
            return false;
    return i == ours.children.size();
}

/** The restore's reader against the gate and JUCE's parser, on one block. */
void checkReader (const void* data, int size)
{
    const auto juces = trelvo::state::parseStateBlock (data, size);
    const auto ours = trelvo::state::readStateBlock (data, size);
    require (ours.has_value() == (juces != nullptr), "the reader accepts what the gate and JUCE's parser accept");
    if (juces != nullptr)
        require (sameElements (*ours, *juces), "the reader reads what JUCE's parser reads");
}

/** The bytes as the text of a state block, as a host hands back what the plug-in saved. */
juce::MemoryBlock asStateBlock (const std::uint8_t* data, std::size_t size)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356); // "VC2!"
    out.writeInt ((int) size);
    out.write (data, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

void checkAcceptedDocument (const juce::XmlElement& root)
{
    const auto tree = treeOf (root);
    const auto written = tree.createXml(); // as JUCE writes "maintree"
    require (written != nullptr, "a tree writes back as XML");

    for (bool singleLine : { true, false })
    {
        juce::MemoryBlock ours;
        require (trelvo::state::writeTreeText (tree, singleLine, ours), "our writer writes an accepted tree");
        juce::MemoryOutputStream juces;
        written->writeTo (juces,
                          singleLine ? juce::XmlElement::TextFormat().singleLine() : juce::XmlElement::TextFormat());
        require (ours == juces.getMemoryBlock(), "our writer writes the bytes JUCE's writer writes");
    }

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*written, block);
    const auto fromBlock = trelvo::state::parseStateBlock (block.getData(), (int) block.getSize());
    require (fromBlock != nullptr && treeOf (*fromBlock).isEquivalentTo (tree),
             "a written state block reads back the same");

    const auto fromText = trelvo::state::parseText (written->toString());
    require (fromText != nullptr && treeOf (*fromText).isEquivalentTo (tree),
             "written preset text reads back the same");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    fuzzsupport::trapJuceAssertions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return -1;

    if (auto root = trelvo::state::parseStateBlock (data, (int) size))
        checkAcceptedDocument (*root);
    if (auto root = trelvo::state::parseUtf8 (data, size))
        checkAcceptedDocument (*root);

    checkReader (data, (int) size);
    const auto block = asStateBlock (data, size);
    checkReader (block.getData(), (int) block.getSize());
    return 0;
}
