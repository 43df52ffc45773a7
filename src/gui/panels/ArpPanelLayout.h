#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/**
    Where the arpeggiator section's parts go, as pure functions of the sizes, so the geometry is
    checked as tables without building a component. Design pixels; at the window's base size the
    main panel gives the section 1205 x 68.
*/
namespace arplayout
{
constexpr int numColumns = 4; // hold, note order, octave range, advance

struct Panel
{
    juce::Rectangle<int> leftBox, rightBox; // the two background boxes, 1 px apart
    juce::Rectangle<int> label, selector;
    std::array<juce::Rectangle<int>, numColumns> captions; // where each caption is fitted
    juce::Rectangle<int> hold, noteOrder, octaveRange, advance;
    juce::Rectangle<int> keyDisplay;
};

Panel panel (int width, int height);

/** The key display: the two arrows and the three one-octave keyboards between them. */
struct KeyPanel
{
    juce::Rectangle<int> leftArrow, rightArrow;
    std::array<juce::Rectangle<int>, 3> octaves;
};

KeyPanel keyPanel (int width, int height);

/** One octave's dots in pitch-class order C, C#, ... B; a dot that does not fit is empty. */
struct KeyDots
{
    std::array<juce::Rectangle<float>, 12> dots;
    juce::Rectangle<float> label; // where the octave's label is fitted
};

KeyDots keyDots (int width, int height);

/** The play-mode pop-up in editor pixels, from the editor's size and the selector's bounds
    converted into the editor: it follows the window's zoom. */
juce::Rectangle<int> popupBounds (int editorWidth, int editorHeight, juce::Rectangle<int> selector);
} // namespace arplayout
