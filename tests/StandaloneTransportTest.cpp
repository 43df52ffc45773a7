#include "ProcessorTestSupport.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <memory>
#include <numeric>
#include <thread>

using namespace testsupport;

namespace
{
using Processor = juce::AudioProcessor;

/** Builds processors as the given format's wrapper does (it sets the format that the loaded
    binary reports as well as the new processor's), and sets the format back afterwards. */
struct NextPluginType
{
    explicit NextPluginType (Processor::WrapperType type) { set (type); }
    ~NextPluginType() { set (Processor::wrapperType_Undefined); }

    static void set (Processor::WrapperType type)
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = type;
        Processor::setTypeOfNextNewPlugin (type);
    }
};

std::unique_ptr<ProcessorRig> rigAs (Processor::WrapperType type)
{
    const NextPluginType scope (type);
    return std::make_unique<ProcessorRig>();
}

constexpr int samplesPerSixteenth = 6000; // at 120 bpm and 48 kHz

/** A Standalone with the gates of steps 1 and 5 on: a note at a bar's start and a beat later. */
struct StandaloneRig
{
    std::unique_ptr<ProcessorRig> rig = rigAs (Processor::wrapperType_Standalone);
    DormikAudioProcessor& processor = rig->processor;

    explicit StandaloneRig (std::initializer_list<int> gateSteps = { 0, 4 })
    {
        for (int s : gateSteps)
            processor.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
    }

    juce::int64 now() const { return rig->samplesDone; }
    void runUntil (juce::int64 sample)
    {
        while (rig->samplesDone < sample)
            rig->block();
    }

    std::vector<juce::int64> noteOnsFrom (juce::int64 from, juce::int64 to) const
    {
        std::vector<juce::int64> r;
        for (const auto& e : rig->output)
            if (e.message.isNoteOn() && e.sample >= from && e.sample < to)
                r.push_back (e.sample);
        return r;
    }

    /** Notes sounding just before the given sample (a stop also ends every key once more, later). */
    int soundingAt (juce::int64 sample) const
    {
        std::array<int, 128> open {};
        for (const auto& e : rig->output)
            if (e.sample < sample)
            {
                auto& n = open[(size_t) e.message.getNoteNumber()];
                if (e.message.isNoteOn())
                    ++n;
                else if (e.message.isNoteOff())
                    n = std::max (0, n - 1);
            }
        return std::accumulate (open.begin(), open.end(), 0);
    }
};

Processor::BusesLayout layoutOf (int ins, int outs)
{
    return { { juce::AudioChannelSet::canonicalChannelSet (ins) },
             { juce::AudioChannelSet::canonicalChannelSet (outs) } };
}

/** A layout without audio input for the buses the processor declares: its input bus disabled,
    or no input bus at all when it declares none. */
Processor::BusesLayout layoutWithoutInput (const Processor& p, int outs)
{
    auto layout = layoutOf (0, outs);
    if (p.getBusCount (true) == 0)
        layout.inputBuses.clear();
    return layout;
}
} // namespace

TEST (StandaloneTransport, TheStandaloneAndTheVst3TakeNoAudioInput)
{
    // JUCE's Standalone opens an input device, and shows its "Audio input is muted" notice,
    // whenever the main bus has inputs; its player asks for (0 in, device outs) first. The VST3
    // declares no input bus: JUCE's wrapper would copy its channel map on every block.
    struct Case
    {
        Processor::WrapperType type;
        int inputBuses, ins;
        bool acceptsNoInput, acceptsInputs;
    };
    for (auto c : { Case { Processor::wrapperType_Standalone, 1, 0, true, false },
                    Case { Processor::wrapperType_VST3, 0, 0, true, false },
                    Case { Processor::wrapperType_LV2, 1, 2, false, true },
                    Case { Processor::wrapperType_Undefined, 1, 2, false, true } })
    {
        const auto rig = rigAs (c.type);
        auto& p = rig->processor;
        const auto name = Processor::getWrapperTypeDescription (c.type);
        EXPECT_EQ (p.getBusCount (true), c.inputBuses) << name;
        EXPECT_EQ (p.getMainBusNumInputChannels(), c.ins) << name;
        EXPECT_EQ (p.getMainBusNumOutputChannels(), 2) << name;
        EXPECT_EQ (p.checkBusesLayoutSupported (layoutWithoutInput (p, 2)), c.acceptsNoInput) << name;
        EXPECT_EQ (p.checkBusesLayoutSupported (layoutWithoutInput (p, 1)), c.acceptsNoInput) << name;
        EXPECT_FALSE (p.checkBusesLayoutSupported (layoutWithoutInput (p, 0))) << name;
        EXPECT_EQ (p.checkBusesLayoutSupported (layoutOf (2, 2)), c.acceptsInputs) << name;
        EXPECT_EQ (p.checkBusesLayoutSupported (layoutOf (1, 1)), c.acceptsInputs) << name;
        EXPECT_FALSE (p.checkBusesLayoutSupported (layoutOf (2, 1))) << name;
    }
}

