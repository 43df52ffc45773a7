/*
 * Binds sliders, combo boxes and text buttons to value-tree properties. Each attach call first
 * creates or repairs the property, then makes the control's value refer to it through the undo
 * manager given by setUndoManager, so that manager must be set before attaching.
 */
#include "gui/toolkit/ZuParamAttacher.h"

#include <cmath>

void ZuParamAttacher::createOrRepair (juce::ValueTree& tree, const juce::Identifier& id, const juce::var& value)
{
    if (tree.isValid() && (! tree.hasProperty (id) || ! std::isfinite ((double) tree.getProperty (id))))
        tree.setProperty (id, value, nullptr);
}

juce::Value ZuParamAttacher::propertyValue (juce::ValueTree& tree, const juce::Identifier& id) const
{
    return tree.getPropertyAsValue (id, undoManager);
}

void ZuParamAttacher::attachToSlider (juce::ValueTree tree, const juce::Identifier& id, float defaultValue,
                                      juce::NormalisableRange<double> range, juce::Slider& slider)
{
    createOrRepair (tree, id, (double) defaultValue);
    slider.setNormalisableRange (range);
    slider.getValueObject().referTo (propertyValue (tree, id));
    // Alt-double-click puts the slider back to the same default the property was created with.
    slider.setDoubleClickReturnValue (true, (double) defaultValue, juce::ModifierKeys::altModifier);
}

void ZuParamAttacher::attachToComboBox (juce::ValueTree tree, const juce::Identifier& id, juce::ComboBox& box)
{
    createOrRepair (tree, id, 1);
    box.getSelectedIdAsValue().referTo (propertyValue (tree, id));
    // Selecting again after referTo, with notification, makes the box and its listeners show the
    // stored id; an invalid tree selects id 1.
    box.setSelectedId (tree.isValid() ? (int) tree.getProperty (id, 1) : 1, juce::sendNotification);
}

void ZuParamAttacher::attachToButton (juce::ValueTree tree, const juce::Identifier& id, juce::TextButton& button)
{
    createOrRepair (tree, id, 0);
    button.getToggleStateValue().referTo (propertyValue (tree, id));
}

void ZuParamAttacher::attachToComboBox (juce::ValueTree tree, const juce::Identifier& id, int, juce::ComboBox& box)
{
    attachToComboBox (std::move (tree), id, box);
}

void ZuParamAttacher::attachToButton (juce::ValueTree tree, const juce::Identifier& id, bool, juce::TextButton& button)
{
    attachToButton (std::move (tree), id, button);
}
