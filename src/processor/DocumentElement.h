#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

namespace trelvo::state
{
/** One element of a document as the loader reads it: its tag, its attributes in their order (as a
    value tree built from it holds them) and its elements. Unlike a juce::XmlElement or a value
    tree it takes its attributes in one pass: those add each one after searching their list. */
struct DocumentElement
{
    using Attribute = juce::NamedValueSet::NamedValue;

    juce::Identifier tag;
    std::vector<Attribute> attributes;
    std::vector<DocumentElement> children;

    /** The value of the attribute of that name (the first, for a name held twice), nullptr when
        there is none. */
    const juce::var* find (const juce::Identifier& name) const noexcept;
    /** The first child with that tag, nullptr when there is none. */
    const DocumentElement* child (const juce::Identifier& childTag) const noexcept;
};

/** The element and everything below it, or nothing when any of it cannot become a value tree
    (fitsValueTree's rules). */
std::optional<DocumentElement> readElementTree (const juce::XmlElement& xml);

/** A value tree holding the element and everything below it, as juce::ValueTree::fromXml builds
    it from the element it was read from. */
juce::ValueTree toValueTree (const DocumentElement& element);
} // namespace trelvo::state
