#include "processor/DocumentText.h"
#include "processor/NameTable.h"

#include <array>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trelvo::state
{
namespace
{
/** Attribute values as strings. Short values repeat a great deal (locks, lengths, whole-number
    steps): those share one string each rather than each taking memory of its own. */
class ValueStrings
{
public:
    juce::String get (std::string_view value)
    {
        if (value.size() > sizeof (Key))
            return make (value);
        Key key = 0;
        std::memcpy (&key, value.data(), value.size()); // no value holds a zero byte
        auto& slot = recent[(size_t) ((key * 0x9e3779b97f4a7c15ull) >> 56)];
        if (slot.first != key || slot.second.isEmpty())
            slot = { key, make (value) };
        return slot.second;
    }

private:
    using Key = juce::uint64; // up to eight bytes of text
    std::array<std::pair<Key, juce::String>, 256> recent;

    static juce::String make (std::string_view value)
    {
        return juce::String (juce::CharPointer_UTF8 (value.data()),
                             juce::CharPointer_UTF8 (value.data() + value.size()));
    }
};

/** Builds the elements as the walk below meets them. */
class TreeBuilder
{
public:
    TreeBuilder() { names.trim(); }

    void startElement (std::string_view tag)
    {
        auto* element = open.empty() ? &root : &open.back()->children.emplace_back();
        element->tag = names.find (tag).name;
        open.push_back (element);
        elementNumber = names.newElement();
        elementNames.clear();
        expected = nullptr;
    }

    /** False when the element already holds an attribute of that name: a value tree would keep
        both and read and write back only one. */
    bool addAttribute (std::string_view name, std::string_view value)
    {
        // After its first name an element is expected to hold the names of the last one that
        // started with it (see NameTable::Layout): comparing them is quicker than a look-up.
        const auto place = elementNames.size();
        const bool wasExpected = expected != nullptr && place < expected->size() && (*expected)[place]->text == name;
        auto* entry = wasExpected ? (*expected)[place] : &names.find (name);
        if (place == 0)
            expected = names.layoutStartingWith (entry);
        else if (! wasExpected)
            expected = nullptr;

        if (entry->lastElement == elementNumber)
            return false;
        entry->lastElement = elementNumber;
        elementNames.push_back (entry);
        open.back()->attributes.emplace_back (entry->name, juce::var (values.get (value)));
        return true;
    }

    /** At the end of a start tag. */
    void endAttributes()
    {
        if (! elementNames.empty() && (expected == nullptr || expected->size() != elementNames.size()))
            names.rememberLayout (elementNames);
    }

    void endElement() { open.pop_back(); }

    DocumentElement root;

private:
    std::lock_guard<std::mutex> holdingNames { NameTable::lock() };
    NameTable& names { NameTable::shared() };
    ValueStrings values;
    std::vector<DocumentElement*> open;          // the elements around the walk's position, innermost last
    juce::uint64 elementNumber = 0;              // the innermost open element's, from the name table
    NameTable::Layout elementNames;              // the names of the element being read
    const NameTable::Layout* expected = nullptr; // the names it is expected to hold
};

/** Walks a document the way JUCE 7's XmlDocument will read it, and accepts only what our own
    documents hold. Wherever JUCE would be more lenient (a gap after "<", comments inside a tag,
    named entities, text), this refuses. With a builder it also reads the elements as JUCE does:
    the bytes of well-formed UTF-8 text are its characters, and JUCE keeps every character of an
    attribute value but the entities, which it replaces. */
class PlainShape
{
public:
    PlainShape (const char* text, TreeBuilder* builderToUse) : p (text), builder (builderToUse) {}

    bool read()
    {
        skipWhitespace();
        // The declaration is the one processing instruction we accept, and only at the start. Its
        // end is looked for after the "<?", as JUCE does ("<?>" ends nothing).
        if (startsWith ("<?"))
        {
            p += 2;
            if (! skipPast ("?>"))
                return false;
        }
        return skipMisc() && readElements() && skipMisc() && *p == 0;
    }

private:
    const char* p;
    TreeBuilder* builder;
    std::string decoded; // the attribute value being read, when it holds entities
    int numElements = 0;
    int numAttributes = 0; // in the whole document

    static bool isWhitespace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static char lowerAscii (char c) noexcept { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; }

    bool startsWith (const char* ascii) const noexcept { return std::strncmp (p, ascii, std::strlen (ascii)) == 0; }

    /** As startsWith for a lower-case text, ignoring the case of ASCII letters. */
    bool startsWithIgnoringCase (const char* lowerCase) const noexcept
    {
        for (size_t i = 0; lowerCase[i] != 0; ++i)
            if (lowerAscii (p[i]) != lowerCase[i]) // stops at the text's end, a zero byte
                return false;
        return true;
    }

    void skipWhitespace() noexcept
    {
        while (isWhitespace (*p))
            ++p;
    }

    /** Moves past the next occurrence of the text; false when there is none. */
    bool skipPast (const char* ascii) noexcept
    {
        const char* found = std::strstr (p, ascii);
        if (found == nullptr)
            return false;
        p = found + std::strlen (ascii);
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
        return (unsigned char) *p < 0x80;
    }

    /** An entity inside an attribute value: the five named ones or a character number. */
    bool readEntity()
    {
        ++p; // the '&'
        static constexpr std::pair<const char*, char> named[] {
            { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' }, { "lt;", '<' }, { "gt;", '>' }
        };
        for (const auto& [name, character] : named)
        {
            if (startsWithIgnoringCase (name))
            {
                p += std::strlen (name);
                decoded += character;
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
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                                  : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
            if (digit < 0 || ++digits > 8)
                return false;
            code = code * (hex ? 16 : 10) + digit;
        }
        ++p;
        if (digits == 0 || code <= 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        appendUtf8 ((juce::uint32) code);
        return true;
    }

    void appendUtf8 (juce::uint32 code)
    {
        if (code < 0x80)
        {
            decoded += (char) code;
            return;
        }
        static constexpr juce::uint32 leads[] { 0, 0xc0, 0xe0, 0xf0 }; // by the number of bytes after the lead
        const int extra = code < 0x800 ? 1 : (code < 0x10000 ? 2 : 3);
        decoded += (char) (leads[extra] | (code >> (6 * extra)));
        for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
            decoded += (char) (0x80u | ((code >> shift) & 0x3fu));
    }

    /** A quoted value; value views its characters (in the text, or in decoded when it holds
        entities). */
    bool readAttributeValue (std::string_view& value)
    {
        const char quote = *p;
        if (quote != '"' && quote != '\'')
            return false;
        const char* run = ++p; // where the characters since the last entity start
        bool hasEntities = false;
        decoded.clear();
        while (*p != quote)
        {
            if (*p == 0)
                return false;
            if (*p == '&')
            {
                decoded.append (run, p);
                hasEntities = true;
                if (! readEntity())
                    return false;
                run = p;
            }
            else
            {
                ++p;
            }
        }
        if (hasEntities)
        {
            decoded.append (run, p);
            value = decoded;
        }
        else
        {
            value = std::string_view (run, (size_t) (p - run));
        }
        ++p;
        return true;
    }

    /** The rest of a start tag after its name; open tells whether content follows. */
    bool readAttributes (bool& open)
    {
        for (int inElement = 0;; ++inElement)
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
            if (inElement >= maxAttributesPerElement || ++numAttributes > maxDocumentAttributes)
                return false;
            // JUCE reads a "base64:" attribute as binary data, and "base64:" alone as an empty name.
            const char* name = p;
            if ((*p == 'b' && startsWith ("base64:")) || ! readName())
                return false;
            const std::string_view nameText (name, (size_t) (p - name));
            skipWhitespace();
            if (*p != '=')
                return false;
            ++p;
            skipWhitespace();
            std::string_view value;
            if (! readAttributeValue (value))
                return false;
            if (builder != nullptr && ! builder->addAttribute (nameText, value))
                return false;
        }
    }

    /** The root element and everything inside it: elements, whitespace and comments only. */
    bool readElements()
    {
        int depth = 0; // elements open around the current position
        for (;;)
        {
            // At the start tag of an element.
            if (*p != '<')
                return false;
            const char* tag = ++p;
            if (++numElements > maxDocumentElements || ! readName())
                return false;
            if (builder != nullptr)
                builder->startElement (std::string_view (tag, (size_t) (p - tag)));
            bool open = false;
            if (! readAttributes (open))
                return false;
            if (builder != nullptr)
            {
                builder->endAttributes();
                if (! open)
                    builder->endElement();
            }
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
                if (builder != nullptr)
                    builder->endElement();
            }
        }
    }
};
} // namespace

bool hasPlainShape (const char* text)
{
    return PlainShape (text, nullptr).read();
}

std::optional<DocumentElement> readPlainDocument (const char* text)
{
    try
    {
        TreeBuilder builder;
        if (! PlainShape (text, &builder).read())
            return std::nullopt;
        return std::move (builder.root);
    }
    catch (const std::bad_alloc&)
    {
        // A document from outside that needs more memory than there is changes nothing.
        return std::nullopt;
    }
}
} // namespace trelvo::state
