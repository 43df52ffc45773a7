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

/** The left mouse button pressed and released through the XTest extension, as a user would. */
class XTestButton
{
public:
    XTestButton()
    {
        x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xtst = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11 == nullptr || xtst == nullptr)
            return;
        openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));
        flush = reinterpret_cast<Flush> (dlsym (x11, "XFlush"));
        fakeButton = reinterpret_cast<FakeButton> (dlsym (xtst, "XTestFakeButtonEvent"));
        if (openDisplay != nullptr && closeDisplay != nullptr && flush != nullptr && fakeButton != nullptr)
            display = openDisplay (nullptr);
    }
    ~XTestButton()
    {
        if (display != nullptr)
            closeDisplay (display);
        if (xtst != nullptr)
            dlclose (xtst);
        if (x11 != nullptr)
            dlclose (x11);
    }

    bool available() const noexcept { return display != nullptr; }

    void set (bool down)
    {
        fakeButton (display, 1, down ? 1 : 0, 0);
        flush (display);
    }

private:
    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    using Flush = int (*) (void*);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    Flush flush = nullptr;
    FakeButton fakeButton = nullptr;
};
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
