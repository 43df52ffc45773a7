#include <gtest/gtest.h>

#include "engine/LazyMt19937.h"
#include "engine/MainEngine.h"
#include "engine/MidiFileGenerator.h"
#include "support/AllocationGuard.h"
#include "support/EngineSession.h"
#include "support/FakePlayHead.h"

#include <algorithm>
#include <memory>
#include <random>

using trelvo::test::AllocationGuard;
using trelvo::test::PositionBuilder;

namespace
{
constexpr double footprintRate = 48000.0;

/** The busiest sequence there is: 1/128 at full swing, ratchets of 3 and three CC lanes on
    every step, short notes so each ends in the block that starts it. */
void loadBusiestSequence (GlobalData& m)
{
    m.masterClock.store (13);
    m.swingAmount.store (1.0f);
    m.masterLength.store (0.05f);
    m.devicePower.store (true);
    m.advMode.store (0);
    m.seqMode.store (0);

    for (auto* lane : { &m.laneO, &m.laneK, &m.laneL, &m.laneM })
        lane->enabled.store (true);
    m.laneK.ccNumber.store (1);
    m.laneL.ccNumber.store (2);
    m.laneM.ccNumber.store (3);

    for (size_t s = 0; s < 16; ++s)
    {
        m.laneB.step[0][s].store (1);
        m.laneO.step[0][s].store (3);
        m.laneC.step[0][s].store (static_cast<float> (s) / 16.0f);
        m.laneK.step[0][s].store (static_cast<int> (s) * 8);
    }
}

/** What a block of the live engine wrote, and whether its reserve held. */
struct BlockOutcome
{
    int events = 0;
    bool grown = false;
    std::int64_t allocations = 0;
};
} // namespace

//==============================================================================
TEST (EngineOutputReserve, TheBusiestBlocksFitTheReserveAtAnyTempo)
{
    struct Case
    {
        int blockSize;
        double tempo;
    };
    // From a host's tempo up to one so fast that every sample starts a step.
    const Case cases[] = { { 64, 120.0 },  { 512, 999.0 }, { 512, 11250.0 },
                           { 512, 1.0e6 }, { 1, 1.0e6 },   { 1500, 1.0e6 } };

    for (const auto& c : cases)
    {
        auto model = std::make_unique<GlobalData>();
        loadBusiestSequence (*model);
        MainEngine engine (*model);
        engine.prepare (footprintRate, c.blockSize);
        HeldNotes held;

        juce::MidiBuffer out;
        MainEngine::reserveOutput (out, c.blockSize);
        const int bound = MainEngine::maxEventsPerBlock (c.blockSize);
        const auto* storage = out.data.begin();

        // The reserve holds the bound's worth of three-byte events.
        {
            AllocationGuard guard;
            const juce::uint8 noteOff[] = { 0x80, 60, 0 };
            for (int e = 0; e < bound; ++e)
                out.addEvent (noteOff, 3, e % c.blockSize);
            EXPECT_EQ (guard.allocations(), 0) << c.blockSize;
        }
        ASSERT_EQ (out.data.begin(), storage);

        double ppq = 0.0;
        int busiest = 0;

        const auto runBlock = [&] (bool playing) {
            const auto position = PositionBuilder().tempo (c.tempo).ppq (ppq).playing (playing).build();
            auto pos = position;
            BlockOutcome outcome;
            out.clear();
            {
                AllocationGuard guard;
                engine.processBlock (out, pos, held, c.blockSize);
                outcome.allocations = guard.allocations();
            }
            outcome.events = out.getNumEvents();
            outcome.grown = out.data.begin() != storage;
            if (playing)
                ppq += c.blockSize * c.tempo / 60.0 / footprintRate;
            return outcome;
        };

        // Playing, a stop long enough for the all-notes-off, and playing again.
        const int stopBlocks = MainEngine::allNotesOffDelay / c.blockSize + 2;
        constexpr int playBlocks = 3;
        for (int b = 0; b < playBlocks + stopBlocks + playBlocks; ++b)
        {
            const bool playing = b < playBlocks || b >= playBlocks + stopBlocks;
            const auto outcome = runBlock (playing);
            busiest = std::max (busiest, outcome.events);

            ASSERT_LE (outcome.events, bound) << c.blockSize << " samples at " << c.tempo << " bpm, block " << b;
            ASSERT_FALSE (outcome.grown) << c.blockSize << " samples at " << c.tempo << " bpm, block " << b;
            ASSERT_EQ (outcome.allocations, 0) << c.blockSize << " samples at " << c.tempo << " bpm, block " << b;
        }

        // At a step per sample (too short for a note) the controllers alone fill over half of it:
        // the bound is not far too generous.
        if (c.tempo > 1.0e5 && c.blockSize >= 64)
        {
            EXPECT_GE (busiest, bound / 2) << c.blockSize;
        }
    }
}

