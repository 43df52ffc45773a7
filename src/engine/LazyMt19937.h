#pragma once

#include <array>
#include <cstdint>

/**
    The 32-bit Mersenne Twister (MT19937), giving exactly the numbers of a std::mt19937 with the
    same seed, but working out its 624 words of state only as far as its draws need them. A
    shuffled order takes at most a few dozen numbers from a fresh generator: std::mt19937 would
    initialise and twist all 624 words first (about 4 us), this one about 400 (well under 1 us).
    For the stack: no allocation, 2.5 KB.
*/
class LazyMt19937
{
public:
    using result_type = std::uint32_t;

    static constexpr result_type min() noexcept { return 0; }
    static constexpr result_type max() noexcept { return 0xffffffffu; }

    explicit LazyMt19937 (result_type seed) noexcept
    {
        words[0] = seed;
        initialised = 1;
    }

    result_type operator()() noexcept
    {
        if (next == n)
            next = 0;

        // Word i is twisted in place from words i + 1 and i + m, as a full twist would do it in
        // this order; past the first round every word is initialised.
        const int i = next++;
        initialiseUpTo (i + m < n ? i + m : n - 1);

        const result_type y = (words[(size_t) i] & upperMask) | (words[(size_t) ((i + 1) % n)] & lowerMask);
        words[(size_t) i] = words[(size_t) ((i + m) % n)] ^ (y >> 1) ^ ((y & 1u) != 0 ? matrixA : 0u);

        result_type z = words[(size_t) i];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }

private:
    static constexpr int n = 624;
    static constexpr int m = 397;
    static constexpr result_type matrixA = 0x9908b0dfu;
    static constexpr result_type upperMask = 0x80000000u;
    static constexpr result_type lowerMask = 0x7fffffffu;

    void initialiseUpTo (int last) noexcept
    {
        for (; initialised <= last; ++initialised)
        {
            const result_type previous = words[(size_t) (initialised - 1)];
            words[(size_t) initialised] = 1812433253u * (previous ^ (previous >> 30)) + (result_type) initialised;
        }
    }

    std::array<result_type, n> words; // filled on demand
    int initialised = 0;              // words 0..initialised-1 hold their initial values (or later ones)
    int next = 0;                     // the word the next draw twists
};
