#pragma once

#include "model/ModelConstants.h"

#include <array>
#include <random>
#include <utility>

/**
    The pending positions of a "random without repeats" lane: a fixed first-in first-out list
    of at most 16 entries, so refilling it on the audio thread never allocates.
*/
class ShuffledOrder
{
public:
    bool isEmpty() const noexcept { return readIndex >= count; }
    int pending() const noexcept { return count - readIndex; }

    void clear() noexcept { readIndex = count = 0; }

    /** Takes the front entry; call only when not empty. */
    int take() noexcept { return entries[(size_t) readIndex++]; }

    /** Replaces the list by 0..size-1 in order (size limited to 0..16). */
    void fillInOrder (int size) noexcept
    {
        clear();
        size = size < 0 ? 0 : (size > trelvo::numSteps ? trelvo::numSteps : size);

        for (int i = 0; i < size; ++i)
            entries[(size_t) i] = i;

        count = size;
    }

    /** Shuffles the pending entries uniformly. */
    template <typename Generator>
    void shuffle (Generator& gen)
    {
        // Forward Fisher-Yates: entry i swaps with a uniformly chosen entry i..last.
        for (int i = readIndex; i < count - 1; ++i)
        {
            std::uniform_int_distribution<int> pick (0, count - 1 - i);
            std::swap (entries[(size_t) i], entries[(size_t) (i + pick (gen))]);
        }
    }

private:
    std::array<int, trelvo::numSteps> entries {};
    int readIndex = 0;
    int count = 0;
};
