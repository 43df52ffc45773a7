#include "ProcessorTestSupport.h"

using namespace testsupport;

namespace
{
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
    rig.processor.setValueToValueTree (8, 1.0f); // "Midi TP"

    struct Case
    {
        int note;
        int expected;
    };
    for (auto c : { Case { 48, 12 }, Case { 36, 0 }, Case { 60, 24 }, Case { 61, 24 }, Case { 35, 24 } })
    {
        rig.block (notes ({ { c.note, 100 } }));
        EXPECT_EQ (m.globalTranspose.load(), c.expected) << c.note;
    }
    EXPECT_TRUE (pumpUntil ([&] { return (int) rig.processor.getMainTree().getProperty ("A_i") == 24; }));

    // With the transpose lane on, the window is off (and is not a trigger either).
    rig.processor.setValueToValueTree (26, 1.0f); // "TranspLane Power"
    rig.block (notes ({ { 40, 100 } }));
    EXPECT_EQ (m.globalTranspose.load(), 24);
}

TEST (ProcessorMidiInput, PatternWindowSelectsAtOnceAndMirrorsIntoTheTree)
{
    ProcessorRig rig;
    auto& m = rig.processor.getGlobalData();
    rig.processor.setValueToValueTree (81, 1.0f); // "Midi Pattern"
    rig.block (notes ({ { 35, 100 } }));
    EXPECT_EQ (m.getCurPattern(), 11);
    rig.block (notes ({ { 24, 100 } }));
    EXPECT_EQ (m.getCurPattern(), 0);
    rig.block (notes ({ { 26, 100 } }));
    EXPECT_TRUE (pumpUntil ([&] { return (int) rig.processor.getMainTree().getProperty ("Y_a") == 2; }));
}

TEST (ProcessorMidiInput, TriggerNotesOnlyOutsideBothWindows)
{
    ProcessorRig rig;
    rig.processor.setValueToValueTree (7, 2.0f); // "ADV Mode" = "Midi Trig"
    rig.play (120.0, 0.0);
    rig.block(); // the start

    // With every gate step off, only a trigger makes a note, at the trigger's own sample.
    struct Case
    {
        int note;
        bool triggers;
    };
    for (auto c : { Case { 61, true }, Case { 23, true }, Case { 40, false }, Case { 30, false } })
    {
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
    in.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
    in.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 3);
    in.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 100), 5);
    const auto out = rig.block (in);
    EXPECT_TRUE (out.isEmpty());

    // A block of zero samples leaves the host's MIDI untouched.
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer keep;
    keep.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 100), 0);
    rig.processor.processBlock (empty, keep);
    EXPECT_EQ (keep.getNumEvents(), 1);
}

TEST (ProcessorMidiInput, GateStepsPlayAsNotesAt120Bpm)
{
    ProcessorRig rig;
    for (int s = 0; s < 16; ++s)
        rig.processor.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
    rig.play (120.0, 0.0);
    for (int i = 0; i < 60; ++i)
        rig.block();
    const auto ons = rig.noteOns();
    ASSERT_GE (ons.size(), 4u);
    // Each step within a sample of its place on the grid (step 0 at the very start moves to 1).
    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_NEAR ((double) ons[i].sample, 6000.0 * (double) i, 1.0) << i;
}
