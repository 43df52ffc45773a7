#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/HeaderButtonStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZuParamAttacher;

/**
    The pitch section's header bar: the switch between sequencer mode ("Ptch", drawn as "Pitch
    Sequencer") and arpeggiator mode ("Arp", "Arpeggiator"). Both buttons are bound to "A_k", so
    both are off in sequencer mode and both on in arpeggiator mode; their colours make the
    current mode's button the bright one.

    Only the other mode's button takes clicks, so every click switches the mode. Which one that
    is follows "A_k" on every change (undo, redo and loads too): the main panel calls
    followMode() whenever the mode changes. Message thread only.
*/
class PanelPitchSec : public juce::Component
{
public:
    /** Binds both buttons to "A_k" of the tree with the processor's binder. A stored mode the
        buttons cannot show is first replaced, without undo, by the mode the model reads. */
    PanelPitchSec (ZuParamAttacher& binder, juce::ValueTree mainTree);
    ~PanelPitchSec() override;

    void resized() override;

    /** Repairs a stored mode the buttons cannot show (a load may bring one), then lets only the
        other mode's button take clicks. */
    void followMode();

    /** The mode as the model reads it: 0 sequencer, 1 arpeggiator. */
    int currentMode() const;

private:
    void modeClicked();
    void setClickInterception (int mode);

    juce::ValueTree mainTree;
    juce::SharedResourcePointer<ZuCLAF_PtchTopButton> style;

public:
    juce::DrawablePath background;
    AniButton pitchButton, arpButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelPitchSec)
};
