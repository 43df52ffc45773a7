// The document reader that the host's restore uses: it must read exactly what the gate and JUCE's
// XML parser read, and refuse exactly what they refuse.

#include "ProcessorTestSupport.h"
#include "processor/DocumentElement.h"
#include "processor/DocumentText.h"
#include "processor/StateDocument.h"

#include <optional>
#include <string>

using namespace testsupport;
using trelvo::state::DocumentElement;

namespace
{
/** Every name and value with its type and length, so that nothing differs unseen. */
juce::String describe (const juce::String& name, const juce::var& value)
{
    // Tags each value with "s" for a string or "n" for any other var, plus the byte count of its
    // UTF-8 text, so a number that prints like a string or text that differs only in invisible
    // bytes still gives a different description. For example, the string "1" under name a gives "
    // a=s1:1".
    const auto text = value.toString();
    return " " + name + "=" + (value.isString() ? "s" : "n") + juce::String (text.getNumBytesAsUTF8()) + ":" + text;
}

// Writes the reader's element as its tag, then its attributes in stored order, then each child
// recursively, closing every level with "</>" so nesting is part of the text. Attribute order must
// therefore match JUCE's as well as the values.
juce::String describe (const DocumentElement& element)
{
    auto s = "<" + element.tag.toString();
    for (const auto& attribute : element.attributes)
        s << describe (attribute.name.toString(), attribute.value);
    s << ">";
    for (const auto& child : element.children)
        s << describe (child);
    return s + "</>";
}

/** The same for what JUCE's parser built, read without our conversion. */
juce::String describe (const juce::XmlElement& element)
{
    // Uses the same format as the DocumentElement overload, reading attributes by index.
    // getAttributeValue yields a juce::String, so every JUCE attribute is tagged "s", and the
    // reader's attributes compare equal only if it also stores them as strings.
    auto s = "<" + element.getTagName();
    for (int i = 0; i < element.getNumAttributes(); ++i)
        s << describe (element.getAttributeName (i), element.getAttributeValue (i));
    s << ">";
    for (auto* child : element.getChildIterator())
        s << describe (*child);
    return s + "</>";
}

/** A tree with every property's type, for the same reason. */
juce::String describe (const juce::ValueTree& tree)
{
    // Fetches each property by name and then by value, so the "n"/"s" tag shows whether a property
    // became a number on the way into the tree.
    auto s = "<" + tree.getType().toString();
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        s << describe (name.toString(), tree.getProperty (name));
    }
    s << ">";
    for (const auto& child : tree)
        s << describe (child);
    return s + "</>";
}

// Builds a block as the state functions read it: a fixed 32-bit header value, the text's byte
// count, the text, then one zero byte that the count excludes. Ten bytes of text give 4 + 4 + 10 +
// 1 = 19 bytes.
juce::MemoryBlock stateBlock (const void* text, size_t numBytes)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) 0x21324356);
    out.writeInt ((int) numBytes);
    out.write (text, numBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** The reader's verdict and reading of a host block against the gate's and JUCE's parser's. */
void expectReadAsJuceDoes (const juce::MemoryBlock& block, const juce::String& what)
{
    // Both readers get the same pointer and size. parseStateBlock signals refusal with a null
    // pointer and readStateBlock with an empty optional.
    const auto juces = trelvo::state::parseStateBlock (block.getData(), (int) block.getSize());
    const auto ours = trelvo::state::readStateBlock (block.getData(), (int) block.getSize());
    // Uses ASSERT so a disagreement on the verdict returns before `*ours` could be read from an
    // empty optional.
    ASSERT_EQ (ours.has_value(), juces != nullptr) << what;
    if (juces != nullptr)
    {
        // Runs only when both sides accepted, so `ours` holds a value here. Comparing the two
        // descriptions as strings checks tags, attribute order, value types, bytes and nesting at
        // once.
        EXPECT_EQ (describe (*ours), describe (*juces)) << what;
    }
}

// Wraps raw text into a block whose length field matches the text exactly.
void expectReadAsJuceDoes (const std::string& text, const juce::String& what)
{
    expectReadAsJuceDoes (stateBlock (text.data(), text.size()), what);
}

juce::File fixturesFolder()
{
    // TRELVO_FIXTURES_DIR is a compile-time path. The other tests reach the fuzz corpus relative
    // to it.
    return juce::File (TRELVO_FIXTURES_DIR);
}
} // namespace

