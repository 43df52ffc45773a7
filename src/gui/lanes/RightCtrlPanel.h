#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class GlobalData;
class LaneCtrlPanel;
class ZuParamAttacher;

/**
    The right strip of a lane: the step-count box "Step Size", "dice" (randomise the lane) and
    "menu" (a toggle that opens the lane menu), and three hidden sliders that mirror the lane's
    density and random range parameters for the lane and its menu.

    The strip reaches its lane and the main panel by walking up its parents; an action that
    needs one of them does nothing without it. Message thread only.
*/
class RightCtrlPanel : public juce::Component, public juce::Value::Listener, public juce::MultiTimer
{
public:
    /** Switches "menu" off; the lane menu starts it when it closes. */
    static constexpr int timerMenuOff = 0;
    static constexpr int menuOffDelayMs = 200;
    /** The lane-length check of the main panel after a step-count edit. */
    static constexpr int laneLengthCheckDelayMs = 500;

    /** Height of the lane menu, by lane row. */
    static constexpr std::array<int, 14> laneMenuHeights { 304, 304, 304, 232, 411, 411, 232,
                                                           304, 232, 411, 411, 411, 304, 232 };

    RightCtrlPanel (GlobalData& model, bool hasRandomRange, bool isPitchLane);
    ~RightCtrlPanel() override;

    /** Colours the strip for the lane and binds "Step Size" to the lane tree's `<L>_a` (0..15). */
    void setAttachment (ZuParamAttacher& binder, juce::ValueTree& laneTree, juce::String letter, int row);

    /** Attaches the hidden sliders to `<L>_d` and, on lanes with a random range, `<L>_f` and
        `<L>_g`, and keeps the state for the lane menu. Call after setAttachment (it needs the letter). */
    void attachParameters (juce::AudioProcessorValueTreeState& state);

    /** "menu" switched on: opens the lane menu (nothing happens without an editor). */
    void openLaneMenu();

    void resized() override;
    void valueChanged (juce::Value&) override;
    void timerCallback (int id) override;

    /** "dice": randomises the lane's active steps with the density as amount. */
    void randomizeLane();

    bool isLive() const noexcept { return live; }
    bool hasRandomRange() const noexcept { return randomRange; }
    bool isPitchLane() const noexcept { return pitchLane; }
    int getLaneRow() const noexcept { return laneRow; }
    juce::Colour getLaneColour() const noexcept { return laneColour; }
    const juce::String& getLaneLetter() const noexcept { return laneLetter; }
    juce::ValueTree getLaneTree() const { return laneTree; }
    GlobalData& getModel() const noexcept { return *model; }
    /** The binder given to setAttachment (null before). */
    ZuParamAttacher* getBinder() const noexcept { return binder; }
    /** The parameter state given to attachParameters (null before); the lane menu binds to it. */
    juce::AudioProcessorValueTreeState* getParameterState() const noexcept { return parameterState; }
    /** The lane menu while it exists (open, or closed and not yet deleted by its call-out). */
    LaneCtrlPanel* getLaneMenu() const noexcept;

private:
    bool live = false;
    const bool randomRange;
    const bool pitchLane;
    int laneRow = 0;
    juce::Colour laneColour { 0xffffffff };
    juce::String laneLetter;
    juce::ValueTree laneTree;
    GlobalData* model;
    ZuParamAttacher* binder = nullptr;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    // The call-out owns the menu and may delete it after this strip: the strip detaches it.
    juce::Component::SafePointer<LaneCtrlPanel> laneMenu;

    // Styles first: they outlive the widgets that point at them.
    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::SharedResourcePointer<ZuCLAF_IconButton> iconStyle;
    juce::SharedResourcePointer<ZuCLAF_StepSizebox> stepSizeStyle;

    void stepCountEdited();
    void passStepCountToLane();

public:
    AniButton diceButton;
    AniButton menuButton;
    AniSlider stepSizeBox;

    juce::Slider randomLowSlider;
    juce::Slider randomHighSlider;
    juce::Slider densitySlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> randomLowAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> randomHighAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> densityAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RightCtrlPanel)
};
