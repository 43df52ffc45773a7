/*
 * Sets up lane E as a value lane with the probability step style. Its steps bind to E_c over 0..1,
 * and the tooltips come from steptexts::probability.
 */
#include "gui/lanes/PitchProbLanelPanel.h"

#include "gui/lanes/StepTexts.h"

PitchProbLanelPanel::PitchProbLanelPanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, true, false, trelvo::lanes::rowOf ('E'))
{
    stepPanel.strip.setStepStyle (*stepPanel.strip.probStyle);
    stepPanel.strip.laneName = "Prob A/B";
    stepPanel.strip.tooltipText = " Adjust the probability between pitch lanes. 100/0 always selects Pitch A and 0/100 "
                                  "selects Pitch B.";
    finishConstruction ("E");
}

void PitchProbLanelPanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    // The default of 1.0 is the top of the 0..1 range.
    stepPanel.bind (binder, tree, row, { "E_c", 1.0f, { 0.0, 1.0 }, steptexts::probability });
}
