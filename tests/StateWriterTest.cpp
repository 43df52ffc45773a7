// The document writer must give the very bytes that JUCE's own writer (juce::XmlElement, as
// saveStateToXML and getXmlStateForSaveingPreset still build it) gives: saved songs and presets
// stay byte-identical. Compared on the default state, edited states, the fixtures, the fuzz
// corpus, and trees made to hit every rule of JUCE's writer.

#include "ProcessorTestSupport.h"
#include "processor/StateDocument.h"
#include "processor/StateWriter.h"

#include <limits>

using namespace testsupport;

namespace
{
juce::File fixtures()
{
    return juce::File (TRELVO_FIXTURES_DIR);
}

juce::File fuzzCorpus()
{
    // Found relative to the fixtures folder, two levels up and then into fuzz/corpus, so both sets
    // are read from the same tree.
    return fixtures().getParentDirectory().getParentDirectory().getChildFile ("fuzz/corpus");
}

/** Every fixture and seed document, as bytes. */
std::vector<std::pair<juce::String, juce::MemoryBlock>> documentFiles()
{
    std::vector<std::pair<juce::String, juce::MemoryBlock>> files;
    for (const auto& folder : { fixtures(), fuzzCorpus() })
    {
        auto found = folder.findChildFiles (juce::File::findFiles, false);
        // Sorting gives a fixed order, so each run compares and traces the files in the same
        // sequence.
        found.sort();
        for (const auto& file : found)
        {
            juce::MemoryBlock bytes;
            // A file that cannot be read is reported, but it is still added to the list.
            EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
            files.emplace_back (file.getFileName(), bytes);
        }
    }
    return files;
}

juce::MemoryBlock juceText (const juce::XmlElement& xml, bool singleLine)
{
    juce::MemoryOutputStream out;
    // The single-line format is the one the tree comparison traces as "single line". The default
    // format is the one the preset text is compared against.
    xml.writeTo (out, singleLine ? juce::XmlElement::TextFormat().singleLine() : juce::XmlElement::TextFormat());
    return out.getMemoryBlock();
}

/** The host state as JUCE's writer gives it. */
juce::MemoryBlock juceStateBlock (DormikAudioProcessor& p)
{
    // This is the reference: the processor fills a root element, and copyXmlToBinary wraps it into
    // the block a host receives.
    juce::XmlElement element (p.stateRootTag);
    p.saveStateToXML (element);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (element, block);
    return block;
}

/** What the processor's save writes (after a save has stored the pattern on show). */
trelvo::state::DocumentContent contentOf (DormikAudioProcessor& p)
{
    // These are the inputs a save uses, in DocumentContent's field order: the version number, the
    // preset name, a copy of the parameter state and the live main tree.
    return { DormikAudioProcessor::getVersionNumber(), p.getPresetName(), p.parameterState.copyState(),
             p.getMainTree() };
}

juce::String shown (const juce::MemoryBlock& bytes)
{
    // The bytes are decoded as UTF-8 and cut to 400 characters, so a failure prints a readable
    // head of each document.
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize())
        .substring (0, 400);
}

void expectSameBytes (const juce::MemoryBlock& ours, const juce::MemoryBlock& juces)
{
    // The sizes are checked on their own, so a failure states both lengths even when the two
    // printed heads look alike.
    EXPECT_EQ (ours.getSize(), juces.getSize());
    EXPECT_TRUE (ours == juces) << "ours:  " << shown (ours) << "\njuce's: " << shown (juces);
}

/** The host state block and the preset file text, ours against JUCE's. */
void expectSameDocuments (DormikAudioProcessor& p)
{
    const auto juceBlock = juceStateBlock (p);
    expectSameBytes (stateOf (p), juceBlock);

    juce::MemoryBlock preset;
    // ASSERT_TRUE returns only from this helper, so a failed preset write skips the comparison
    // below but not the caller's later checks.
    ASSERT_TRUE (trelvo::state::writePresetText (contentOf (p), preset));
    expectSameBytes (preset, juceText (p.getXmlStateForSaveingPreset(), false));
}

void expectTreeWrittenAsJuceWritesIt (const juce::ValueTree& tree)
{
    // JUCE's XmlElement made from the same tree is the reference for both formats, since
    // writeTreeText takes the format as a flag.
    const auto xml = tree.createXml();
    ASSERT_NE (xml, nullptr);
    for (bool singleLine : { true, false })
    {
        SCOPED_TRACE (singleLine ? "single line" : "preset file");
        juce::MemoryBlock ours;
        ASSERT_TRUE (trelvo::state::writeTreeText (tree, singleLine, ours));
        expectSameBytes (ours, juceText (*xml, singleLine));
    }
}

