/*
 * Keeps stored step values within what a control can show: a finite stored value is snapped to the
 * range's legal value and written back only when it differs, and clampedIndex turns any double
 * into an index in 0..last.
 */
#include "gui/lanes/StoredValueRepair.h"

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

    const double shown = range.snapToLegalValue (stored);
    if (shown != stored)
        tree.setProperty (id, shown, nullptr);
}

int clampedIndex (double value, int last) noexcept
{
    if (! std::isfinite (value))
        return 0;
    // Example: 7.9 with last 5 gives 5, 2.7 gives 2, and a negative last acts as 0.
    return (int) juce::jlimit (0.0, (double) juce::jmax (0, last), value);
}
