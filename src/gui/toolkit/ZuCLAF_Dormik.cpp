#include "gui/toolkit/ZuCLAF_Dormik.h"

#include "gui/toolkit/TextOutlines.h"

namespace
{
juce::Path makeOctaveRows()
{
    juce::Path rows;
    for (int i = 0; i < 5; ++i)
        rows.addRectangle (2.0f, 2.0f + 13.0f * (float) i, 52.0f, 12.0f);
    return rows;
}
} // namespace

ZuCLAF_MSliderOct::ZuCLAF_MSliderOct() : rowsPath (makeOctaveRows())
{}

ZuCLAF_StepSizebox::ZuCLAF_StepSizebox() : numberPaths (zu::outlines::svgNums())
{}

ZuCLAF_StepSizebox2::ZuCLAF_StepSizebox2() : numberPaths (zu::outlines::svgNums())
{}
