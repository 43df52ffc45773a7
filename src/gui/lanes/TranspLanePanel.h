#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class TranspStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** Transpose lane I (row 7): 0..24 shown as -12..+12. */
class TranspLanePanel : public StepLanePanel<TranspStepPanel>
{
public:
    TranspLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
