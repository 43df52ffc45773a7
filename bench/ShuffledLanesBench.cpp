#include <benchmark/benchmark.h>

#include "engine/LaneEngines.h"
#include "engine/MainEngine.h"
#include "model/ZuData.h"

#include <memory>

namespace
{
constexpr double shuffledBenchRate = 48000.0;

/** One new "random without repeats" order of 16 positions, as a lane draws it at its end. */
void BM_ShuffledOrderOf16 (benchmark::State& state)
{
    auto model = std::make_unique<GlobalData>();
    ClockContext clock;
    PitchRowEngine engine (*model, clock, 0, false, 1234);

    for (auto _ : state)
    {
        engine.generateRnd2TrigList (16);
        benchmark::DoNotOptimize (engine.getPendingShuffled());
    }
}
BENCHMARK (BM_ShuffledOrderOf16);

/** Every lane "random without repeats" over two steps (a new order every other step, the most
    often there is), 1/128 at 120 bpm: a step every 750 samples. */
void BM_ProcessBlockShuffledLanes (benchmark::State& state)
{
    const int n = static_cast<int> (state.range (0));
    auto model = std::make_unique<GlobalData>();
    auto& m = *model;
    m.masterClock.store (13);
    m.devicePower.store (true);

    RowParamDataBase<float>* valueLanes[] = { &m.laneC, &m.laneD, &m.laneE, &m.laneF, &m.laneG, &m.laneN };
    RowParamDataBase<int>* intLanes[] = {
        &m.laneB, &m.laneH, &m.laneI, &m.laneJ, &m.laneK, &m.laneL, &m.laneM, &m.laneO
    };
    for (auto* lane : valueLanes)
    {
        lane->direction[0].store (5);
        lane->length[0].store (1);
    }
    for (auto* lane : intLanes)
    {
        lane->direction[0].store (5);
        lane->length[0].store (1);
    }
    for (size_t s = 0; s < 16; ++s)
        m.laneB.step[0][s].store (1);

    MainEngine engine (m);
    HeldNotes held;
    engine.prepare (shuffledBenchRate, n);

    juce::MidiBuffer out;
    out.ensureSize (1 << 16);
    double ppq = 0.0;
    const double ppqPerBlock = static_cast<double> (n) * 120.0 / 60.0 / shuffledBenchRate;

    for (auto _ : state)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        juce::Optional<juce::AudioPlayHead::PositionInfo> pos (info);

        out.clear();
        engine.processBlock (out, pos, held, n);
        benchmark::DoNotOptimize (out.data.getRawDataPointer());
        ppq += ppqPerBlock;
    }
}
BENCHMARK (BM_ProcessBlockShuffledLanes)->Arg (64)->Arg (512);
} // namespace
