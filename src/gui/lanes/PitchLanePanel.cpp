#include "gui/lanes/PitchLanePanel.h"

#include "model/ZuData.h"

namespace
{
int validLaneIndex (int laneIndex)
{
    return juce::jlimit (0, 1, laneIndex);
}
} // namespace

PitchLanePanel::PitchLanePanel (GlobalData& model, juce::ValueTree mainTree, int index)
    : StepLanePanel (model, mainTree, true, true, validLaneIndex (index)), laneIndex (validLaneIndex (index))
{
    stepPanel.strip.laneName = laneIndex == 0 ? "Pitch A" : "Pitch B";
    stepPanel.strip.tooltipText = " Adjust the pitch. Notes can only be heard when a gate step is active.";
    finishConstruction (laneIndex == 0 ? "C" : "D");
}

void PitchLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int)
{
    // Asked each time the tooltip is built, so the names follow scale, root and root shift.
    auto& scale = stepPanel.globalData.scaleData;
    auto noteName = [&scale] (double value) { return scale.getScaledPitch ((double) (float) value); };

    // The pitch lanes' row is their lane index.
    stepPanel.bind (binder, tree, laneIndex, { laneLetter + "_c", 0.26f, { 0.0, 1.0 }, noteName });
}
