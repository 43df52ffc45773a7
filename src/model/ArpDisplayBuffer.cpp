/*
 * Passes the display list from one writer to readers through a sequence counter. publish and clear
 * make the counter odd, store the cells (three ints per entry) and the size, then make it even.
 * read copies only while the counter is even, and keeps the copy only if the counter is unchanged
 * afterwards; otherwise it starts over.
 */
#include "model/ArpDisplayBuffer.h"

#include <algorithm>

void ArpDisplayBuffer::publish (const Entries& entries, int count) noexcept
{
    count = std::clamp (count, 0, capacity);
    const auto s = sequence.load (std::memory_order_relaxed);
    sequence.store (s + 1, std::memory_order_relaxed);
    // The fence stops the cell stores from becoming visible before the odd count, so a reader
    // never pairs new cells with the old even count.
    std::atomic_thread_fence (std::memory_order_release);

    for (int i = 0; i < count; ++i)
    {
        cells[(size_t) i * 3].store (entries[(size_t) i].note, std::memory_order_relaxed);
        cells[(size_t) i * 3 + 1].store (entries[(size_t) i].isCurrent, std::memory_order_relaxed);
        cells[(size_t) i * 3 + 2].store (entries[(size_t) i].octaveOffset, std::memory_order_relaxed);
    }
    size.store (count, std::memory_order_relaxed);
    sequence.store (s + 2, std::memory_order_release);
}

void ArpDisplayBuffer::clear() noexcept
{
    const auto s = sequence.load (std::memory_order_relaxed);
    sequence.store (s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    size.store (0, std::memory_order_relaxed);
    sequence.store (s + 2, std::memory_order_release);
}

int ArpDisplayBuffer::read (Entries& out) const noexcept
{
    for (;;)
    {
        const auto before = sequence.load (std::memory_order_acquire);
        if ((before & 1u) != 0)
            continue; // the writer is mid-list: it finishes within a few stores

        const int count = std::clamp (size.load (std::memory_order_relaxed), 0, capacity);
        for (int i = 0; i < count; ++i)
        {
            out[(size_t) i].note = cells[(size_t) i * 3].load (std::memory_order_relaxed);
            out[(size_t) i].isCurrent = cells[(size_t) i * 3 + 1].load (std::memory_order_relaxed);
            out[(size_t) i].octaveOffset = cells[(size_t) i * 3 + 2].load (std::memory_order_relaxed);
        }

        std::atomic_thread_fence (std::memory_order_acquire);
        // Example: before is 6 and a publish runs during the copy, leaving 8; the mismatch throws
        // the copy away and the loop reads again.
        if (sequence.load (std::memory_order_relaxed) == before)
            return count;
    }
}
