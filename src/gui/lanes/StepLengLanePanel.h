#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class StepLengStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** Step length lane G (row 5): the gate length in percent of the clock division. */
class StepLengLanePanel : public StepLanePanel<StepLengStepPanel>
{
public:
    StepLengLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
