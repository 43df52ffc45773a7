#include "gui/editor/StandaloneWindowPlacement.h"

namespace standalone
{
namespace
{
constexpr int releasePollMs = 100; // how often a held mouse button is looked at again

/** The start of a span of the given length moved into [areaStart, areaEnd): back from the far
    edge first, then never before the near edge, so a span longer than the area starts at it. */
int startWithin (int start, int length, int areaStart, int areaEnd) noexcept
{
    return juce::jmax (areaStart, juce::jmin (start, areaEnd - length));
}
} // namespace

juce::Rectangle<int> placeWithin (juce::Rectangle<int> windowBounds, juce::BorderSize<int> frame,
                                  juce::Rectangle<int> userArea) noexcept
{
    const auto outer = frame.addedTo (windowBounds);
    if (outer.isEmpty() || userArea.isEmpty() || userArea.contains (outer))
        return windowBounds;

    const int x = startWithin (outer.getX(), outer.getWidth(), userArea.getX(), userArea.getRight());
    const int y = startWithin (outer.getY(), outer.getHeight(), userArea.getY(), userArea.getBottom());
    return windowBounds.translated (x - outer.getX(), y - outer.getY());
}

//==============================================================================
WindowKeeper::WindowKeeper (juce::Component& editorToFollow) : editor (editorToFollow)
{
    editor.addComponentListener (this);
}

WindowKeeper::~WindowKeeper()
{
    editor.removeComponentListener (this);
}

void WindowKeeper::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // Only a new size: a window the user has moved partly off the screen stays where it is.
    if (wasResized)
        triggerAsyncUpdate();
}

void WindowKeeper::handleAsyncUpdate()
{
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        startTimer (releasePollMs);
        return;
    }

    keepWindowOnScreen();
}

void WindowKeeper::timerCallback()
{
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return;

    stopTimer();
    keepWindowOnScreen();
}

void WindowKeeper::keepWindowOnScreen()
{
    auto* window = editor.getTopLevelComponent();
    if (window == nullptr || ! window->isOnDesktop())
        return;

    auto* peer = window->getPeer();
    if (peer == nullptr)
        return;

    // Linux knows the frame only once the window manager has framed the window; none till then.
    const auto frameIfKnown = peer->getFrameSizeIfPresent();
    const auto frame = frameIfKnown ? *frameIfKnown : juce::BorderSize<int>();
    const auto bounds = window->getScreenBounds();

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (frame.addedTo (bounds));
    if (display == nullptr)
        return;

    const auto placed = placeWithin (bounds, frame, display->userArea);
    if (placed != bounds)
        window->setTopLeftPosition (placed.getTopLeft());
}
} // namespace standalone
