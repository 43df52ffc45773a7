#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

#include <array>

/**
    Lane-length boxes, which show the step count as a numeral outline with small chevrons, and
    the flat knob. Rotary sliders: the user drags with the slider's own behaviour, the styles
    only paint.
*/
namespace zu::stepsize
{
/** The numeral for a step-size text: its leading integer clamped to 1..16, and whether it is
    drawn in the narrower box (texts 1 and 11 as read, so those numerals sit 1 unit left). */
struct Numeral
{
    int index; ///< into numberPaths: the numeral index + 1
    bool narrow;
};
Numeral numeralFor (const juce::String& text);

struct Areas
{
    juce::Rectangle<float> numeral, firstArrow, secondArrow;
};
} // namespace zu::stepsize

/** A lane's step-count box: the numeral between chevrons above and below that fade in on hover. */
class ZuCLAF_StepSizebox : public ZuCLAF_Base
{
public:
    ZuCLAF_StepSizebox();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;

    /** Numeral box and the up and down chevron boxes for a box of the given size. */
    zu::stepsize::Areas areas (float width, float height, bool narrowNumeral) const;

    /** The numerals 1 to 16; entry i holds i + 1. */
    const std::array<juce::Path, 16> numberPaths;
};

/** The general lane-length knob: the numeral between chevrons left and right, a quarter opaque
    at rest and fully opaque at full hover. */
class ZuCLAF_StepSizebox2 : public ZuCLAF_Base
{
public:
    ZuCLAF_StepSizebox2();

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;

    /** Numeral box and the left and right chevron boxes for a box of the given size. */
    zu::stepsize::Areas areas (float width, float height, bool narrowNumeral) const;

    /** The numerals 1 to 16; entry i holds i + 1. */
    const std::array<juce::Path, 16> numberPaths;
};

/** A flat knob: a ring track open at the bottom, a value arc, a pointer bar and the value text
    right of the knob; a disabled knob shows its track only. */
class ZuCLAF_FlatKnob : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;

    struct Geometry
    {
        juce::Point<float> centre;
        float radius, ringRadius, thickness;
        juce::Rectangle<float> textArea;
    };
    static Geometry geometry (float width, float height);
};
