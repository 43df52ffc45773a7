#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** MIDI-map events from the audio thread to the message thread: a lock-free single-producer
    single-consumer queue of (note, kind) with a fixed capacity. kind 0 = transposition,
    kind 1 = pattern selection. */
class MidiMapQueue
{
public:
    struct Event
    {
        int note = 0;
        int kind = 0;
    };

    static constexpr int capacity = 1024;

    /** Audio thread. Returns false (the event is dropped) when the queue is full. */
    bool push (Event e) noexcept
    {
        const auto scope = fifo.write (1);
        if (scope.blockSize1 + scope.blockSize2 == 0)
            return false;
        events[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = e;
        return true;
    }

    /** Message thread: number of events queued now. */
    int size() const noexcept { return fifo.getNumReady(); }

    /** Message thread: takes the oldest event. */
    bool pop (Event& e) noexcept
    {
        const auto scope = fifo.read (1);
        if (scope.blockSize1 + scope.blockSize2 == 0)
            return false;
        e = events[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
        return true;
    }

private:
    juce::AbstractFifo fifo { capacity };
    std::array<Event, capacity> events {};
};
