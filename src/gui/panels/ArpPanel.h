#pragma once

#include "gui/panels/ArpKeyPanel.h"
#include "gui/panels/DirSelWindow2.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ZuCLAF_Base.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GlobalData;
class ZuParamAttacher;

/**
    The arpeggiator section, shown by the main panel in arpeggiator mode: the label "Arpeggio",
    the play-direction selector with its three-mode pop-up, the held-note key display and four
    captioned controls (hold, note order, octave range, advance). The controls are bound to the
    pattern's arpeggiator properties P_a..P_e of "maintree", so pattern switches, loads and undo
    move them; the panel itself does nothing on a pattern switch.

    The key display's lowest note is kept in "A_q", written only by its arrows (an int, without
    undo) and read again 300 ms after construction and after every state load (command 1002).
    Message thread only.
*/
class ArpPanel : public juce::Component, private juce::Timer
{
public:
    static constexpr int reloadDelayMs = 300;
    static constexpr int selectorIndex = 0; // the pop-up's "prmindex" (lane C's row too)

    /** The direction selector: a press opens or closes the pop-up and never drags the value. */
    class PopupSlider : public AniSlider
    {
    public:
        explicit PopupSlider (ArpPanel& owner);
        void mouseDown (const juce::MouseEvent&) override;

    private:
        ArpPanel& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupSlider)
    };

    ArpPanel (GlobalData& model, juce::ValueTree mainTree);
    ~ArpPanel() override;

    /** Binds the controls, once, with the processor's binder. Stored values the controls cannot
        show are first brought to what they show, without undo. */
    void setAttachment (ZuParamAttacher& binder, juce::ValueTree mainTree);

    /** Reads "A_q" again (nothing is written) and shows that range. */
    void reloadBaseNote();

    /** An arrow's click: moves the shown range by step semitones within 0..96 and stores it. */
    void shiftBaseNote (int step);

    /** The selector's press: opens this pop-up, or closes whichever one is open. */
    void toggleDirSelWindow();

    /** A pop-up button's click: sets the play mode (an undoable edit) and closes the pop-up. */
    void playModeChosen (int mode);

    void resized() override;

    int getBaseNote() const noexcept { return baseNote; }

private:
    void timerCallback() override;
    void updateHoldText();

    int baseNote = 60;
    juce::ValueTree mainTree;

    // Styles first: they outlive the widgets that point at them.
    juce::SharedResourcePointer<ZuCLAF_ArpLaneButton> holdStyle;
    juce::SharedResourcePointer<ZuCLAF_Base> boxStyle;
    juce::SharedResourcePointer<ZuCLAF_ArpBox> rangeStyle;
    juce::SharedResourcePointer<ZuCLAF_NameLabel> labelStyle;
    juce::SharedResourcePointer<ZuCLAF_Dirbox2> selectorStyle;

    juce::DrawablePath background, captions;

public:
    ArpKeyPanel keyPanel;
    AniButton holdButton;
    AniCombo noteOrderBox;
    AniSlider octaveRangeBox;
    AniCombo advanceBox;
    juce::Label label;
    PopupSlider directionSelector;
    DirSelWindow2 dirSelWindow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpPanel)
};
