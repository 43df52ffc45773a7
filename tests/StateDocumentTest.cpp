// The document gate: what it lets through to JUCE's XML parser and to juce::ValueTree::fromXml.

#include "ProcessorTestSupport.h"
#include "processor/DocumentText.h"
#include "processor/StateDocument.h"

using namespace testsupport;

namespace
{

// Builds a host state block around the text: a fixed four-byte header value, the UTF-8 byte count,
// the bytes themselves, then one zero byte. For the four-byte text "<a/>" the block is 4 + 4 + 4 +
// 1 = 13 bytes.
juce::MemoryBlock stateBlock (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) 0x21324356);
    // The count is in UTF-8 bytes, not characters, so a non-ASCII letter counts as two or more.
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // The trailing zero is written after the counted bytes and is not included in the count.
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The declaration the editor writes; some cases put it in front of the body to show it is allowed
// there.
const juce::String declaration ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
} // namespace

TEST (StateDocument, ReadsOnlyElementsWithQuotedAttributesWhitespaceAndComments)
{
    // One document, and whether both readers, the parser and the host's restore, must accept it.
    struct Case
    {
        const char* what;
        juce::String text;
        bool accepted;
    };
    const Case cases[] = {
        { "single line",
          declaration + " <TRELVO pluginVersion=\"1.561\" pname=\"\"><mainparams/><maintree Y_a=\"0\"/></TRELVO>",
          true },
        { "preset layout",
          declaration
              + "\r\n\r\n<TRELVO pluginVersion=\"1.561\"\r\n        pname=\"x\">\r\n  <!-- a note -->\r\n"
                "  <maintree Y_a='0'\r\n   C_c0 = \"0.5\"/>\r\n</TRELVO>\r\n",
          true },
        { "no declaration", "<TRELVO a=\"1\"><maintree/></TRELVO>", true },
        { "escapes", "<TRELVO pname=\"a &amp; b &lt;&gt; &quot;&apos; &#9;&#233;&#x1F3B9;\"/>", true },
        { "close tag with blanks", "<TRELVO><maintree></maintree ></TRELVO>", true },
        // Text: JUCE makes a text element of it, and juce::ValueTree::fromXml asserts on one.
        { "text in an element", "<TRELVO pluginVersion=\"1.561\"><maintree>x</maintree></TRELVO>", false },
        { "text beside elements", "<TRELVO>x<maintree/></TRELVO>", false },
        { "CDATA", "<TRELVO><maintree><![CDATA[]]></maintree></TRELVO>", false },
        { "an entity as text", "<TRELVO>&amp;</TRELVO>", false },
        // Names XML does not allow: JUCE's parser reads them and asserts.
        { "tag starting with a digit", "<TRELVO><1a/></TRELVO>", false },
        { "attribute starting with a dash", "<TRELVO -b=\"1\"/>", false },
        { "attribute starting with a dot", "<TRELVO .b=\"1\"/>", false },
        { "letters beyond ASCII in a name", juce::String (juce::CharPointer_UTF8 ("<TRELVO\xc3\xa9/>")), false },
        { "gap after <", "< TRELVO/>", false },
        // What a value tree would read differently from what it writes.
        { "binary attribute", "<TRELVO base64:x=\"AA==\"/>", false },
        { "empty binary attribute", "<TRELVO base64:=\"AA==\"/>", false },
        { "the same attribute twice", "<TRELVO a=\"1\" a=\"2\"/>", false },
        // Parser hazards.
        { "processing instruction inside", "<TRELVO><?x?>b</TRELVO>", false },
        { "unterminated declaration", "<?xml version=\"1.0\"", false },
        { "DTD with an entity", "<!DOCTYPE t [<!ENTITY e \"<x/>\">]><TRELVO/>", false },
        { "named entity in a value", "<TRELVO pname=\"&e;\"/>", false },
        { "bare & in a value", "<TRELVO pname=\"Rock & Roll\"/>", false },
        { "character zero", "<TRELVO pname=\"&#0;\"/>", false },
        { "surrogate", "<TRELVO pname=\"&#xD800;\"/>", false },
        { "past U+10FFFF", "<TRELVO pname=\"&#x110000;\"/>", false },
        { "value without quotes", "<TRELVO a=1/>", false },
        { "unterminated value", "<TRELVO a=\"1/>", false },
        { "unterminated comment", "<TRELVO><!-- </TRELVO>", false },
        { "unclosed element", "<TRELVO><maintree>", false },
        { "two roots", "<TRELVO/><TRELVO/>", false },
        { "text after the root", "<TRELVO/>x", false },
    };

    for (const auto& c : cases)
    {
        // Each case goes through parseText and then through readPlainDocument, and the two must
        // agree. The streamed case name says which document failed.
        EXPECT_EQ (trelvo::state::parseText (c.text) != nullptr, c.accepted) << c.what;
        // The host's restore reads the text itself and must refuse the same.
        EXPECT_EQ (trelvo::state::readPlainDocument (c.text.toRawUTF8()).has_value(), c.accepted) << c.what;
    }
}

