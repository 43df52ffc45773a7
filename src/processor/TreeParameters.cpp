/*
 * Keeps the two settings held both as host parameters and as "maintree" properties in step.
 * handPropertyToParameter sends a property's value to its parameter, mirrorParametersIntoTree
 * copies a parameter back into its property, and takeTreeParametersMissingFrom runs after a
 * parameter state is loaded to fill the parameters the document did not save from the tree.
 */
#include "processor/TreeParameters.h"

#include "processor/DocumentElement.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

// The two host parameters "maintree" holds as well: see TreeParameters.h.

void DormikAudioProcessor::handPropertyToParameter (const juce::Identifier& property, float value)
{
    const auto* entry = trelvo::treeparams::find (property.toString());
    if (entry == nullptr)
        return;

    const float wanted = trelvo::treeparams::parameterFor (*entry, value);
    const int row = paramIdList.indexOf (entry->id);
    // Starting at wanted means an unknown row, which reads nothing, writes nothing; writing only
    // on a difference spares the host a needless change.
    float current = wanted;
    getValueFromValueTree (current, row);
    if (current != wanted)
        setValueToValueTree (row, wanted);
}

void DormikAudioProcessor::mirrorParametersIntoTree()
{
    for (const auto& entry : trelvo::treeparams::all)
    {
        float parameter = 0.0f;
        getValueFromValueTree (parameter, paramIdList.indexOf (entry.id));
        const auto stored = (float) mainTree.getProperty (entry.id).toString().getDoubleValue();
        // Both sides are compared as 0 or 1, so a property that reads as the parameter's value
        // keeps its own text: for the scale order, 2.0 with the parameter at 0.9 gives 1 against
        // 1, and nothing is written.
        if (trelvo::treeparams::parameterFor (entry, stored) != (parameter > 0.5f ? 1.0f : 0.0f))
            mainTree.setProperty (entry.id, trelvo::treeparams::propertyFor (entry, parameter), nullptr);
    }
}

void DormikAudioProcessor::takeTreeParametersMissingFrom (const trelvo::state::DocumentElement& savedParams)
{
    const juce::Identifier idAttribute ("id");
    for (const auto& entry : trelvo::treeparams::all)
    {
        // A parameter counts as saved when some child's "id" attribute equals the entry's ID.
        const auto saved = std::any_of (savedParams.children.begin(), savedParams.children.end(),
                                        [&idAttribute, &entry] (const auto& param) {
                                            const auto* id = param.find (idAttribute);
                                            return id != nullptr && id->toString() == entry.id;
                                        });
        // JUCE has put a parameter the document lacks back to its default; older documents kept
        // such a setting in the tree only, and play what it holds.
        if (! saved)
            handPropertyToParameter (entry.id, (float) mainTree.getProperty (entry.id).toString().getDoubleValue());
    }
}
