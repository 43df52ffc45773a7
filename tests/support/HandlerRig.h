/*
 * HandlerRig owns a GlobalData model, a ClockContext and a RowEngineHandler bound to both, so a
 * test can push clock blocks through handler.process and read back new notes, MIDI and held notes.
 * The constructor seeds the handler, reserves the output containers and fixes the clock at 4000
 * samples per step with a swing factor of 1. Each playBlock call clears newNotes and out first, so
 * they hold only that block's results. eventsOf turns a MidiBuffer into Event values that tests
 * can compare, and operator<< prints them in hex in failure messages.
 */
#pragma once

#include "engine/NoteHandler.h"
#include "engine/RowEngineHandler.h"
#include "support/EngineTestSupport.h"

#include <vector>

namespace testsupport
{
/** A live-style handler on its own model and clock context, with reserved output buffers. */
struct HandlerRig
{
    // When offline is true the handler gets a null arp display pointer; otherwise it gets the
    // model's arpDisplay.
    explicit HandlerRig (bool offline = false, juce::int64 seed = 2024)
        : handler (data, clock, offline, offline ? nullptr : &data.arpDisplay, heldChanged)
    {
        handler.setSeed (seed);
        newNotes.reserve (8);
        out.ensureSize (4096);
        held.reserve (trelvo::maxHeldNotes);
        // The clock pace is set after the handler is built, so the handler is constructed before
        // these values are set.
        clock.samplesPerStep = 4000.0f;
        clock.swingFactor = 1.0f;
    }

    void playBlock (juce::dsp::AudioBlock<float>& block, int numSamples, bool power = true, bool loopEnd = false)
    {
        newNotes.clear();
        out.clear();
        handler.process (power, loopEnd, block, newNotes, out, held, numSamples);
    }

    /** One block of numSamples inside clock step `step` (barCount set from an absolute step). */
    void playStep (int absoluteStep, int numSamples = 512, bool power = true)
    {
        // The bar count is the whole-bar quotient of the absolute step, and the clock block
        // carries only the remainder, the step within that bar.
        clock.barCount = absoluteStep / trelvo::numSteps;
        playBlock (clockBlock.constantStep (absoluteStep % trelvo::numSteps, numSamples), numSamples, power);
    }

    int position (int laneRow) const { return handler.getEngineForRow (laneRow)->getPosition(); }
    const StepTuple& tuple() const { return handler.getLastStepTuple(); }

    GlobalData data;
    ClockContext clock;
    std::atomic<bool> heldChanged { false };
    // The handler is declared after data, clock and heldChanged because its constructor takes
    // them, and members are built in declaration order.
    RowEngineHandler handler;
    ClockBlock clockBlock;
    std::vector<NoteInfo> newNotes;
    juce::MidiBuffer out;
    HeldNotes held;
};

/** The three bytes of every event of a buffer, with sample positions. */
struct Event
{
    int sample;
    int b0, b1, b2;
    bool operator== (const Event& o) const { return sample == o.sample && b0 == o.b0 && b1 == o.b1 && b2 == o.b2; }
};

inline std::vector<Event> eventsOf (const juce::MidiBuffer& buffer)
{
    std::vector<Event> events;
    for (const auto meta : buffer)
    {
        const auto* d = meta.data;
        // Bytes that a message lacks become -1, so a short message never equals one that has real
        // bytes in those places.
        events.push_back ({ meta.samplePosition, d[0], meta.numBytes > 1 ? d[1] : -1, meta.numBytes > 2 ? d[2] : -1 });
    }
    return events;
}

inline std::ostream& operator<< (std::ostream& os, const Event& e)
{
    // The stream is switched back to decimal so later output to it is not printed in hex.
    return os << "{" << e.sample << ": " << std::hex << e.b0 << " " << e.b1 << " " << e.b2 << std::dec << "}";
}
} // namespace testsupport
