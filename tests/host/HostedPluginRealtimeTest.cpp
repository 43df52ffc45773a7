// The built bundles on a host's audio thread: playing, nothing there touches the heap, neither
// the plug-in nor the format's wrapper nor JUCE's hosting (once the host's own lists have grown).

#include "HostPlayHead.h"
#include "HostedPlugin.h"
#include "support/AllocationCounter.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <thread>

namespace trelvo::host
{
namespace
{
/** Allocations counted for one call of the given allocation function. */
template <typename Allocate, typename Release>
std::size_t countOneCall (Allocate allocate, Release release)
{
    void* memory = nullptr;
    std::size_t counted = 0;
    {
        const testsupport::ScopedAllocationCount count;
        memory = allocate (std::size_t { 64 });
        counted = count.count();
    }
    release (memory);
    return counted;
}

using AllocationFunction = void* (*) (std::size_t);

AllocationFunction findGlobal (const char* name)
{
    return reinterpret_cast<AllocationFunction> (dlsym (RTLD_DEFAULT, name));
}

// A plug-in's malloc and operator new bind to the first definitions in the process's global
// scope. Unless those are the counter's, the counts below would miss the plug-ins' own heap use.
TEST (HostedPluginHeap, PlugInsAllocateThroughTheCounter)
{
    const auto freeMemory = [] (void* p) { std::free (p); };
    const auto deleteMemory = [] (void* p) { ::operator delete (p); };

    const auto globalNew = findGlobal ("_Znwm");
    const auto globalMalloc = findGlobal ("malloc");
    ASSERT_NE (globalNew, nullptr);
    ASSERT_NE (globalMalloc, nullptr);

    EXPECT_EQ (countOneCall (globalNew, deleteMemory), 1u);
    // Whether malloc counts depends on the build (not in sanitizer builds); either way the same.
    const auto direct = countOneCall ([] (std::size_t size) { return std::malloc (size); }, freeMemory);
    EXPECT_EQ (countOneCall (globalMalloc, freeMemory), direct);
}

constexpr double realtimeRate = 48000.0;
constexpr int realtimeBlock = 512;
constexpr int blocksCounted = 1000; // 10.7 s of music
// JUCE's VST3 hosting, the host here, grows its channel list in its first block and each event
// list when it first carries an event; what a host allocates for itself is not the plug-in's
// doing. So the count starts once the host has carried the plug-in's first output event.
constexpr int minWarmUpBlocks = 4;
constexpr int maxWarmUpBlocks = 1000;
// JUCE's LV2 hosting also copies every output event into a queue for a plug-in window, which its
// message thread empties 60 times a second; unpaced, as here, a few hundred blocks can run between
// two emptyings and the queue grows. So the host first plays twice the counted blocks while its
// message thread waits, which leaves the queue room for more than the counted blocks hold, and
// the count starts once the message thread has emptied it.
constexpr int queueWarmUpBlocks = 2 * blocksCounted;
constexpr int queueEmptyingMs = 100;

struct Song
{
    const char* name;
    juce::MemoryBlock state;
};

/** A C major chord pressed at the start of every 64 blocks and let go at the end of its 64th. */
void addHeldChord (juce::MidiBuffer& midi, int block)
{
    for (const int note : { 60, 64, 67 })
    {
        if (block % 64 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
        if (block % 64 == 63)
            midi.addEvent (juce::MidiMessage::noteOff (1, note), realtimeBlock - 1);
    }
}

class HostedPluginRealtime : public ::testing::TestWithParam<PluginFormat>
{};

// A sequence of gate steps, and the busy song (every lane on, arpeggiator mode) playing a held
// chord, from just after the host's first blocks. The jobs that the load leaves behind (pattern
// switch, scale rebuild) run meanwhile on the message thread, as in a host.
TEST_P (HostedPluginRealtime, AllocatesNothingOnTheAudioThreadWhilePlaying)
{
    for (const auto& song :
         { Song { "gate steps", makeGateStepsState() }, Song { "busy song", readFixture ("current-state.bin") } })
    {
        SCOPED_TRACE (song.name);
        ASSERT_GT (song.state.getSize(), 0u);

        juce::String error;
        auto plugin = loadPlugin (GetParam(), realtimeRate, realtimeBlock, error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (restorePluginState (GetParam(), *plugin, song.state));
        HostPlayHead playHead (realtimeRate, 120.0);
        plugin->setPlayHead (&playHead);
        plugin->prepareToPlay (realtimeRate, realtimeBlock);

        std::atomic<bool> queuesWarm { false }, countMayStart { false }, done { false };
        std::size_t allocations = 0;
        int noteOns = 0;
        std::thread audio ([&] {
            BlockRunner runner (*plugin, realtimeBlock);
            juce::MidiBuffer midi;
            midi.ensureSize (64 * 1024);
            const auto runBlock = [&] (int block) {
                midi.clear();
                addHeldChord (midi, block);
                runner.processInPlace (realtimeBlock, midi);
                playHead.advance (realtimeBlock);
            };

            int block = 0;
            for (bool carriedOutput = false; block < maxWarmUpBlocks && ! (carriedOutput && block >= minWarmUpBlocks);
                 ++block)
            {
                runBlock (block);
                carriedOutput = carriedOutput || ! midi.isEmpty();
            }
            for (const int end = block + queueWarmUpBlocks; block < end; ++block)
                runBlock (block);
            queuesWarm = true;
            while (! countMayStart)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));

            const testsupport::ScopedAllocationCount count;
            for (const int end = block + blocksCounted; block < end; ++block)
            {
                runBlock (block);
                for (const auto metadata : midi)
                    if (metadata.numBytes == 3 && (metadata.data[0] & 0xf0) == 0x90 && metadata.data[2] > 0)
                        ++noteOns;
            }
            allocations = count.count();
            done = true;
        });
        // The message loop waits while the host warms its queues, empties them, then runs
        // with the count.
        const auto warmDeadline = juce::Time::getMillisecondCounter() + 120000;
        while (! queuesWarm && juce::Time::getMillisecondCounter() < warmDeadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        testsupport::pumpPast (queueEmptyingMs);
        countMayStart = true;
        EXPECT_TRUE (testsupport::pumpUntil ([&done] { return done.load(); }, 120000));
        audio.join();

        EXPECT_EQ (allocations, 0u);
        EXPECT_GE (noteOns, 40) << "the song did not play";
        plugin->setPlayHead (nullptr);
        plugin->releaseResources();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPluginRealtime, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const ::testing::TestParamInfo<PluginFormat>& format) {
                              return toString (format.param);
                          });
} // namespace
} // namespace trelvo::host
