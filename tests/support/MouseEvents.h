#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace testsupport
{
/** A left-button mouse event on a component at a point of its own, as its handlers receive it
    (clicks: 2 for a double-click). Needs no display. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position, int clicks = 1,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, now, position, now, clicks, false);
}

/** A double-click at the component's centre. */
inline void doubleClick (juce::Component& component)
{
    component.mouseDoubleClick (mouseEventOn (component, component.getLocalBounds().getCentre().toFloat(), 2));
}
} // namespace testsupport
