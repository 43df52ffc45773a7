#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Reading state and preset documents from outside (host blocks, preset files). */
namespace trelvo::state
{
/** Largest preset file or state text we read; real documents are well under 1 MB. */
static constexpr juce::int64 maxDocumentBytes = 16 * 1024 * 1024;

/** False for text that JUCE 7's XML parser cannot read safely: it loops forever on a
    processing instruction inside an element ("<a><?x?>b</a>"). Our documents never hold one
    beyond the XML declaration, so any other "<?" is refused. */
bool isSafeXmlText (const juce::String& text);

/** The root element of a document, or nullptr when the text is unsafe or does not parse. */
std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

/** The root element of a document held as UTF-8 bytes, or nullptr when the bytes are not valid
    UTF-8 (JUCE 7 reads past the end of a string with a truncated UTF-8 sequence), unsafe or not XML. */
std::unique_ptr<juce::XmlElement> parseUtf8 (const void* data, size_t numBytes);

/** The root element of a preset file, or nullptr when it is missing, too large, unsafe or not XML. */
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

/** The document inside a host-state block ("VC2!", length, UTF-8 text, zero byte), or nullptr
    when the block fails a check or its text does not parse. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);
} // namespace trelvo::state
