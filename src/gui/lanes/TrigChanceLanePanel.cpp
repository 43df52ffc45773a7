/*
 * Sets up trigger chance lane N as a value lane with the default step style, and binds its steps
 * to "N_c" over 0..1, written as a percentage.
 */
#include "gui/lanes/TrigChanceLanePanel.h"

#include "gui/lanes/StepTexts.h"

TrigChanceLanePanel::TrigChanceLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, true, false, trelvo::lanes::rowOf ('N'))
{
    // The default look, through the strip's second handle on it.
    stepPanel.strip.setStepStyle (*stepPanel.strip.msliderStyle2);
    stepPanel.strip.laneName = "Chance";
    stepPanel.strip.tooltipText = " Adjust the probability of the gate activity. A value of 100% always activates the "
                                  "gate.";
    finishConstruction ("N");
}

void TrigChanceLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    // The default 1.0 reads as "100" in the tooltip.
    stepPanel.bind (binder, tree, row, { "N_c", 1.0f, { 0.0, 1.0 }, steptexts::percent });
}
