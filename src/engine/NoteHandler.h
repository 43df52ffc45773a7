#pragma once

#include "engine/NoteInfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

/**
    The notes the engine has started and not yet ended, and the only writer of note-on and
    note-off messages. Each block: handleNoteOn lets the new notes end, tie into or overlap
    the sounding ones and sends their note-ons; processGate counts the sounding notes down
    and sends the note-offs that fall due.

    The sounding list is a fixed array: nothing here allocates. MIDI goes into a buffer the
    caller has reserved. Used by one thread only.
*/
class NoteHandler
{
public:
    static constexpr int capacity = 64;

    /** Fixed-capacity, order-keeping list of sounding notes (oldest first). */
    class SoundingList
    {
    public:
        int size() const noexcept { return count; }
        bool empty() const noexcept { return count == 0; }
        const NoteInfo& operator[] (int index) const noexcept { return notes[(size_t) index]; }
        NoteInfo& operator[] (int index) noexcept { return notes[(size_t) index]; }
        const NoteInfo* begin() const noexcept { return notes.data(); }
        const NoteInfo* end() const noexcept { return notes.data() + count; }

    private:
        friend class NoteHandler;
        std::array<NoteInfo, capacity> notes {};
        int count = 0;
    };

    void handleNoteOn (juce::MidiBuffer& out, std::vector<NoteInfo>& newNotes, int numSamples);
    void processGate (juce::MidiBuffer& out, int numSamples);
    /** Ends every sounding note in this block (flush, end of a render). */
    void forceToNoteOffIfNes (juce::MidiBuffer& out, int numSamples);

    /** A pattern switch: sliding notes end at their own length from now on. */
    void clearSlideMarks() noexcept;
    /** Transport stop: a note-off for each sounding note at one sample, then an empty list. */
    void releaseAllAt (juce::MidiBuffer& out, int sample);
    /** Reset: forgets the sounding notes without sending anything. */
    void clearWithoutNoteOffs() noexcept { sounding.count = 0; }

    const SoundingList& getSoundingNotes() const noexcept { return sounding; }

    /** Note-on velocity byte: nearest integer to 127 * velocity (ties to even), 0..127. */
    static int velocityByte (float velocity) noexcept;

private:
    static void sendNoteOff (juce::MidiBuffer& out, const NoteInfo& note, int sample);
    static void sendNoteOn (juce::MidiBuffer& out, const NoteInfo& note, int sample);
    void append (juce::MidiBuffer& out, const NoteInfo& note, int sample);
    void removeAt (int index) noexcept;

    SoundingList sounding;
};
