#pragma once

#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/Mbutton.h"
#include "gui/lanes/Mslider.h"
#include "gui/lanes/StepPanelBase.h"
#include "model/LaneTable.h"

#include <functional>

/**
    What the eleven lane kinds have in common. A lane kind is a lane class (a StepLanePanel over
    its step panel) and a step panel class (a ValueStepPanel or ToggleStepPanel); the kinds
    differ only in the data their constructors set and in how they bind their steps.
*/

/** How a value lane binds its steps. */
struct ValueStepBinding
{
    juce::String prefix; // "<L>_c"
    float defaultValue = 0.0f;
    juce::NormalisableRange<double> range;
    /** The step text for the tooltip; empty: the slider's own text. */
    std::function<juce::String (double)> text;
};

/** Step panel of a value lane: its value strip fills it; it lights the playing step. */
class ValueStepPanel : public StepPanelBase
{
public:
    ValueStepPanel (GlobalData& model, int row);
    ~ValueStepPanel() override;

    /** Binds the strip, installs the step text on all 16 steps and starts the poll. */
    void bind (ZuParamAttacher& binder, juce::ValueTree& tree, int row, const ValueStepBinding& binding);

    void resized() override;
    void trigRndRst (int mode, float amount) override;
    void shiftStepValues (int dir) override;
    void stepPosChanged (int position) override;

    /** The range a randomize draws from: (min, max) of the enclosing lane's random-low and
        random-high sliders; empty without a lane. */
    virtual juce::Range<double> randomRange() const;

    Mslider strip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueStepPanel)
};

/** Step panel of an on/off lane: its toggle strip fills it; it lights the playing step. */
class ToggleStepPanel : public StepPanelBase
{
public:
    ToggleStepPanel (GlobalData& model, int row);
    ~ToggleStepPanel() override;

    /** Binds the strip and starts the poll. */
    void bind (ZuParamAttacher& binder, juce::ValueTree& tree, const juce::String& prefix, int row);

    void resized() override;
    void trigRndRst (int mode, float amount) override;
    void shiftStepValues (int dir) override;
    void stepPosChanged (int position) override;

    Mbutton strip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleStepPanel)
};

/** A lane frame over one step panel: the frame's operations go to the step panel's strip. */
template <typename StepPanel>
class StepLanePanel : public LaneBasePanel
{
public:
    void resizeChildComps (juce::Rectangle<int> stepArea) override { stepPanel.setBounds (stepArea); }
    void stepSizeChanged (int last) override { stepPanel.strip.setStepSize (last); }
    void trigRndRst (int mode, float amount) override { stepPanel.trigRndRst (mode, amount); }
    void shiftStepValues (int dir) override { stepPanel.shiftStepValues (dir); }
    void showHideLockBtns (bool show) override { stepPanel.strip.showHideLockBtns (show); }

    StepPanel stepPanel;

protected:
    StepLanePanel (GlobalData& model, juce::ValueTree mainTree, bool hasRandomRange, bool isPitchLane, int stepRow)
        : LaneBasePanel (model, mainTree, hasRandomRange, isPitchLane), stepPanel (model, stepRow)
    {}

    /** The last steps of construction, once the strip is set up: the letter, then the step panel
        as a child (above the strips, below the flag). */
    void finishConstruction (const juce::String& letter)
    {
        laneLetter = letter;
        addAndMakeVisible (stepPanel);
    }
};
