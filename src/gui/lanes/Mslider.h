#pragma once

#include "gui/lanes/StepWidgets.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/StepBarStyles.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class GlobalData;
class ZuParamAttacher;

/**
    The 16-step value editor of a value lane. Each step is bound to "<L>_c<n>" and each lock to
    "<L>_d<n>" of the property tree, so every edit is an undoable property change.

    The steps take no mouse events: the strip hit-tests every event and hands it to the step
    under the mouse. A press sets the step at the mouse height, a sideways drag carries the edit
    from step to step (at the strip's mid height, clamped to the first and last column), and a
    right or ctrl press sets the step to the lane's Init Value parameter.
*/
class Mslider : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int numSteps = 16;
    static constexpr int columnWidth = 57;

    explicit Mslider (GlobalData& model);
    ~Mslider() override;

    /** Binds steps and locks to tree (stepPrefix is "<L>_c"), picks the lane colour of laneRow
        (row 2 counts as 0) and hides the locks. */
    void setAttachment (ZuParamAttacher& binder, juce::ValueTree& tree, juce::String stepPrefix, int laneRow,
                        float defaultValue, juce::NormalisableRange<double> range);

    /** Enables steps and locks 0..last, disables the rest. */
    void setStepSize (int last);
    /** Mode 0 randomizes steps 0..last within range with density amount; any other mode sets them to amount.
        While "A_x" is 1 or more, locked steps are skipped (and draw no random numbers). */
    void trigRndRst (int mode, float amount, juce::Range<double> range);
    /** Rotates values and locks of steps 0..last by one step: dir != 0 to the right, 0 to the left. */
    void shiftStepValues (int dir);
    void showHideLockBtns (bool show);

    /** Gives all 16 steps one style (the lane kinds pick it). */
    void setStepStyle (juce::LookAndFeel& style);
    /** Replaces the randomizer's seed for the next randomize (tests); otherwise each randomize reseeds randomly. */
    void setRandomSeed (juce::int64 seed);

    void setTooltip (const juce::String& text) override;
    /** Empty while no step is active, else "<laneName> Value: <step text>_<help text>". */
    juce::String getTooltip() override;

    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** The visible step of the first column containing point, or null; updates the hover marks. */
    MsliderSlider* getSliderAtLocation (const juce::Point<int>& point, const juce::MouseEvent& e);

    /** Parameter table index of the Init Value "<L>_e" of a lane row; -1 outside 0..13. */
    static int initValueParamIndex (int laneRow) noexcept;
    /** The lane colour of a step strip: row 2 takes the colour of row 0. */
    static juce::Colour laneColourForRow (const Dormik_ColorTheme& theme, int laneRow) noexcept;

    MsliderSlider* getActiveStep() const noexcept { return activeStep; }
    int getLastStep() const noexcept { return lastStep; }
    int getLaneRow() const noexcept { return laneRow; }
    juce::Colour getLaneColour() const noexcept { return laneColour; }
    ZuParamAttacher* getBinder() const noexcept { return binder; }
    /** The model it was built with (the strip itself reads nothing from it). */
    GlobalData& getModel() const noexcept { return model; }

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::SharedResourcePointer<ZuCLAF_MSlider> msliderStyle;
    juce::SharedResourcePointer<ZuCLAF_MSlider> msliderStyle2; // a second handle on the same style (lane N)
    juce::SharedResourcePointer<ZuCLAF_MSliderOct> octStyle;
    juce::SharedResourcePointer<ZuCLAF_MSliderTp> transpStyle;
    juce::SharedResourcePointer<ZuCLAF_MSliderPrb> probStyle;
    juce::SharedResourcePointer<ZuCLAF_MSliderRcht> ratchetStyle;
    juce::SharedResourcePointer<ZuCLAF_StpLckButton> lockStyle;

    std::array<MsliderSlider, numSteps> steps;
    std::array<AniButton, numSteps> lockButtons;

    bool isOctLane = false;
    bool isTranspLane = false;
    bool isCcLane = false;
    bool isRatchetLane = false;
    juce::String laneName;
    /** " " followed by the help text. */
    juce::String tooltipText;
    /** The step the lane's step panel has lit (-1 none); only the step panel reads and writes it. */
    int flashStep = -1;

private:
    /** Ends the press of the active step (and its snapping on the ratchet lane). */
    void releaseStep (MsliderSlider& step, const juce::MouseEvent& e);
    void pressStep (MsliderSlider& step, const juce::MouseEvent& e);
    void setInitValue (MsliderSlider& step);
    /** Clears the step's hover and edit marks and fades its hover out. */
    void endHover (MsliderSlider& step, const juce::MouseEvent& e);
    juce::Point<int> dragPoint (const juce::MouseEvent& e) const;
    bool lockSkipsSteps() const;

    GlobalData& model;
    ZuParamAttacher* binder = nullptr;
    juce::RectangleList<int> hitAreas;
    std::vector<int> hitSteps;
    int laneRow = 0;
    MsliderSlider* activeStep = nullptr;
    /** The step a release left lit under the mouse, until the mouse finds another step or leaves. */
    MsliderSlider* releasedStep = nullptr;
    int lastStep = numSteps - 1;
    int dragY = 0;
    int dragMinX = 0;
    int dragMaxX = 0;
    juce::Random random;
    bool seededForTests = false;
    bool forwardingWheel = false;
    juce::Colour laneColour { 0xffffffff };
    juce::ValueTree laneTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