// The limit sits between 32 and 33 levels. The very deep document checks that refusal still holds
// far past the limit.
TEST (StateDocument, NestingIsBoundedSoNoParserRecursesFar)
{
    const auto nested = [] (int depth) {
        // nested (2) gives "<a><a></a></a>": a bare chain with no attributes or text, so only
        // depth decides.
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    };
    EXPECT_NE (trelvo::state::parseText (nested (32)), nullptr);
    EXPECT_EQ (trelvo::state::parseText (nested (33)), nullptr);
    EXPECT_EQ (trelvo::state::parseText (nested (200000)), nullptr);
    EXPECT_TRUE (trelvo::state::readPlainDocument (nested (32).toRawUTF8()).has_value());
    EXPECT_FALSE (trelvo::state::readPlainDocument (nested (33).toRawUTF8()).has_value());
}

// The bytes are held in std::string and passed with an explicit length. This lets invalid
// sequences, and a sequence cut off at the very end, reach parseUtf8 untouched.
TEST (StateDocument, RefusesBytesThatAreNotWellFormedUtf8)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        { "two, three and four bytes", "<T a=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9\"/>", true },
        { "overlong 's' in a name", "<T\xc1\xb3/>", false },
        { "overlong '<'", "\xc0\xbcT/>", false },
        { "overlong three bytes", "<T a=\"\xe0\x81\x81\"/>", false },
        { "surrogate", "<T a=\"\xed\xa0\x80\"/>", false },
        { "past U+10FFFF", "<T a=\"\xf4\x90\x80\x80\"/>", false },
        { "stray continuation byte", "<T a=\"\x80\"/>", false },
        { "truncated at the end", "<T/>\xe2\x82", false },
        // Long plain runs are checked eight bytes at a time: faults right after one.
        { "after a long plain run", "<T a=\"0123456789abcdef\xc3\xa9\" b=\"01234567\xf0\x9f\x8e\xb9\"/>", true },
        { "stray byte after a long plain run", "<T a=\"0123456789abcdef\x80\"/>", false },
        { "truncated after a long plain run", "<T a=\"012345678\"/>         \xe2\x82", false },
    };
    // parseUtf8 reads exactly size() bytes. The truncated cases therefore end inside a multi-byte
    // sequence rather than at a terminator.
    for (const auto& c : cases)
        EXPECT_EQ (trelvo::state::parseUtf8 (c.bytes.data(), c.bytes.size()) != nullptr, c.accepted) << c.what;
}

