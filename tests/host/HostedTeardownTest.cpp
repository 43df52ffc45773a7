// Deleting an instance while the plug-in's own message thread is busy with it. Both formats run
// JUCE's message loop on a thread of the plug-in's (the VST3 until a host attaches its run loop,
// which it does only for a window), so the host deletes from another thread while timers and
// listeners of the instance may be due there.

#include "AudioThread.h"
#include "HostPlayHead.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace trelvo::host
{
namespace
{
class HostedTeardown : public ::testing::TestWithParam<PluginFormat>
{};

/** Writes host parameters from its own thread, as automation does, until destroyed: each write
    queues work (the parameter state's flush, the model's listeners) for the message thread. */
class AutomationThread
{
public:
    explicit AutomationThread (juce::AudioPluginInstance& plugin)
        : thread ([this, &plugin] {
              const auto& parameters = plugin.getParameters();
              for (int round = 0; ! stop.load(); ++round)
                  for (int i = 0; i < parameters.size() && ! stop.load(); ++i)
                      parameters[i]->setValueNotifyingHost ((float) ((round + i) % 7) / 6.0f);
          })
    {}

    ~AutomationThread()
    {
        stop = true;
        thread.join();
    }

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};
} // namespace

TEST_P (HostedTeardown, DeletesInstancesWhileTheirMessageThreadIsBusy)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    const auto song = readFixture ("current-state.bin");
    ASSERT_GT (song.getSize(), 30000u);

    for (int round = 0; round < 12; ++round)
    {
        juce::String error;
        auto plugin = loadPlugin (GetParam(), sampleRate, blockSize, error);
        ASSERT_NE (plugin, nullptr) << error;
        // A load starts the processor's jobs (commands, the end of loading, a pattern switch)
        // and every property reaches the model through listeners.
        ASSERT_TRUE (restorePluginState (GetParam(), *plugin, song));
        HostPlayHead playHead (sampleRate, 120.0);
        plugin->setPlayHead (&playHead);
        plugin->prepareToPlay (sampleRate, blockSize);

        {
            AudioThread audio (*plugin, blockSize);
            AutomationThread automation (*plugin);
            audio.waitForBlocks (4 + round % 3);
        }

        // Gone at once, at a different point of the message thread's work each round.
        plugin->setPlayHead (nullptr);
        plugin->releaseResources();
        plugin.reset();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedTeardown, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const ::testing::TestParamInfo<PluginFormat>& format) {
                              return toString (format.param);
                          });
} // namespace trelvo::host
