#pragma once

#include "model/ModelConstants.h"
#include "model/SeqLockArray.h"

/** One entry of the arpeggiator key display: the note shown, whether it is the one just
    played, and its octave offset in semitones. */
struct ArpDisplayEntry
{
    int note = 0;
    int isCurrent = 0;
    int octaveOffset = 0;
};

/**
    The arpeggiator display list, handed from the audio thread (one writer) to the message
    thread (readers) without allocation or waiting, and never read half-written.
*/
class ArpDisplayBuffer
{
public:
    static constexpr int capacity = trelvo::maxArpNotes;
    using Entries = std::array<ArpDisplayEntry, capacity>;

    /** Audio thread: publishes a whole list (count is limited to the capacity). */
    void publish (const Entries& entries, int count) noexcept
    {
        cells.publish (count, [&entries] (int i) {
            const auto& e = entries[(size_t) i];
            return std::array<int, 3> { e.note, e.isCurrent, e.octaveOffset };
        });
    }

    /** Audio thread: publishes an empty list. */
    void clear() noexcept
    {
        cells.publish (0, [] (int) { return std::array<int, 3> {}; });
    }

    /** Any thread: copies the newest complete list and returns its length. */
    int read (Entries& out) const noexcept
    {
        std::array<std::array<int, 3>, (size_t) capacity> raw {};
        const int n = cells.read (raw);
        for (int i = 0; i < n; ++i)
            out[(size_t) i] = { raw[(size_t) i][0], raw[(size_t) i][1], raw[(size_t) i][2] };
        return n;
    }

    bool isEmpty() const noexcept { return cells.isEmpty(); }

private:
    SeqLockArray<3, capacity> cells;
};
