/*
 * Sets up length lane G as a value lane. Its steps bind to G_c with default 0.5 over 0..1, shown
 * as percentages by steptexts::percent.
 */
#include "gui/lanes/StepLengLanePanel.h"

#include "gui/lanes/StepTexts.h"

StepLengLanePanel::StepLengLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, true, false, trelvo::lanes::rowOf ('G'))
{
    stepPanel.strip.laneName = "Length";
    stepPanel.strip.tooltipText =
        " Adjust the gate length as a percentage of the clock division value. Global settings "
        "apply when the lane is disabled.";
    finishConstruction ("G");
}

void StepLengLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    stepPanel.bind (binder, tree, row, { "G_c", 0.5f, { 0.0, 1.0 }, steptexts::percent });
}
