/*
 * Sets up velocity lane F as a value lane and binds its steps to "F_c" over 0..1, written by
 * steptexts::velocity.
 */
#include "gui/lanes/VeloLanePanel.h"

#include "gui/lanes/StepTexts.h"

VeloLanePanel::VeloLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, true, false, trelvo::lanes::rowOf ('F'))
{
    stepPanel.strip.laneName = "Velocity";
    stepPanel.strip.tooltipText = " Adjust the velocity. Global settings apply when the lane is disabled.";
    finishConstruction ("F");
}

void VeloLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    // The default 0.79 reads as "100": 0.79 x 127 is about 100.3, floored.
    stepPanel.bind (binder, tree, row, { "F_c", 0.79f, { 0.0, 1.0 }, steptexts::velocity });
}
