// The built bundles, loaded the way a Linux host loads them: JUCE's VST3 and LV2 hosting.

#include "AudioThread.h"
#include "HostPlayHead.h"
#include "HostedPlugin.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace trelvo::host
{
namespace
{
// Every test below runs once per format, named VST3 or LV2 by the instantiation at the end.
class HostedPlugin : public ::testing::TestWithParam<PluginFormat>
{
protected:
    // Loads and prepares in one step; a failed load records a failure but still returns null, so
    // callers assert on the result as well.
    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
    {
        juce::String error;
        auto plugin = loadPlugin (GetParam(), sampleRate, blockSize, error);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
            plugin->prepareToPlay (sampleRate, blockSize);
        return plugin;
    }
};

TEST_P (HostedPlugin, LoadsAsTrelvoWithMidiInAndOut)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getName(), "Trelvo");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_TRUE (plugin->producesMidi());
    // Stereo out; the VST3 declares no audio input (JUCE's wrapper would copy an input bus's
    // channel map on every block), the LV2 keeps its stereo input.
    EXPECT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (plugin->getBusCount (true), GetParam() == PluginFormat::vst3 ? 0 : 1);

    // The 88 sequencer parameters plus the wrapper's bypass, and no MIDI-controller stand-ins.
    juce::StringArray names;
    for (auto* parameter : plugin->getParameters())
        names.add (parameter->getName (64));
    EXPECT_EQ (names.size(), 89);
    for (auto* expectedName : { "Device Power", "Swing", "----", "CC1 Rnd Lo", "Ratchet Rnd Hi" })
        EXPECT_TRUE (names.contains (expectedName)) << expectedName;
    int bypasses = 0;
    // Counts every name that contains "bypass" in any case, so a second bypass-like parameter from
    // either wrapper fails the test.
    for (const auto& name : names)
        bypasses += name.containsIgnoreCase ("bypass") ? 1 : 0;
    EXPECT_EQ (bypasses, 1);
}

// Four instances of one bundle in one process, each with its own runner, processed in turn block
// by block.
TEST_P (HostedPlugin, RunsSeveralInstancesAtOnce)
{
    constexpr int blockSize = 512;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    for (int i = 0; i < 4; ++i)
    {
        plugins.push_back (load (48000.0, blockSize));
        ASSERT_NE (plugins.back(), nullptr);
    }

    // Each runner holds a reference to its instance, so plugins must outlive runners.
    std::vector<BlockRunner> runners;
    for (auto& plugin : plugins)
        runners.emplace_back (*plugin, blockSize);

    // Sixteen blocks for each of the four instances, each block with fresh input notes.
    for (int block = 0; block < 16; ++block)
        for (auto& runner : runners)
            EXPECT_TRUE (eventsAreWellFormed (runner.process (blockSize, someInputNotes (blockSize)), blockSize));

    for (auto& plugin : plugins)
        plugin->releaseResources();
}

// One instance is re-prepared for 18 rate and block-size pairs, four blocks each, with no
// releaseResources between them.
TEST_P (HostedPlugin, PreparesForEveryRateAndBlockSizeWithoutRelease)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const int blockSize : { 1, 7, 64, 511, 4096, 8192 })
        {
            SCOPED_TRACE (juce::String (sampleRate) + " Hz, " + juce::String (blockSize) + " samples");
            // A fresh play head for each pair starts at position zero at that pair's rate.
            HostPlayHead playHead (sampleRate, 120.0);
            plugin->setPlayHead (&playHead);
            plugin->prepareToPlay (sampleRate, blockSize);

            // A new runner for each pair, because its buffer is sized to the block size just
            // prepared, up to 8192 samples.
            BlockRunner runner (*plugin, blockSize);
            for (int block = 0; block < 4; ++block)
            {
                EXPECT_TRUE (eventsAreWellFormed (runner.process (blockSize, someInputNotes (blockSize)), blockSize));
                playHead.advance (blockSize);
            }
            // Cleared before this pair's play head goes out of scope.
            plugin->setPlayHead (nullptr);
        }
    }
    plugin->releaseResources();
}

