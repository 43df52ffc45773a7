/*
 * Writes state and preset documents as text straight into a memory block, laying out elements,
 * attributes and entities the way JUCE's XmlElement writer does for value trees. TextBuffer
 * appends into the destination block, growing it as needed, and finish trims the block to the
 * bytes written. DocumentWriter emits the declaration and then each element through the nested
 * Element: its constructor writes the start tag, then come attributes, then openContent before
 * each child, then close, and that order must hold. A Layout picks one line (indent -1, no breaks)
 * or CR LF lines with two-space indents and wrapped attribute lists. writeStateBlock frames the
 * text with a header and fills in the length afterwards.
 */
#include "processor/StateWriter.h"
#include "model/DocumentValues.h"
#include "model/PropertyIds.h"

#include <array>
#include <charconv>
#include <cstring>

namespace trelvo::state
{
namespace
{
namespace ids = trelvo::ids;

// "VC2!" (JUCE's magic number, little-endian), then room for the text length.
constexpr char blockHeader[] = { 'V', 'C', '2', '!', 0, 0, 0, 0 };

/** The characters JUCE's writer copies into attribute values as they are; it writes every other
    one as an entity. */
constexpr std::array<bool, 128> makePlainCharacters()
{
    // One flag per ASCII code; writeEscaped tests for bytes below 0x80 before looking here, so
    // other bytes never index the table.
    std::array<bool, 128> plain {};
    for (int c = 'a'; c <= 'z'; ++c)
        plain[(size_t) c] = true;
    for (int c = 'A'; c <= 'Z'; ++c)
        plain[(size_t) c] = true;
    for (int c = '0'; c <= '9'; ++c)
        plain[(size_t) c] = true;
    // The loop also sees the literal's terminating zero, which the test below skips.
    for (char c : " .,;:-()_+=?!$#@[]/|*%~{}'\\")
        if (c != 0)
            plain[(size_t) c] = true;
    return plain;
}
constexpr auto plainCharacters = makePlainCharacters();

/** Bytes appended to a memory block that grows as needed. */
class TextBuffer
{
public:
    // Starts writing at offset 0 whatever dest held before; setSize with false skips zeroing,
    // since every byte up to used is written before finish trims the block.
    TextBuffer (juce::MemoryBlock& destination, size_t expectedSize) : block (destination)
    {
        if (block.getSize() < expectedSize)
            block.setSize (expectedSize, false);
    }

    size_t size() const noexcept { return used; }
    // setSize may move the block, so a pointer from data() is stale after any append.
    char* data() noexcept { return static_cast<char*> (block.getData()); }

    void append (const char* bytes, size_t n)
    {
        makeRoom (n);
        std::memcpy (data() + used, bytes, n);
        used += n;
    }

    void append (const char* text) { append (text, std::strlen (text)); }

    void append (char c)
    {
        makeRoom (1);
        data()[used++] = c;
    }

    // Raw bytes with no escaping, used only for tag and attribute names.
    void appendUtf8 (const juce::String& text) { append (text.toRawUTF8(), text.getNumBytesAsUTF8()); }

    void appendSpaces (size_t n)
    {
        makeRoom (n);
        std::memset (data() + used, ' ', n);
        used += n;
    }

    template <typename Integer>
    void appendInteger (Integer value)
    {
        // Enough for any 64-bit integer: the longest, the minimum int64, takes 20 characters with
        // its sign.
        char digits[24];
        append (digits, (size_t) (std::to_chars (digits, digits + sizeof (digits), value).ptr - digits));
    }

    /** Ends the text here; the block takes its size. */
    void finish() { block.setSize (used, false); }

private:
    void makeRoom (size_t n)
    {
        // Grows to the largest of what is needed, double the size and 4096; for example used 65530
        // plus 10 in a 65536-byte block gives 131072.
        if (used + n > block.getSize())
            block.setSize (juce::jmax (used + n, block.getSize() * 2, (size_t) 4096), false);
    }

    juce::MemoryBlock& block;
    size_t used = 0;
};

/** A document's layout: one line (host state) or the preset file's. */
struct Layout
{
    const char* newLine; // nullptr: everything on one line
    // Only read when newLine is set, because Element wraps only when indent is at least 0.
    int wrapColumn;
};
constexpr Layout singleLine { nullptr, 60 };
constexpr Layout presetFile { "\r\n", 60 };

/** The text of one document, as juce::XmlElement::writeTo writes elements built from value
    trees (XmlElement::writeElementAsText with a value tree's attributes and child elements). */
class DocumentWriter
{
public:
    DocumentWriter (TextBuffer& buffer, const Layout& layout) : out (buffer), format (layout) {}

    void writeDeclaration()
    {
        // On one line the declaration is followed by a space; in the preset layout, by a blank
        // line.
        out.append ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        if (format.newLine == nullptr)
        {
            out.append (' ');
        }
        else
        {
            out.append (format.newLine);
            out.append (format.newLine);
        }
    }

