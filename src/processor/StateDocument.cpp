#include "processor/StateDocument.h"
#include "processor/DocumentText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trelvo::state
{
namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!"

/** Well-formed UTF-8 (RFC 3629). JUCE 7 reads past the end of a string that ends inside a
    multi-byte sequence, and it decodes an overlong form to the plain character ("\xc1\xb3" reads
    as "s") while keeping the bytes, so one name could be spelt two ways. */
bool isWellFormedUtf8 (const unsigned char* s, size_t numBytes) noexcept
{
    for (size_t i = 0; i < numBytes;)
    {
        // Our documents are ASCII but for the odd name: eight bytes at a time while they are.
        if (numBytes - i >= 8)
        {
            juce::uint64 eight;
            std::memcpy (&eight, s + i, 8);
            if ((eight & 0x8080808080808080ull) == 0)
            {
                i += 8;
                continue;
            }
        }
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
    return hasPlainShape (text.toRawUTF8());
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
/** Where the text of a host-state block starts and how long it is at most; false when the block
    fails a check. */
bool findStateText (const void* data, int sizeInBytes, const char*& text, size_t& numBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return false;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return false;
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return false;
    text = bytes + 8;
    numBytes = (size_t) juce::jmin (length, sizeInBytes - 8);
    return true;
}

/** The length of the document text (up to the first zero byte) when it is well-formed UTF-8 of
    a size we read, else nothing. */
std::optional<size_t> checkedTextLength (const char* bytes, size_t numBytes)
{
    if (bytes == nullptr || numBytes == 0 || (juce::int64) numBytes > maxDocumentBytes)
        return std::nullopt;
    numBytes = ::strnlen (bytes, numBytes); // the text ends at the first zero byte
    if (! isWellFormedUtf8 (reinterpret_cast<const unsigned char*> (bytes), numBytes))
        return std::nullopt;
    return numBytes;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    if (! isSafeXmlText (text))
        return nullptr;
    auto root = juce::parseXML (text);
    return root != nullptr && fitsValueTree (*root) ? std::move (root) : nullptr;
}

std::unique_ptr<juce::XmlElement> parseUtf8 (const void* data, size_t numBytes)
{
    const auto* bytes = static_cast<const char*> (data);
    const auto length = checkedTextLength (bytes, numBytes);
    return length.has_value() ? parseText (juce::String::fromUTF8 (bytes, (int) *length)) : nullptr;
}

namespace
{
/** The bytes of a regular file of at most maxDocumentBytes. The file is opened without waiting
    and checked on the open descriptor: a FIFO named like a preset would block a plain open (and
    JUCE's loadFileAsData) until something writes to it, and a device would read for ever. */
bool readRegularFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;

    struct stat info
    {};
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size >= 0
              && (juce::int64) info.st_size <= maxDocumentBytes;
    size_t filled = 0;
    if (ok)
    {
        // One byte more than the size, so a file that grew past the cap meanwhile is noticed.
        bytes.setSize ((size_t) info.st_size + 1);
        while (filled < bytes.getSize())
        {
            const auto n = ::read (fd, static_cast<char*> (bytes.getData()) + filled, bytes.getSize() - filled);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                ok = false;
            if (n <= 0)
                break;
            filled += (size_t) n;
        }
        ok = ok && (juce::int64) filled <= maxDocumentBytes;
    }
    ::close (fd);
    if (ok)
        bytes.setSize (filled);
    return ok;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (file.getFullPathName().isEmpty() || ! readRegularFile (file, bytes))
        return nullptr;
    return parseUtf8 (bytes.getData(), bytes.getSize());
}

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    const char* text = nullptr;
    size_t numBytes = 0;
    return findStateText (data, sizeInBytes, text, numBytes) ? parseUtf8 (text, numBytes) : nullptr;
}

std::optional<DocumentElement> readStateBlock (const void* data, int sizeInBytes)
{
    const char* text = nullptr;
    size_t numBytes = 0;
    if (! findStateText (data, sizeInBytes, text, numBytes))
        return std::nullopt;
    const auto length = checkedTextLength (text, numBytes);
    if (! length.has_value())
        return std::nullopt;

    // The reader looks at the byte after the text, so the text must end with a zero byte: a
    // block as JUCE writes it has one, anything else is read from a copy.
    const auto bytesAfterText = (size_t) sizeInBytes - 8;
    if (*length < bytesAfterText && text[*length] == 0)
        return readPlainDocument (text);
    return readPlainDocument (std::string (text, *length).c_str());
}
} // namespace trelvo::state