// State is saved and restored on this message thread in 25 rounds while AudioThread keeps
// processing.
TEST_P (HostedPlugin, SavesAndRestoresStateWhileProcessing)
{
    constexpr int blockSize = 256;
    auto plugin = load (48000.0, blockSize);
    ASSERT_NE (plugin, nullptr);
    HostPlayHead playHead (48000.0, 120.0);
    plugin->setPlayHead (&playHead);

    {
        // Its destructor would also stop and join the thread; finish below does that earlier so
        // the bad-block count is final when read.
        AudioThread audio (*plugin, blockSize);
        audio.waitForBlocks (4);

        for (int round = 0; round < 25; ++round)
        {
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            EXPECT_GT (state.getSize(), 0u);
            plugin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            // Runs the message loop for 2 ms between rounds, so whatever the restore posts to the
            // message thread gets to run.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }

        // At least 8 blocks in all, so processing has gone on through the rounds.
        audio.waitForBlocks (8);
        audio.finish();
        EXPECT_EQ (audio.getBadBlocks(), 0);
    }

    // Save, load, save gives the same bytes.
    juce::MemoryBlock first, second;
    // The audio thread has stopped by now, so nothing else touches the state between the two
    // saves.
    plugin->getStateInformation (first);
    plugin->setStateInformation (first.getData(), static_cast<int> (first.getSize()));
    plugin->getStateInformation (second);
    EXPECT_EQ (first, second);
    plugin->setPlayHead (nullptr);
}

// A third thread sets every parameter 40 times to random values while the audio thread plays and
// this thread serves messages.
TEST_P (HostedPlugin, TakesParameterChangesFromAnotherThreadWhileProcessing)
{
    constexpr int blockSize = 128;
    auto plugin = load (48000.0, blockSize);
    ASSERT_NE (plugin, nullptr);
    HostPlayHead playHead (48000.0, 120.0);
    plugin->setPlayHead (&playHead);

    {
        AudioThread audio (*plugin, blockSize);
        std::atomic<bool> automationDone { false };
        std::thread automation ([&plugin, &automationDone] {
            // A fixed seed gives the same values on every run.
            juce::Random random (0x7e1f0);
            for (int round = 0; round < 40; ++round)
                for (auto* parameter : plugin->getParameters())
                    parameter->setValue (random.nextFloat());
            automationDone = true;
        });

        // The message loop keeps running while waiting, as a host's would; the test fails if the
        // automation is not done within 60 s.
        EXPECT_TRUE (testsupport::pumpUntil ([&automationDone] { return automationDone.load(); }, 60000));
        automation.join();
        audio.waitForBlocks (8);
        audio.finish();
        EXPECT_EQ (audio.getBadBlocks(), 0);
    }
    plugin->setPlayHead (nullptr);
}

TEST_P (HostedPlugin, FollowsTheHostTransportAndReleasesEveryNoteOnStop)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    auto plugin = load (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    HostPlayHead playHead (sampleRate, 120.0);
    plugin->setPlayHead (&playHead);
    plugin->prepareToPlay (sampleRate, blockSize);

    BlockRunner runner (*plugin, blockSize);
    // Keyed by channel and note: a note-on inserts, a note-off removes, so what remains is still
    // held. JUCE counts a zero-velocity note-on as a note-off.
    std::set<std::pair<int, int>> sounding;
    const auto run = [&] {
        // No input MIDI, so every note comes from the plug-in's own sequence.
        const auto output = runner.process (blockSize);
        EXPECT_TRUE (eventsAreWellFormed (output, blockSize));
        for (const auto metadata : output)
        {
            const auto message = metadata.getMessage();
            const std::pair<int, int> key { message.getChannel(), message.getNoteNumber() };
            if (message.isNoteOn())
                sounding.insert (key);
            else if (message.isNoteOff())
                sounding.erase (key);
        }
        // The position moves on after each block, stopped or not.
        playHead.advance (blockSize);
    };

    // Two seconds playing, then stopped long enough for every release to go out.
    while (playHead.getSamplePosition() < static_cast<juce::int64> (2 * sampleRate))
        run();
    // Stopped, the position still advances each block; eight blocks of 512 give 4096 samples for
    // the releases to go out.
    playHead.setPlaying (false);
    for (int block = 0; block < 8; ++block)
        run();

    EXPECT_TRUE (sounding.empty()) << sounding.size() << " notes still sounding after stop";
    plugin->setPlayHead (nullptr);
}

// Enabled once the processor keeps its state: a restored state comes back out through the host.
TEST_P (HostedPlugin, ReturnsRestoredStateThroughTheHost)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    // Goes in through the format's host state, and readPluginState below takes it back out the
    // same way.
    ASSERT_TRUE (restorePluginState (GetParam(), *plugin, makeGateStepsState()));

    const auto saved = readPluginState (GetParam(), *plugin);
    // Null when the block read back is not JUCE binary XML, which includes the empty block
    // returned when no state was found.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), static_cast<int> (saved.getSize()));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TRELVO");

    const auto* mainTree = xml->getChildByName ("maintree");
    ASSERT_NE (mainTree, nullptr);
    // B_c7 is one of the sixteen attributes that makeGateStepsState sets to "1".
    EXPECT_EQ (mainTree->getStringAttribute ("B_c7"), "1");
}

