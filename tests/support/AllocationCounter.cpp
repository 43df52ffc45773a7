/*
 * Counts heap allocations made on the current thread by replacing the global operator new and
 * delete and, on glibc builds without a sanitizer, also malloc, calloc and realloc. Both paths
 * share one thread_local flag and tally. ScopedAllocationCount turns the flag on and snapshots the
 * tally, and count() returns the growth since then. Deletes only free and are never counted.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// JUCE's containers grow through malloc and realloc, not operator new, so those are counted
// too. Sanitizer builds keep their own allocator and count operator new only.
#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
#define TRELVO_COUNT_MALLOC 1
#else
#define TRELVO_COUNT_MALLOC 0
#endif

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

inline void countOne() noexcept
{
    if (counting)
        ++allocations;
}

void* allocate (std::size_t size)
{
#if ! TRELVO_COUNT_MALLOC
    // When malloc is replaced it already counts this call, so counting here as well would record
    // two allocations for each new.
    countOne();
#endif
    // A zero-byte request asks malloc for one byte, so operator new still returns a usable
    // non-null pointer.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

#if TRELVO_COUNT_MALLOC
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)
    {
        countOne();
        // Forwarding to glibc's own entry point instead of malloc keeps this replacement from
        // calling itself.
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        countOne();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, std::size_t size)
    {
        countOne();
        return __libc_realloc (p, size);
    }
}
#endif

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms turn the bad_alloc from allocate into a null return.
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

namespace testsupport
{
std::size_t allocationsCounted() noexcept
{
    return allocations;
}

ScopedAllocationCount::ScopedAllocationCount() noexcept : start (allocations)
{
    counting = true;
}
ScopedAllocationCount::~ScopedAllocationCount()
{
    // This clears the flag outright, so ending an inner scope also stops counting for any outer
    // one on the same thread.
    counting = false;
}
std::size_t ScopedAllocationCount::count() const noexcept
{
    return allocations - start;
}
} // namespace testsupport