TEST (DocumentReader, ReadsTrickyDocumentsAsJucesParserDoes)
{
    // Each case pairs a label with raw document text. The test checks only that the reader and
    // JUCE agree on refusing or accepting, and on what they read. The repeated-element cases feed
    // siblings whose names match, differ from, fall short of, exceed or duplicate those of an
    // earlier sibling of the same kind. The loop below runs all cases twice, and the label carries
    // the pass number so a failure shows which read disagreed.
    const std::pair<const char*, std::string> cases[] = {
        { "declaration and comments", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- a --><T a=\"1\"><!--b--><c/> "
                                      "<!-- c --></T><!-- d -->\n" },
        { "empty and self-closing elements", "<T><a></a><b/><c ></c ><d\t/></T>" },
        { "blanks around '=' and single quotes", "<T a = '1' b\r\n=\n\"2\"\tc='\"x\"'/>" },
        { "the five entities in any case", "<T a=\"&amp;&lt;&gt;&quot;&apos;\" b='&AMP;&Lt;&gT;&QUOT;&Apos;'/>" },
        { "character numbers", "<T a=\"&#65;&#x42;&#X43;&#233;&#x20AC;&#x1F3B9;&#1114111;&#x7f;&#10;&#13;&#9;\"/>" },
        { "entities between plain runs", "<T a=\"x&amp;y&#33;z\" b=\"&amp;\" c=\"&amp;&amp;\"/>" },
        { "values kept as written",
          "<T a=\"\" b=\" 1 \" c=\"<>/\" d=\"a\r\nb\tc\" e=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9\"/>" },
        { "names with every allowed character", "<T:x._-9 _a:b.c-d9=\"1\" Z=\"2\"/>" },
        // Elements of one kind hold the same names; the reader expects them.
        { "repeated elements", "<T><p id=\"a\" value=\"1\"/><p id=\"b\" value=\"2\"/><p id=\"c\" value=\"3\"/></T>" },
        { "a repeated element with other names",
          "<T><p a=\"1\" b=\"2\" c=\"3\"/><p a=\"1\" x=\"2\" c=\"3\"/><q/><p b=\"1\" a=\"2\"/></T>" },
        { "a repeated element with fewer or more names",
          "<T><p a=\"1\" b=\"2\"/><p a=\"1\"/><p a=\"1\" b=\"2\" c=\"3\"/></T>" },
        { "a name held twice in a repeated element", "<T><p a=\"1\" b=\"2\"/><p a=\"1\" a=\"2\"/></T>" },
        { "a name held twice after one expected", "<T><p a=\"1\" b=\"2\"/><p a=\"1\" c=\"2\" a=\"3\"/></T>" },
        { "the same name in nested elements", "<T a=\"1\"><T a=\"2\"><T a=\"3\"/></T></T>" },
        // Refused by the gate or by the value tree's rules.
        { "the same attribute twice", "<T a=\"1\" a=\"2\"/>" },
        { "text", "<T>x</T>" },
        { "binary attribute", "<T base64:x=\"AA==\"/>" },
        { "bare &", "<T a=\"x & y\"/>" },
        { "unknown entity", "<T a=\"&nbsp;\"/>" },
        { "character zero", "<T a=\"&#0;\"/>" },
        { "nine hex digits", "<T a=\"&#x000000041;\"/>" },
        { "surrogate", "<T a=\"&#xDFFF;\"/>" },
        { "unterminated", "<T a=\"1\"><c/>" },
        { "a declaration that ends nothing", "<?> <T/>" },
        { "a declaration ending later", "<?>?> <T/>" },
        { "value without quotes", "<T a=1/>" },
        { "empty text", "" },
        { "only blanks", " \r\n" },
    };
    // Twice: the second read finds every name in the table the first one filled.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [what, text] : cases)
            expectReadAsJuceDoes (text, juce::String (what) + " (pass " + juce::String (pass) + ")");
}

TEST (DocumentReader, ReadsTheFixturesAndTheFuzzCorpusAsJucesParserDoes)
{
    // The corpus is the "corpus" child of a "fuzz" folder that sits beside the fixtures folder's
    // parent.
    const auto corpus = fixturesFolder().getParentDirectory().getSiblingFile ("fuzz").getChildFile ("corpus");
    auto files = fixturesFolder().findChildFiles (juce::File::findFiles, false);
    files.addArray (corpus.findChildFiles (juce::File::findFiles, false));
    // Stops the test if a wrong path found almost no files, which would otherwise make the loop
    // check next to nothing.
    ASSERT_GE (files.size(), 10);

    for (const auto& file : files)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        // A state block as it is, and any file's bytes as the text of one.
        if (file.hasFileExtension ("bin"))
            expectReadAsJuceDoes (bytes, file.getFileName());
        // Every file, including .bin ones, is also wrapped as the text of a new block. Arbitrary
        // bytes, including ones that are not valid UTF-8, therefore pass through both parsers as
        // document text.
        expectReadAsJuceDoes (stateBlock (bytes.getData(), bytes.getSize()), file.getFileName() + " as text");
    }
}

