#pragma once

#include <atomic>
#include <cstddef>

/** Counts heap allocations made on the current thread while a ScopedAllocationCount is alive. */
namespace testsupport
{
std::size_t allocationsCounted() noexcept;

class ScopedAllocationCount
{
public:
    ScopedAllocationCount() noexcept;
    ~ScopedAllocationCount();

    /** Allocations since construction. */
    std::size_t count() const noexcept;

private:
    std::size_t start;
};
} // namespace testsupport
