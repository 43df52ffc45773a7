#include "gui/lanes/StepOnOffLanePanel.h"

StepOnOffLanePanel::StepOnOffLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, false, false, trelvo::lanes::rowOf ('B'))
{
    stepPanel.strip.setTooltip ("Enable steps to generate notes according to the pitch correspondence.");
    finishConstruction ("B");
}

void StepOnOffLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    stepPanel.bind (binder, tree, "B_c", row);
}

void OnOffStepPanel::enablementChanged()
{
    // A disabled gate lane shows no playhead; the next marked position lights again.
    if (! isEnabled())
        stepPosChanged (-1);
}
