#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zu
{
/** Blurs an image in place with the Stack Blur algorithm (a fast approximation of a Gaussian
    blur): a horizontal then a vertical pass, each weighting a pixel's neighbours within
    `radius` by a triangle. Edges repeat the border pixel. Works on RGB, ARGB and single-channel
    images; a radius below 1 or an invalid image changes nothing. */
void stackBlur (juce::Image& image, int radius);
} // namespace zu
