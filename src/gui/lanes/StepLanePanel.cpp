/*
 * Implements the two step panel kinds. Each one fills itself with its strip and forwards
 * randomize, shift and playhead calls to it. A value panel binds its strip with a ValueStepBinding
 * and hands the strip a random range read from the enclosing lane's hidden sliders. After binding,
 * both kinds start the base class poll.
 */
#include "gui/lanes/StepLanePanel.h"

namespace
{
/** Moves the playhead light: the lit step goes off before the new one lights, so at most one
    step of a lane is lit. A position outside the steps lights none. */
template <typename Strip>
void moveLight (Strip& strip, int position)
{
    const int numSteps = (int) strip.steps.size();
    // The range check skips a stale or unset index (-1), so only a lit step inside the strip is
    // switched off.
    if (strip.flashStep >= 0 && strip.flashStep < numSteps)
        strip.steps[(size_t) strip.flashStep].setTrigState (false);

    strip.flashStep = position >= 0 && position < numSteps ? position : -1;
    if (strip.flashStep >= 0)
        strip.steps[(size_t) strip.flashStep].setTrigState (true);
}
} // namespace

//==============================================================================
ValueStepPanel::ValueStepPanel (GlobalData& model, int row) : StepPanelBase (model, row), strip (model)
{
    addAndMakeVisible (strip);
}

ValueStepPanel::~ValueStepPanel() = default;

void ValueStepPanel::bind (ZuParamAttacher& binder, juce::ValueTree& tree, int row, const ValueStepBinding& binding)
{
    strip.setAttachment (binder, tree, binding.prefix, row, binding.defaultValue, binding.range);
    // With no text function, the steps keep the slider's own text.
    if (binding.text)
        for (auto& step : strip.steps)
            step.textFromValueFunction = binding.text;
    // The poll starts only once the strip is bound.
    startPoll();
}

void ValueStepPanel::resized()
{
    strip.setBounds (getLocalBounds());
    // Runs after the strip has its new bounds.
    prepareStepRect();
}

void ValueStepPanel::trigRndRst (int mode, float amount)
{
    // The range is read anew at each randomize, so edits to the lane's sliders apply to the next
    // draw.
    strip.trigRndRst (mode, amount, randomRange());
}

void ValueStepPanel::shiftStepValues (int dir)
{
    strip.shiftStepValues (dir);
}

void ValueStepPanel::stepPosChanged (int position)
{
    moveLight (strip, position);
}

juce::Range<double> ValueStepPanel::randomRange() const
{
    auto* lane = findParentComponentOfClass<LaneBasePanel>();
    if (lane == nullptr)
        return {};

    const double low = lane->rightStrip.randomLowSlider.getValue();
    const double high = lane->rightStrip.randomHighSlider.getValue();
    // Order is normalised: low 0.8 and high 0.2 give the range 0.2..0.8.
    return { juce::jmin (low, high), juce::jmax (low, high) };
}

//==============================================================================
ToggleStepPanel::ToggleStepPanel (GlobalData& model, int row) : StepPanelBase (model, row)
{
    addAndMakeVisible (strip);
}

ToggleStepPanel::~ToggleStepPanel() = default;

void ToggleStepPanel::bind (ZuParamAttacher& binder, juce::ValueTree& tree, const juce::String& prefix, int row)
{
    // A toggle strip takes no default, range or text, only the prefix and row.
    strip.setAttachment (binder, tree, prefix, row);
    startPoll();
}

void ToggleStepPanel::resized()
{
    strip.setBounds (getLocalBounds());
    prepareStepRect();
}

void ToggleStepPanel::trigRndRst (int mode, float amount)
{
    strip.trigRndRst (mode, amount);
}

void ToggleStepPanel::shiftStepValues (int dir)
{
    strip.shiftStepValues (dir);
}

void ToggleStepPanel::stepPosChanged (int position)
{
    moveLight (strip, position);
}
