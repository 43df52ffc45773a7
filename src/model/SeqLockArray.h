#pragma once

#include <algorithm>
#include <array>
#include <atomic>

/**
    A fixed-capacity list of small int records handed from one writer thread to any number of
    readers without allocation, locks or waiting on the writer's side. The writer bumps a
    sequence counter around each write; a reader copies and retries when the counter moved, so
    it always gets one complete list.
*/
template <int Width, int Capacity>
class SeqLockArray
{
public:
    using Record = std::array<int, (size_t) Width>;

    /** Writer: publishes count records (limited to the capacity) read through get(i). */
    template <typename Getter>
    void publish (int count, Getter&& get) noexcept
    {
        count = std::clamp (count, 0, Capacity);
        const auto s = sequence.load (std::memory_order_relaxed);
        sequence.store (s + 1, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_release);
        for (int i = 0; i < count; ++i)
        {
            const Record r = get (i);
            for (int w = 0; w < Width; ++w)
                cells[(size_t) (i * Width + w)].store (r[(size_t) w], std::memory_order_relaxed);
        }
        size.store (count, std::memory_order_relaxed);
        sequence.store (s + 2, std::memory_order_release);
    }

    /** Any thread: copies the newest complete list into out and returns its length. */
    int read (std::array<Record, (size_t) Capacity>& out) const noexcept
    {
        for (;;)
        {
            const auto before = sequence.load (std::memory_order_acquire);
            if ((before & 1u) != 0)
                continue; // the writer is mid-list and finishes within a few stores
            const int count = std::clamp (size.load (std::memory_order_relaxed), 0, Capacity);
            for (int i = 0; i < count; ++i)
                for (int w = 0; w < Width; ++w)
                    out[(size_t) i][(size_t) w] = cells[(size_t) (i * Width + w)].load (std::memory_order_relaxed);
            std::atomic_thread_fence (std::memory_order_acquire);
            if (sequence.load (std::memory_order_relaxed) == before)
                return count;
        }
    }

    bool isEmpty() const noexcept { return size.load (std::memory_order_acquire) == 0; }

private:
    std::atomic<unsigned> sequence { 0 };
    std::atomic<int> size { 0 };
    std::array<std::atomic<int>, (size_t) (Width* Capacity)> cells {};
};
