/*
 * Sets up octave lane H as a value lane with the octave step style. It binds each step to H_c with
 * default 2 in whole steps from 0 to 4.
 */
#include "gui/lanes/OctLanePanel.h"

OctLanePanel::OctLanePanel (GlobalData& model, juce::ValueTree mainTree)
    : StepLanePanel (model, mainTree, false, false, trelvo::lanes::rowOf ('H'))
{
    // Set before finishConstruction adds the step panel, so the strip is fully styled when it
    // becomes a child.
    stepPanel.strip.isOctLane = true;
    stepPanel.strip.setStepStyle (*stepPanel.strip.octStyle);
    stepPanel.strip.laneName = "Octave";
    stepPanel.strip.tooltipText = " Adjust the octave. Global settings apply when the lane is disabled.";
    finishConstruction ("H");
}

void OctLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    // The slider's own text: the whole octaves 0..4.
    stepPanel.bind (binder, tree, row, { "H_c", 2.0f, { 0.0, 4.0, 1.0 }, {} });
}
