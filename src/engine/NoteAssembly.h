#pragma once

#include "model/ScaleData.h"

/** Pure pitch arithmetic of the note assembly, kept apart so it can be checked case by case. */
namespace trelvo::notes
{
/** Brings any note into 0..127: below 0 to its pitch class, above 127 into the top octave 115..126. */
int foldNote (int note) noexcept;

/** The settings the scale fold reads. */
struct ScaleSettings
{
    int root = 0; // 0..11
    bool rootShift = false;
    int processOrder = 0; // 0 transpose in scale degrees, 1 in semitones, else none
};

/**
    Note of a pitch-lane value x (0..1) in the scale: four octaves of scale degrees from 24,
    plus octave (semitones) and transposition; folded into 0..127.
*/
int scaleNote (const ScaleTables& tables, const ScaleSettings& settings, double x, int octave, int transpose) noexcept;

/**
    A scale note v (a nearestNote entry, which may lie an octave up or down: -5..17) moved by
    steps scale steps through transposeBySteps, which knows only the pitch classes 0..11: the
    octave is split off (floor division) and added back.
*/
template <typename TransposeFn>
int stepScaleNote (int v, int steps, TransposeFn&& transposeBySteps) noexcept
{
    const int octaves = v >= 0 ? v / 12 : -((11 - v) / 12);
    int pitchClass = v - 12 * octaves;
    transposeBySteps (pitchClass, steps);
    return 12 * octaves + pitchClass;
}

/**
    Note of an arpeggiator note a (0..127): moved to the nearest scale note relative to the
    root, transposed by scale steps through transposeBySteps (called only when transpose != 0),
    limited, plus octave, folded.
*/
template <typename TransposeFn>
int arpNote (const ScaleTables& tables, const ScaleSettings& settings, int a, int octave, int transpose,
             TransposeFn&& transposeBySteps) noexcept
{
    const int root = settings.root < 0 ? 0 : (settings.root > 11 ? 11 : settings.root);
    a = a < 0 ? 0 : (a > 127 ? 127 : a);
    int note = 0;

    if (settings.rootShift)
    {
        const int pc = a % 12;
        int v = tables.nearestNote[(size_t) pc];
        if (transpose != 0)
            v = stepScaleNote (v, transpose, transposeBySteps);
        note = a - pc + root + v;
    }
    else
    {
        const int d = a - root > 0 ? a - root : 0;
        const int pc = d % 12;
        int v = tables.nearestNote[(size_t) pc];
        if (transpose != 0)
            v = stepScaleNote (v, transpose, transposeBySteps);
        note = root + d - pc + v;
    }

    note = note < 0 ? 0 : (note > 127 ? 127 : note);
    return foldNote (note + octave);
}
} // namespace trelvo::notes
