#pragma once

// Moving the real pointer in the live checks.

#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>
#include <functional>

namespace livepointer
{
/** Moves the pointer as the input device would (XTest), falling back to a warp. */
inline void fakeMotion (juce::Point<int> at)
{
    using OpenDisplay = void* (*) (const char*);
    using Flush = int (*) (void*);
    using FakeMotion = int (*) (void*, int, int, int, unsigned long);
    static void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    static void* xtst = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    static void* display =
        x11 != nullptr ? reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay")) (nullptr) : nullptr;
    if (display == nullptr || xtst == nullptr)
        return juce::Desktop::setMousePosition (at);
    reinterpret_cast<FakeMotion> (dlsym (xtst, "XTestFakeMotionEvent")) (display, -1, at.x, at.y, 0);
    reinterpret_cast<Flush> (dlsym (x11, "XFlush")) (display);
}

/** Moves the pointer to `target` until the condition holds, running the message loop meanwhile.
    A warp alone sometimes shows in JUCE only seconds later, so the pointer is then moved as the
    device would move it, by a pixel each way, as a hand would; the deadline is generous and
    only ends a broken check. */
inline bool moveUntil (juce::Point<int> target, const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (int step = 0;; ++step)
    {
        const auto at = target.translated (step % 2, 0);
        if (step == 0)
            juce::Desktop::setMousePosition (at);
        else
            fakeMotion (at);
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

/** A left click in the middle of a component, sent through its window's peer as the pointer
    would send it, then the message loop run briefly. */
inline void clickThroughPeer (juce::Component& target)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return;
    const auto where = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    const auto now = juce::Time::currentTimeMillis();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where,
                            juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, now);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            now + 20);
    testsupport::pumpPast (10);
}
} // namespace livepointer
