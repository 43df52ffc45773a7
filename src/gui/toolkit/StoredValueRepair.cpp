/*
 * Each repair reads one stored property and, when its number is finite but is not what the bound
 * control or the model would show, writes the shown value with a null undo manager, so no undo
 * step is recorded. Invalid trees, missing properties and non-finite numbers are left for the
 * binder. The item-id and mode-toggle repairs use clampedIndex and modeToggleReading, so the
 * stored value ends up as the model reads it.
 */
#include "gui/toolkit/StoredValueRepair.h"

#include "model/ValueConversion.h"

#include <cmath>

void replaceUnshowableValue (juce::ValueTree& tree, const juce::Identifier& id,
                             const juce::NormalisableRange<double>& range)
{
    if (! tree.isValid() || ! tree.hasProperty (id))
        return;

    // Not finite: the binder resets it to the default.
    const double stored = tree.getProperty (id);
    if (! std::isfinite (stored))
        return;

    // snapToLegalValue clamps into the range and rounds onto its interval; a value that is already
    // legal leaves the tree untouched.
    const double shown = range.snapToLegalValue (stored);
    if (shown != stored)
        tree.setProperty (id, shown, nullptr);
}

void replaceUnshowableToggle (juce::ValueTree& tree, const juce::Identifier& id)
{
    if (! tree.isValid() || ! tree.hasProperty (id))
        return;

    const auto& stored = tree.getProperty (id);
    const double number = (double) stored;
    if (! std::isfinite (number))
        return; // the binder resets it to the default

    const bool shown = (bool) stored;
    if (number != (shown ? 1.0 : 0.0))
        tree.setProperty (id, shown ? 1 : 0, nullptr);
}

void replaceUnshowableItemId (juce::ValueTree& tree, const juce::Identifier& id, int first, int last)
{
    if (! tree.isValid() || ! tree.hasProperty (id))
        return;

    const double stored = tree.getProperty (id);
    if (! std::isfinite (stored))
        return; // the binder resets it to the default

    // Example with first 1 and last 8: a stored 3.7 gives 1 + clampedIndex (2.7, 7) = 3, and a
    // stored 12 gives 1 + 7 = 8.
    const int shown = first + clampedIndex (stored - first, last - first);
    if ((double) shown != stored)
        tree.setProperty (id, shown, nullptr);
}

int modeToggleReading (const juce::var& stored)
{
    // Read through float, as the model stores every value.
    return juce::jlimit (0, 1, trelvo::toIntSafe ((double) (float) stored.toString().getDoubleValue()));
}

void replaceUnshowableModeToggle (juce::ValueTree& tree, const juce::Identifier& id)
{
    if (! tree.isValid() || ! tree.hasProperty (id))
        return;

    const auto& stored = tree.getProperty (id);
    const double number = (double) stored;
    if (! std::isfinite (number))
        return; // the binder resets it to the default

    const int shown = modeToggleReading (stored);
    if (number != (double) shown)
        tree.setProperty (id, shown, nullptr);
}

int clampedIndex (double value, int last) noexcept
{
    if (! std::isfinite (value))
        return 0;
    // The value is clamped to 0..last before the cast cuts it toward zero; a negative last counts
    // as 0.
    return (int) juce::jlimit (0.0, (double) juce::jmax (0, last), value);
}
