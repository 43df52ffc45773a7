#pragma once

#include <juce_core/juce_core.h>

#include <array>

/**
    The 128 MIDI note names, with the octave numbering of the host the plug-in runs in (middle C
    is C3, C4 or C5). Shared through juce::SharedResourcePointer<NoteDispHandler>; the host is asked
    when the table is built.
*/
struct NoteDispHandler
{
    using NameTable = std::array<juce::String, 128>;

    NoteDispHandler();

    /** Octave number of note 0 in the current host: -1 (Pro Tools, Reaper), 0 (FL Studio, Cakewalk), else -2. */
    static int hostBaseOctave();

    /** Sharps only; a negative octave puts its sign before the whole name ("-C2", never "C-2"). */
    static NameTable buildNames (int baseOctave);

    NameTable noteNames;
};
