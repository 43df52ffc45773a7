#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

#include <optional>

/**
    The faces of the step sliders of the value lanes. Each paints the whole step: the "bgc"
    background, a value shape in the slider's thumb colour (0xff373a40 when disabled) and, for
    the bar styles, the value text while the user paints on the step ("mouseover" and
    "mousedown" both 1). The slider's value is made finite (NaN gives the range start) and
    its fill clamped to the step, since a slider returns an out-of-range value unclamped.
*/
class ZuCLAF_MSlider : public ZuCLAF_Base
{
public:
    /** A bar growing up from the bottom with rounded top corners; 1 px at the range start. */
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** Transpose: a bar growing up or down from the middle; a 1 px middle line at the centre value. */
class ZuCLAF_MSliderTp : public ZuCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** Pitch A/B probability: a triangle up for the chance of A, one down for B; an even split in balanceColour. */
class ZuCLAF_MSliderPrb : public ZuCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    const juce::Colour balanceColour { 0xfff6c481 };
};

/** Ratchet: 1 to 4 blocks side by side with 1 px gaps, one per note of the step. */
class ZuCLAF_MSliderRcht : public ZuCLAF_Base
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
};

/** Octave: five stacked rows, the row of the value (0 bottom .. 4 top) lit in the bar colour.
    The rows sit at the same place whatever the step's size. */
class ZuCLAF_MSliderOct : public ZuCLAF_Base
{
public:
    ZuCLAF_MSliderOct();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** The lit row for a value: 52 x 12 at (2, 2 + 13 (4 - value)); none for a value that is not
        finite or not in int's range. */
    static std::optional<juce::Rectangle<float>> litRow (double value);

    /** Five 52 x 12 rows at x 2, y 2 + 13 k (1-unit gaps), one per octave step. */
    const juce::Path rowsPath;
};

namespace zu::stepbar
{
/** The slider's value, with a non-finite one replaced by the start of its range. */
double finiteValue (const juce::Slider&);

/** The fraction of the step that the bar styles fill: value / max(top of range, 1), clamped to 0..1. */
float fillFraction (const juce::Slider&);

/** The text area of the value text within a step of the given size: 5 px in from the left,
    2 px from the top, 22 px from the right, 22 px high (each cut at most what is left). */
juce::Rectangle<float> valueTextArea (float width, float height);

/** The slider's value text at 18 points, laid out in that area on one line, left-aligned and
    squeezed down to 0.8 of its width before JUCE shortens it; empty for an empty area. */
juce::Path valueTextOutline (juce::Slider&, float width, float height);
} // namespace zu::stepbar
