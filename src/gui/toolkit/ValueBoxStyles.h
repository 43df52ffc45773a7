#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

#include <optional>

/**
    Rotary sliders drawn as flat value boxes: the value in the middle, small up/down chevrons at
    the right that fade in with the slider's "fade". The user drags with the slider's own rotary
    behaviour; the styles only paint, and read everything from the slider at every paint.
*/

namespace zu::valuebox
{
/** The pre-drawn outline tables of zu::outlines::Tables. */
enum class OutlineTable
{
    clockDivisions, ///< clkTxts
    signedNumbers,  ///< swgTxts: -100 .. +100
    plainNumbers    ///< numbTxts: 0 .. 127
};

struct OutlineEntry
{
    OutlineTable table;
    int index;
};

/** The outline that a global control's box shows for "prmid" 0 to 5 and a slider value; none
    for any other "prmid" (the box then draws the slider's own text). The scaled value is moved
    1e-4 away from zero (so a float parameter's 0.7, which arrives as 0.69999998807907, still
    reads 70), clamped in double and then truncated toward zero; NaN gives the lowest entry. */
std::optional<OutlineEntry> outlineEntryFor (int prmid, double value);

/** The outline's text path, ready to fit. */
juce::Path outlinePath (OutlineEntry);

/** The value truncated toward zero, or nothing when it is not finite or outside int's range:
    the styles that pick by a whole value (icons, rows) then draw nothing for it. */
std::optional<int> truncatedValue (double value);

/** The arrow icon's area in the right strip of a CtrlBox-like box: the strip's first pixel
    skipped, 9.5 px cut off its right, full height. */
juce::Rectangle<float> chevronArea (float width, float height, float stripWidth);

/** The up/down chevrons fitted into the area and stroked 1 px wide with curved joints. */
void strokeUpDown (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);

struct NumberBoxAreas
{
    juce::Rectangle<float> text, arrows;
};
} // namespace zu::valuebox

/** The global controls' value box: the value as a pre-drawn outline chosen by "prmid" (0 to 5),
    otherwise the slider's own text at 36 points, and the chevrons in a 20 px strip at the right. */
class ZuCLAF_CtrlBox : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;
};

/** The arpeggiator's value box: as ZuCLAF_CtrlBox over the whole width, text at 13 points, and a
    rounded highlight while the pointer is over it or drags it. */
class ZuCLAF_ArpBox : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;

    /** The face for an explicit hover flag; drawRotarySlider passes the slider's own. */
    static void drawBox (juce::Graphics&, juce::Slider&, bool hoveredOrDragged);
};

/** The lane control panel's number box: the slider's text at 20 points, chevrons at 30 % rising
    to 93 % with the fade; a disabled box paints nothing. */
class ZuCLAF_Numbox2 : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;

    static zu::valuebox::NumberBoxAreas areas (float width, float height);
};

/** A lane's controller-number box: its text in "Light" 18, grey when disabled, chevrons with the fade. */
class ZuCLAF_CtrlBoxCc : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;

    static zu::valuebox::NumberBoxAreas areas (float width, float height);
};

/** The bar-count and tempo box: a rounded background, the text between 24 px margins, chevrons
    at 80 % of the fade; a disabled box shows its background only. */
class ZuCLAF_Barbox : public ZuCLAF_Base
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float startAngle,
                           float endAngle, juce::Slider&) override;

    static zu::valuebox::NumberBoxAreas areas (float width, float height);
};
