#include "gui/scales/ChromaticRewrite.h"

#include <algorithm>
#include <cmath>

namespace chromaticrewrite
{
std::vector<int> engineList (const ScaleTables& tables, int root, bool rootShift)
{
    const int n = std::clamp (tables.numNotes, 0, 12);
    const auto& list = tables.rootLists[(size_t) (rootShift ? 0 : std::clamp (root, 0, 11))];
    return std::vector<int> (list.begin(), list.begin() + n);
}

float rewriteValue (float v, const std::vector<int>& list) noexcept
{
    const int n = (int) list.size();
    if (n <= 0)
        return v;
    if (! std::isfinite (v))
        v = 0.0f;
    v = std::clamp (v, 0.0f, 1.0f);

    // The step's degree over four octaves of the scale, as the engine finds it.
    const int k = (int) std::trunc ((4.0 * n - 0.5) * (double) v + 1.0) - 1;
    const int q = k / n;
    const int r = k % n;
    const int semitone = list[(size_t) r] + 12 * q;
    if (semitone < 1)
        return 0.0f;

    // (s + 1) / 48 in single precision: the value whose chromatic degree is s.
    constexpr float stepSize = 0.02083333f;
    return (float) semitone * stepSize + stepSize;
}
} // namespace chromaticrewrite
