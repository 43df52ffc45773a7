#pragma once

#include "model/ArpDisplayBuffer.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>

/**
    What the arpeggiator's key display shows, as pure functions of the display list and the
    shown range, so the marks are checked as tables without a component.

    An entry sounds at note + octave offset when it is the current one, else at its note.
*/
namespace arpkeys
{
constexpr int defaultBaseNote = 60;
constexpr int highestBaseNote = 96; // the top keyboard then ends at 131: label index 10
constexpr int numOctaveLabels = 11;

constexpr juce::uint32 arrowIdleArgb = 0xff5c5c5c;
constexpr juce::uint32 arrowIdlePressedArgb = 0xff282828;
constexpr juce::uint32 arrowHeldArgb = 0x80edaf91;
constexpr juce::uint32 arrowPlayingArgb = 0xffedaf91;

/** The lowest shown note from the stored "A_q": 60 when missing, read as the model reads
    numbers, clamped to 0..96 and brought down to a C, so the three keyboards start on the C of
    the octave their labels name. Reads only. */
int shownBaseNote (const juce::ValueTree& mainTree);

/** The same rule on a number already read. */
int shownBaseNote (int stored) noexcept;

/** The label of the octave starting at note 12 x index, for the host's octave number of note 0:
    "C-" and the octave number, which carries its own sign ("C--2", "C-3"). */
juce::String octaveLabel (int index, int baseOctave);

inline int soundingNote (const ArpDisplayEntry& e) noexcept
{
    return e.note + (e.isCurrent == 1 ? e.octaveOffset : 0);
}

/** The dots of one octave low .. low + 11 by pitch class: the held notes and the one playing. */
struct OctaveMarks
{
    std::array<bool, 12> held {};
    std::array<bool, 12> playing {};

    bool operator== (const OctaveMarks& o) const noexcept { return held == o.held && playing == o.playing; }
    bool operator!= (const OctaveMarks& o) const noexcept { return ! operator== (o); }
};

OctaveMarks octaveMarks (const ArpDisplayBuffer::Entries& entries, int count, int low, int high) noexcept;

/** The arrows' text colour (both states) for notes sounding outside low .. high - 1. Once the
    playing entry has been met outside, every later entry outside lights its arrow opaque. */
struct ArrowColours
{
    juce::uint32 leftOff = arrowIdleArgb, leftOn = arrowIdlePressedArgb;
    juce::uint32 rightOff = arrowIdleArgb, rightOn = arrowIdlePressedArgb;
};

ArrowColours arrowColours (const ArpDisplayBuffer::Entries& entries, int count, int low, int high) noexcept;
} // namespace arpkeys
