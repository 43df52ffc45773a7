#pragma once

#include "support/AllocationCounter.h"

#include <cstdint>

namespace trelvo::test
{
/**
    Counts heap allocations made on the current thread while an instance is alive (the test
    binary replaces the global operator new; see AllocationCounter). Per thread, so JUCE's
    message thread and gtest do not disturb a measurement. Not meant to be nested.
*/
class AllocationGuard
{
public:
    AllocationGuard() noexcept = default;

    AllocationGuard (const AllocationGuard&) = delete;
    AllocationGuard& operator= (const AllocationGuard&) = delete;

    /** Allocations (operator new, plain or array) since construction. */
    std::int64_t allocations() const noexcept { return static_cast<std::int64_t> (counter.count()); }

private:
    testsupport::ScopedAllocationCount counter;
};
} // namespace trelvo::test
