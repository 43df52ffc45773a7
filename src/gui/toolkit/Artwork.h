#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The product's own artwork, embedded in the program. */
namespace trelvo::artwork
{
/** The wordmark "Trelvo" (an SVG document, viewBox 0 0 140 20), or nullptr when it cannot be read. */
std::unique_ptr<juce::Drawable> createWordmark();

/** The image logo (251 x 96 pixels with alpha), or nullptr when it cannot be read. */
std::unique_ptr<juce::Drawable> createImageLogo();
} // namespace trelvo::artwork