    // Only the preset layout ends with a line break; writeStateBlock never calls this.
    void writeEnd()
    {
        if (format.newLine != nullptr)
            out.append (format.newLine);
    }

    // -1 means no indentation or line breaks; childIndent passes it on to every level.
    int rootIndent() const noexcept { return format.newLine == nullptr ? -1 : 0; }

    /** An element with a tree's properties as attributes and its children as elements. */
    bool writeTree (const juce::ValueTree& tree, const juce::String& tag, int indent)
    {
        // The constructor already writes "<tag", so all attributes have to be written before any
        // child.
        Element element (*this, tag, indent);
        for (int i = 0, n = tree.getNumProperties(); i < n; ++i)
        {
            const auto name = tree.getPropertyName (i);
            // On false the writer stops at once and the buffer holds a partial document.
            if (! element.attribute (name.toString(), *tree.getPropertyPointer (name)))
                return false;
        }

        for (const auto& child : tree)
        {
            element.openContent();
            // Recursion depth follows the tree's depth.
            if (! writeTree (child, child.getType().toString(), element.childIndent()))
                return false;
        }
        element.close();
        return true;
    }

    /** The root of a saved document. */
    bool writeDocument (const DocumentContent& content)
    {
        const int indent = rootIndent();
        Element root (*this, ids::stateRoot, indent);
        if (! root.attribute (ids::pluginVersion, content.version)
            || ! root.attribute (ids::presetName, content.presetName))
            return false;

        // An invalid tree is left out; with both left out the root closes as "/>".
        if (content.parameters.isValid())
        {
            root.openContent();
            if (! writeTree (content.parameters, ids::paramsElement, root.childIndent()))
                return false;
        }
        if (content.propertyTree.isValid())
        {
            root.openContent();
            if (! writeTree (content.propertyTree, content.propertyTree.getType().toString(), root.childIndent()))
                return false;
        }
        root.close();
        return true;
    }

private:
    /** One element being written: its start tag with the attributes, its content, its end. */
    class Element
    {
    public:
        Element (DocumentWriter& w, const juce::String& elementTag, int indentation)
            : writer (w), out (w.out), tag (elementTag), indent (indentation),
              attributeIndent ((size_t) (indentation + elementTag.length() + 1))
        {
            if (indent >= 0)
                out.appendSpaces ((size_t) indent);
            out.append ('<');
            out.appendUtf8 (tag);
        }

        /** name="value"; a long attribute list continues on the next line, under the first
            attribute. False for a value XML text cannot hold. */
        bool attribute (const juce::String& name, const juce::var& value)
        {
            // lineLength counts only attribute text, not indent or tag, so the first attribute
            // never wraps; once a line's attributes pass 60 characters, the next one starts a new
            // line.
            if (lineLength > writer.format.wrapColumn && indent >= 0)
            {
                out.append (writer.format.newLine);
                out.appendSpaces (attributeIndent);
                lineLength = 0;
            }
            const auto start = out.size();
            out.append (' ');
            out.appendUtf8 (name);
            out.append ("=\"", 2);
            // On failure the attribute is left half written; callers abandon the whole document.
            if (! writeValue (value))
                return false;
            out.append ('"');
            lineLength += (int) (out.size() - start);
            return true;
        }

        /** Before each child element. */
        void openContent()
        {
            // The start tag's '>' is written once, before the first child only.
            if (! hasContent)
                out.append ('>');
            hasContent = true;
            if (indent >= 0)
                out.append (writer.format.newLine);
        }

        int childIndent() const noexcept { return indent >= 0 ? indent + 2 : -1; }

        void close()
        {
            // An element without children ends as "/>", whatever attributes it has.
            if (! hasContent)
            {
                out.append ("/>", 2);
                return;
            }
            // In the indented layout the end tag sits on its own line at the element's indent.
            if (indent >= 0)
            {
                out.append (writer.format.newLine);
                out.appendSpaces ((size_t) indent);
            }
            out.append ("</", 2);
            out.appendUtf8 (tag);
            out.append ('>');
        }

    private:
        /** The value's text as juce::var::toString gives it, escaped as JUCE escapes attributes. */
        bool writeValue (const juce::var& value)
        {
            // Only text that can hold non-plain characters goes through writeEscaped; integers
            // consist of digits and '-', both plain.
            if (value.isString())
            {
                const auto text = value.toString();
                writeEscaped (text.toRawUTF8(), text.getNumBytesAsUTF8());
            }
            else if (value.isDouble())
            {
                char text[docvalues::doubleTextCapacity];
                writeEscaped (text, docvalues::doubleText ((double) value, text));
            }
            else if (value.isInt())
            {
                out.appendInteger ((int) value);
            }
            else if (value.isInt64())
            {
                out.appendInteger ((juce::int64) value);
            }
            else if (value.isBool())
            {
                // A bool is written as 1 or 0, not as true or false.
                out.append ((bool) value ? '1' : '0');
            }
            else if (value.isUndefined())
            {
                out.append ("undefined");
            }
            else if (! value.isVoid())
            {
                return false; // binary data, arrays, objects, methods
            }
            return true;
        }