namespace
{
/** An open audio device with a fixed number of active channels, for JUCE's player. */
struct FakeDevice : juce::AudioIODevice
{
    FakeDevice (int ins, int outs) : juce::AudioIODevice ("fake", "fake"), numIns (ins), numOuts (outs) {}

    juce::StringArray getOutputChannelNames() override { return { "1", "2" }; }
    juce::StringArray getInputChannelNames() override { return { "1", "2" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 512 }; }
    int getDefaultBufferSize() override { return 512; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 512; }
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return (1 << numOuts) - 1; }
    juce::BigInteger getActiveInputChannels() const override { return (1 << numIns) - 1; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    int numIns, numOuts;
};
} // namespace

TEST (StandaloneTransport, JucesPlayerRunsTheStandaloneOnAnOutputOnlyDevice)
{
    // JUCE's Standalone opens its device with the main bus's input count (0 here) and hands the
    // processor to an AudioProcessorPlayer, which asks for the device's channels.
    const auto rig = rigAs (Processor::wrapperType_Standalone);
    auto& p = rig->processor;
    p.getMainTree().setProperty ("B_c0", 1, nullptr);
    p.setStandalonePlaying (true);

    FakeDevice device (0, 2);
    juce::AudioProcessorPlayer player;
    player.audioDeviceAboutToStart (&device);
    player.setProcessor (&p);
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);

    // With JUCE's play head (a time in samples, never playing) its own transport plays.
    p.setPlayHead (nullptr);
    juce::AudioBuffer<float> out (2, 512);
    int playingBlocks = 0;
    for (int block = 0; block < 4; ++block)
    {
        player.audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), 2, 512, {});
        playingBlocks += p.getGlobalData().transport.isPlaying.load() ? 1 : 0;
    }
    EXPECT_EQ (playingBlocks, 4);
    player.setProcessor (nullptr);
}

TEST (StandaloneTransport, OpensStoppedAndPlayStartsFromTheFirstStep)
{
    enum class Before
    {
        nothing,     // the first Play
        stopMidBar,  // played into step 7, stopped, waited
        stopAndPlay, // Stop and Play between two blocks while playing
    };
    struct Case
    {
        Before before;
        const char* name;
    };
    for (auto c : { Case { Before::nothing, "first Play" }, Case { Before::stopMidBar, "Play after a Stop mid-bar" },
                    Case { Before::stopAndPlay, "Stop and Play between two blocks" } })
    {
        StandaloneRig s;
        s.runUntil (20 * 512);
        EXPECT_TRUE (s.noteOnsFrom (0, s.now()).empty()) << c.name << ": opens stopped";
        EXPECT_FALSE (s.processor.isStandalonePlaying()) << c.name;

        if (c.before != Before::nothing)
        {
            s.processor.setStandalonePlaying (true);
            s.runUntil (s.now() + 6 * samplesPerSixteenth + 512); // into step 7
            if (c.before == Before::stopMidBar)
            {
                s.processor.setStandalonePlaying (false);
                s.runUntil (s.now() + 20 * 512);
            }
            else
            {
                s.processor.setStandalonePlaying (false);
                s.processor.setStandalonePlaying (true);
            }
        }

        const auto play = s.now();
        s.processor.setStandalonePlaying (true);
        s.runUntil (play + 5 * samplesPerSixteenth);

        // The transport has to see a stop first when it was still playing: one block later.
        const auto start = play + (c.before == Before::stopAndPlay ? 512 : 0);
        const auto notes = s.noteOnsFrom (play, s.now());
        ASSERT_EQ (notes.size(), 2u) << c.name;
        EXPECT_NEAR ((double) notes[0], (double) start, 1.0) << c.name << ": step 1";
        EXPECT_NEAR ((double) notes[1], (double) start + 4 * samplesPerSixteenth, 1.0) << c.name << ": step 5";
        if (c.before == Before::stopAndPlay)
        {
            EXPECT_EQ (s.soundingAt (start), 0) << c.name << ": the stop ended its notes";
        }
    }
}

