#pragma once

#include <gtest/gtest.h>

#include "gui/toolkit/DefaultStyle.h"

#include <functional>

namespace testsupport
{
/** Headless drawing tests: the shared base style is the default look-and-feel (as under the
    editor) and no face word resolved earlier is left in JUCE's typeface cache. */
struct GuiFixture : ::testing::Test
{
    DefaultStyleHolder defaultStyle;

    void SetUp() override { juce::Typeface::clearTypefaceCache(); }

    ZuCLAF_Base& baseStyle() const noexcept { return defaultStyle.style(); }

    /** An ARGB image of the given size filled with the background, then drawn into. */
    static juce::Image render (int width, int height, juce::Colour background,
                               const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (background);
        draw (g);
        return image;
    }

    /** A component's own paint (its look-and-feel included) into an image of its size. */
    static juce::Image paintComponent (juce::Component& component, juce::Colour background = juce::Colours::black)
    {
        return render (component.getWidth(), component.getHeight(), background,
                       [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
    }

    /** The bounds of every pixel that differs from the background (empty when none does). */
    static juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background)
    {
        int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() != background.getARGB())
                {
                    left = std::min (left, x);
                    right = std::max (right, x);
                    top = std::min (top, y);
                    bottom = std::max (bottom, y);
                }
        return right < 0 ? juce::Rectangle<int>()
                         : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
    }

    /** The bounds of every pixel where two images of one size differ (empty when none does). */
    static juce::Rectangle<int> differenceBounds (const juce::Image& a, const juce::Image& b)
    {
        juce::Rectangle<int> bounds;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        return bounds;
    }
};
} // namespace testsupport
