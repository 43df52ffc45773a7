#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class OnOffStepPanel : public ToggleStepPanel
{
public:
    using ToggleStepPanel::ToggleStepPanel;

    void enablementChanged() override;
};

/** Gate lane B (row 3): on/off steps; disabling the panel puts out the playhead light. */
class StepOnOffLanePanel : public StepLanePanel<OnOffStepPanel>
{
public:
    StepOnOffLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
