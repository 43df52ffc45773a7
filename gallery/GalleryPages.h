#pragma once

// The case sheets of the styles, each family in its own source file.

#include "GallerySheet.h"

#include <utility>
#include <vector>

namespace gallery
{
using NamedSheet = std::pair<juce::String, Sheet>;

/** Value boxes with drawn numbers, number and bar boxes, direction boxes, step-size boxes and the flat knob. */
std::vector<NamedSheet> valueBoxPages();
/** The octave step, the label styles and the combo-box and menu styles. */
std::vector<NamedSheet> labelAndMenuPages();
/** The button styles' pages (text and state, header, preset and pattern, icon buttons), each also
    at zoom 0.55 as the smallest window shows them. */
std::vector<NamedSheet> buttonPages();
/** The lane menu of each kind, bound to a processor's parameters. */
std::vector<NamedSheet> laneMenuPages();

/** The arpeggiator section with held-note lists, and its play-mode pop-up. */
std::vector<NamedSheet> arpPanelPages();
/** The global controls of the bottom strip in a few states and sizes, and the clock selectors. */
std::vector<NamedSheet> globalControlsPages();
/** The scale editor on a few roots and scales, in and out of edit mode. */
std::vector<NamedSheet> scalePanelPages();

/** Paints a component (and its children) at the graphics origin, inside a parent that is
    enabled or not, so "enabled" means the widget and all its parents. */
void paintWidget (juce::Graphics&, juce::Component&, bool enabled = true);

/** Draws at the given zoom into an image of true pixels, then shows it enlarged `enlarge`
    times without smoothing, so the pixels that zoom gives can be judged. */
void drawAtZoom (juce::Graphics&, int w, int h, float zoom, float enlarge, const DrawFn& draw);
} // namespace gallery