        /** Copies runs of plain characters; every other character becomes an entity. The text
            is UTF-8, read character by character as JUCE reads it. */
        void writeEscaped (const char* text, size_t numBytes)
        {
            const auto* const end = text + numBytes;
            auto p = text;
            while (p < end)
            {
                const auto* run = p;
                // Collects a run of plain ASCII so it is copied in one append.
                while (p < end && (unsigned char) *p < 0x80 && plainCharacters[(size_t) (unsigned char) *p])
                    ++p;
                out.append (run, (size_t) (p - run));
                if (p >= end)
                    break;

                auto character = juce::CharPointer_UTF8 (p);
                // Decodes one whole UTF-8 sequence and moves p past it, so "é" (U+00E9) becomes
                // "&#233;" and a newline becomes "&#10;".
                const auto c = (juce::uint32) character.getAndAdvance();
                p = character.getAddress();
                switch (c)
                {
                    case '&': out.append ("&amp;", 5); break;
                    case '"': out.append ("&quot;", 6); break;
                    case '>': out.append ("&gt;", 4); break;
                    case '<': out.append ("&lt;", 4); break;
                    default:
                        out.append ("&#", 2);
                        out.appendInteger ((int) c);
                        out.append (';');
                        break;
                }
            }
        }

        DocumentWriter& writer;
        TextBuffer& out;
        const juce::String tag;
        const int indent;
        const size_t attributeIndent;
        // Reset to 0 at each wrap.
        int lineLength = 0;
        bool hasContent = false;
    };

    TextBuffer& out;
    // Copied by value, so the Layout constants need not outlive the writer.
    const Layout format;
};

/** A size to start from: our documents are a few tens of kilobytes. */
constexpr size_t expectedDocumentSize = 64 * 1024;
} // namespace

void fillXml (const DocumentContent& content, juce::XmlElement& element)
{
    element.setTagName (ids::stateRoot);
    element.setAttribute (ids::pluginVersion, content.version);
    element.setAttribute (ids::presetName, content.presetName);

    // createXml may return nullptr; that tree is then left out, and release hands ownership to
    // element.
    if (content.parameters.isValid())
        if (auto xml = content.parameters.createXml())
        {
            xml->setTagName (ids::paramsElement);
            element.addChildElement (xml.release());
        }

    if (content.propertyTree.isValid())
        if (auto xml = content.propertyTree.createXml())
            element.addChildElement (xml.release());
}

bool writeStateBlock (const DocumentContent& content, juce::MemoryBlock& dest)
{
    TextBuffer out (dest, expectedDocumentSize);
    // The last four header bytes are zeros for now; the length is only known once the text is
    // written.
    out.append (blockHeader, sizeof (blockHeader));

    DocumentWriter writer (out, singleLine);
    writer.writeDeclaration();
    if (! writer.writeDocument (content))
        return false;
    // The closing zero byte is not counted in the length.
    out.append ('\0');

    // The length of the text, without the header and the zero byte.
    const auto textLength = juce::ByteOrder::swapIfBigEndian ((juce::uint32) (out.size() - sizeof (blockHeader) - 1));
    // data() is read again here because appends may have moved the block; the length is stored
    // little-endian, so 1000 bytes of text give out.size() 1009 and 1000 in bytes 4 to 7.
    std::memcpy (out.data() + 4, &textLength, 4);
    // On failure finish is never reached, so dest keeps its grown size and partial bytes.
    out.finish();
    return true;
}

bool writePresetText (const DocumentContent& content, juce::MemoryBlock& dest)
{
    // A preset file has no header and no closing zero byte.
    TextBuffer out (dest, expectedDocumentSize);
    DocumentWriter writer (out, presetFile);
    writer.writeDeclaration();
    if (! writer.writeDocument (content))
        return false;
    writer.writeEnd();
    out.finish();
    return true;
}

bool writeTreeText (const juce::ValueTree& tree, bool oneLine, juce::MemoryBlock& dest)
{
    // An invalid tree is refused before dest is touched.
    if (! tree.isValid())
        return false;
    TextBuffer out (dest, expectedDocumentSize);
    DocumentWriter writer (out, oneLine ? singleLine : presetFile);
    writer.writeDeclaration();
    if (! writer.writeTree (tree, tree.getType().toString(), writer.rootIndent()))
        return false;
    writer.writeEnd();
    out.finish();
    return true;
}
} // namespace trelvo::state
