/*
 * Replaces every global operator new and delete form, including the aligned and nothrow ones, and
 * tallies allocations and deallocations on the current thread while counting is on. The flag and
 * both tallies are thread_local, so work on other threads never reaches a measurement. A guard
 * saves the flag and both tallies when it is made, and its queries return the growth since then.
 * Plain blocks come from malloc and aligned ones from posix_memalign, so every delete form can
 * hand them to free.
 */
#include "support/AllocationGuard.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
// Plain thread_local scalars: no dynamic initialisation, safe inside operator new.
thread_local bool counting = false;
thread_local std::int64_t allocationCount = 0;
thread_local std::int64_t deallocationCount = 0;

void* allocate (std::size_t size)
{
    if (counting)
        ++allocationCount;

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t align)
{
    if (counting)
        ++allocationCount;

    void* p = nullptr;
    // posix_memalign needs an alignment that is at least a pointer's size. For example, a request
    // for 4 becomes 8 where pointers are 8 bytes.
    const auto alignment = std::max (static_cast<std::size_t> (align), sizeof (void*));

    // Any failure code from posix_memalign becomes bad_alloc, as the throwing forms of new
    // require.
    if (::posix_memalign (&p, alignment, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();

    return p;
}

void release (void* p) noexcept
{
    // Deleting null does nothing and is not counted, so it cannot inflate the deallocation tally.
    if (p == nullptr)
        return;

    // A free counts whenever the flag is on, even for memory allocated before the guard started.
    if (counting)
        ++deallocationCount;

    std::free (p);
}
} // namespace

namespace trelvo::test
{
AllocationGuard::AllocationGuard() noexcept
    : wasCounting (counting), startAllocations (allocationCount), startDeallocations (deallocationCount)
{
    // The earlier flag is kept in wasCounting so the destructor can put it back.
    counting = true;
}

// Restoring the saved flag, instead of clearing it, leaves an outer guard still counting after an
// inner one ends.
AllocationGuard::~AllocationGuard() { counting = wasCounting; }

// Each tally only ever grows on its thread, so the difference from the snapshot is the count since
// construction.
std::int64_t AllocationGuard::allocations() const noexcept { return allocationCount - startAllocations; }
std::int64_t AllocationGuard::deallocations() const noexcept { return deallocationCount - startDeallocations; }
} // namespace trelvo::test

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t align) { return allocateAligned (size, align); }
void* operator new[] (std::size_t size, std::align_val_t align) { return allocateAligned (size, align); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}

void* operator new (std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, align); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, align); } catch (...) { return nullptr; }
}

// Every form, sized or aligned or nothrow, ends in release, because both allocators return memory
// that free accepts.
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
