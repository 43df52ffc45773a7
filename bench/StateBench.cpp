#include <benchmark/benchmark.h>

#include "model/LaneTable.h"
#include "processor/PluginProcessor.h"
#include "processor/StateDocument.h"

#include <array>
#include <memory>
#include <string>

namespace
{
/** Gives patterns 0 .. numPatterns - 1 values in every lane (lengths, directions, steps, locks,
    arpeggiator), stores them into their snapshots as a pattern switch does and shows pattern 0,
    as a user's song holds them after visiting and editing those patterns. */
void fillPatterns (DormikAudioProcessor& processor, int numPatterns, juce::int64 seed)
{
    juce::Random random (seed);
    auto& model = processor.getGlobalData();

    for (int p = 0; p < numPatterns; ++p)
    {
        for (const auto& lane : trelvo::lanes::table)
        {
            const auto fill = [&] (auto& record, auto nextStep) {
                record.length[(size_t) p] = random.nextInt (16);
                record.direction[(size_t) p] = random.nextInt (6);
                for (int s = 0; s < trelvo::numSteps; ++s)
                {
                    record.step[(size_t) p][(size_t) s] = nextStep();
                    record.stepLock[(size_t) p][(size_t) s] = random.nextInt (2);
                }
            };
            if (auto* i = model.intLaneForLetter ((juce::juce_wchar) lane.letter))
                fill (*i, [&] { return random.nextInt (5); });
            else if (auto* f = model.floatLaneForLetter ((juce::juce_wchar) lane.letter))
                fill (*f, [&] { return random.nextFloat(); });
        }
        auto& arp = model.arp[(size_t) p];
        arp.direction = random.nextInt (3);
        arp.hold = random.nextBool();
        arp.noteOrder = 1 + random.nextInt (3);
        arp.octaveRange = random.nextInt (3);
        arp.advance = 1 + random.nextInt (2);

        for (int row = 0; row <= trelvo::lanes::arpSnapRow; ++row)
            processor.updateSnapVt (processor.getSnapshot (p), p, row);
    }

    for (int row = 0; row <= trelvo::lanes::arpSnapRow; ++row)
        processor.recallSnapState (processor.getSnapshot (0), row);
}

juce::MemoryBlock savedState (int numPatterns, juce::int64 seed)
{
    DormikAudioProcessor processor;
    fillPatterns (processor, numPatterns, seed);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

std::string kilobytes (size_t bytes)
{
    return std::to_string (bytes / 1024) + "." + std::to_string ((bytes % 1024) * 10 / 1024) + " KB";
}

/** A host saving its project: the whole state into a block. */
void BM_SaveState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DormikAudioProcessor processor;
    fillPatterns (processor, (int) state.range (0), 1);

    juce::MemoryBlock block;
    for (auto _ : state)
    {
        processor.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
    state.SetLabel (kilobytes (block.getSize()));
}
BENCHMARK (BM_SaveState)->Arg (1)->Arg (4)->Arg (12)->Unit (benchmark::kMillisecond);

/** A host restoring a project, or an undo point: every load brings other values than the one
    before (two songs loaded in turn), so every property and parameter changes. */
void BM_LoadState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const int numPatterns = (int) state.range (0);
    const std::array<juce::MemoryBlock, 2> songs { savedState (numPatterns, 1), savedState (numPatterns, 2) };
    DormikAudioProcessor processor;

    size_t next = 0;
    for (auto _ : state)
    {
        const auto& song = songs[next];
        processor.setStateInformation (song.getData(), (int) song.getSize());
        next = 1 - next;
    }
    state.SetLabel (kilobytes (songs[0].getSize()));
}
BENCHMARK (BM_LoadState)->Arg (1)->Arg (4)->Arg (12)->Unit (benchmark::kMillisecond);

/** A host's undo point that changed little: the same song loaded again and again. */
void BM_LoadSameState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto song = savedState ((int) state.range (0), 1);
    DormikAudioProcessor processor;
    for (auto _ : state)
        processor.setStateInformation (song.getData(), (int) song.getSize());
    state.SetLabel (kilobytes (song.getSize()));
}
BENCHMARK (BM_LoadSameState)->Arg (4)->Unit (benchmark::kMillisecond);

/** The part of a host's restore before the loader: reading the document from its text. */
void BM_ParseState (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto song = savedState ((int) state.range (0), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize (trelvo::state::readStateBlock (song.getData(), (int) song.getSize()));
    state.SetLabel (kilobytes (song.getSize()));
}
BENCHMARK (BM_ParseState)->Arg (4)->Unit (benchmark::kMillisecond);

/** The same through the document gate and JUCE's XML parser, as presets are read. */
void BM_ParsePresetText (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto song = savedState ((int) state.range (0), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize (trelvo::state::parseStateBlock (song.getData(), (int) song.getSize()));
    state.SetLabel (kilobytes (song.getSize()));
}
BENCHMARK (BM_ParsePresetText)->Arg (4)->Unit (benchmark::kMillisecond);

/** JUCE's XML parser alone: what the restore read with before. */
void BM_JuceXmlParse (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto song = savedState ((int) state.range (0), 1);
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (song.getData()) + 8, (int) song.getSize() - 9);
    for (auto _ : state)
        benchmark::DoNotOptimize (juce::parseXML (text));
    state.SetLabel (kilobytes (song.getSize()));
}
BENCHMARK (BM_JuceXmlParse)->Arg (4)->Unit (benchmark::kMillisecond);
} // namespace
