#pragma once

#include "model/ValueConversion.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <type_traits>

/**
    Numbers as documents and property trees hold them. Every reader converts a property through
    its text (`v.toString().getDoubleValue()`), and the writer writes JUCE's text of a double;
    these give exactly the same results, without JUCE's detours through streams and a buffer
    for the common plain decimals.
*/
namespace trelvo::docvalues
{
/** text.getDoubleValue(). */
double numberFromText (const juce::String& text);

/** v.toString().getDoubleValue(): the number a property holds, whatever its type. */
double numberOf (const juce::var& v);

/** A whole number from a property, truncated toward zero; fallback for a missing (void) one. */
inline int intOf (const juce::var& v, int fallback)
{
    return v.isVoid() ? fallback : toIntSafe (numberOf (v));
}

/** A step value from a property: int lanes truncate, value lanes take a number that is not
    finite as 0; fallback for a missing (void) one. */
template <typename T>
T stepOf (const juce::var& v, T fallback)
{
    if (v.isVoid())
        return fallback;
    const double d = numberOf (v);
    if constexpr (std::is_same_v<T, int>)
        return toIntSafe (d);
    else
        return std::isfinite (d) ? (float) d : 0.0f;
}

/** Whether a property holds this value as the model reads it: a step of a lane of type T, or
    (T = int) a length, direction or lock. A missing property holds none. A save or recall leaves
    such a property alone, so a document keeps its own text ("0.263157894737" stays, where the
    float it reads as would be written "0.2631579041481018"). */
template <typename T>
bool holds (const juce::var* property, T value)
{
    return property != nullptr && ! property->isVoid() && stepOf<T> (*property, value) == value;
}

/** Whether two values are the same to the model, read as a step of a lane of type T or (T = int)
    as a whole number. */
template <typename T>
bool readAlike (const juce::var& a, const juce::var& b)
{
    return ! b.isVoid() && holds<T> (&a, stepOf<T> (b, T {}));
}

/** Room for any text doubleText writes. */
inline constexpr size_t doubleTextCapacity = 48;

/** Writes the text that juce::var (value).toString() gives (as XML attributes and saved
    documents hold doubles) into buffer, without a terminating zero; returns its length. */
size_t doubleText (double value, char (&buffer)[doubleTextCapacity]);
} // namespace trelvo::docvalues
