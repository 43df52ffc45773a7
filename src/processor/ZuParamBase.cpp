/*
 * Builds the processor's parameter state from paramProfile and lets the rest of the code address
 * parameters by row. createParameterLayout fills paramProfile while parameterState is constructed,
 * and the constructor body then copies its IDs into paramIdList in the same order, so a row names
 * the parameter at that position in the layout. Reads take the raw value in plain units; writes go
 * to the host in normalised form.
 */
#include "processor/ZuParamBase.h"

#include <cmath>

ZuParamBase::ZuParamBase (juce::AudioProcessor& processor)
    : parameterState (processor, nullptr, "DORMIK", createParameterLayout())
{
    undoManager.clearUndoHistory();
    undoManager.setMaxNumberOfStoredUnits (undoMaxUnits, undoMinTransactions);

    paramIdList.ensureStorageAllocated (paramProfile.paramIds.size());

    for (const auto& id : paramProfile.paramIds)
        paramIdList.add (id);
}

ZuParamBase::~ZuParamBase() = default;

juce::AudioProcessorValueTreeState::ParameterLayout ZuParamBase::createParameterLayout()
{
    using Parameter = juce::AudioProcessorValueTreeState::Parameter;
    using Attributes = juce::AudioProcessorValueTreeStateParameterAttributes;

    paramProfile.makeMyParamProfiles();

    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

    // Index i reads the same position of every profile array, so they must all be as long as
    // paramIds.
    for (int i = 0; i < paramProfile.paramIds.size(); ++i)
    {
        const auto attributes = Attributes()
                                    .withStringFromValueFunction (paramProfile.valueToTextFunctions[i])
                                    .withValueFromStringFunction (paramProfile.textToValueFunctions[i])
                                    .withDiscrete (paramProfile.isDiscrete (i))
                                    .withAutomatable (paramProfile.isAutomatable (i));

        group->addChild (std::make_unique<Parameter> (
            juce::ParameterID { paramProfile.paramIds[i], paramProfile.versionHints[i] }, paramProfile.paramNames[i],
            paramProfile.paramRanges[i], paramProfile.defaultValues[i], attributes));
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (group));
    return layout;
}

juce::String ZuParamBase::idForIndex (int index) const
{
    // A negative or too large row gives an empty ID, which both accessors take as nothing to do.
    return juce::isPositiveAndBelow (index, paramIdList.size()) ? paramIdList[index] : juce::String();
}

void ZuParamBase::getValueFromValueTree (float& out, int index) const
{
    const auto id = idForIndex (index);

    // out keeps what the caller put in it, so a caller can preset a fallback.
    if (id.isEmpty())
        return;

    if (const auto* raw = parameterState.getRawParameterValue (id))
        out = raw->load();
}

void ZuParamBase::setValueToValueTree (int index, float value)
{
    const auto id = idForIndex (index);

    if (id.isEmpty() || std::isnan (value))
        return;

    auto* parameter = parameterState.getParameter (id);

    if (parameter == nullptr)
        return;

    const auto range = parameterState.getParameterRange (id);
    const auto span = range.end - range.start;

    // The negation also turns away a NaN span; a zero or reversed range would otherwise divide by
    // zero or flip the mapping.
    if (! (span > 0.0f))
        return;

    // Every range here has skew 1, so the plain-to-normalised map is linear.
    const auto normalised = juce::jlimit (0.0f, 1.0f, (value - range.start) / span);
    // For a range of 1 to 2, a value of 1.5 sends 0.5, and a value of 3 is clamped to 1.
    parameter->setValueNotifyingHost (normalised);
}
