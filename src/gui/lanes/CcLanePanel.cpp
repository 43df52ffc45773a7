/*
 * Builds CC lanes K, L and M on the generic step lane. The index is clamped to 0..2, the strip is
 * marked as a CC lane, and each step binds to the lane letter plus "_c" over 0..127 in steps of 1.
 */
#include "gui/lanes/CcLanePanel.h"

#include "gui/lanes/StepTexts.h"

namespace
{
constexpr int firstCcRow = 9; // K; L and M follow

int validCcIndex (int ccIndex)
{
    return juce::jlimit (0, 2, ccIndex);
}
} // namespace

CcLanePanel::CcLanePanel (GlobalData& model, juce::ValueTree mainTree, int index)
    : StepLanePanel (model, mainTree, true, false, firstCcRow + validCcIndex (index)), ccIndex (validCcIndex (index))
{
    stepPanel.strip.isCcLane = true;
    // The name starts as that of CC number 0 until setCcNumber reports the real number.
    stepPanel.strip.laneName = steptexts::ccLaneName (0);
    stepPanel.strip.tooltipText = " Adjust the corresponding Midi CC value.";
    // 'K' + ccIndex gives K, L or M as the lane letter.
    finishConstruction (juce::String::charToString ((juce::juce_wchar) ('K' + ccIndex)));
}

void CcLanePanel::setAttachmentForStep (ZuParamAttacher& binder, juce::ValueTree& tree, int row)
{
    // Default 0; the step's text comes from steptexts::ccValue.
    stepPanel.bind (binder, tree, row, { laneLetter + "_c", 0.0f, { 0.0, 127.0, 1.0 }, steptexts::ccValue });
}

void CcLanePanel::setCcNumber (int number)
{
    stepPanel.strip.laneName = steptexts::ccLaneName (number);
}
