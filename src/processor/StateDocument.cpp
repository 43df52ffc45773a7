#include "processor/StateDocument.h"

#include <cstring>

namespace trelvo::state
{
namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!"
}

bool isSafeXmlText (const juce::String& text)
{
    int start = 0;
    while (start < text.length() && (juce::CharacterFunctions::isWhitespace (text[start]) || text[start] == (juce::juce_wchar) 0xfeff))
        ++start;

    // The declaration is the one processing instruction we accept, and only at the start.
    if (text.substring (start, start + 2) == "<?")
    {
        const int end = text.indexOf (start, "?>");
        if (end < 0)
            return false;
        start = end + 2;
    }
    return text.indexOf (start, "<?") < 0;
}

std::unique_ptr<juce::XmlElement> parseText (const juce::String& text)
{
    if (! isSafeXmlText (text))
        return nullptr;
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseUtf8 (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0 || (juce::int64) numBytes > maxDocumentBytes)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    numBytes = ::strnlen (bytes, numBytes); // the text ends at the first zero byte
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) numBytes))
        return nullptr;
    return parseText (juce::String::fromUTF8 (bytes, (int) numBytes));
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
    if (data == nullptr || sizeInBytes < 9)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return nullptr;
    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (length <= 0)
        return nullptr;

    return parseUtf8 (bytes + 8, (size_t) juce::jmin (length, sizeInBytes - 8));
}
} // namespace trelvo::state
