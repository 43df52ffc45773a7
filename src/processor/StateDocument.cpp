#include "processor/StateDocument.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace trelvo::state
{
namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!"

/** Deeper than any document we write (root, "maintree", "snapmain", "snap1"), and shallow enough
    that JUCE's recursive parser and ValueTree::fromXml stay far from the end of the stack. */
constexpr int maxElementDepth = 32;

/** Walks a document the way JUCE 7's XmlDocument will read it, and accepts only what our own
    documents hold. Wherever JUCE would be more lenient (a gap after "<", comments inside a tag,
    named entities, text), this refuses. */
class DocumentShape
{
public:
    explicit DocumentShape (const juce::String& text) : p (text.getCharPointer()) {}

    bool isPlain() noexcept
    {
        skipWhitespace();
        // The declaration is the one processing instruction we accept, and only at the start.
        if (startsWith ("<?") && ! skipPast ("?>"))
            return false;
        return skipMisc() && readElements() && skipMisc() && p.isEmpty();
    }

private:
    juce::String::CharPointerType p;

    static bool isWhitespace (juce::juce_wchar c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameStart (juce::juce_wchar c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    }
    static bool isNameChar (juce::juce_wchar c) noexcept
    {
        return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    bool startsWith (const char* ascii) const noexcept
    {
        return p.compareUpTo (juce::CharPointer_ASCII (ascii), (int) std::strlen (ascii)) == 0;
    }

    void skipWhitespace() noexcept
    {
        while (isWhitespace (*p))
            ++p;
    }

    /** Moves past the next occurrence of the text; false when there is none. */
    bool skipPast (const char* ascii) noexcept
    {
        const int index = p.indexOf (juce::CharPointer_ASCII (ascii));
        if (index < 0)
            return false;
        p += index + (int) std::strlen (ascii);
        return true;
    }

    /** Whitespace and comments, which JUCE skips between elements. */
    bool skipMisc() noexcept
    {
        for (;;)
        {
            skipWhitespace();
            if (! startsWith ("<!--"))
                return true;
            p += 4;
            if (! skipPast ("-->"))
                return false;
        }
    }

    /** A tag or attribute name. JUCE reads names that XML does not allow ("1a", "-b") and asserts
        on them, and it would read letters beyond ASCII into a name; ours have neither. */
    bool readName() noexcept
    {
        if (! isNameStart (*p))
            return false;
        while (isNameChar (*p))
            ++p;
        return (juce::uint32) *p < 0x80;
    }

    /** An entity inside an attribute value: the five named ones or a character number. */
    bool readEntity() noexcept
    {
        ++p; // the '&'
        for (auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = (int) std::strlen (named);
            if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (named), length) == 0)
            {
                p += length;
                return true;
            }
        }

        if (*p != '#')
            return false;
        ++p;
        const bool hex = *p == 'x' || *p == 'X';
        if (hex)
            ++p;

        juce::int64 code = 0;
        int digits = 0;
        for (; *p != ';'; ++p)
        {
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue (*p)
                                  : (juce::CharacterFunctions::isDigit (*p) ? (int) (*p - '0') : -1);
            if (digit < 0 || ++digits > 8)
                return false;
            code = code * (hex ? 16 : 10) + digit;
        }
        ++p;
        return digits > 0 && code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    }

    bool readAttributeValue() noexcept
    {
        const auto quote = *p;
        if (quote != '"' && quote != '\'')
            return false;
        ++p;
        while (*p != quote)
        {
            if (*p == 0)
                return false;
            if (*p == '&')
            {
                if (! readEntity())
                    return false;
            }
            else
            {
                ++p;
            }
        }
        ++p;
        return true;
    }

    /** The rest of a start tag after its name; open tells whether content follows. */
    bool readAttributes (bool& open) noexcept
    {
        for (;;)
        {
            skipWhitespace();
            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                open = false;
                return true;
            }
            if (*p == '>')
            {
                ++p;
                open = true;
                return true;
            }
            // JUCE reads a "base64:" attribute as binary data, and "base64:" alone as an empty name.
            if (startsWith ("base64:") || ! readName())
                return false;
            skipWhitespace();
            if (*p != '=')
                return false;
            ++p;
            skipWhitespace();
            if (! readAttributeValue())
                return false;
        }
    }

    /** The root element and everything inside it: elements, whitespace and comments only. */
    bool readElements() noexcept
    {
        int depth = 0; // elements open around the current position
        for (;;)
        {
            // At the start tag of an element.
            if (*p != '<')
                return false;
            ++p;
            bool open = false;
            if (! readName() || ! readAttributes (open))
                return false;
            if (open && ++depth > maxElementDepth)
                return false;

            // Close the elements that end here; stop at the next start tag.
            for (;;)
            {
                if (depth == 0)
                    return true;
                // Anything but a tag here is text (or the end of the input).
                if (! skipMisc() || *p != '<')
                    return false;
                if (p[1] != '/')
                    break;
                // JUCE skips to the '>' without reading the name.
                if (! skipPast (">"))
                    return false;
                --depth;
            }
        }
    }
};

