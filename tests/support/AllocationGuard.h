#pragma once

#include <cstdint>

namespace trelvo::test
{
/**
    Counts heap allocations and frees made on the current thread while an instance is alive.
    The test binary replaces the global operator new and delete; counting is per thread so
    that other threads (JUCE's message thread, gtest) do not disturb a measurement.
*/
class AllocationGuard
{
public:
    AllocationGuard() noexcept;
    ~AllocationGuard();

    AllocationGuard (const AllocationGuard&) = delete;
    AllocationGuard& operator= (const AllocationGuard&) = delete;

    /** Allocations (operator new of any form) since construction. */
    std::int64_t allocations() const noexcept;
    /** Frees (operator delete of any form, non-null) since construction. */
    std::int64_t deallocations() const noexcept;

private:
    bool wasCounting;
    std::int64_t startAllocations, startDeallocations;
};
} // namespace trelvo::test
