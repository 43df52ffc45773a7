/*
 * Polls the engine's play position for this panel's lane and turns it into stepPosChanged calls,
 * and lays out the 16 step cells. The lane is looked up by laneRow among the int lanes first, then
 * the float lanes. A tick reports only when the lane's changed mark was set, so an unchanged
 * position costs one atomic exchange.
 */
#include "gui/lanes/StepPanelBase.h"

#include "model/ZuData.h"

StepPanelBase::StepPanelBase (GlobalData& model, int row) : laneRow (row), globalData (model)
{}

StepPanelBase::~StepPanelBase()
{
    stopTimer();
}

void StepPanelBase::stepPosChanged (int)
{}

void StepPanelBase::timerCallback()
{
    std::atomic<bool>* changed = nullptr;
    std::atomic<int>* position = nullptr;
    if (auto* intLane = globalData.intLaneForRow (laneRow))
    {
        changed = &intLane->playPosChanged;
        position = &intLane->playPos;
    }
    else if (auto* floatLane = globalData.floatLaneForRow (laneRow))
    {
        changed = &floatLane->playPosChanged;
        position = &floatLane->playPos;
    }

    // No lane for this row, or the cells are not yet built because resized has not run: return
    // before the exchange, so the mark survives and the first tick after layout still reports it.
    if (changed == nullptr || stepCells.getNumRectangles() != numSteps)
        return;

    // The audio thread stores the position, then raises the mark (release): take the mark first.
    if (! changed->exchange (false, std::memory_order_acquire))
        return;

    const int p = position->load (std::memory_order_relaxed);
    // Anything but a step index lights nothing.
    stepPosChanged (p >= 0 && p < numSteps ? p : -1);
}

void StepPanelBase::prepareStepRect()
{
    stepCells.clear();
    const int h = getHeight();
    for (int i = 0; i < numSteps; ++i)
        stepCells.addWithoutMerging ({ cellWidth * i, 0, cellWidth, h });
}
