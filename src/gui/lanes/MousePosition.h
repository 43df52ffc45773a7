#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Where the mouse is on screen. On Linux this is an X11 query, which reads (-1, -1) without a
    display; tests put a provider of their own in its place. */
namespace mouseposition
{
juce::Point<float> onScreen();

/** Replaces the source of onScreen() (an empty function restores the real mouse). */
void setProviderForTests (std::function<juce::Point<float>()> provider);
} // namespace mouseposition
