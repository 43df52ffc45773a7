#pragma once

#include "gui/toolkit/AniWidgets.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** What the four section header bars share: the background, the switches' set-up and the lane
    switches' binding. */
namespace headerbars
{
constexpr const char* switchTooltip = "Show/Hide the corresponding parameter lane.";

/** A switch's two base colours and how far the hover fade brightens each. */
struct SwitchColours
{
    juce::uint32 on, off;
    float onBrightness, offBrightness;
};

/** Adds the background outline first, so it lies behind every control of the bar. */
void addBackground (juce::Component& bar, juce::DrawablePath& background);

/** Adds a switch that toggles on click, with its style, colours, text and the lane tooltip. */
void addSwitch (juce::Component& bar, AniButton& button, juce::LookAndFeel& style, const SwitchColours& colours,
                const juce::String& text);

/** Binds a lane switch to its power parameter; a click, or the host moving the parameter, then
    rebuilds the optional lanes. The click action comes after the attachment, so the attachment's
    first update rebuilds nothing. Nothing happens for an unknown parameter. */
void attachLaneSwitch (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId,
                       AniButton& button, std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>& slot);
} // namespace headerbars
