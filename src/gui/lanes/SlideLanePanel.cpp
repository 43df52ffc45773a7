/*
 * Sets up slide lane J as an on/off lane with its tooltip, and binds its toggle steps to J_c on
 * the given row.
 */
#include "gui/lanes/SlideLanePanel.h"

SlideLanePanel::SlideLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, false, false, trelvo::lanes::rowOf ('J'))
{
    stepPanel.strip.setTooltip ("Enable steps to hold note until the next active gate.");
    finishConstruction ("J");
}

void SlideLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    stepPanel.bind (binder, tree, "J_c", row);
}
