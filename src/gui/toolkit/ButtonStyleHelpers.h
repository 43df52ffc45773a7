#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the button styles share: how they read a button's state and how they draw its text and
    thin strokes.
*/
namespace zu::buttons
{
/** The button is being held down. */
bool isPressed (const juce::Button& b);
/** Toggled on or held down: how most button styles decide between their on and off looks. */
bool looksOn (const juce::Button& b);

/** drawText3 in "Regular" at 13 pt, but nothing at all for an area without width (JUCE would
    still set an ellipsis there). */
void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour colour,
                  juce::Justification justification);

/** The preset bar's text: "Regular" at 16 pt in 0xb2ffffff, one line with 12-px margins, at the left. */
void drawBarText (juce::Graphics& g, const juce::Button& b);

/** A 1-px stroke with mitred joints and butt ends. */
void strokeThin (juce::Graphics& g, const juce::Path& p);
/** A 1-px stroke with curved joints and rounded ends. */
void strokeRound (juce::Graphics& g, const juce::Path& p);

/** The down chevron fitted into a square of the given side centred on `centre`, turned up when asked. */
juce::Path menuChevron (juce::Point<float> centre, float side, bool pointUp);

/** `icon` fitted uniformly into `box` and centred there (left as it is when either has no area). */
juce::Path fitted (juce::Path icon, juce::Rectangle<float> box);

/** `icon` with its bounds mapped exactly onto `box`, x and y scaled apart (left as it is when either has no area). */
juce::Path stretched (juce::Path icon, juce::Rectangle<float> box);

/** A box of a x b centred on the middle of a w x h button. */
juce::Rectangle<float> centredBox (float w, float h, float a, float b);

/** The 32-px band of the preset bar: full width, centred vertically, whatever the height. */
juce::Rectangle<float> presetBand (float w, float h);
} // namespace zu::buttons
