#pragma once

#include "gui/lanes/StepWidgets.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ZuParamAttacher;

/**
    The 16-step on/off editor of the gate and slide lanes. Steps are bound to "<L>_c<n>" (0 or 1)
    and locks to "<L>_d<n>". A press flips the step under the mouse; a drag paints that new state
    onto every further step it crosses; a right or ctrl press sets the step from the lane's Init
    Value parameter.
*/
class Mbutton : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int numSteps = 16;
    static constexpr int columnWidth = 57;

    Mbutton();
    ~Mbutton() override;

    /** Binds steps and locks to tree (stepPrefix is "<L>_c"); row 3 (gate) gets the gate look. */
    void setAttachment (ZuParamAttacher& binder, juce::ValueTree& tree, juce::String stepPrefix, int laneRow);

    void setStepSize (int last);
    /** Mode 0 randomizes steps 0..last with density amount; any other mode sets them on when amount > 0.5. */
    void trigRndRst (int mode, float amount);
    void shiftStepValues (int dir);
    void showHideLockBtns (bool show);
    void setRandomSeed (juce::int64 seed);

    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The enabled, visible step whose bounds contain point, or null; no side effects. */
    AniStepButton* getButtonAtLocation (const juce::Point<int>& point) const;

    AniStepButton* getActiveStep() const noexcept { return activeStep; }
    int getLastStep() const noexcept { return lastStep; }
    int getLaneRow() const noexcept { return laneRow; }
    bool getPaintState() const noexcept { return paintState; }
    ZuParamAttacher* getBinder() const noexcept { return binder; }

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::SharedResourcePointer<ZuCLAF_StepGateButton2> stepStyle;
    juce::SharedResourcePointer<ZuCLAF_StpLckButton> lockStyle;

    std::array<AniStepButton, numSteps> steps;
    std::array<AniButton, numSteps> lockButtons;

    /** The step the lane's step panel has lit (-1 none); only the step panel reads and writes it. */
    int flashStep = -1;

private:
    bool lockSkipsSteps() const;
    /** Ends the hover the last release left behind, unless found is that step. */
    void endReleasedHover (const AniStepButton* found, const juce::MouseEvent& e);

    ZuParamAttacher* binder = nullptr;
    int laneRow = 0;
    int lastStep = numSteps - 1;
    int lastReleasedIndex = 0;
    juce::RectangleList<int> columns;
    juce::ValueTree laneTree;
    AniStepButton* activeStep = nullptr;
    bool paintState = false;
    int dragY = 0;
    juce::Random random;
    bool seededForTests = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mbutton)
};
