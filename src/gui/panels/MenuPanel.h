#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/HeaderButtonStyles.h"
#include "gui/toolkit/PresetButtonStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

class DormikAudioProcessorEditor;

/**
    The preset bar in the top strip: previous and next preset, the preset name (which opens the
    preset browser), the preset menu, undo, redo and the step-lock switch. It does no preset work
    itself: the menus and the arrows belong to the editor, which it finds as an ancestor; without
    one every click does nothing. Message thread only.
*/
class MenuPanel : public juce::Component, private juce::Value::Listener, public juce::MultiTimer
{
public:
    static constexpr int timerStepLockOff = 0;
    static constexpr int timerBindName = 1;
    static constexpr int stepLockOffDelayMs = 100;
    static constexpr int bindNameDelayMs = 500;

    MenuPanel();
    ~MenuPanel() override;

    /** Binds the step-lock switch to "A_x" of the tree (created as 0 when missing, without undo);
        switching the locks is not an undoable step. An invalid tree leaves the switch unbound. */
    void setMainTree (juce::ValueTree tree);

    void resized() override;
    void timerCallback (int id) override;

    /** Shows the preset name, or "Preset Sequence" while it is empty. */
    void updatePresetName();

    /** With the switch off, clears the step lock of every step of every lane on show, without
        undo. With it on, nothing. */
    void stepLockOff();

    /** True once the name button follows the processor's preset name. */
    bool isNameBound() const noexcept { return nameBound; }

    AniButton prevButton, nextButton, presetNameButton, menuButton, undoButton, redoButton, lockButton;

private:
    DormikAudioProcessorEditor* findEditor() const;
    void undoOrRedo (bool redo);
    void valueChanged (juce::Value&) override;

    juce::SharedResourcePointer<ZuCLAF_PresetButton> presetStyle;
    juce::SharedResourcePointer<ZuCLAF_StpLockButton> lockStyle;
    juce::Value presetNameValue;
    juce::ValueTree mainTree;
    bool nameBound = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuPanel)
};
