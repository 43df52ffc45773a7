#pragma once

#include "processor/DocumentElement.h"

#include <optional>

/** Documents read straight from their UTF-8 text. */
namespace trelvo::state
{
/** Elements nested deeper than this are refused: deeper than any document we write (root,
    "maintree", "snapmain", "snap1"), and shallow enough that JUCE's recursive parser and
    ValueTree::fromXml stay far from the end of the stack. */
constexpr int maxElementDepth = 32;

/** Bounds on a document's size in elements and attributes, far above the fullest song we write
    (about 105 elements, 6,500 attributes, 490 in one element). Past them a load would turn slow
    rather than wrong: every attribute added to a live tree searches its list, so thousands on
    "maintree" make this load and the next one quadratic, and every element name goes into
    JUCE's string pool. */
constexpr int maxAttributesPerElement = 4096;
constexpr int maxDocumentAttributes = 32768;
constexpr int maxDocumentElements = 4096;

/** The characters of the names our documents hold, which JUCE's XML parser reads back as
    written: ASCII letters, digits, '_', ':', '-' and '.', starting with none of the last three
    or a digit. */
inline bool isNameStart (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}
inline bool isNameChar (char c) noexcept
{
    return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

/** isSafeXmlText for well-formed UTF-8 text that ends with a zero byte. */
bool hasPlainShape (const char* text);

/** The root element of well-formed UTF-8 text that ends with a zero byte, with the names and
    values juce::parseXML gives for it; nothing when the text fails hasPlainShape or an element
    cannot become a value tree (fitsValueTree's rules). */
std::optional<DocumentElement> readPlainDocument (const char* text);
} // namespace trelvo::state