//==============================================================================
namespace
{
/** A plain sequence at 120 bpm for the renders. */
struct RenderModel
{
    RenderModel() : session (footprintRate, 512)
    {
        session.basicSequence (7, 0.2f, 0.5f);
        session.model().transport.bpm.store (120.0);
    }

    GlobalData& model() { return session.model(); }

    trelvo::test::EngineSession session;
};

std::vector<std::pair<double, std::vector<juce::uint8>>> sequenceEvents (const juce::MidiMessageSequence& seq)
{
    std::vector<std::pair<double, std::vector<juce::uint8>>> events;
    for (const auto* e : seq)
    {
        const auto* raw = e->message.getRawData();
        events.push_back (
            { e->message.getTimeStamp(), std::vector<juce::uint8> (raw, raw + e->message.getRawDataSize()) });
    }
    return events;
}
} // namespace

TEST (MidiRenderEngine, IsBuiltByTheFirstRenderOnly)
{
    RenderModel m;
    MidiFileGenerator render (m.model());
    HeldNotes held;

    // Preparing and resetting, as every processor does, builds nothing.
    render.prepare (footprintRate, 256);
    render.reset();
    render.prepare (footprintRate, 512);
    EXPECT_FALSE (render.hasEngine());
    EXPECT_EQ (render.getFinishedSequence().getNumEvents(), 0);

    render.reset();
    render.generateMidiFile (2, held);
    ASSERT_TRUE (render.hasEngine());
    const auto first = sequenceEvents (render.getFinishedSequence());
    ASSERT_GT (first.size(), 2u);

    // The engine stays and renders the same again.
    render.reset();
    EXPECT_EQ (render.getFinishedSequence().getNumEvents(), 0);
    render.generateMidiFile (2, held);
    EXPECT_EQ (sequenceEvents (render.getFinishedSequence()), first);
}

TEST (MidiRenderEngine, ABuiltEngineFollowsANewPreparation)
{
    RenderModel m;
    HeldNotes held;

    MidiFileGenerator built (m.model());
    built.prepare (footprintRate, 512);
    built.generateMidiFile (1, held);
    ASSERT_TRUE (built.hasEngine());

    // Prepared again for a new rate: it renders as a generator first prepared for that rate.
    // The preparation itself (on the host's thread) leaves the engine and its result alone.
    const auto before = sequenceEvents (built.getFinishedSequence());
    built.prepare (44100.0, 128);
    EXPECT_EQ (sequenceEvents (built.getFinishedSequence()), before);
    built.generateMidiFile (1, held);

    MidiFileGenerator fresh (m.model());
    fresh.prepare (44100.0, 128);
    fresh.generateMidiFile (1, held);

    ASSERT_GT (fresh.getFinishedSequence().getNumEvents(), 2);
    EXPECT_EQ (sequenceEvents (built.getFinishedSequence()), sequenceEvents (fresh.getFinishedSequence()));
    EXPECT_DOUBLE_EQ (built.getRecorder().getTicksPerSample(), 960.0 / (0.5 * 44100.0));
}

TEST (MidiRenderEngine, OnlyARenderOfSomeBarsBuildsTheEngineAndItFollowsALaterPreparation)
{
    RenderModel m;
    MidiFileGenerator render (m.model());
    HeldNotes held;
    render.generateMidiFile (0, held);
    EXPECT_FALSE (render.hasEngine());
    EXPECT_TRUE (m.model().renderReady.load());

    // Never prepared: built for the fallback rate; the first preparation reaches the next render.
    render.generateMidiFile (1, held);
    ASSERT_TRUE (render.hasEngine());
    EXPECT_DOUBLE_EQ (render.getRecorder().getTicksPerSample(), 960.0 / (0.5 * MidiFileGenerator::fallbackSampleRate));
    render.prepare (44100.0, 128);
    render.generateMidiFile (1, held);
    EXPECT_DOUBLE_EQ (render.getRecorder().getTicksPerSample(), 960.0 / (0.5 * 44100.0));
}

//==============================================================================
TEST (LazyMt19937, DrawsWhatStdMt19937Draws)
{
    // Past the first round of 624 words too, where every word has been twisted once.
    for (const std::uint32_t seed : { 0u, 1u, 5489u, 0x7fffffffu, 0xffffffffu, 2024061u })
    {
        std::mt19937 reference (seed);
        LazyMt19937 lazy (seed);
        for (int k = 0; k < 2000; ++k)
            ASSERT_EQ (lazy(), reference()) << "seed " << seed << ", draw " << k;
    }
}
