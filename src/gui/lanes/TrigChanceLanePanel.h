#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class TrigChanceStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** Trigger chance lane N (row 12): the probability of the gate in percent. */
class TrigChanceLanePanel : public StepLanePanel<TrigChanceStepPanel>
{
public:
    TrigChanceLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
