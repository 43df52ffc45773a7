#pragma once

#include <cmath>
#include <limits>

namespace trelvo
{
/** Truncates toward zero like a plain cast, but never with undefined behaviour:
    non-finite values give 0 and huge ones saturate. Every value from a document,
    the host or MIDI goes through this before it becomes an integer. */
inline int toIntSafe (double v) noexcept
{
    if (! std::isfinite (v))
        return 0;
    if (v >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) v;
}

/** A float value from outside, with non-finite values replaced by a fallback. */
inline float finiteOr (float v, float fallback) noexcept
{
    return std::isfinite (v) ? v : fallback;
}
} // namespace trelvo