/** Well-formed UTF-8 (RFC 3629). JUCE 7 reads past the end of a string that ends inside a
    multi-byte sequence, and it decodes an overlong form to the plain character ("\xc1\xb3" reads
    as "s") while keeping the bytes, so one name could be spelt two ways. */
bool isWellFormedUtf8 (const unsigned char* s, size_t numBytes) noexcept
{
    for (size_t i = 0; i < numBytes;)
    {
        const unsigned lead = s[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        if (lead < 0xc2 || lead > 0xf4)
            return false;
        const size_t extra = lead < 0xe0 ? 1 : (lead < 0xf0 ? 2 : 3);
        // The allowed range of the second byte rules out overlong forms (e0, f0), surrogates (ed)
        // and values past U+10FFFF (f4).
        const unsigned low = lead == 0xe0 ? 0xa0 : (lead == 0xf0 ? 0x90 : 0x80);
        const unsigned high = lead == 0xed ? 0x9f : (lead == 0xf4 ? 0x8f : 0xbf);

        if (numBytes - i <= extra || s[i + 1] < low || s[i + 1] > high)
            return false;
        for (size_t k = 2; k <= extra; ++k)
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}
} // namespace

bool isSafeXmlText (const juce::String& text)
{
    return DocumentShape (text).isPlain();
}

bool readAttributes (const juce::XmlElement& element, juce::NamedValueSet& attributes)
{
    // "base64:" alone would become an empty name below.
    if (element.hasAttribute ("base64:"))
        return false;

    // The attributes in one walk (reading them by index walks the list from its start each
    // time, which made a snapshot's 482 attributes cost a millisecond). JUCE decodes "base64:"
    // attributes on the way; documents from outside never hold one (isSafeXmlText refuses
    // them), and one that asks for more memory than there is refuses the element.
    try
    {
        attributes.setFromXmlAttributes (element);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    std::vector<const void*> names;
    names.reserve ((size_t) attributes.size());
    for (int i = 0; i < attributes.size(); ++i)
    {
        const auto name = attributes.getName (i);
        const auto& text = name.toString();
        const auto* raw = text.toRawUTF8();
        if (attributes.getValueAt (i).isBinaryData() || (raw[0] == 'b' && std::strncmp (raw, "base64:", 7) == 0)
            || ! juce::XmlElement::isValidXmlName (text))
            return false;
        // JUCE's string pool holds one object per name, so equal names have one address.
        names.push_back (name.getCharPointer().getAddress());
    }
    // A value tree would keep both, and read and write back only one of them.
    std::sort (names.begin(), names.end());
    return std::adjacent_find (names.begin(), names.end()) == names.end();
}

bool fitsValueTree (const juce::XmlElement& element)
{
    if (element.isTextElement() || ! juce::XmlElement::isValidXmlName (element.getTagName()))
        return false;
    juce::NamedValueSet attributes;
    if (! readAttributes (element, attributes))
        return false;
    for (auto* child : element.getChildIterator())
        if (! fitsValueTree (*child))
            return false;
    return true;
}

namespace
{
/** Who checks that the parsed document fits a value tree: the parser here, or the state loader,
    which reads every attribute list on the way and refuses the document before it changes
    anything (so the host's restore reads each list once less). */
enum class TreeCheck
{
    here,
    byTheLoader
};

std::unique_ptr<juce::XmlElement> parseTextWith (const juce::String& text, TreeCheck check)
{
    if (! isSafeXmlText (text))
        return nullptr;
    auto root = juce::parseXML (text);
    return root != nullptr && (check == TreeCheck::byTheLoader || fitsValueTree (*root)) ? std::move (root) : nullptr;
}

std::unique_ptr<juce::XmlElement> parseUtf8With (const void* data, size_t numBytes, TreeCheck check)
{
    if (data == nullptr || numBytes == 0 || (juce::int64) numBytes > maxDocumentBytes)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    numBytes = ::strnlen (bytes, numBytes); // the text ends at the first zero byte
    if (! isWellFormedUtf8 (reinterpret_cast<const unsigned char*> (bytes), numBytes))
        return nullptr;
    return parseTextWith (juce::String::fromUTF8 (bytes, (int) numBytes), check);
}

std::unique_ptr<juce::XmlElement> parseStateBlockWith (const void* data, int sizeInBytes, TreeCheck check)
{
    if (data == nullptr || sizeInBytes < 9)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return nullptr;
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return nullptr;

    return parseUtf8With (bytes + 8, (size_t) juce::jmin (length, sizeInBytes - 8), check);
}
} // namespace

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    return parseTextWith (text, TreeCheck::here);
}

std::unique_ptr<juce::XmlElement> parseUtf8 (const void* data, size_t numBytes)
{
    return parseUtf8With (data, numBytes, TreeCheck::here);
}

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxDocumentBytes)
        return nullptr;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return nullptr;
    return parseUtf8 (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    return parseStateBlockWith (data, sizeInBytes, TreeCheck::here);
}

std::unique_ptr<juce::XmlElement> parseStateBlockForLoading (const void* data, int sizeInBytes)
{
    return parseStateBlockWith (data, sizeInBytes, TreeCheck::byTheLoader);
}
} // namespace trelvo::state
