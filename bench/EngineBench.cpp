/*
 * Times the sequencer engine on its heaviest set-up, in three ways: one live block of n samples
 * against an advancing host position, a 128-bar MIDI export in one call, and the same export at 20
 * bpm run in 10 ms slices. Each benchmark builds its own GlobalData and fills it with
 * loadHeavySequence. It then drives either MainEngine or MidiFileGenerator, both built over that
 * model. main initialises JUCE's GUI state before any benchmark runs.
 */
#include <benchmark/benchmark.h>

#include "engine/MainEngine.h"
#include "engine/MidiFileGenerator.h"
#include "model/ZuData.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr double engineBenchRate = 48000.0;

/** The heaviest set-up: every lane on, ratchets of 3, gate advance, a 15-note arpeggio. */
void loadHeavySequence (GlobalData& m, HeldNotes& held)
{
    m.masterClock.store (7);
    m.swingAmount.store (0.3f);
    m.masterLength.store (0.8f);
    m.advMode.store (1);
    m.seqMode.store (1);
    m.devicePower.store (true);

    for (auto* lane : { &m.laneF, &m.laneG, &m.laneN })
        lane->enabled.store (true);
    for (auto* lane : { &m.laneH, &m.laneI, &m.laneJ, &m.laneO, &m.laneK, &m.laneL, &m.laneM })
        lane->enabled.store (true);

    m.laneK.ccNumber.store (1);
    m.laneL.ccNumber.store (2);
    m.laneM.ccNumber.store (3);

    for (size_t s = 0; s < 16; ++s)
    {
        m.laneB.step[0][s].store (1);
        m.laneO.step[0][s].store (3);
        m.laneK.step[0][s].store (static_cast<int> (s) * 8);
        m.laneN.step[0][s].store (0.9f);
        m.laneJ.step[0][s].store (static_cast<int> (s % 3 == 0));
    }

    m.arp[0].direction.store (1);
    m.arp[0].octaveRange.store (2);
    m.arp[0].advance.store (2);

    // The list is cleared first so no earlier notes remain. The 15 pushed notes run 48, 50 … 76 (k
    // = 14 gives 48 + 28), each with 0 as its second field.
    held.clear();
    for (int k = 0; k < 15; ++k)
        held.push_back ({ 48 + 2 * k, 0 });
    // Raised only after the whole list is in place.
    m.heldNotesChanged.store (true);
}

void BM_ProcessBlock (benchmark::State& state)
{
    const int n = static_cast<int> (state.range (0));
    auto model = std::make_unique<GlobalData>();
    MainEngine engine (*model);
    HeldNotes held;
    // Room for 128 entries, so the 15 push_backs never reallocate.
    held.reserve (128);
    loadHeavySequence (*model, held);
    engine.prepare (engineBenchRate, n);

    juce::MidiBuffer out;
    out.ensureSize (1 << 16);
    double ppq = 0.0;
    // Quarter notes covered by one block at 120 bpm, which is two beats a second. For n = 512 that
    // is 512 / 48000 × 2 ≈ 0.0213; for n = 8192 it is ≈ 0.341.
    const double ppqPerBlock = static_cast<double> (n) * 120.0 / 60.0 / engineBenchRate;

    for (auto _ : state)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        juce::Optional<juce::AudioPlayHead::PositionInfo> pos (info);

        // Cleared every block so events from earlier blocks do not pile up. The 64 KB reserved
        // above keeps the buffer from growing during the timed loop.
        out.clear();
        engine.processBlock (out, pos, held, n);
        benchmark::DoNotOptimize (out.data.getRawDataPointer());
        // Moved on after the block, so the next block reports the position where this one ended,
        // as a playing host does.
        ppq += ppqPerBlock;
    }

    // Seconds of audio per second of processing; its inverse is the share of the real-time budget.
    state.counters["x_realtime"] =
        benchmark::Counter (static_cast<double> (n) / engineBenchRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK (BM_ProcessBlock)->Arg (64)->Arg (512)->Arg (8192);

void BM_Render128Bars (benchmark::State& state)
{
    auto model = std::make_unique<GlobalData>();
    HeldNotes held;
    held.reserve (128);
    loadHeavySequence (*model, held);
    model->transport.bpm.store (120.0);
    MidiFileGenerator render (*model);
    render.prepare (engineBenchRate, 512);

    for (auto _ : state)
    {
        // Reset before each call, so every iteration renders the 128 bars from the start.
        render.reset();
        render.generateMidiFile (128, held);
        benchmark::DoNotOptimize (render.getFinishedSequence().getNumEvents());
    }

    // Counts the events of the last iteration's render.
    state.SetLabel (std::to_string (render.getFinishedSequence().getNumEvents()) + " events");
}
BENCHMARK (BM_Render128Bars)->Unit (benchmark::kMillisecond);

// The longest export: 128 bars at 20 bpm and 96 kHz (render blocks of the argument's size). The
// window renders it in slices of 10 ms; the slowest slice is reported as "max_slice_ms".
void BM_Render128BarsAt20Bpm (benchmark::State& state)
{
    auto model = std::make_unique<GlobalData>();
    HeldNotes held;
    held.reserve (128);
    loadHeavySequence (*model, held);
    model->transport.bpm.store (20.0);
    MidiFileGenerator render (*model);
    render.prepare (96000.0, static_cast<int> (state.range (0)));

    // Kept across all iterations, so max_slice_ms is the worst slice of the whole run, not an
    // average.
    double slowestSlice = 0.0;
    for (auto _ : state)
    {
        render.reset();
        render.startRender (128, held);
        // Calls renderSlice until it returns true; each call gets a budget of 10 ms.
        for (bool done = false; ! done;)
        {
            const double start = juce::Time::getMillisecondCounterHiRes();
            done = render.renderSlice (10.0);
            slowestSlice = std::max (slowestSlice, juce::Time::getMillisecondCounterHiRes() - start);
        }
        benchmark::DoNotOptimize (render.getFinishedSequence().getNumEvents());
    }
    state.counters["max_slice_ms"] = slowestSlice;
}
BENCHMARK (BM_Render128BarsAt20Bpm)->Arg (64)->Arg (512)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    // Lives until main returns, so JUCE stays initialised for every benchmark.
    juce::ScopedJuceInitialiser_GUI juceInit;
    benchmark::Initialize (&argc, argv);
    // Stops with exit code 1 on command-line flags the library does not know, before anything
    // runs.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
