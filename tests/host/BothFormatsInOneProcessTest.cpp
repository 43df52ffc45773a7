// A host that holds Trelvo as VST3 on one track and as LV2 on another: both bundles carry their
// own copy of JUCE in one process, and neither may bind to the other's.

#include "AudioThread.h"
#include "HostPlayHead.h"
#include "HostedPlugin.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace trelvo::host
{
namespace
{
constexpr double bothRate = 48000.0;
constexpr int bothBlockSize = 256;

/** One instance on its own track: its transport and the thread that plays it. */
struct Track
{
    Track (PluginFormat formatToUse, std::unique_ptr<juce::AudioPluginInstance> instance)
        : format (formatToUse), plugin (std::move (instance))
    {
        plugin->prepareToPlay (bothRate, bothBlockSize);
        plugin->setPlayHead (&playHead);
        playHead.setPlaying (true);
        audio = std::make_unique<AudioThread> (*plugin, bothBlockSize);
    }

    ~Track()
    {
        audio.reset();
        plugin->setPlayHead (nullptr);
        plugin->releaseResources();
    }

    /** Pauses its playing (a host saves and loads an instance between its blocks; JUCE's LV2
        hosting reads the ports while saving), saves, loads and saves again: the same bytes. */
    void expectStateSurvivesARoundTrip()
    {
        const auto blocksSoFar = audio->getBlocks();
        EXPECT_EQ (audio->getBadBlocks(), 0) << toString (format);
        audio.reset();
        juce::MemoryBlock first, second;
        plugin->getStateInformation (first);
        ASSERT_GT (first.getSize(), 0u);
        plugin->setStateInformation (first.getData(), static_cast<int> (first.getSize()));
        testsupport::pump (50);
        plugin->getStateInformation (second);
        EXPECT_TRUE (first == second) << toString (format) << ": a restore changed the state";
        audio = std::make_unique<AudioThread> (*plugin, bothBlockSize, blocksSoFar);
    }

    PluginFormat format;
    HostPlayHead playHead { bothRate, 120.0 };
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<AudioThread> audio;
};

std::unique_ptr<Track> addTrack (PluginFormat format)
{
    juce::String error;
    auto plugin = loadPlugin (format, bothRate, bothBlockSize, error);
    EXPECT_NE (plugin, nullptr) << toString (format) << ": " << error;
    if (plugin == nullptr)
        return {};
    // A song on it, so it has notes to play and a state worth keeping.
    EXPECT_TRUE (restorePluginState (format, *plugin, makeGateStepsState()));
    return std::make_unique<Track> (format, std::move (plugin));
}

/** The parameter is the format loaded first. */
class BothFormatsInOneProcess : public ::testing::TestWithParam<PluginFormat>
{};
} // namespace

TEST_P (BothFormatsInOneProcess, PlaySaveRestoreAndOutliveEachOther)
{
    const auto firstFormat = GetParam();
    const auto secondFormat = firstFormat == PluginFormat::vst3 ? PluginFormat::lv2 : PluginFormat::vst3;

    auto first = addTrack (firstFormat);
    ASSERT_NE (first, nullptr);
    auto second = addTrack (secondFormat);
    ASSERT_NE (second, nullptr);

    first->audio->waitForBlocks (300);
    second->audio->waitForBlocks (300);
    first->expectStateSurvivesARoundTrip(); // the other plays on
    second->expectStateSurvivesARoundTrip();

    // The track loaded first goes; the other plays on and still saves and restores.
    first.reset();
    second->audio->waitForBlocks (600);
    second->expectStateSurvivesARoundTrip();
}

INSTANTIATE_TEST_SUITE_P (FirstLoaded, BothFormatsInOneProcess,
                          ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const ::testing::TestParamInfo<PluginFormat>& format) {
                              return toString (format.param);
                          });
} // namespace trelvo::host
