#pragma once

namespace zu
{
/** The alpha (0..1) for a fade, brightness or opacity factor. The factor is clamped first:
    hover fades may run past 1 and JUCE's Colour::withAlpha asserts outside 0..1; a NaN
    factor counts as 0. Every style turns its factors into alpha through this one function. */
inline float alphaFromFactor (double factor) noexcept
{
    if (! (factor > 0.0)) // also catches NaN
        return 0.0f;
    return factor >= 1.0 ? 1.0f : (float) factor;
}
} // namespace zu
