#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class RatchetStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;

    juce::Range<double> randomRange() const override;
};

/** Ratchet lane O (row 13): 1 to 4 notes per step; a randomize always draws within 0..3. */
class RatchetLanePanel : public StepLanePanel<RatchetStepPanel>
{
public:
    RatchetLanePanel (GlobalData& model, juce::ValueTree mainTree);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;
};
