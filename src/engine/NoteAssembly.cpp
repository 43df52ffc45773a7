/*
 * Turns a pitch-lane value into a MIDI note: scaleNote picks a scale degree, looks up its
 * semitones in the scale tables, adds octave and transposition, then foldNote wraps anything
 * outside 0..127.
 */
#include "engine/NoteAssembly.h"

#include <algorithm>
#include <cmath>

namespace trelvo::notes
{
int foldNote (int note) noexcept
{
    // Example: -5 gives ((-5 % 12) + 12) % 12 = 7.
    if (note < 0)
        return ((note % 12) + 12) % 12;
    // Example: 130 gives (123 % 12) + 115 = 118.
    if (note > 127)
        return ((note - 7) % 12) + 115;
    return note;
}

int scaleNote (const ScaleTables& tables, const ScaleSettings& settings, double x, int octave, int transpose) noexcept
{
    const int count = std::clamp (tables.numNotes, 1, 12);
    const int root = std::clamp (settings.root, 0, 11);
    // Order 0 shifts the degree before the lookup, order 1 adds semitones after it.
    const int before = settings.processOrder == 0 ? transpose : 0;
    const int after = settings.processOrder == 1 ? transpose : 0;

    // Pitch values outside 0..1 can only come from a damaged document.
    if (! std::isfinite (x))
        x = 0.0;
    x = std::clamp (x, 0.0, 1.0);

    // x = 0 gives degree 1, x = 1 gives 4 * count: four octaves of the scale.
    const int degree = (int) std::trunc (((double) (4 * count) + 0.5 - 1.0) * x + 1.0);
    const int k = degree - 1 + before;
    // Floor division sends a negative k down an octave: count 7, k = -1 gives octaves -1, index 6.
    const int octaves = (int) std::floor ((double) k / (double) count);
    const int index = std::clamp (k - octaves * count, 0, count - 1);

    int note = 0;
    if (settings.rootShift)
        note = 24 + 12 * octaves + (std::max (tables.rootLists[0][(size_t) index], 0) + root) + octave + after;
    else
        note = 24 + 12 * octaves + std::max (tables.rootLists[(size_t) root][(size_t) index], 0) + octave + after;

    return foldNote (note);
}
} // namespace trelvo::notes
