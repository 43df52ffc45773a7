#include "gui/lanes/TranspLanePanel.h"

#include "gui/lanes/StepTexts.h"

TranspLanePanel::TranspLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, true, false, trelvo::lanes::rowOf ('I'))
{
    stepPanel.strip.isTranspLane = true;
    stepPanel.strip.setStepStyle (*stepPanel.strip.transpStyle);
    stepPanel.strip.laneName = "Transpose";
    stepPanel.strip.tooltipText = " Adjust the transposition. Global settings apply when the lane is disabled.";
    finishConstruction ("I");
}

void TranspLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    // The default 12 reads as "0" semitones in the tooltip.
    stepPanel.bind (binder, tree, row, { "I_c", 12.0f, { 0.0, 24.0, 1.0 }, steptexts::transpose });
}
