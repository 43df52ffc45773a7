#pragma once

#include "model/ModelConstants.h"

#include <array>
#include <atomic>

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
    thread (readers) without allocation or waiting: a fixed-capacity array guarded by a
    sequence counter. The writer never blocks; a reader retries until it copies a list that
    was not written to meanwhile, so it never sees a partly written list.
*/
class ArpDisplayBuffer
{
public:
    static constexpr int capacity = trelvo::maxArpNotes;
    using Entries = std::array<ArpDisplayEntry, capacity>;

    /** Audio thread: publishes a whole list (count is limited to the capacity). */
    void publish (const Entries& entries, int count) noexcept;

    /** Audio thread: publishes an empty list. */
    void clear() noexcept;

    /** Any thread: copies the newest complete list and returns its length. */
    int read (Entries& out) const noexcept;

    /** Any thread: true when the newest list is empty. */
    bool isEmpty() const noexcept { return size.load (std::memory_order_acquire) == 0; }

private:
    std::atomic<unsigned> sequence { 0 };
    std::atomic<int> size { 0 };
    std::array<std::atomic<int>, capacity * 3> cells {};
};
