#pragma once

#include "model/PropertyIds.h"
#include "model/ValueConversion.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>

/**
    The two host parameters that "maintree" holds as well: the MIDI pattern selection "Y_b"
    (0 or 1 in both) and the scale order "Z_b" (the parameter 0 before the scale and 1 after, the
    window's selector 1 and 2). The parameter is the setting: the engine plays it and the host
    automates it. The processor hands every change of the property (the window, its undo, a
    document that holds only the property) to the parameter at once, and mirrors the parameter
    into the property on the message thread. Documents keep carrying both, and where both are
    loaded the parameter, applied last, wins.
*/
namespace trelvo::treeparams
{
struct TreeParameter
{
    const char* id;
    int selectorOffset; // the property's value less the parameter's
};

inline constexpr std::array<TreeParameter, 2> all { { { ids::patternMidiSelect, 0 }, { ids::scaleOrder, 1 } } };

/** The entry of a short ID, or nullptr. */
inline const TreeParameter* find (const juce::String& id) noexcept
{
    for (const auto& p : all)
        if (id == p.id)
            return &p;
    return nullptr;
}

/** The parameter value (0 or 1) a property value stands for, as the model reads the property
    (its text as a number): a missing or empty one stands for the parameter's 0. */
inline float parameterFor (const TreeParameter& p, float propertyValue) noexcept
{
    if (p.selectorOffset == 0)
        return propertyValue > 0.5f ? 1.0f : 0.0f;
    return (float) std::clamp (toIntSafe (propertyValue - (float) p.selectorOffset), 0, 1);
}

/** The property value a parameter value (0 or 1) is stored as. */
inline juce::var propertyFor (const TreeParameter& p, float parameterValue)
{
    const int on = parameterValue > 0.5f ? 1 : 0;
    if (p.selectorOffset == 0)
        return on;
    return (double) (on + p.selectorOffset);
}
/** Creates a missing property from its parameter, without undo. A control bound to the property
    calls it first: its binder would create the property with a default of its own, which the
    processor would hand on to the parameter. */
inline void createMissingProperty (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& parameters,
                                   const char* id)
{
    const auto* entry = find (id);
    if (entry == nullptr || ! tree.isValid() || tree.hasProperty (id))
        return;
    if (const auto* value = parameters.getRawParameterValue (id))
        tree.setProperty (id, propertyFor (*entry, value->load()), nullptr);
}
} // namespace trelvo::treeparams
