#include "ProcessorTestSupport.h"

// Few instances ever export: the offline render's engine is built by the first export only.
TEST (ProcessorRender, TheRenderEngineIsBuiltByTheFirstExport)
{
    DormikAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    EXPECT_FALSE (p.midiFileGenerator.hasEngine());

    for (int s = 0; s < 16; ++s)
        p.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
    p.getGlobalData().transport.bpm.store (120.0);

    const auto exportBars = [&p] (int bars) {
        p.midiFileGenerator.reset();
        p.midiFileGenerator.generateMidiFile (bars, p.getHeldNotesCopy());
        return p.midiFileGenerator.getFinishedSequence().getNumEvents();
    };

    // The tempo event and a note-on and note-off for each of the 16 steps of a bar.
    EXPECT_EQ (exportBars (1), 33);
    EXPECT_TRUE (p.midiFileGenerator.hasEngine());
    EXPECT_TRUE (p.getGlobalData().renderReady.load());

    // A host that prepares again for longer blocks: the next export still renders the same bar.
    p.prepareToPlay (44100.0, 2048);
    EXPECT_EQ (exportBars (1), 33);
}

namespace
{
juce::MidiBuffer keys (std::initializer_list<int> notes, bool down)
{
    juce::MidiBuffer b;
    for (int n : notes)
        b.addEvent (down ? juce::MidiMessage::noteOn (1, n, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, n), 0);
    return b;
}
} // namespace

TEST (ProcessorRender, AHeldArpeggioExportsWhatTheArpeggiatorPlays)
{
    ProcessorRig rig;
    auto& p = rig.processor;
    for (int s = 0; s < 16; ++s)
        p.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
    p.getMainTree().setProperty ("A_k", 1, nullptr); // arpeggiator
    p.getMainTree().setProperty ("P_b", 1, nullptr); // hold
    rig.head.set (120.0, 0.0, false);
    rig.block();

    // C E G pressed and released: under Hold the arpeggio plays on.
    rig.block (keys ({ 60, 64, 67 }, true));
    for (int i = 0; i < 20; ++i)
        rig.block();
    rig.block (keys ({ 60, 64, 67 }, false));
    rig.block();
    EXPECT_TRUE (p.getHeldNotesCopy().empty());

    p.startMidiFileRender (1);
    ASSERT_TRUE (pumpUntil ([&] { return p.getGlobalData().renderReady.load(); }));
    std::vector<std::pair<int, double>> rendered;
    const auto& seq = p.midiFileGenerator.getFinishedSequence();
    for (int i = 0; i < seq.getNumEvents(); ++i)
        if (const auto& m = seq.getEventPointer (i)->message; m.isNoteOn())
            rendered.emplace_back (m.getNoteNumber(), m.getTimeStamp());

    // The live engine over the same bar, from its start.
    const auto start = rig.samplesDone;
    rig.play (120.0, 0.0);
    while (rig.samplesDone < start + 96000)
        rig.block();
    std::vector<std::pair<int, double>> live;
    for (const auto& e : rig.noteOns())
        if (const double tick = (double) (e.sample - start) * 0.04; e.sample >= start && tick < 3818.88)
            live.emplace_back (e.message.getNoteNumber(), tick);

    ASSERT_EQ (live.size(), 16u);
    EXPECT_EQ (live[0].first, 60);
    EXPECT_EQ (live[1].first, 64);
    EXPECT_EQ (live[2].first, 67);
    ASSERT_EQ (rendered.size(), live.size());
    for (size_t k = 0; k < live.size(); ++k)
    {
        EXPECT_EQ (rendered[k].first, live[k].first) << k;
        EXPECT_NEAR (rendered[k].second, live[k].second, 1.0e-6) << k;
    }
}