// A song as a host saved it: every lane on, four filled patterns, a scale and arpeggiator
// settings (tests/fixtures/current-state.bin). A host opens it into one instance (restore, then
// prepare, as on opening a project), saves that instance and opens the save into another: each
// gives back the song byte for byte, and the second the same host state as the first.
TEST_P (HostedPlugin, HandsABusyStateToAnotherInstanceUnchanged)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int loadJobsMs = 300; // the jobs a load starts run within 100 ms
    const auto song = readFixture ("current-state.bin");
    // Also fails on a missing fixture, since readFixture then returns an empty block.
    ASSERT_GT (song.getSize(), 30000u);
    juce::String error;

    auto first = loadPlugin (GetParam(), sampleRate, blockSize, error);
    ASSERT_NE (first, nullptr) << error;
    ASSERT_TRUE (restorePluginState (GetParam(), *first, song));
    // Restore comes before prepare, as when a host opens a project.
    first->prepareToPlay (sampleRate, blockSize);
    // Lets the jobs the load started finish on the message thread before the state is read.
    testsupport::pump (loadJobsMs);
    // Compared byte for byte with the fixture file.
    EXPECT_TRUE (readPluginState (GetParam(), *first) == song) << "the first instance changed the song";

    juce::MemoryBlock hostState;
    first->getStateInformation (hostState);

    auto second = loadPlugin (GetParam(), sampleRate, blockSize, error);
    ASSERT_NE (second, nullptr) << error;
    // The first instance's whole host state goes in, not only the plug-in's block, as when a host
    // opens a saved project.
    second->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
    second->prepareToPlay (sampleRate, blockSize);
    testsupport::pump (loadJobsMs);
    EXPECT_TRUE (readPluginState (GetParam(), *second) == song) << "the second instance changed the song";

    juce::MemoryBlock secondHostState;
    second->getStateInformation (secondHostState);
    // Equal host states cover the wrapper's part of the host state as well as the plug-in's block.
    EXPECT_TRUE (secondHostState == hostState);
}

