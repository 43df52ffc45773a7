#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/**
    Writing the rendered sequence as the Standard MIDI File "file.mid" that the window hands to
    the host by drag and drop.

    The file lives in a private folder of this user ("Trelvo" under $XDG_RUNTIME_DIR, else under
    ~/.cache), made with mode 0700: a shared temporary folder would let anyone put a link or a
    file of their own at a name we write to. It is written to a temporary sibling and renamed
    over the old one, so a reader never sees half a file and an old longer file leaves nothing.
*/
namespace midiexport
{
constexpr const char* fileName = "file.mid";
constexpr const char* trackName = "Pattern Data";
constexpr int ticksPerQuarter = 960;

/** The sequence with the track name added at tick 0 (after every event the file puts there), as
    format 1 with one track at 960 ticks per quarter note. */
juce::MemoryBlock fileBytes (const juce::MidiMessageSequence& rendered);

/** The private folder under root, made when missing; invalid when it cannot be made or is not
    a real folder of this user with mode 0700 (a link, another user's, others may enter). */
juce::File privateFolderIn (const juce::File& root);

/** The private folder of this user's exports (see above); invalid when there is none. */
juce::File privateFolder();

/** Writes fileBytes (rendered) as "file.mid" into folder, through a temporary sibling renamed
    over it. The written file, or an invalid one when anything failed (nothing is left then). */
juce::File writeFile (const juce::MidiMessageSequence& rendered, const juce::File& folder);
} // namespace midiexport