TEST (StandaloneTransport, StopEndsTheSoundingNotesAtOnce)
{
    StandaloneRig s ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 });
    s.processor.setStandalonePlaying (true);
    s.runUntil (9 * samplesPerSixteenth + 1024); // just after step 10 began
    ASSERT_GT (s.soundingAt (s.now()), 0);

    const auto stop = s.now();
    s.processor.setStandalonePlaying (false);
    s.runUntil (stop + 4 * samplesPerSixteenth);

    EXPECT_EQ (s.soundingAt (stop + 512), 0) << "note-offs in the first stopped block";
    EXPECT_TRUE (s.noteOnsFrom (stop, s.now()).empty());
    EXPECT_FALSE (s.processor.getGlobalData().transport.isPlaying.load());
}

TEST (StandaloneTransport, TheTempoSetsTheStepSpacingFromTheNextBlock)
{
    struct Case
    {
        double tempo, shownTempo;
        juce::int64 spacing;
    };
    for (auto c : { Case { 120.0, 120.0, 6000 }, Case { 60.0, 60.0, 12000 }, Case { 300.0, 300.0, 2400 },
                    Case { 20.0, 20.0, 36000 }, Case { 5.0, 20.0, 36000 }, Case { 1000.0, 300.0, 2400 },
                    Case { std::numeric_limits<double>::quiet_NaN(), 120.0, 6000 } })
    {
        StandaloneRig s ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 });
        s.processor.setStandaloneTempo (c.tempo);
        EXPECT_EQ (s.processor.getStandaloneTempo(), c.shownTempo) << c.tempo;
        s.processor.setStandalonePlaying (true);
        s.runUntil (3 * c.spacing + 512);

        // Played before the first block: step i at i steps' time (the first a sample late, as at any start).
        const auto notes = s.noteOnsFrom (0, s.now());
        ASSERT_EQ (notes.size(), 4u) << c.tempo;
        for (size_t i = 0; i < notes.size(); ++i)
            EXPECT_NEAR ((double) notes[i], (double) ((juce::int64) i * c.spacing), 1.0) << c.tempo << " note " << i;
        EXPECT_EQ (s.processor.getGlobalData().transport.bpm.load(), c.shownTempo) << c.tempo;
    }

    // While playing: the steps after the change keep the new spacing.
    StandaloneRig s ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 });
    s.processor.setStandalonePlaying (true);
    s.runUntil (2 * samplesPerSixteenth + 512);
    s.processor.setStandaloneTempo (60.0);
    const auto change = s.now();
    s.runUntil (change + 3 * 12000);
    const auto notes = s.noteOnsFrom (change, s.now());
    ASSERT_GE (notes.size(), 3u);
    EXPECT_NEAR ((double) (notes[2] - notes[1]), 12000.0, 1.0);
}

namespace
{
/** The tempo an export of one bar from the window writes, in beats per minute. */
double exportedTempo (DormikAudioProcessor& p)
{
    p.startMidiFileRender (1);
    EXPECT_TRUE (pumpUntil ([&p] { return p.getGlobalData().renderReady.load(); }));
    const auto& seq = p.midiFileGenerator.getFinishedSequence();
    if (seq.getNumEvents() == 0 || ! seq.getEventPointer (0)->message.isTempoMetaEvent())
        return 0.0;
    const auto micros = std::llround (seq.getEventPointer (0)->message.getTempoSecondsPerQuarterNote() * 1.0e6);
    return 60.0e6 / (double) micros;
}
} // namespace

