#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <utility>

/**
    Holds JUCE's message thread from the start of the processor's teardown until the last of its
    bases is gone. A host may delete the plug-in from its own thread while JUCE's message thread
    runs (under LV2 always, under the VST3 until the host attaches its run loop). Members and
    bases are destroyed after the destructor's body, and some of them run timers or listen on
    the message thread (the parameter state's timer among them), so a lock held in the body
    alone would let their callbacks reach a half-destroyed processor. The processor names this
    as its first base, so it is destroyed last.
*/
class TeardownMessageLock
{
protected:
    TeardownMessageLock() = default;
    ~TeardownMessageLock() = default;

    /** Called first in the processor's destructor; the lock (null on the message thread) is let
        go only after every member and base has been destroyed. */
    void holdUntilDestroyed (std::unique_ptr<juce::MessageManagerLock> lock) noexcept
    {
        teardownLock = std::move (lock);
    }

private:
    std::unique_ptr<juce::MessageManagerLock> teardownLock;
};