TEST (DocumentReader, ReadsBlocksThatDoNotEndWithAZeroByte)
{
    const std::string text = "<T a=\"1\"/>";
    auto block = stateBlock (text.data(), text.size());
    // Removing the last byte drops the zero terminator, so both readers must stop at the block's
    // end and not read past it.
    block.setSize (block.getSize() - 1); // no zero byte after the text
    expectReadAsJuceDoes (block, "text up to the block's end");
    // The agreement check alone would also pass if both sides refused, so this asserts that the
    // block is accepted.
    ASSERT_TRUE (trelvo::state::readStateBlock (block.getData(), (int) block.getSize()).has_value());

    // A length that ends the text before the block's zero byte.
    const std::string longer = text + "<more";
    // Here `cut` holds "<T a="1"/><more" (15 bytes) with a length field of 15.
    auto cut = stateBlock (longer.data(), longer.size());
    const auto shorter = stateBlock (text.data(), text.size());
    // Copies bytes 4 to 7 of `shorter`, its length field of 10, over the same bytes of `cut`. The
    // declared text then ends after "/>", leaving "<more" and the zero byte beyond it.
    cut.copyFrom (static_cast<const char*> (shorter.getData()) + 4, 4, 4);
    expectReadAsJuceDoes (cut, "text cut short by its length");
    ASSERT_TRUE (trelvo::state::readStateBlock (cut.getData(), (int) cut.getSize()).has_value());
}

TEST (DocumentReader, BuildsTreesAsJuceDoesAtAnyNumberOfAttributes)
{
    // Large elements take their properties in one pass, through text JUCE's parser reads.
    for (const int count : { 3, 1024, 1025, 3000 })
    {
        // Counts fall on either side of 1024. Every seventh attribute, starting at n0, gets a
        // value with entities, an apostrophe and non-ASCII bytes, so decoding happens midway
        // through long runs. For example, n0's value "0 &amp;&quot;&lt;'…" decodes to `0 &"<'…`.
        std::string text = "<T><e";
        for (int i = 0; i < count; ++i)
            text += " n" + std::to_string (i) + "=\"" + std::to_string (i)
                    + (i % 7 == 0 ? " &amp;&quot;&lt;'\xc3\xa9\"" : "\"");
        text += "><c x=\"1\"/></e></T>";

        // JUCE parses a String made from the UTF-8 bytes, while readPlainDocument takes the
        // zero-terminated C string of the same text.
        const auto juces = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
        const auto ours = trelvo::state::readPlainDocument (text.c_str());
        ASSERT_NE (juces, nullptr);
        ASSERT_TRUE (ours.has_value());
        // Compares the result as value trees, with types, so toValueTree must give the same
        // properties, order and types as ValueTree::fromXml.
        EXPECT_EQ (describe (trelvo::state::toValueTree (*ours)), describe (juce::ValueTree::fromXml (*juces)))
            << count;
    }

    // A value the loader made a number stays one.
    DocumentElement element;
    // Builds an element by hand with 1100 string attributes, more than any count above. It then
    // makes n5 the int 0 to check that toValueTree keeps a non-string var as it is.
    element.tag = "e";
    for (int i = 0; i < 1100; ++i)
        element.attributes.emplace_back (juce::Identifier ("n" + juce::String (i)), juce::var (juce::String (i)));
    element.attributes[5].value = 0;
    const auto tree = trelvo::state::toValueTree (element);
    ASSERT_EQ (tree.getNumProperties(), 1100);
    EXPECT_FALSE (tree.getProperty ("n5").isString());
    EXPECT_TRUE (tree.getProperty ("n6").isString());
    // The last property keeps its place, so no attribute is reordered or dropped at this size.
    EXPECT_EQ (tree.getPropertyName (1099).toString(), "n1099");
}

TEST (DocumentReader, TheHostsRestoreLoadsWhatThePresetPathLoads)
{
    // The fingerprint joins the saved state in base64, the main tree's XML, every parameter's
    // value, and laneC and laneB steps for 12 patterns by 16 steps. Any difference in what the two
    // load paths set shows up in it.
    const auto fingerprint = [] (DormikAudioProcessor& p) {
        auto s = stateOf (p).toBase64Encoding() + "|" + p.getMainTree().toXmlString();
        for (auto* param : p.getParameters())
            s << "|" << param->getValue();
        for (int pattern = 0; pattern < 12; ++pattern)
            for (int step = 0; step < 16; ++step)
                s << "|" << p.getGlobalData().laneC.getStep (pattern, step)
                  << p.getGlobalData().laneB.getStep (pattern, step);
        return s;
    };

    const auto corpus = fixturesFolder().getParentDirectory().getSiblingFile ("fuzz").getChildFile ("corpus");
    auto files = corpus.findChildFiles (juce::File::findFiles, false, "*.bin");
    files.add (fixturesFolder().getChildFile ("current-state.bin"));
    for (const auto& file : files)
    {
        juce::MemoryBlock block;
        ASSERT_TRUE (file.loadFileAsData (block));

        // Uses two fresh processors. One restores through setStateInformation; the other gets the
        // document that parseStateBlock read from the same bytes, and that pointer is passed to
        // loadStateFromXML even when it is null.
        DormikAudioProcessor restored, loaded;
        restored.setStateInformation (block.getData(), (int) block.getSize());
        const auto document = trelvo::state::parseStateBlock (block.getData(), (int) block.getSize());
        loaded.loadStateFromXML (document.get());
        EXPECT_EQ (fingerprint (restored), fingerprint (loaded)) << file.getFileName();
    }
}