TEST (StandaloneTransport, AnExportTakesTheTempoShownAlsoWhileStopped)
{
    // Before any play: the tempo box's 120, whether blocks run or not (no audio device), and
    // the box's tempo when it is set before any block.
    StandaloneRig s;
    EXPECT_NEAR (exportedTempo (s.processor), 120.0, 1.0e-3);
    s.processor.setStandaloneTempo (87.0);
    EXPECT_NEAR (exportedTempo (s.processor), 87.0, 1.0e-3);
    s.processor.setStandaloneTempo (120.0);
    s.runUntil (4 * 512);
    EXPECT_NEAR (exportedTempo (s.processor), 120.0, 1.0e-3);

    // Played at 120, stopped, then set to 90: the next stopped block brings 90.
    s.processor.setStandalonePlaying (true);
    s.runUntil (s.now() + 8 * 512);
    s.processor.setStandalonePlaying (false);
    s.runUntil (s.now() + 2 * 512);
    s.processor.setStandaloneTempo (90.0);
    s.runUntil (s.now() + 512);
    EXPECT_NEAR (exportedTempo (s.processor), 90.0, 1.0e-3);

    // A VST3 host reports its tempo in every block, stopped or not.
    auto vst3 = rigAs (Processor::wrapperType_VST3);
    vst3->processor.getMainTree().setProperty ("B_c0", 1, nullptr);
    vst3->head.set (100.0, 0.0, false);
    vst3->block();
    EXPECT_NEAR (exportedTempo (vst3->processor), 100.0, 1.0e-3);

    // An LV2 host sends a position now and then: its tempo holds until the next, and a position
    // without a tempo leaves it (no 0).
    auto lv2 = rigAs (Processor::wrapperType_LV2);
    lv2->processor.getMainTree().setProperty ("B_c0", 1, nullptr);
    lv2->head.set (100.0, 0.0, false);
    lv2->block();
    lv2->head.position = {};
    lv2->block();
    EXPECT_NEAR (exportedTempo (lv2->processor), 100.0, 1.0e-3);
    juce::AudioPlayHead::PositionInfo withoutTempo;
    withoutTempo.setIsPlaying (false);
    lv2->head.position = withoutTempo;
    lv2->block();
    EXPECT_NEAR (exportedTempo (lv2->processor), 100.0, 1.0e-3);
}

TEST (StandaloneTransport, PluginsFollowOnlyTheirHost)
{
    for (auto type : { Processor::wrapperType_VST3, Processor::wrapperType_LV2 })
    {
        auto rig = rigAs (type);
        rig->processor.getMainTree().setProperty ("B_c0", 1, nullptr);
        rig->processor.setStandalonePlaying (true);
        for (int i = 0; i < 200; ++i)
            rig->block();
        EXPECT_TRUE (rig->noteOns().empty()) << Processor::getWrapperTypeDescription (type);
    }
}

TEST (StandaloneTransport, NeitherPlayNorTempoIsSaved)
{
    StandaloneRig s;
    const auto before = stateOf (s.processor);
    s.processor.setStandaloneTempo (87.0);
    s.processor.setStandalonePlaying (true);
    s.rig->block();
    const auto after = stateOf (s.processor);
    EXPECT_EQ (before, after);

    StandaloneRig restored;
    restored.processor.setStateInformation (after.getData(), (int) after.getSize());
    EXPECT_FALSE (restored.processor.isStandalonePlaying());
    EXPECT_EQ (restored.processor.getStandaloneTempo(), 120.0);
}

// Runs under the ThreadSanitizer stage: the window's thread writes while blocks run.
TEST (StandaloneTransport, TempoAndPlayChangeWhileBlocksRun)
{
    StandaloneRig s ({ 0, 2, 4, 6, 8, 10, 12, 14 });
    auto& p = s.processor;
    std::atomic<bool> done { false };

    std::thread window ([&] {
        for (int i = 0; ! done.load(); ++i)
        {
            p.setStandaloneTempo (20.0 + (i * 37) % 281);
            if (i % 50 == 0)
                p.setStandalonePlaying (i % 100 == 0);
            std::this_thread::yield();
        }
    });

    for (int block = 0; block < 3000; ++block)
        s.rig->block (juce::MidiBuffer(), 64);
    done = true;
    window.join();

    // Afterwards it still plays and stops (whether notes came while the window thread flipped
    // Play and Stop faster than blocks ran depends on how the threads were scheduled).
    p.setStandaloneTempo (120.0);
    p.setStandalonePlaying (false);
    s.runUntil (s.now() + 4 * 512);
    const auto notesBefore = s.rig->noteOns().size();
    p.setStandalonePlaying (true); // from step 1, which is on
    s.runUntil (s.now() + 2 * samplesPerSixteenth);
    EXPECT_GT (s.rig->noteOns().size(), notesBefore);

    // Every note ends: once stopped, nothing is left sounding.
    p.setStandalonePlaying (false);
    s.runUntil (s.now() + 4 * 512);
    EXPECT_EQ (s.soundingAt (s.now()), 0);
    const auto tempo = p.getGlobalData().transport.bpm.load();
    EXPECT_GE (tempo, 20.0);
    EXPECT_LE (tempo, 300.0);
}
