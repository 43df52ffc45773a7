// Bounds on what a document from outside may hold, through both routes (preset files through
// JUCE's parser, host blocks straight from the text), and the preset file gate's file checks.

#include "processor/DocumentText.h"
#include "processor/StateDocument.h"

#include "support/TempPresetFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <sys/stat.h>

namespace
{
/** Elements with the given numbers of attributes under a root "TRELVO" holding rootAttributes. */
std::string boundsDocument (int rootAttributes, const std::vector<int>& childAttributes, int emptyChildren = 0)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TRELVO";
    for (int i = 0; i < rootAttributes; ++i)
        text += " r" + std::to_string (i) + "=\"1\"";
    text += ">";
    for (const int n : childAttributes)
    {
        text += "<maintree";
        for (int i = 0; i < n; ++i)
            text += " a" + std::to_string (i) + "=\"0\"";
        text += "/>";
    }
    for (int i = 0; i < emptyChildren; ++i)
        text += "<e/>";
    return text + "</TRELVO>";
}

/** The host's block around a text: "VC2!", the length, the text and a zero byte. */
juce::MemoryBlock hostBlockOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

bool readsThroughBothRoutes (const std::string& text, bool& viaHostBlock)
{
    const auto block = hostBlockOf (text);
    viaHostBlock = trelvo::state::readStateBlock (block.getData(), (int) block.getSize()).has_value();
    return trelvo::state::parseText (juce::String::fromUTF8 (text.data(), (int) text.size())) != nullptr;
}
} // namespace

TEST (DocumentBounds, AttributesAndElementsAreBoundedAlikeOnBothRoutes)
{
    using namespace trelvo::state;
    struct Case
    {
        const char* what;
        std::string text;
        bool accepted;
    };
    const std::vector<int> fullElements (8, maxAttributesPerElement); // 32,768 in all
    const Case cases[] {
        { "4,096 attributes on maintree", boundsDocument (0, { maxAttributesPerElement }), true },
        { "4,097 attributes on maintree", boundsDocument (0, { maxAttributesPerElement + 1 }), false },
        { "32,768 in the document", boundsDocument (0, fullElements), true },
        { "32,769 in the document", boundsDocument (1, fullElements), false },
        { "4,096 elements", boundsDocument (0, {}, maxDocumentElements - 1), true },
        { "4,097 elements", boundsDocument (0, {}, maxDocumentElements), false },
    };
    for (const auto& c : cases)
    {
        bool viaHostBlock = false;
        EXPECT_EQ (readsThroughBothRoutes (c.text, viaHostBlock), c.accepted) << c.what;
        EXPECT_EQ (viaHostBlock, c.accepted) << c.what;
    }
}

TEST (DocumentBounds, AHostileMaintreeIsRefusedAndTheNextDocumentStillReads)
{
    // About 1.4 MB: 128,000 extra attributes on "maintree".
    const auto hostile = boundsDocument (0, { 128000 });
    EXPECT_GT (hostile.size(), 1'400'000u);
    bool viaHostBlock = true;
    EXPECT_FALSE (readsThroughBothRoutes (hostile, viaHostBlock));
    EXPECT_FALSE (viaHostBlock);

    EXPECT_TRUE (readsThroughBothRoutes (boundsDocument (2, { 490 }), viaHostBlock));
    EXPECT_TRUE (viaHostBlock);
}

TEST (DocumentBounds, PresetFilesAreReadOnlyWhenRegularAndWithinTheCap)
{
    testsupport::TempPresetFolder temp;
    const auto good = temp.write ("good.trelvo", "<TRELVO pluginVersion=\"1.561\"/>");
    EXPECT_NE (trelvo::state::parseFile (good), nullptr);

    // A FIFO nobody writes to: opening it plainly would wait for ever.
    const auto fifo = temp.root.getChildFile ("x.trelvo");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (trelvo::state::parseFile (fifo), nullptr);

    EXPECT_EQ (trelvo::state::parseFile (temp.folder ("folder.trelvo")), nullptr);
    EXPECT_EQ (trelvo::state::parseFile (temp.root.getChildFile ("missing.trelvo")), nullptr);
    EXPECT_EQ (trelvo::state::parseFile (juce::File()), nullptr);
    EXPECT_EQ (trelvo::state::parseFile (juce::File ("/dev/zero")), nullptr);

    // One byte over the cap, with a good document at its start.
    const auto large = temp.root.getChildFile ("large.trelvo");
    {
        juce::FileOutputStream out (large);
        out.writeString ("<TRELVO pluginVersion=\"1.561\"/>");
        out.writeRepeatedByte (' ', (size_t) (trelvo::state::maxDocumentBytes - out.getPosition()));
    }
    EXPECT_EQ (large.getSize(), trelvo::state::maxDocumentBytes);
    EXPECT_NE (trelvo::state::parseFile (large), nullptr);
    {
        juce::FileOutputStream out (large);
        out.writeByte (' ');
    }
    EXPECT_EQ (trelvo::state::parseFile (large), nullptr);

    // A link to a good file reads; an external entity never does.
    const auto link = temp.root.getChildFile ("link.trelvo");
    ASSERT_EQ (::symlink (good.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    EXPECT_NE (trelvo::state::parseFile (link), nullptr);
    const auto entity = temp.write (
        "entity.trelvo", "<?xml version=\"1.0\"?>\n<!DOCTYPE TRELVO [<!ENTITY % e SYSTEM \"" + good.getFullPathName()
                             + "\"> %e;]>\n<TRELVO pluginVersion=\"1.561\" pname=\"&e;\"/>");
    EXPECT_EQ (trelvo::state::parseFile (entity), nullptr);
}
