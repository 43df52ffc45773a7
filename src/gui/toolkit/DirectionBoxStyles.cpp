/*
 * Draws the play-direction sliders as a faint rounded highlight plus the icon for their current
 * mode. Each style keeps a static table of icon-making functions indexed by mode and passes it to
 * drawDirectionBox. That function checks the truncated value against the table before calling the
 * chosen function. Question-mark icons are told apart from arrows by comparing function pointers.
 */
#include "gui/toolkit/DirectionBoxStyles.h"

#include "gui/toolkit/StyleHelpers.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/ValueBoxStyles.h"

namespace zu::dirbox
{
bool isFilledIcon (juce::Path (*icon)())
{
    // Identity of the function decides the look: only svgDir5 and svgDir6 are filled.
    return icon == zu::icons::svgDir5 || icon == zu::icons::svgDir6;
}

void drawDirectionBox (juce::Graphics& g, juce::Slider& slider, const std::vector<juce::Path (*)()>& icons)
{
    const auto w = (float) slider.getWidth(), h = (float) slider.getHeight();
    const auto fade = zu::props::numberFromText (slider, "fade", 0.0);
    // Highlight alpha factor is 0.08 x fade, so fade 0 is invisible and fade 1 gives 0.08. It is
    // drawn even when the slider is disabled.
    g.setColour (juce::Colours::white.withAlpha (zu::alphaFromFactor (0.08 * fade)));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    if (! slider.isEnabled())
        return;
    const auto mode = zu::valuebox::truncatedValue (slider.getValue());
    // An empty result, a negative index, an index past the table or a null entry all leave just
    // the highlight.
    if (! mode || *mode < 0 || *mode >= (int) icons.size() || icons[(size_t) *mode] == nullptr)
        return;

    const auto make = icons[(size_t) *mode];
    auto icon = make();
    zu::icons::fitInto (icon, { w / 2.0f - 10.0f, h / 2.0f - 8.0f, 20.0f, 16.0f });
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
    if (isFilledIcon (make))
        g.fillPath (icon);
    else
        g.strokePath (icon, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace zu::dirbox

void ZuCLAF_Dirbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // Built once on first draw. Mode 0 is svgDir2 and mode 5 is svgDir6.
    static const std::vector<juce::Path (*)()> icons { zu::icons::svgDir2, zu::icons::svgDir1, zu::icons::svgDir3,
                                                       zu::icons::svgDir4, zu::icons::svgDir5, zu::icons::svgDir6 };
    zu::dirbox::drawDirectionBox (g, slider, icons);
}

void ZuCLAF_Dirbox2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // A three-entry table, so value 1 here gives svgDir3 and values from 3 up show no icon.
    static const std::vector<juce::Path (*)()> icons { zu::icons::svgDir2, zu::icons::svgDir3, zu::icons::svgDir5 };
    zu::dirbox::drawDirectionBox (g, slider, icons);
}
