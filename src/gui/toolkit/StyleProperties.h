#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/**
    How the styles read the named component properties that panels write ("bgc", "fade",
    "mouseover", ...). A missing property gives the default and is never created.
*/
namespace zu::props
{
/** The names of the properties that the widgets write and the styles read. */
inline const juce::Identifier fadeId { "fade" };
inline const juce::Identifier bgcId { "bgc" };
inline const juce::Identifier mouseoverId { "mouseover" };
inline const juce::Identifier mousedownId { "mousedown" };
inline const juce::Identifier indexId { "index" };
inline const juce::Identifier isgateId { "isgate" };

/** A colour stored as hexadecimal ARGB text ("ff27282c", "0xff27282c"); missing or without hex digits: transparent. */
inline juce::Colour colour (const juce::Component& c, const juce::Identifier& id)
{
    const auto* v = c.getProperties().getVarPointer (id);
    return juce::Colour ((juce::uint32) (v != nullptr ? v->toString().getHexValue32() : 0));
}

/** The leading decimal integer of the property's text, as atoi reads it (0 when it is not a
    number); the default when missing. */
inline int integer (const juce::Component& c, const juce::Identifier& id, int defaultValue = 0)
{
    const auto* v = c.getProperties().getVarPointer (id);
    return v != nullptr ? v->toString().getIntValue() : defaultValue;
}

/** The number the property's text begins with (0 when it begins with none, "nan" and "inf" included);
    the default when missing. */
inline double numberFromText (const juce::Component& c, const juce::Identifier& id, double defaultValue)
{
    const auto* v = c.getProperties().getVarPointer (id);
    if (v == nullptr)
        return defaultValue;
    const auto d = v->toString().getDoubleValue();
    return std::isfinite (d) ? d : 0.0;
}

/** The property taken as a double; the default when missing or not finite. */
inline double finiteNumber (const juce::Component& c, const juce::Identifier& id, double defaultValue)
{
    const auto* v = c.getProperties().getVarPointer (id);
    if (v == nullptr)
        return defaultValue;
    const auto d = (double) *v;
    return std::isfinite (d) ? d : defaultValue;
}
} // namespace zu::props
