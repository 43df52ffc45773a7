#pragma once

#include "gui/lanes/DirSelWindow.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/ZuCLAF_Base.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ZuParamAttacher;

/**
    The left strip of a lane: the lane's name (on the CC lanes a CC-number box in its place) and
    the play-direction box, whose press opens the play-mode pop-up under it.

    The strip reaches its lane, the main panel and the editor by walking up its parents; an
    action that needs one of them does nothing without it. Binding never walks up: the binder
    and the parameter state come as arguments. Message thread only.
*/
class LeftCtrlPanel : public juce::Component
{
public:
    /** The play-direction box. A press opens or closes the pop-up and never drags the value;
        the mouse wheel still steps the play mode. */
    class PopupSlider : public AniSlider
    {
    public:
        explicit PopupSlider (LeftCtrlPanel& owner);
        void mouseDown (const juce::MouseEvent&) override;

    private:
        LeftCtrlPanel& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupSlider)
    };

    LeftCtrlPanel();
    ~LeftCtrlPanel() override;

    /** Binds the play-direction box to the lane tree's property directionId (`<L>_b`, 0..5) and
        takes the lane's row and colour. */
    void setAttachment (ZuParamAttacher& binder, juce::ValueTree& laneTree, juce::String directionId, int row);

    /** Switches the strip to its CC form (lanes K, L, M): the CC-number box takes the name's place. */
    void setCcFlag();

    /** Binds the CC-number box to the host parameter `<L>_y` (the lane letter, or the whole ID)
        and reports its value to the lane now and after every change. */
    void setAttachment2 (juce::AudioProcessorValueTreeState& state, juce::String letter);

    /** Closes the open play-mode pop-up of the editor, whichever selector opened it. */
    void closeDirSelWindow();

    /** The direction box's press: opens this lane's pop-up, or closes it when it is open. */
    void toggleDirSelWindow();

    /** A pop-up button's click: sets the play mode as an undoable edit and closes the pop-up. */
    void playModeChosen (int mode);

    void resized() override;
    void parentSizeChanged() override;

    int getLaneRow() const noexcept { return laneRow; }
    int getCcIndex() const noexcept { return ccIndex; }
    bool isCcLane() const noexcept { return ccFlag; }
    juce::Colour getLaneColour() const noexcept { return laneColour; }

private:
    /** Tells the lane the CC-number box's value. */
    void reportCcNumber();

    int laneRow = 0;
    int ccIndex = 0;
    bool ccFlag = false;
    juce::Colour laneColour { 0xffffffff };
    ZuParamAttacher* binder = nullptr;

    // Styles first: they outlive the widgets that point at them. The three plain ones belong
    // to this strip and are set on none of its widgets yet.
    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::SharedResourcePointer<ZuCLAF_NameLabel> nameStyle;
    juce::SharedResourcePointer<ZuCLAF_Dirbox> dirboxStyle;
    juce::SharedResourcePointer<ZuCLAF_CtrlBoxCc> ccBoxStyle;
    ZuCLAF_SelMenu selMenuStyle;
    ZuCLAF_CcMenu ccMenuStyle;
    ZuCLAF_Base baseStyle;

public:
    juce::Label nameLabel;
    PopupSlider directionBox;
    AniSlider ccNumberBox;
    DirSelWindow dirSelWindow;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> ccNumberAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LeftCtrlPanel)
};
