#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Binds a control to a property of the property tree so that every edit the user makes is an
    undoable property change of this processor's undo manager. A missing property is created
    with a fixed default (not undoable). One binder per processor instance, so each instance
    keeps its own undo history.
*/
class ZuParamAttacher
{
public:
    void setUndoManager (juce::UndoManager* um) noexcept { undoManager = um; }
    juce::UndoManager* getUndoManager() const noexcept { return undoManager; }

    void attachToSlider (juce::ValueTree tree, const juce::Identifier& id, float defaultValue,
                         juce::NormalisableRange<double> range, juce::Slider& slider);
    void attachToComboBox (juce::ValueTree tree, const juce::Identifier& id, juce::ComboBox& box);
    void attachToButton (juce::ValueTree tree, const juce::Identifier& id, juce::TextButton& button);

private:
    static void createIfMissing (juce::ValueTree& tree, const juce::Identifier& id, const juce::var& value);
    juce::Value propertyValue (juce::ValueTree& tree, const juce::Identifier& id) const;

    juce::UndoManager* undoManager = nullptr;
};
