#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Base of the model classes that listen to the property tree: a value-tree listener with empty
    callbacks, so a model overrides only what it hears. */
class ZuDataModelBase : public juce::ValueTree::Listener
{
public:
    ~ZuDataModelBase() override = default;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}
};
