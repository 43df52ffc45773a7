#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class ProbStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** A/B probability lane E (row 2): shown as "A/B" percentages. */
class PitchProbLanelPanel : public StepLanePanel<ProbStepPanel>
{
public:
    PitchProbLanelPanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
