#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Binds a control to a property of the property tree so that every edit the user makes is an
    undoable property change of this processor's undo manager. A missing property is created
    with a fixed default (not undoable). One binder per processor instance, so each instance
    keeps its own undo history.

    A stored number that is not finite (NaN, infinity, or text such as "nan") is reset to the
    default, without undo, before binding: a bound control and a NaN property would otherwise
    write NaN to each other forever (NaN never equals itself), locking up the message thread.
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

    /** The forms the panels call; the default argument is not used (a missing combo-box property
        is always created as 1, a missing button property as 0). */
    void attachToComboBox (juce::ValueTree tree, const juce::Identifier& id, int unusedDefault, juce::ComboBox& box);
    void attachToButton (juce::ValueTree tree, const juce::Identifier& id, bool unusedDefault,
                         juce::TextButton& button);

private:
    /** Creates a missing property, and replaces a non-finite stored number, with the value. */
    static void createOrRepair (juce::ValueTree& tree, const juce::Identifier& id, const juce::var& value);
    juce::Value propertyValue (juce::ValueTree& tree, const juce::Identifier& id) const;

    juce::UndoManager* undoManager = nullptr;
};
