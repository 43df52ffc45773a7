#pragma once

// Moving the real pointer in the live checks.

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
} // namespace livepointer

namespace livepointer
{
/** Presses (or releases) a mouse button as the input device would (XTest); false without XTest. */
inline bool fakeButton (unsigned int button, bool press)
{
    using OpenDisplay = void* (*) (const char*);
    using Flush = int (*) (void*);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);
    static void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    static void* xtst = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    static void* display =
        x11 != nullptr ? reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay")) (nullptr) : nullptr;
    if (display == nullptr || xtst == nullptr)
        return false;
    reinterpret_cast<FakeButton> (dlsym (xtst, "XTestFakeButtonEvent")) (display, button, press ? 1 : 0, 0);
    reinterpret_cast<Flush> (dlsym (x11, "XFlush")) (display);
    return true;
}

/** The window that owns an X selection (0 when none, or without X11). */
inline unsigned long selectionOwner (const char* selection)
{
    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    using GetOwner = unsigned long (*) (void*, unsigned long);
    static void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    static void* display =
        x11 != nullptr ? reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay")) (nullptr) : nullptr;
    if (display == nullptr)
        return 0;
    const auto atom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom")) (display, selection, 0);
    return reinterpret_cast<GetOwner> (dlsym (x11, "XGetSelectionOwner")) (display, atom);
}
} // namespace livepointer
