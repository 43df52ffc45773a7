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
