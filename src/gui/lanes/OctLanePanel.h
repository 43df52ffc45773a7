#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class OctStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** Octave lane H (row 6): whole octaves 0..4; a randomize ignores the range. */
class OctLanePanel : public StepLanePanel<OctStepPanel>
{
public:
    OctLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
