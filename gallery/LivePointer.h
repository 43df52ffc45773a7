#pragma once

// Moving the real pointer in the live checks.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace livepointer
{
/** Moves the pointer to `target` until the condition holds, running the message loop meanwhile.
    A warp can reach JUCE before the window is ready for it and then shows nowhere, so the
    pointer is moved again, by a pixel each way, as a hand would; the deadline is generous and
    only ends a broken check. */
inline bool moveUntil (juce::Point<int> target, const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (int step = 0;; ++step)
    {
        juce::Desktop::setMousePosition (target.translated (step % 2, 0));
        const auto next = juce::Time::getMillisecondCounter() + 50;
        while (juce::Time::getMillisecondCounter() < next)
        {
            if (condition())
                return true;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
        if (juce::Time::getMillisecondCounter() > deadline)
            return condition();
    }
}
} // namespace livepointer
