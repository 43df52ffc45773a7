#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

/**
    Play-direction boxes: a rotary slider drawn as the icon of its mode (its value, truncated)
    over a faint highlight that follows the slider's "fade". Values outside the table (NaN and
    values beyond int's range included) show no icon.
*/
namespace zu::dirbox
{
/** Fills the highlight and, when the slider is enabled, draws the icon for `value` from `icons`
    (one function per mode index; null for no icon). */
void drawDirectionBox (juce::Graphics&, juce::Slider&, const std::vector<juce::Path (*)()>& icons);

/** Whether an icon is drawn filled (the question marks) rather than stroked (the arrows). */
bool isFilledIcon (juce::Path (*icon)());
} // namespace zu::dirbox

/** A lane's play direction: forward, backward, two pendulums, random, random without repeats. */
class ZuCLAF_Dirbox : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;
};

/** The arpeggiator's direction: forward, pendulum, random. */
class ZuCLAF_Dirbox2 : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;
};
