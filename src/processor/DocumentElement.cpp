#include "processor/DocumentElement.h"
#include "processor/DocumentText.h"
#include "processor/StateDocument.h"

namespace trelvo::state
{
namespace
{
/** Past this many attributes an element's properties go into its tree through JUCE's XML parser:
    a value tree adds a property only after searching its list, so adding them one by one takes
    time growing with the square of their number. Our elements hold at most about 500. */
constexpr size_t mostPropertiesAddedOneByOne = 1024;

/** A name JUCE's XML parser reads back as it is written. */
bool readsBackAsWritten (const juce::Identifier& name)
{
    const auto* c = name.getCharPointer().getAddress();
    if (! isNameStart (*c))
        return false;
    while (isNameChar (*c))
        ++c;
    return *c == 0;
}

/** The element's own properties (no children) in one pass, through the text of an empty element
    read by JUCE's parser; an invalid tree when a name would not read back. */
juce::ValueTree treeThroughText (const DocumentElement& element)
{
    if (! readsBackAsWritten (element.tag))
        return {};
    juce::MemoryOutputStream text;
    text << "<" << element.tag.toString();
    for (const auto& attribute : element.attributes)
    {
        if (! readsBackAsWritten (attribute.name))
            return {};
        // Inside quotes JUCE's parser keeps every character but the entities.
        text << " " << attribute.name.toString() << "=\""
             << attribute.value.toString().replace ("&", "&amp;").replace ("\"", "&quot;") << "\"";
    }
    text << "/>";

    const auto xml = juce::parseXML (text.toString());
    if (xml == nullptr)
        return {};
    auto tree = juce::ValueTree::fromXml (*xml);
    // Text holds strings only: the values that are not (numbers put in by the loader) again.
    for (const auto& attribute : element.attributes)
        if (! attribute.value.isString())
            tree.setProperty (attribute.name, attribute.value, nullptr);
    return tree;
}
} // namespace

const juce::var* DocumentElement::find (const juce::Identifier& name) const noexcept
{
    for (const auto& attribute : attributes)
        if (attribute.name == name)
            return &attribute.value;
    return nullptr;
}

const DocumentElement* DocumentElement::child (const juce::Identifier& childTag) const noexcept
{
    for (const auto& c : children)
        if (c.tag == childTag)
            return &c;
    return nullptr;
}

std::optional<DocumentElement> readElementTree (const juce::XmlElement& xml)
{
    if (xml.isTextElement() || ! juce::XmlElement::isValidXmlName (xml.getTagName()))
        return std::nullopt;
    juce::NamedValueSet attributes;
    if (! readAttributes (xml, attributes))
        return std::nullopt;

    DocumentElement element;
    element.tag = xml.getTagName();
    element.attributes = std::vector<DocumentElement::Attribute> (attributes.begin(), attributes.end());
    for (auto* child : xml.getChildIterator())
    {
        auto read = readElementTree (*child);
        if (! read.has_value())
            return std::nullopt;
        element.children.push_back (std::move (*read));
    }
    return element;
}

juce::ValueTree toValueTree (const DocumentElement& element)
{
    juce::ValueTree tree;
    if (element.attributes.size() > mostPropertiesAddedOneByOne)
        tree = treeThroughText (element);
    if (! tree.isValid())
    {
        tree = juce::ValueTree (element.tag);
        for (const auto& attribute : element.attributes)
            tree.setProperty (attribute.name, attribute.value, nullptr);
    }
    for (const auto& child : element.children)
        tree.appendChild (toValueTree (child), nullptr);
    return tree;
}
} // namespace trelvo::state
