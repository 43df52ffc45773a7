#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class SlideStepPanel : public ToggleStepPanel
{
public:
    using ToggleStepPanel::ToggleStepPanel;
};

/** Slide (hold) lane J (row 8): on/off steps that hold a note until the next gate. */
class SlideLanePanel : public StepLanePanel<SlideStepPanel>
{
public:
    SlideLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
