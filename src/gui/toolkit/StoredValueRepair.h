#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    Before a slider is bound to a stored number it cannot show (outside its range or off its
    interval), the number is replaced by the one the slider will show, without undo. Bound as
    it is, the slider would write its own value back as an undoable edit, or show one number
    while the tree keeps another. A missing property is left for the binder to create.
*/
void replaceUnshowableValue (juce::ValueTree& tree, const juce::Identifier& id,
                             const juce::NormalisableRange<double>& range);

/**
    A stored toggle that is neither 0 nor 1 is replaced, without undo, by what the toggle shows
    (0 or 1): the toggle would show it as on or off while the model reads another value.
*/
void replaceUnshowableToggle (juce::ValueTree& tree, const juce::Identifier& id);

/**
    A stored combo-box item id is brought into first..last as the model reads it (cut to a whole
    number, then clamped), without undo: a box shows an id outside its items as empty, and a
    fractional one would be written back whole as an undoable edit.
*/
void replaceUnshowableItemId (juce::ValueTree& tree, const juce::Identifier& id, int first, int last);

/**
    A two-state setting as the model reads it (the sequencer/arpeggiator mode "A_k"): the number
    at the start of its text, cut toward zero and clamped to 0..1 (0.6 is 0, "abc" is 0).
*/
int modeToggleReading (const juce::var& stored);

/**
    A stored two-state setting that is neither 0 nor 1 is replaced, without undo, by what the
    model reads (modeToggleReading). A toggle bound to it would read 0.6 as on while the model
    and the window read 0.
*/
void replaceUnshowableModeToggle (juce::ValueTree& tree, const juce::Identifier& id);

/** A stored number as an index 0..last: cut to a whole number and clamped; 0 when not finite. */
int clampedIndex (double value, int last) noexcept;
