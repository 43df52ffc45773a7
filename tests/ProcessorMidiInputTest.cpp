/*
 * Tests how MIDI arriving at processBlock is used: note ranges that set the global transposition
 * or the current pattern, trigger notes in the "Midi Trig" mode, gate steps played on the grid,
 * and the held-key and arpeggiator lists with and without Hold. Each test drives a ProcessorRig
 * block by block and reads the model, the main tree or the rig's recorded note-ons. Tree mirrors
 * and MIDI-file renders finish only while the message loop runs, so those checks wait in
 * pumpUntil.
 */
#include "ProcessorTestSupport.h"

using namespace testsupport;

namespace
{
// Builds one block of input with every event at the same sample, 10 unless given; a velocity above
// 0 makes a note-on, anything else a note-off.
juce::MidiBuffer notes (std::initializer_list<std::pair<int, int>> noteAndVelocity, int sample = 10)
{
    juce::MidiBuffer b;
    for (auto [n, v] : noteAndVelocity)
        b.addEvent (v > 0 ? juce::MidiMessage::noteOn (1, n, (juce::uint8) v) : juce::MidiMessage::noteOff (1, n),
                    sample);
    return b;
}
} // namespace

TEST (ProcessorMidiInput, TransposeWindowSetsGlobalTransposition)
{
    ProcessorRig rig;
    auto& m = rig.processor.getGlobalData();
    // Parameter 8 switches on the transpose window used below.
    rig.processor.setValueToValueTree (8, 1.0f); // "Midi TP"

    struct Case
    {
        int note;
        int expected;
    };
    // The window runs from 36 to 60, with the transposition at the note minus 36: 48 gives 12 and
    // 36 gives 0. 61 and 35 lie outside, so they leave the 24 set by 60.
    for (auto c : { Case { 48, 12 }, Case { 36, 0 }, Case { 60, 24 }, Case { 61, 24 }, Case { 35, 24 } })
    {
        rig.block (notes ({ { c.note, 100 } }));
        EXPECT_EQ (m.globalTranspose.load(), c.expected) << c.note;
    }
    // The tree property "A_i" follows the model later, so the test pumps until it reads 24.
    EXPECT_TRUE (pumpUntil ([&] { return (int) rig.processor.getMainTree().getProperty ("A_i") == 24; }));

    // With the transpose lane on, the window is off (and is not a trigger either).
    rig.processor.setValueToValueTree (26, 1.0f); // "TranspLane Power"
    // With the lane on, a note inside the window no longer changes the transposition, which stays
    // 24.
    rig.block (notes ({ { 40, 100 } }));
    EXPECT_EQ (m.globalTranspose.load(), 24);
}

TEST (ProcessorMidiInput, PatternWindowSelectsAtOnceAndMirrorsIntoTheTree)
{
    ProcessorRig rig;
    auto& m = rig.processor.getGlobalData();
    // Parameter 81 switches on the pattern window: note 24 selects pattern 0 and note 35 pattern
    // 11.
    rig.processor.setValueToValueTree (81, 1.0f); // "Midi Pattern"
    rig.block (notes ({ { 35, 100 } }));
    EXPECT_EQ (m.getCurPattern(), 11);
    rig.block (notes ({ { 24, 100 } }));
    EXPECT_EQ (m.getCurPattern(), 0);
    rig.block (notes ({ { 26, 100 } }));
    // The model changes within the block, but "Y_a" in the tree follows only after the message
    // loop runs.
    EXPECT_TRUE (pumpUntil ([&] { return (int) rig.processor.getMainTree().getProperty ("Y_a") == 2; }));
}

TEST (ProcessorMidiInput, TriggerNotesOnlyOutsideBothWindows)
{
    ProcessorRig rig;
    // Parameter 7 at 2 selects the "Midi Trig" advance mode.
    rig.processor.setValueToValueTree (7, 2.0f); // "ADV Mode" = "Midi Trig"
    rig.play (120.0, 0.0);
    // The first playing block is used up here, so no later block is the start.
    rig.block(); // the start

    // With every gate step off, only a trigger makes a note, at the trigger's own sample.
    struct Case
    {
        int note;
        bool triggers;
    };
    // 23 and 61 lie just outside the pattern window (24 to 35) and the transpose window (36 to 60)
    // seen above, while 30 and 40 lie inside them and make no note.
    for (auto c : { Case { 61, true }, Case { 23, true }, Case { 40, false }, Case { 30, false } })
    {
        // The trigger sits at sample 17, so an onset there shows the note was placed at the
        // trigger itself and not at a block or step boundary.
        const auto out = rig.block (notes ({ { c.note, 100 } }, 17));
        int onsetsAt17 = 0, onsets = 0;
        for (const auto meta : out)
            if (meta.getMessage().isNoteOn())
            {
                ++onsets;
                onsetsAt17 += meta.samplePosition == 17 ? 1 : 0;
            }
        EXPECT_EQ (onsets, c.triggers ? 1 : 0) << c.note;
        EXPECT_EQ (onsetsAt17, c.triggers ? 1 : 0) << c.note;
    }
}

