#include "model/DocumentValues.h"

#include <charconv>
#include <cstring>

namespace trelvo::docvalues
{
namespace
{
bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

/** A plain decimal ("-12.5", "0.2599999904632568") that JUCE reads digit for digit: an optional
    minus, digits, optionally a point and more digits, nothing else; not zero (JUCE drops the sign
    of some zeros), and at most 17 significant digits (JUCE drops digits after the 18th). Its
    value, correctly rounded, is what JUCE computes too. */
bool readPlainDecimal (const char* text, double& result) noexcept
{
    const char* p = text;
    if (*p == '-')
        ++p;
    const char* const wholeStart = p;
    while (isDigit (*p))
        ++p;
    if (p == wholeStart)
        return false;
    if (*p == '.')
    {
        const char* const fractionStart = ++p;
        while (isDigit (*p))
            ++p;
        if (p == fractionStart)
            return false;
    }
    if (*p != 0)
        return false;

    // JUCE skips the zeros that lead the whole part; every other digit counts.
    const char* q = wholeStart;
    while (*q == '0')
        ++q;
    int significant = 0;
    bool nonZero = false;
    for (; q < p; ++q)
        if (isDigit (*q))
        {
            ++significant;
            nonZero = nonZero || *q != '0';
        }
    if (! nonZero || significant > 17)
        return false;

    const auto parsed = std::from_chars (text, p, result);
    return parsed.ec == std::errc() && parsed.ptr == p;
}

size_t copyText (const juce::String& text, char (&buffer)[doubleTextCapacity])
{
    const auto length = juce::jmin (text.getNumBytesAsUTF8(), doubleTextCapacity);
    std::memcpy (buffer, text.toRawUTF8(), length);
    return length;
}
} // namespace

double numberFromText (const juce::String& text)
{
    double result = 0.0;
    return readPlainDecimal (text.toRawUTF8(), result) ? result : text.getDoubleValue();
}

double numberOf (const juce::var& v)
{
    if (v.isString())
        return numberFromText (v.toString());
    if (v.isInt())
        return (double) (int) v;
    if (v.isBool())
        return (bool) v ? 1.0 : 0.0;
    return v.toString().getDoubleValue();
}

size_t doubleText (double value, char (&buffer)[doubleTextCapacity])
{
    // The plain range, where JUCE writes fixed decimals; everything else (zero, tiny, huge, not
    // finite) in its own scientific form.
    const double magnitude = std::abs (value);
    if (! (magnitude > 1.0e-5 && magnitude < 1.0e6))
        return copyText (juce::var (value).toString(), buffer);

    char* const end = buffer + doubleTextCapacity;
    const int whole = (int) value;
    if ((double) whole == value)
    {
        // One decimal: "3.0", "-12.0".
        auto* p = std::to_chars (buffer, end, whole).ptr;
        *p++ = '.';
        *p++ = '0';
        return (size_t) (p - buffer);
    }

    // JUCE's number of decimals for the magnitude, then its trailing zeros dropped.
    const int decimals = magnitude < 1.0 ? (magnitude >= 1.0e-1   ? 16
                                            : magnitude >= 1.0e-2 ? 17
                                            : magnitude >= 1.0e-3 ? 18
                                            : magnitude >= 1.0e-4 ? 19
                                                                  : 20)
                                         : (magnitude < 1.0e1   ? 15
                                            : magnitude < 1.0e2 ? 14
                                            : magnitude < 1.0e3 ? 13
                                            : magnitude < 1.0e4 ? 12
                                            : magnitude < 1.0e5 ? 11
                                                                : 10);
    const auto written = std::to_chars (buffer, end, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return copyText (juce::var (value).toString(), buffer);

    auto length = (size_t) (written.ptr - buffer);
    const auto* point = static_cast<const char*> (std::memchr (buffer, '.', length));
    if (point != nullptr)
    {
        const auto lastToKeep = (size_t) (point - buffer) + 1; // one decimal stays
        while (length > lastToKeep + 1 && buffer[length - 1] == '0')
            --length;
    }
    return length;
}
} // namespace trelvo::docvalues
