#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps the Standalone's window whole on its screen. JUCE places the window for the editor's
    first size, before the bottom strip and the optional lanes come in and the editor grows
    downward; plug-in windows belong to their host and are left alone. */
namespace standalone
{
/** Where a desktop window goes so that it and its frame lie in the user area: unchanged when
    they do already, else moved (never resized) by no more than it takes. One larger than the
    area is aligned to the area's top or left edge, so its title bar stays reachable. */
juce::Rectangle<int> placeWithin (juce::Rectangle<int> windowBounds, juce::BorderSize<int> frame,
                                  juce::Rectangle<int> userArea) noexcept;

/**
    Follows the editor's size and moves its top-level window, when that is on the desktop, back
    into the user area of the display it is on. The move waits for the message loop: the window
    takes the editor's new size only after the editor hears of it. While a mouse button is held
    (the user dragging the window's border) it waits for the release instead of pulling the window
    away under the pointer. Message thread only.
*/
class WindowKeeper : private juce::ComponentListener, private juce::AsyncUpdater, private juce::Timer
{
public:
    explicit WindowKeeper (juce::Component& editor);
    ~WindowKeeper() override;

    /** Moves the editor's top-level window into its display's user area now, if it is off it. */
    void keepWindowOnScreen();

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowKeeper)
};
} // namespace standalone