TEST (ProcessorMidiInput, InputNeverReachesTheOutput)
{
    ProcessorRig rig;
    juce::MidiBuffer in;
    // A controller, a pitch bend and a note-on are all consumed, so the output buffer comes back
    // empty.
    in.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
    in.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 3);
    in.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 100), 5);
    const auto out = rig.block (in);
    EXPECT_TRUE (out.isEmpty());

    // A block of zero samples leaves the host's MIDI untouched.
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer keep;
    keep.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 100), 0);
    // With zero samples the call returns before touching the buffer, so the host's note-on
    // survives.
    rig.processor.processBlock (empty, keep);
    EXPECT_EQ (keep.getNumEvents(), 1);
}

TEST (ProcessorMidiInput, GateStepsPlayAsNotesAt120Bpm)
{
    ProcessorRig rig;
    // Every gate step of the pattern is on, so each step plays a note.
    for (int s = 0; s < 16; ++s)
        rig.processor.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
    rig.play (120.0, 0.0);
    for (int i = 0; i < 60; ++i)
        rig.block();
    // At 120 bpm the steps fall 6000 samples apart. Step i is expected at 6000 × i to within one
    // sample, which also covers step 0 moving from sample 0 to 1. Sixty blocks have to yield at
    // least four steps.
    const auto ons = rig.noteOns();
    ASSERT_GE (ons.size(), 4u);
    // Each step within a sample of its place on the grid (step 0 at the very start moves to 1).
    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_NEAR ((double) ons[i].sample, 6000.0 * (double) i, 1.0) << i;
}

TEST (ProcessorMidiInput, HeldNotesFollowTheKeysAndTheArpeggiatorKeepsItsListUnderHold)
{
    ProcessorRig rig;
    auto& p = rig.processor;
    // The transport is stopped, so any note the arpeggiator plays comes from the held keys alone.
    rig.head.set (120.0, 0.0, false); // stopped: held keys run the arpeggiator by themselves

    // silentOn is a note-on whose velocity is 0, which has to release the key the way a note-off
    // does.
    constexpr int off = 0, silentOn = -1; // a note-off, and a note-on of velocity 0
    struct Row
    {
        const char* what;
        std::vector<std::pair<const char*, int>> properties; // set before the block
        std::vector<std::pair<int, int>> input;              // (note, velocity) in order
        std::vector<int> held, arpeggiated;
    };
    // Rows run in order on one processor, and each row's properties stay set for the rows after
    // it. Held keep their press order: pressing 60 again changes nothing, while pressing it after
    // a release puts it last. Under Hold ("P_b") releases empty the held list but not the
    // arpeggiator's list, until a new press replaces that list. With "A_k" at 0 keys are ignored,
    // and Hold off with no keys empties both lists.
    const std::vector<Row> rows {
        { "three keys", { { "A_k", 1 } }, { { 64, 100 }, { 60, 100 }, { 67, 100 } }, { 64, 60, 67 }, { 64, 60, 67 } },
        { "a key pressed again", {}, { { 60, 90 } }, { 64, 60, 67 }, { 64, 60, 67 } },
        { "the middle key released", {}, { { 60, off } }, { 64, 67 }, { 64, 67 } },
        { "pressed, then let go by velocity 0", {}, { { 62, 100 }, { 62, silentOn } }, { 64, 67 }, { 64, 67 } },
        { "a release of a key not held", {}, { { 50, off } }, { 64, 67 }, { 64, 67 } },
        { "a third key again", {}, { { 60, 100 } }, { 64, 67, 60 }, { 64, 67, 60 } },
        { "Hold: one of three keys released", { { "P_b", 1 } }, { { 67, off } }, { 64, 60 }, { 64, 67, 60 } },
        { "Hold: the other keys released", {}, { { 64, silentOn }, { 60, off } }, {}, { 64, 67, 60 } },
        { "Hold: a new key replaces the list", {}, { { 72, 100 } }, { 72 }, { 72 } },
        { "sequencer mode ignores keys", { { "A_k", 0 } }, { { 72, off }, { 65, 100 } }, { 72 }, { 72 } },
        { "back in arpeggiator mode", { { "A_k", 1 } }, { { 72, off } }, {}, { 72 } },
        { "Hold off without keys", { { "P_b", 0 } }, {}, {}, {} },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        for (const auto& [id, value] : row.properties)
            p.getMainTree().setProperty (id, value, nullptr);

        juce::MidiBuffer input;
        int sample = 0;
        // The raw bytes 0x90, note, 0 keep a note-on of velocity 0 in the buffer. The sample
        // counter goes up per event, so events keep their table order in the block.
        for (const auto& [note, velocity] : row.input)
            input.addEvent (velocity == off        ? juce::MidiMessage::noteOff (1, note)
                            : velocity == silentOn ? juce::MidiMessage (0x90, note, 0)
                                                   : juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity),
                            sample++);
        rig.block (input);
        // The lists are read only after an empty block has followed the input block.
        rig.block();

        std::vector<int> held, arpeggiated;
        for (const auto& [note, at] : p.getHeldNotesCopy())
            held.push_back (note);
        for (const auto& [note, at] : p.getArpNotesCopy())
            arpeggiated.push_back (note);
        EXPECT_EQ (held, row.held);
        EXPECT_EQ (arpeggiated, row.arpeggiated);
    }
}

