#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    Writing state and preset documents. The document is the root "TRELVO" with the attributes
    "pluginVersion" and "pname", then the parameter state as "mainparams" and "maintree", each
    as JUCE writes a value tree as XML. The writers here emit the very bytes JUCE's own writer
    (juce::XmlElement) gives for it, without building the elements: JUCE looks up every
    attribute name in its string pool and searches the element's attribute list for each one
    it adds, which made saving a song take milliseconds. Saved documents never change with that.
*/
namespace trelvo::state
{
struct DocumentContent
{
    double version = 0.0;         // "pluginVersion"
    juce::String presetName;      // "pname"
    juce::ValueTree parameters;   // written with the tag "mainparams"; left out when invalid
    juce::ValueTree propertyTree; // "maintree"; left out when invalid
};

/** The document as juce::XmlElement elements, filled into element (JUCE's writer takes it from
    there). The reference the writers below follow byte for byte. */
void fillXml (const DocumentContent& content, juce::XmlElement& element);

/** A host-state block as juce::AudioProcessor::copyXmlToBinary writes the document: "VC2!",
    the text length, the text on one line after the XML declaration, a zero byte. Returns false
    when a tree holds a value that XML text cannot hold (binary data, an array, an object); then
    only JUCE's writer (fillXml) knows how it looks, and dest holds nothing usable. */
bool writeStateBlock (const DocumentContent& content, juce::MemoryBlock& dest);

/** The text of a preset file as juce::XmlElement::writeTo (file) writes the document: the XML
    declaration, CR LF line ends, children indented by two spaces, attribute lists wrapped after
    60 columns. Returns false as writeStateBlock does. */
bool writePresetText (const DocumentContent& content, juce::MemoryBlock& dest);

/** Any value tree as a document of its own, as tree.createXml()->writeTo (stream, format) with
    the single-line or the preset file's format writes it; false as above. */
bool writeTreeText (const juce::ValueTree& tree, bool singleLine, juce::MemoryBlock& dest);
} // namespace trelvo::state