// Every gate step on: 1/16 steps at 120 bpm and 48 kHz fall every 6000 samples. The clock is
// scaled just short of 16 steps per cycle, so step k starts about k / 3 samples late.
TEST_P (HostedPlugin, PlaysGateStepsFromRestoredState)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // 120 bpm is two beats a second and a 1/16 step is a quarter beat: 48000 / 2 / 4 = 6000.
    constexpr juce::int64 samplesPerStep = 6000;
    auto plugin = load (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    ASSERT_TRUE (restorePluginState (GetParam(), *plugin, makeGateStepsState()));

    HostPlayHead playHead (sampleRate, 120.0);
    plugin->setPlayHead (&playHead);
    plugin->prepareToPlay (sampleRate, blockSize);

    BlockRunner runner (*plugin, blockSize);
    std::vector<juce::int64> noteOns;
    // Sixteen steps are 96000 samples, about 188 blocks of 512; the last block may run a little
    // past.
    while (playHead.getSamplePosition() < 16 * samplesPerStep)
    {
        for (const auto metadata : runner.process (blockSize))
            if (metadata.getMessage().isNoteOn())
                noteOns.push_back (playHead.getSamplePosition() + metadata.samplePosition);
        playHead.advance (blockSize);
    }

    ASSERT_GE (noteOns.size(), 16u);
    for (size_t step = 0; step < 16; ++step)
        EXPECT_NEAR ((double) noteOns[step], (double) step * samplesPerStep, 6.0) << "step " << step;
    plugin->setPlayHead (nullptr);
}

// A musician taps a chord under Hold: keys down and up again inside one host block. The
// arpeggiator latches it, with the transport playing and, stopped, running by itself.
TEST_P (HostedPlugin, LatchesAChordTappedInsideOneBlockUnderHold)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // The same state as makeGateStepsState, plus the arpeggiator and Hold attributes set below.
    juce::XmlElement root ("TRELVO");
    root.setAttribute ("pluginVersion", 1.561);
    root.createNewChildElement ("mainparams");
    auto* mainTree = root.createNewChildElement ("maintree");
    auto* firstPattern = mainTree->createNewChildElement ("snapmain")->createNewChildElement ("snap1");
    for (int step = 0; step < 16; ++step)
    {
        mainTree->setAttribute ("B_c" + juce::String (step), "1");
        firstPattern->setAttribute ("B_stp" + juce::String (step + 1), "1");
    }
    mainTree->setAttribute ("Y_a", "0");
    mainTree->setAttribute ("A_k", "1"); // arpeggiator
    mainTree->setAttribute ("P_b", "1"); // Hold
    firstPattern->setAttribute ("P_hld", "1");
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (root, state);

    juce::MidiBuffer tap;
    for (const int note : { 60, 64, 67 })
    {
        // All three notes go down at sample 5 and up at 400, inside the first 512-sample block.
        tap.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 5);
        tap.addEvent (juce::MidiMessage::noteOff (1, note), 400);
    }

    // Stopped first, then playing, each with a fresh instance so nothing latched in one case
    // carries into the other.
    for (const bool playing : { false, true })
    {
        SCOPED_TRACE (playing ? "playing" : "stopped");
        auto plugin = load (sampleRate, blockSize);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (restorePluginState (GetParam(), *plugin, state));
        HostPlayHead playHead (sampleRate, 120.0);
        playHead.setPlaying (playing);
        plugin->setPlayHead (&playHead);
        plugin->prepareToPlay (sampleRate, blockSize);

        BlockRunner runner (*plugin, blockSize);
        std::vector<int> notes;
        // 1/16 steps at 120 bpm are 6000 samples: six of them in 36000.
        for (int block = 0; block * blockSize < 40000; ++block)
        {
            // Only block 0 carries the tap; every later block has no input, so any further notes
            // come from the latch.
            for (const auto metadata : runner.process (blockSize, block == 0 ? tap : juce::MidiBuffer()))
                if (metadata.getMessage().isNoteOn())
                    notes.push_back (metadata.getMessage().getNoteNumber());
            // Stopped, the play head is never advanced, so the arpeggiator has to run without the
            // transport moving.
            if (playing)
                playHead.advance (blockSize);
        }
        // Steps start at 0, 6000, ... 36000 within the 40000 samples, seven in all, so the latched
        // chord cycles 60, 64, 67 twice and starts a third time.
        EXPECT_EQ (notes, (std::vector<int> { 60, 64, 67, 60, 64, 67, 60 }));
        plugin->setPlayHead (nullptr);
    }
}

// Names each run by its format through toString, giving VST3 and LV2.
INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const ::testing::TestParamInfo<PluginFormat>& format) {
                              return toString (format.param);
                          });
} // namespace
} // namespace trelvo::host
