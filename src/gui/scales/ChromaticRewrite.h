#pragma once

#include "model/ScaleData.h"

#include <vector>

/**
    Choosing Chromatic while a smaller scale plays rewrites every pitch step so that it keeps
    sounding the same note: a step value counts degrees of the scale over four octaves, the new
    value counts semitones.
*/
namespace chromaticrewrite
{
/** The scale's pitch classes as the engine reads them for a step: the list of root 0 with Root
    Shift on (the root is added after), the list of the root with it off. */
std::vector<int> engineList (const ScaleTables& tables, int root, bool rootShift);

/** The chromatic value of a step value v (clamped to 0..1 first) of a scale of n = list.size()
    pitch classes (1..11). */
float rewriteValue (float v, const std::vector<int>& list) noexcept;
} // namespace chromaticrewrite
