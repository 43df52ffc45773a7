#include "ProcessorTestSupport.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

using namespace testsupport;

// The audio thread plays while the message thread edits, switches patterns, clears and pastes,
// and a host thread restores and saves state and automates every parameter. Run under the
// sanitizers in CI; the assertions here are that nothing stalls and the output stays sane.
TEST (ProcessorConcurrency, AudioKeepsPlayingWhileEveryOtherThreadWorks)
{
    DormikAudioProcessor p;
    ManualPlayHead head;
    head.set (140.0, 0.0, true);
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 256);
    for (int s = 0; s < 16; ++s)
        p.getMainTree().setProperty ("B_c" + juce::String (s), s % 3 == 0 ? 1 : 0, nullptr);
    p.setValueToValueTree (83, 1.0f); // ratchet lane on
    const auto savedState = stateOf (p);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, badEvents { 0 }, noteOns { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        double ppq = 0.0;
        while (! stop)
        {
            head.set (140.0, ppq, true); // only this thread touches the play head from here on
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + blocks % 12, (juce::uint8) 90), 3);
            p.processBlock (buffer, midi);
            for (const auto m : midi)
            {
                if (m.samplePosition < 0 || m.samplePosition >= 256)
                    ++badEvents;
                if (m.getMessage().isNoteOn())
                    ++noteOns;
            }
            ppq += 256 * 140.0 / 60.0 / 48000.0;
            ++blocks;
            std::this_thread::yield();
        }
    });

    std::thread host ([&] {
        std::mt19937 rng (7);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        for (int round = 0; round < 40 && ! stop; ++round)
        {
            for (auto* param : p.getParameters())
                param->setValueNotifyingHost (unit (rng));
            if (round % 8 == 0)
            {
                p.setStateInformation (savedState.getData(), (int) savedState.getSize());
                juce::MemoryBlock block;
                p.getStateInformation (block);
            }
        }
    });

    // The message thread: window edits, pattern switches, clears and pastes, with the loop pumped.
    auto tree = p.getMainTree();
    for (int i = 0; i < 60; ++i)
    {
        tree.setProperty ("C_c" + juce::String (i % 16), (i % 10) / 10.0, &p.getUndoManager());
        tree.setProperty ("Y_a", i % 12, nullptr);
        if (i % 7 == 0)
            p.clearPtrn ((i / 7) % 12);
        if (i % 5 == 0)
            p.copyPasteSnapshot (i % 12, (i + 1) % 12);
        tree.setProperty ("A_k", (i / 10) % 2, nullptr);
        pump (5);
    }

    // Let the host thread finish while the message thread keeps serving it.
    while (host.joinable())
    {
        pump (5);
        if (blocks > 200)
        {
            stop = true;
            pump (20);
            host.join();
        }
    }
    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 200);
    EXPECT_EQ (badEvents.load(), 0);
    EXPECT_GT (noteOns.load(), 0);
    p.setPlayHead (nullptr);
}

// A host deletes instances from its own thread while JUCE's message thread runs their jobs: the
// parameter state's flush, the jobs a state load starts, the model's listeners. Every member and
// base goes while the message thread is held, so no callback reaches a half-destroyed instance
// (the sanitizer runs in CI would report one).
TEST (ProcessorConcurrency, AHostThreadDeletesInstancesWhileTheMessageThreadRunsTheirJobs)
{
    juce::MemoryBlock savedState;
    {
        DormikAudioProcessor source;
        for (int s = 0; s < 16; ++s)
            source.getMainTree().setProperty ("B_c" + juce::String (s), s % 2, nullptr);
        savedState = stateOf (source);
    }

    std::atomic<int> deleted { 0 };
    std::thread host ([&] {
        std::mt19937 rng (11);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        for (int round = 0; round < 16; ++round)
        {
            auto p = std::make_unique<DormikAudioProcessor>();
            p->setStateInformation (savedState.getData(), (int) savedState.getSize());
            for (int pass = 0; pass <= round % 4; ++pass)
                for (auto* param : p->getParameters())
                    param->setValueNotifyingHost (unit (rng));
            std::this_thread::sleep_for (std::chrono::milliseconds (round % 5 * 13));
            p.reset();
            ++deleted;
        }
    });

    EXPECT_TRUE (pumpUntil ([&] { return deleted.load() == 16; }, 120000));
    host.join();
}