juce::String randomName (juce::Random& random)
{
    // The first character is a letter or underscore, and later ones may also be digits, '-' or
    // '.'. The loop adds nextInt(12) more characters, so a name is 1 to 12 long. A repeated name
    // simply overwrites the earlier property.
    static const juce::String first ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_");
    static const juce::String rest ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789-.");
    juce::String name = juce::String::charToString (first[random.nextInt (first.length())]);
    for (int i = random.nextInt (12); --i >= 0;)
        name += juce::String::charToString (rest[random.nextInt (rest.length())]);
    return name;
}

/** Text with any character JUCE's writer treats in its own way: every ASCII character from 1
    to 127, and letters beyond ASCII of two, three and four bytes. */
juce::String randomText (juce::Random& random)
{
    static const juce::juce_wchar wide[] = { 0xe9, 0x3b1, 0x20ac, 0x65e5, 0xfeff, 0x1f3b9, 0x10ffff };
    juce::String text;
    // Up to 39 characters are made, about one in eight from the wide table. Otherwise 1 +
    // nextInt(127) spans 1..127, so character zero never occurs.
    for (int i = random.nextInt (40); --i >= 0;)
        text += juce::String::charToString (random.nextInt (8) == 0 ? wide[random.nextInt ((int) std::size (wide))]
                                                                    : (juce::juce_wchar) (1 + random.nextInt (127)));
    return text;
}

juce::var randomValue (juce::Random& random)
{
    // The cases give an int, an int64, a bool, a float widened to double, a double scaled by
    // 10^-12 up to 10^17 with either sign, a void, and text for the two remaining cases.
    switch (random.nextInt (8))
    {
        case 0: return random.nextInt();
        case 1: return (juce::int64) random.nextInt64();
        case 2: return random.nextBool();
        case 3: return (double) random.nextFloat();
        case 4: return (random.nextDouble() - 0.5) * std::pow (10.0, random.nextInt (30) - 12);
        case 5: return juce::var();
        default: return randomText (random);
    }
}

juce::ValueTree randomTree (juce::Random& random, int depth)
{
    juce::ValueTree tree (randomName (random));
    // The root gets up to 119 properties and deeper trees up to 29. Children appear only at depths
    // 0 and 1, up to three each, so no tree goes beyond three levels.
    for (int i = random.nextInt (depth == 0 ? 120 : 30); --i >= 0;)
        tree.setProperty (randomName (random), randomValue (random), nullptr);
    if (depth < 2)
        for (int i = random.nextInt (4); --i >= 0;)
            tree.appendChild (randomTree (random, depth + 1), nullptr);
    return tree;
}
} // namespace

TEST (StateWriter, HostStateAndPresetTextAreJucesBytes)
{
    {
        SCOPED_TRACE ("default state");
        DormikAudioProcessor p;
        expectSameDocuments (p);
    }
    {
        SCOPED_TRACE ("edited: steps, a pattern switch, parameters, a name to escape");
        DormikAudioProcessor p;
        // The name mixes a tab, both quote kinds, an ampersand, angle brackets, a backslash and
        // UTF-8 multibyte letters, so every escape appears in an attribute.
        p.setPresetName (juce::CharPointer_UTF8 ("Tab\tand \"quotes\" & <angles> 'apos' \xc3\xa9\xe2\x82\xac \\ ^`"));
        auto tree = p.getMainTree();
        for (int s = 0; s < 16; ++s)
        {
            // For example, s = 3 gives 0.163, so the C lane holds fractional doubles while the B
            // lane alternates the ints 0 and 1.
            tree.setProperty ("C_c" + juce::String (s), 0.05 * s + 0.013, nullptr);
            tree.setProperty ("B_c" + juce::String (s), s % 2, nullptr);
        }
        tree.setProperty ("Y_a", 2, nullptr);
        // The shown pattern changes only once the processor has handled Y_a, so the test waits for
        // pattern 2 before the edits that follow.
        ASSERT_TRUE (pumpUntil ([&] { return p.getGlobalData().getShownPattern() == 2; }));
        tree.setProperty ("H_c3", 4, nullptr);
        tree.setProperty ("roworder", "13_4", nullptr);
        p.setValueToValueTree (1, 9.0f);
        p.setValueToValueTree (5, 0.37f);
        expectSameDocuments (p);
    }

    for (const auto& [name, bytes] : documentFiles())
        for (bool asBlock : { true, false })
        {
            SCOPED_TRACE (name + (asBlock ? " as a state block" : " as preset text"));
            DormikAudioProcessor p;
            if (asBlock)
                p.setStateInformation (bytes.getData(), (int) bytes.getSize());
            else if (auto root = trelvo::state::parseUtf8 (bytes.getData(), bytes.getSize()))
                p.loadStateFromXML (root.get());
            expectSameDocuments (p);
        }
}