// Every row is tried with three block sizes, playing and stopped. The chord that is latched has to
// be the last one let go in the tap, however the tap's events fall across block boundaries.
TEST (ProcessorMidiInput, UnderHoldTheChordOfTheLastKeyPressedInABlockLatchesWhateverTheBlockSize)
{
    const std::vector<int> ceg { 60, 64, 67 }, dfa { 62, 65, 69 };
    struct Keys
    {
        int block; // 0 for the first block of the tap, 1 for the next
        // Converted to a sample offset by truncation: 0.01 of a 64-sample block is sample 0, and
        // 0.75 of a 2048-sample block is sample 1536.
        double at; // where in that block, as a fraction of its length
        std::vector<int> notes;
        bool down;
    };
    struct Row
    {
        const char* what;
        std::vector<Keys> input;
        std::vector<int> latched; // in the order they are played
    };
    const std::vector<Row> rows {
        { "a chord tapped inside one block", { { 0, 0.01, ceg, true }, { 0, 0.75, ceg, false } }, ceg },
        { "a chord let go in the next block", { { 0, 0.01, ceg, true }, { 1, 0.01, ceg, false } }, ceg },
        { "two chords tapped in one block: the last",
          { { 0, 0.01, ceg, true }, { 0, 0.25, ceg, false }, { 0, 0.5, dfa, true }, { 0, 0.75, dfa, false } },
          dfa },
        { "a key added to held keys, all let go in its block",
          { { 0, 0.01, { 60, 64 }, true }, { 1, 0.01, { 67 }, true }, { 1, 0.75, ceg, false } },
          ceg },
    };

    for (const int blockSize : { 64, 512, 2048 })
        for (const bool playing : { true, false })
            for (const auto& row : rows)
            {
                SCOPED_TRACE (juce::String (row.what) + ", " + juce::String (blockSize) + "-sample blocks, "
                              + (playing ? "playing" : "stopped"));
                ProcessorRig rig;
                auto& p = rig.processor;
                rig.blockSize = blockSize;
                // The rig's default preparation is replaced, so processBlock sees blocks of this
                // size.
                p.prepareToPlay (rig.sampleRate, blockSize);
                for (int s = 0; s < 16; ++s)
                    p.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
                p.getMainTree().setProperty ("A_k", 1, nullptr); // arpeggiator
                p.getMainTree().setProperty ("P_b", 1, nullptr); // Hold
                if (playing)
                    rig.play (120.0, 0.0);
                else
                    rig.head.set (120.0, 0.0, false);
                rig.block();

                // The tap begins at the sample count reached after the start block, and the live
                // notes are counted from here.
                const auto tapStart = rig.samplesDone;
                for (int b = 0; b < 2; ++b)
                {
                    juce::MidiBuffer input;
                    for (const auto& keys : row.input)
                        if (keys.block == b)
                            for (const int note : keys.notes)
                                input.addEvent (keys.down ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)
                                                          : juce::MidiMessage::noteOff (1, note),
                                                (int) (keys.at * blockSize));
                    rig.block (input);
                }
                // Every key of the tap has been released, so anything that plays next comes from
                // the Hold latch.
                EXPECT_TRUE (p.getHeldNotesCopy().empty());

                // The export, then the live arpeggio from the tap on: 8 steps of 6000 samples.
                p.startMidiFileRender (1);
                ASSERT_TRUE (pumpUntil ([&] { return p.getGlobalData().renderReady.load(); }));
                std::vector<int> exported, live, expected;
                const auto& seq = p.midiFileGenerator.getFinishedSequence();
                for (int i = 0; i < seq.getNumEvents(); ++i)
                    if (const auto& m = seq.getEventPointer (i)->message; m.isNoteOn())
                        exported.push_back (m.getNoteNumber());

                // The live engine runs for 8 steps of 6000 samples, 48000 samples after the tap
                // starts. Only the first 8 note-ons from the tap on are kept.
                while (rig.samplesDone < tapStart + 8 * 6000)
                    rig.block();
                for (const auto& e : rig.noteOns())
                    if (e.sample >= tapStart && live.size() < 8)
                        live.push_back (e.message.getNoteNumber());

                // The latched notes repeat in order over 16 steps: for D F A that is 62, 65, 69,
                // 62, and so on.
                for (size_t i = 0; i < 16; ++i)
                    expected.push_back (row.latched[i % row.latched.size()]);
                EXPECT_EQ (exported, expected);
                // The live arpeggio has to match the first 8 exported notes.
                expected.resize (8);
                EXPECT_EQ (live, expected);
            }
}
