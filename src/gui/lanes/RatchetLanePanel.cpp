#include "gui/lanes/RatchetLanePanel.h"

#include "gui/lanes/StepTexts.h"

RatchetLanePanel::RatchetLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, false, false, trelvo::lanes::rowOf ('O'))
{
    stepPanel.strip.isRatchetLane = true;
    stepPanel.strip.setStepStyle (*stepPanel.strip.ratchetStyle);
    // A click leaves a ratchet step as it is; the strip snaps only while a drag sets it.
    for (auto& step : stepPanel.strip.steps)
        step.setSliderSnapsToMousePosition (false);
    stepPanel.strip.laneName = "Ratchet";
    stepPanel.strip.tooltipText = " Adjust the note repetition amount within the corresponding step.";
    finishConstruction ("O");
}

void RatchetLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    stepPanel.bind (binder, tree, row, { "O_c", 0.0f, { 0.0, 3.0, 1.0 }, steptexts::ratchet });
}

juce::Range<double> RatchetStepPanel::randomRange() const
{
    // Every ratchet count is always in reach; the lane has no random-range parameters.
    return { 0.0, 3.0 };
}
