#include <benchmark/benchmark.h>

#include "engine/MainEngine.h"
#include "engine/MidiFileGenerator.h"
#include "processor/PluginProcessor.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

// What one more instance costs on the heap. This program replaces malloc and its relatives
// (operator new goes through malloc) and, while a HeapCount lives on a thread, sums what that
// thread allocates and frees in usable bytes: the held figure is the heap the work left behind,
// the processor object itself included (hosts create it with new).
#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
#define TRELVO_BENCH_COUNTS_HEAP 1
#include <malloc.h>
#else
#define TRELVO_BENCH_COUNTS_HEAP 0
#endif

namespace
{
thread_local bool counting = false;
thread_local long long heldBytes = 0;
thread_local long long allocatedBytes = 0;
thread_local long long allocationCount = 0;

#if TRELVO_BENCH_COUNTS_HEAP
inline void countAllocation (void* p) noexcept
{
    if (counting && p != nullptr)
    {
        const auto size = (long long) malloc_usable_size (p);
        heldBytes += size;
        allocatedBytes += size;
        ++allocationCount;
    }
}

inline void countRelease (void* p) noexcept
{
    if (counting && p != nullptr)
        heldBytes -= (long long) malloc_usable_size (p);
}
#endif

/** Counts the heap work of the current thread while it lives. */
class HeapCount
{
public:
    HeapCount() noexcept : held (heldBytes), allocated (allocatedBytes), count (allocationCount) { counting = true; }
    ~HeapCount() { counting = false; }

    long long bytesHeld() const noexcept { return heldBytes - held; }
    long long bytesAllocated() const noexcept { return allocatedBytes - allocated; }
    long long allocations() const noexcept { return allocationCount - count; }

private:
    const long long held, allocated, count;
};
} // namespace

#if TRELVO_BENCH_COUNTS_HEAP
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    void* malloc (size_t size)
    {
        void* p = __libc_malloc (size);
        countAllocation (p);
        return p;
    }

    void* calloc (size_t count, size_t size)
    {
        void* p = __libc_calloc (count, size);
        countAllocation (p);
        return p;
    }

    void* realloc (void* old, size_t size)
    {
        countRelease (old);
        void* p = __libc_realloc (old, size);
        // A failed realloc keeps the old block.
        countAllocation (p != nullptr || size == 0 ? p : old);
        return p;
    }

    void* memalign (size_t alignment, size_t size)
    {
        void* p = __libc_memalign (alignment, size);
        countAllocation (p);
        return p;
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        return memalign (alignment, size);
    }

    int posix_memalign (void** out, size_t alignment, size_t size)
    {
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return 22; // EINVAL
        void* p = memalign (alignment, size);
        if (p == nullptr)
            return 12; // ENOMEM
        *out = p;
        return 0;
    }

    void free (void* p)
    {
        countRelease (p);
        __libc_free (p);
    }
}
#endif

namespace
{
constexpr double instanceBenchRate = 48000.0;

/** Settings and presets of a fresh user: the processor reads the user's folders when it starts. */
void useFreshUserFolders()
{
    static const bool done = [] {
        std::string pattern = "/tmp/trelvo-bench-XXXXXX";
        if (const char* dir = ::mkdtemp (pattern.data()))
        {
            const std::string root (dir);
            ::setenv ("HOME", root.c_str(), 1);
            ::setenv ("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
            ::setenv ("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        }
        return true;
    }();
    juce::ignoreUnused (done);
}

/** What the counted work of all iterations came to; reported per iteration. */
struct HeapTotals
{
    long long held = 0, allocated = 0, allocations = 0;

    void add (const HeapCount& count) noexcept
    {
        held += count.bytesHeld();
        allocated += count.bytesAllocated();
        allocations += count.allocations();
    }

    void report (benchmark::State& state) const
    {
        using C = benchmark::Counter;
        state.counters["held_KB"] = C ((double) held / 1024.0, C::kAvgIterations);
        state.counters["allocated_KB"] = C ((double) allocated / 1024.0, C::kAvgIterations);
        state.counters["allocations"] = C ((double) allocations, C::kAvgIterations);
    }
};

/** One more processor, built and prepared as a host does (the first one pays for what all share). */
void BM_InstanceHeap (benchmark::State& state)
{
#if ! TRELVO_BENCH_COUNTS_HEAP
    state.SkipWithError ("heap counting needs glibc without sanitizers");
    return;
#endif
    useFreshUserFolders();
    const int blockSize = (int) state.range (0);

    auto first = std::make_unique<DormikAudioProcessor>();
    first->prepareToPlay (instanceBenchRate, blockSize);

    HeapTotals totals;
    for (auto _ : state)
    {
        std::unique_ptr<DormikAudioProcessor> p;
        {
            HeapCount count;
            p = std::make_unique<DormikAudioProcessor>();
            p->prepareToPlay (instanceBenchRate, blockSize);
            totals.add (count);
        }
        p.reset();
    }
    totals.report (state);
    state.SetLabel ("sizeof " + std::to_string (sizeof (DormikAudioProcessor)) + " B");
}
BENCHMARK (BM_InstanceHeap)->Arg (64)->Arg (512)->Arg (2048)->Unit (benchmark::kMillisecond);

/** The live engine and the offline render alone, built and prepared for 512-sample blocks. */
template <typename Engine>
void BM_EngineHeap (benchmark::State& state)
{
#if ! TRELVO_BENCH_COUNTS_HEAP
    state.SkipWithError ("heap counting needs glibc without sanitizers");
    return;
#endif
    auto model = std::make_unique<GlobalData>();

    HeapTotals totals;
    for (auto _ : state)
    {
        std::unique_ptr<Engine> engine;
        {
            HeapCount count;
            engine = std::make_unique<Engine> (*model);
            engine->prepare (instanceBenchRate, 512);
            totals.add (count);
        }
        engine.reset();
    }
    totals.report (state);
    state.SetLabel ("sizeof " + std::to_string (sizeof (Engine)) + " B");
}
BENCHMARK_TEMPLATE (BM_EngineHeap, MainEngine);
BENCHMARK_TEMPLATE (BM_EngineHeap, MidiFileGenerator);

/** What the first export adds: the render's engine, built by a render (of nothing, so that no
    events are counted), prepared for 512-sample blocks. */
void BM_RenderEngineHeap (benchmark::State& state)
{
#if ! TRELVO_BENCH_COUNTS_HEAP
    state.SkipWithError ("heap counting needs glibc without sanitizers");
    return;
#endif
    auto model = std::make_unique<GlobalData>();
    for (auto& gate : model->laneB.step[0])
        gate.store (0);
    model->transport.bpm.store (120.0);
    const HeldNotes held;

    HeapTotals totals;
    for (auto _ : state)
    {
        MidiFileGenerator render (*model);
        render.prepare (instanceBenchRate, 512);
        {
            HeapCount count;
            render.generateMidiFile (1, held);
            totals.add (count);
        }
    }
    totals.report (state);
}
BENCHMARK (BM_RenderEngineHeap);
} // namespace
