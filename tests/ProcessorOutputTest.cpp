#include "ProcessorTestSupport.h"
#include "support/AllocationGuard.h"

#include <set>

using namespace testsupport;

// A host reuses one MIDI buffer of its own, sometimes with no room reserved at all. Filling it
// must never grow it on the audio thread: the processor trades storage with it instead.
TEST (ProcessorOutput, AHostBufferWithoutRoomIsNeverGrown)
{
    DormikAudioProcessor p;
    ManualPlayHead head;
    p.setPlayHead (&head);
    constexpr int blockSize = 256;
    p.prepareToPlay (48000.0, blockSize);
    for (int s = 0; s < 16; ++s)
        p.getMainTree().setProperty ("B_c" + juce::String (s), 1, nullptr);
    head.set (120.0, 0.0, true);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer hostBuffer; // nothing reserved
    std::set<const juce::uint8*> storages;
    int noteOns = 0, noteOffs = 0;
    juce::int64 allocations = 0;

    for (int block = 0; block < 400; ++block)
    {
        hostBuffer.clear();
        if (block % 50 == 7)
            hostBuffer.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3); // input is consumed
        {
            trelvo::test::AllocationGuard guard;
            p.processBlock (audio, hostBuffer);
            allocations += guard.allocations();
        }
        if (! hostBuffer.isEmpty())
            storages.insert (hostBuffer.data.begin());
        for (const auto m : hostBuffer)
        {
            EXPECT_GE (m.samplePosition, 0);
            EXPECT_LT (m.samplePosition, blockSize);
            noteOns += m.getMessage().isNoteOn() ? 1 : 0;
            noteOffs += m.getMessage().isNoteOff() ? 1 : 0;
            EXPECT_FALSE (m.getMessage().isController());
        }
        auto pos = *head.position;
        pos.setPpqPosition (*pos.getPpqPosition() + blockSize * 120.0 / 60.0 / 48000.0);
        head.position = pos;
    }

    // 400 blocks of 256 samples are 2.13 s: about 17 sixteenths at 120 bpm.
    EXPECT_GE (noteOns, 16);
    EXPECT_NEAR (noteOffs, noteOns, 1);
    EXPECT_EQ (allocations, 0);
    // One storage goes back and forth: the processor's own reserve.
    EXPECT_EQ (storages.size(), 1u);
    p.setPlayHead (nullptr);
}
