#pragma once

#include "gui/lanes/StepLanePanel.h"

/** The step panel of the lane below. */
class CcStepPanel : public ValueStepPanel
{
public:
    using ValueStepPanel::ValueStepPanel;
};

/** MIDI CC lanes K, L and M (rows 9 to 11): values 0..127. */
class CcLanePanel : public StepLanePanel<CcStepPanel>
{
public:
    /** ccIndex 0..2 picks K, L or M; other values are clamped into that range. */
    CcLanePanel (GlobalData& model, juce::ValueTree mainTree, int ccIndex);

    void setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row) override;

    /** The strip's name follows the CC number parameter: 0 "CC --", n "CC " + (n - 1). */
    void setCcNumber (int number) override;

    /** 0, 1, 2 for lanes K, L, M (rows 9, 10, 11). */
    const int ccIndex;
};
