#pragma once

#include "processor/DocumentElement.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

/** Reading state and preset documents from outside (host blocks, preset files). */
namespace trelvo::state
{
/** Largest preset file or state text we read; real documents are well under 1 MB. */
static constexpr juce::int64 maxDocumentBytes = 16 * 1024 * 1024;

/** True only for text shaped like our documents: an optional XML declaration, then one element
    whose elements hold quoted attributes, whitespace and comments, nothing else. JUCE 7's XML
    parser trips over much of the rest: it loops forever on a processing instruction inside an
    element ("<a><?x?>b</a>"), asserts on names that XML does not allow yet reads them ("<1a>",
    "-b=..."), turns text and CDATA into text elements that a value tree cannot hold, expands
    entities from a DTD and recurses once per nesting level. */
bool isSafeXmlText (const juce::String& text);

/** True when the element and everything below it can become a value tree and be written back
    as XML: no text elements, only names XML allows, no attribute twice in one element, no
    "base64:" attributes (which JUCE reads as binary data). Loaders check this before
    juce::ValueTree::fromXml, which asserts on text elements. */
bool fitsValueTree (const juce::XmlElement& element);

/** fitsValueTree's test of the element's own attributes (not its tag, not its children); when
    it passes, attributes holds them as a value tree built from the element holds them. */
bool readAttributes (const juce::XmlElement& element, juce::NamedValueSet& attributes);

/** The root element of a document, or nullptr when the text is unsafe, does not parse or cannot
    become a value tree. The functions below all end here. */
std::unique_ptr<juce::XmlElement> parseText (const juce::String& text);

/** The root element of a document held as UTF-8 bytes (up to the first zero byte), or nullptr
    when the bytes are not well-formed UTF-8, or the text is refused by parseText. */
std::unique_ptr<juce::XmlElement> parseUtf8 (const void* data, size_t numBytes);

/** The root element of a preset file, or nullptr when it is missing, not a regular file (a
    FIFO, a device, a folder), too large, unsafe or not XML. Never waits on the file. */
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

/** The document inside a host-state block ("VC2!", length, UTF-8 text, zero byte), or nullptr
    when the block fails a check or its text does not parse. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

/** The document inside a host-state block, read straight from its text (what the host's restore
    loads): the elements parseStateBlock would give, or nothing when it would give nullptr. */
std::optional<DocumentElement> readStateBlock (const void* data, int sizeInBytes);
} // namespace trelvo::state
