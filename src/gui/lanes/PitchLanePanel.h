#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class PitchStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** Pitch lanes C and D (rows 0 and 1): values 0..1 shown as note names of the current scale. */
class PitchLanePanel : public StepLanePanel<PitchStepPanel>
{
public:
    /** laneIndex 0 (pitch A) or 1 (pitch B); other values are clamped into that range. */
    PitchLanePanel (GlobalData& model, juce::ValueTree mainTree, int laneIndex);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;

    /** 0 for pitch A (lane C, row 0), 1 for pitch B (lane D, row 1). */
    const int laneIndex;
};