TEST (StateWriter, AnyTreeIsWrittenAsJuceWritesIt)
{
    // Every document of the fixtures and the fuzz corpus, whole, as a tree.
    int documents = 0;
    for (const auto& [name, bytes] : documentFiles())
    {
        SCOPED_TRACE (name);
        // Each file is tried first as a host state block and then as plain UTF-8. A file that is
        // neither is skipped and not counted.
        auto root = trelvo::state::parseStateBlock (bytes.getData(), (int) bytes.getSize());
        if (root == nullptr)
            root = trelvo::state::parseUtf8 (bytes.getData(), bytes.getSize());
        if (root == nullptr)
            continue;
        expectTreeWrittenAsJuceWritesIt (juce::ValueTree::fromXml (*root));
        ++documents;
    }
    // Requiring at least twelve parsed documents makes an empty or misplaced fixtures folder fail
    // instead of passing with nothing compared.
    EXPECT_GE (documents, 12);

    // Values of every kind, every escape, and attribute lists that wrap at every length.
    juce::ValueTree kinds ("kinds");
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    kinds.setProperty ("int", -2147483647 - 1, nullptr);
    kinds.setProperty ("int64", std::numeric_limits<juce::int64>::min(), nullptr);
    kinds.setProperty ("yes", true, nullptr);
    kinds.setProperty ("no", false, nullptr);
    kinds.setProperty ("void", juce::var(), nullptr);
    kinds.setProperty ("undefined", juce::var::undefined(), nullptr);
    int index = 0;
    // The values include both signed zeros, tiny and huge magnitudes, 0.26 beside the float 0.26f
    // widened, both infinities and NaN, so the text of each is compared.
    for (double d : { 0.0, -0.0, 1.0e-300, 1.0e-5, 1.5e-5, 0.26, (double) 0.26f, 3.0, -12.0, 999999.9, 1.0e6, 1.0e300,
                      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::quiet_NaN() })
        kinds.setProperty ("d" + juce::String (index++), d, nullptr);
    juce::String allAscii;
    for (int c = 1; c < 128; ++c)
        allAscii += juce::String::charToString ((juce::juce_wchar) c);
    kinds.setProperty ("ascii", allAscii, nullptr);
    kinds.setProperty ("lines", "a\r\nb\nc\rd", nullptr);
    kinds.setProperty ("wide", juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9")), nullptr);
    expectTreeWrittenAsJuceWritesIt (kinds);

    // In the multi-line format JUCE's writer breaks long attribute lists onto new lines. Counts
    // from 0 to 39 with values of (i*7)%23 x's (i = 4 gives 5) and two tag lengths move that break
    // around. The "empty" sibling adds an element with nothing inside.
    for (int count = 0; count < 40; ++count)
    {
        juce::ValueTree wrapped (count % 2 == 0 ? "w" : "aLongerTagName");
        for (int i = 0; i < count; ++i)
            wrapped.setProperty ("a" + juce::String (i), juce::String::repeatedString ("x", (i * 7) % 23), nullptr);
        juce::ValueTree parent ("parent");
        parent.appendChild (wrapped, nullptr);
        parent.appendChild (juce::ValueTree ("empty"), nullptr);
        expectTreeWrittenAsJuceWritesIt (parent);
    }

    // A fixed seed makes the hundred random trees the same on every run.
    juce::Random random (2024);
    for (int i = 0; i < 100; ++i)
        expectTreeWrittenAsJuceWritesIt (randomTree (random, 0));
}

TEST (StateWriter, ValuesXmlCannotHoldGoToJucesWriter)
{
    juce::MemoryBlock binary ("\x01\x02\x03", 3);
    juce::Array<juce::var> list { 1, 2 };
    for (const auto& value : { juce::var (binary), juce::var (list) })
    {
        juce::ValueTree tree ("t");
        tree.setProperty ("a", 1, nullptr);
        tree.setProperty ("b", value, nullptr);
        juce::MemoryBlock ours;
        // XML attributes cannot hold binary or array values, so the writer must refuse such a tree
        // instead of writing it.
        EXPECT_FALSE (trelvo::state::writeTreeText (tree, true, ours));
    }

    // The host's save then takes JUCE's writer: still the same bytes.
    DormikAudioProcessor p;
    p.getMainTree().getChildWithName ("scaletree").setProperty ("blob", binary, nullptr);
    const auto block = stateOf (p);
    expectSameBytes (block, juceStateBlock (p));
    const auto text =
        juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    // createXml stores a MemoryBlock value as base64 text under the property name prefixed with
    // "base64:", which is what this finds.
    EXPECT_TRUE (text.contains (" base64:blob=\"")) << text;
}
