#pragma once

#include "gui/toolkit/Dormik_ColorTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GlobalData;

/**
    Base of every lane kind's step panel: knows its lane row, keeps the 16 step cells and, once
    the lane kind has started the poll, moves the playhead flash whenever the engine has marked a
    new play position for its lane.
*/
class StepPanelBase : public juce::Component, public juce::Timer
{
public:
    static constexpr int numSteps = 16;
    static constexpr int cellWidth = 57;
    static constexpr int pollIntervalMs = 40;

    StepPanelBase (GlobalData& model, int row);
    ~StepPanelBase() override;

    virtual void trigRndRst (int mode, float amount) = 0;
    virtual void shiftStepValues (int dir) = 0;
    /** A new play position of the lane: 0..15, or -1 for none (positions outside 0..15 arrive as -1). */
    virtual void stepPosChanged (int position);

    /** The poll: takes the lane's changed mark, then its play position. */
    void timerCallback() override;

    /** Rebuilds the 16 step cells (57 i, 0, 57, height); every step panel's resized calls it. */
    void prepareStepRect();

    /** Starts the 40 ms poll (the lane kinds call it once their steps are bound). */
    void startPoll() { startTimer (pollIntervalMs); }

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    int laneRow;
    juce::RectangleList<int> stepCells;
    GlobalData& globalData;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepPanelBase)
};
