#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace testsupport
{
/** Runs the message loop for a while, for checks that nothing happens in that time. */
inline void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** Runs the message loop until the condition holds. The deadline is generous on purpose:
    timers fire late on a loaded machine, and the deadline is only there so a broken test ends. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}

/** Pumps until a timer started now has fired: long enough for everything due before it. */
inline void pumpPast (int delayMs)
{
    auto fired = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (delayMs, [fired] { *fired = true; });
    pumpUntil ([fired] { return *fired; });
}
} // namespace testsupport
