#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class VeloStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** Velocity lane F (row 4): values 0..1 shown as 0..127. */
class VeloLanePanel : public StepLanePanel<VeloStepPanel>
{
public:
    VeloLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
