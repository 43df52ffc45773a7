/*
 * Looks up lane colours by row in the shared theme, and darkens a lane colour for icon-button
 * fills.
 */
#include "gui/lanes/LaneColours.h"

#include "gui/toolkit/Dormik_ColorTheme.h"

juce::Colour laneColourForRow (int row)
{
    const juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    return theme->getLaneColour (row);
}

juce::Colour laneButtonOnColour (juce::Colour laneColour)
{
    // Truncated scaling: 200 becomes 125, and 255 becomes 159 (159.375).
    const auto scaled = [] (juce::uint8 channel) { return (juce::uint8) ((float) channel * 0.625f); };
    return juce::Colour (scaled (laneColour.getRed()), scaled (laneColour.getGreen()), scaled (laneColour.getBlue()),
                         laneColour.getAlpha());
}