TEST (StateDocument, ADocumentHoldingTextIsRefusedWhole)
{
    // Text in "maintree" reached juce::ValueTree::fromXml and its assertion; now nothing loads.
    const juce::String text =
        declaration
        + " <TRELVO pluginVersion=\"1.561\" pname=\"Text\"><mainparams><PARAM id=\"A_b\" value=\"3\"/>"
          "</mainparams><maintree Y_a=\"4\">loose text<snapmain><snap5 C_stp1=\"0.9\"/></snapmain></maintree></TRELVO>";

    {
        // Through the host's door the gate refuses it.
        DormikAudioProcessor p;
        // A fingerprint taken before the restore and compared after it is the only sign here that
        // a refused block left the processor as it was.
        const auto before = fingerprint (p);
        const auto block = stateBlock (text);
        p.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (fingerprint (p), before);
    }
    {
        // Parsed elsewhere and handed to the loader: the loader refuses it itself.
        const auto element = juce::parseXML (text);
        // juce::parseXML accepts the text, because text elements are legal XML. The assertion
        // stops this block if it does not, since the rest needs an element.
        ASSERT_NE (element, nullptr);
        // fitsValueTree is the loader's own check on an already parsed element, apart from the
        // text gate.
        EXPECT_FALSE (trelvo::state::fitsValueTree (*element));

        DormikAudioProcessor p;
        const auto before = fingerprint (p);
        p.loadStateFromXML (element.get());
        EXPECT_EQ (fingerprint (p), before);
        // The current pattern stays at a fresh instance's 0, not the 4 that Y_a asks for, so no
        // part of the document was applied.
        EXPECT_EQ (p.getGlobalData().getCurPattern(), 0);
    }
    {
        // The same document without the text loads.
        auto withoutText = text.replace ("loose text", "");
        // With the text removed, the same block must pass the gate and load every part.
        DormikAudioProcessor p;
        const auto block = stateBlock (withoutText);
        p.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (p.getPresetName(), "Text");
        // Y_a="4" selects pattern 4.
        EXPECT_EQ (p.getGlobalData().getCurPattern(), 4);
        // "snap5" lands in pattern index 4 and "C_stp1" in step index 0, so the value 0.9 is read
        // back at getStep (4, 0).
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (4, 0), 0.9f);
    }
}

TEST (StateDocument, WhatWeWriteReadsBackTheSame)
{
    // Round trip: what the processor writes must parse back to the same name and main tree.
    DormikAudioProcessor p;
    // The name holds a tab, double quotes, an ampersand, angle brackets and a two-byte letter.
    // Each of these needs escaping or UTF-8 handling to survive writing and reading.
    p.setPresetName (juce::CharPointer_UTF8 ("Tab\tand \"quotes\" & <angles> \xc3\xa9"));
    p.getMainTree().setProperty ("C_c3", 0.7, nullptr);
    // roworder is a string property, so string values are checked as well as numbers.
    p.getMainTree().setProperty ("roworder", "13_4", nullptr);

    // The host state block and the preset file text.
    const auto block = stateOf (p);
    // The host path: the binary block from stateOf, read with its size as an int.
    const auto fromBlock = trelvo::state::parseStateBlock (block.getData(), (int) block.getSize());
    ASSERT_NE (fromBlock, nullptr);
    // The preset path: the element the editor saves, turned into text and run back through the
    // text gate.
    const auto preset = p.getXmlStateForSaveingPreset();
    const auto fromText = trelvo::state::parseText (preset.toString());
    ASSERT_NE (fromText, nullptr);

    // Both documents must hold identical content, so both are checked with the same assertions.
    for (auto* document : { fromBlock.get(), fromText.get() })
    {
        EXPECT_EQ (document->getStringAttribute ("pname"), p.getPresetName());
        const auto* tree = document->getChildByName ("maintree");
        ASSERT_NE (tree, nullptr);
        // isEquivalentTo compares properties and children, so C_c3 = 0.7 and roworder "13_4" must
        // both come back unchanged.
        EXPECT_TRUE (juce::ValueTree::fromXml (*tree).isEquivalentTo (p.getMainTree()));
    }
}
