/*
 * Derives what the arpeggiator key display shows: the lowest shown note read from the tree, the
 * octave labels, the held and playing dots of one octave, and the arrow colours. The two list
 * functions take entries the caller has already read, and each clamps count to the buffer's
 * capacity before touching any entry, so a bad count never reads past the array.
 */
#include "gui/panels/ArpKeyMarks.h"

#include "model/PropertyIds.h"
#include "model/ValueConversion.h"

namespace arpkeys
{
int shownBaseNote (int stored) noexcept
{
    // Clamp first, then drop to the C at or below: 67 gives 60, 200 clamps to 96 (already a C),
    // and -5 clamps to 0.
    const int note = juce::jlimit (0, highestBaseNote, stored);
    return note - note % 12;
}

int shownBaseNote (const juce::ValueTree& mainTree)
{
    const auto* stored = mainTree.getPropertyPointer (trelvo::ids::arpBaseNote);
    if (stored == nullptr)
        return defaultBaseNote;
    return shownBaseNote (trelvo::toIntSafe ((double) *stored));
}

juce::String octaveLabel (int index, int baseOctave)
{
    return "C-" + juce::String (index + baseOctave);
}

OctaveMarks octaveMarks (const ArpDisplayBuffer::Entries& entries, int count, int low, int high) noexcept
{
    OctaveMarks marks;
    const int n = juce::jlimit (0, ArpDisplayBuffer::capacity, count);
    for (int i = 0; i < n; ++i)
    {
        const auto& e = entries[(size_t) i];
        // The double modulo keeps the class in 0..11 for negative notes: -1 gives ((-1 % 12) + 12)
        // % 12 = 11.
        const auto pitchClass = (size_t) (((e.note % 12) + 12) % 12);
        const int sounding = soundingNote (e);
        // Only the current entry can mark playing. A current entry moved out of this octave by its
        // offset still marks its written note as held when that note lies inside.
        if (sounding >= low && sounding < high)
            (e.isCurrent == 1 ? marks.playing : marks.held)[pitchClass] = true;
        else if (e.note >= low && e.note < high)
            marks.held[pitchClass] = true;
    }
    return marks;
}

ArrowColours arrowColours (const ArpDisplayBuffer::Entries& entries, int count, int low, int high) noexcept
{
    ArrowColours colours;
    bool playingOutside = false;
    const int n = juce::jlimit (0, ArpDisplayBuffer::capacity, count);
    for (int i = 0; i < n; ++i)
    {
        const auto& e = entries[(size_t) i];
        const int sounding = soundingNote (e);
        if (sounding >= low && sounding < high)
            continue;

        // Sticky: after the current entry is met outside, later outside entries use the opaque
        // colour too, while a side already set by an earlier entry keeps its colour unless a later
        // entry overwrites it.
        playingOutside = playingOutside || e.isCurrent == 1;
        const auto argb = playingOutside ? arrowPlayingArgb : arrowHeldArgb;
        if (sounding < low)
            colours.leftOff = colours.leftOn = argb;
        else
            colours.rightOff = colours.rightOn = argb;
    }
    return colours;
}
} // namespace arpkeys
