#pragma once

#include <gtest/gtest.h>

#include "support/GuiFixture.h"

/** Rigs and pixel probes for the button-style tests. */
namespace testsupport
{
/** A text button as the panels set one up: its four colours, its style, its size. */
struct ButtonRig
{
    static constexpr juce::uint32 backdrop = 0xff121212;
    static constexpr juce::uint32 boxOff = 0xff3b3f45, boxOn = 0xff737fbc, textOff = 0xffa0a4ac, textOn = 0xffffffff;

    ButtonRig (juce::LookAndFeel& style, int w, int h, const juce::String& text = {})
    {
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (boxOff));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (boxOn));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (textOff));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (textOn));
        button.setButtonText (text);
        button.setBounds (0, 0, w, h);
        button.setLookAndFeel (&style);
    }
    ~ButtonRig() { button.setLookAndFeel (nullptr); }

    juce::Image paint() { return GuiFixture::paintComponent (button, juce::Colour (backdrop)); }

    juce::TextButton button;
};

/** A disabled parent for a button, so that the button counts as disabled as in a greyed panel. */
struct DisabledParent : juce::Component
{
    explicit DisabledParent (juce::Component& child)
    {
        addAndMakeVisible (child);
        setEnabled (false);
    }
    ~DisabledParent() override { removeAllChildren(); }
};

/** Each of red, green and blue within the tolerance. */
inline bool near (juce::Colour a, juce::Colour e, int tolerance = 2)
{
    return std::abs (a.getRed() - e.getRed()) <= tolerance && std::abs (a.getGreen() - e.getGreen()) <= tolerance
           && std::abs (a.getBlue() - e.getBlue()) <= tolerance;
}

inline ::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                           int tolerance = 2)
{
    const auto actual = image.getPixelAt (x, y);
    if (near (actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                         << ", expected " << expected.toDisplayString (true);
}

/** How many pixels of the area are near the colour. */
inline int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 2)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
    return n;
}

/** Bounds of the pixels inside `area` that differ from `background`. */
inline juce::Rectangle<int> inkIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    return GuiFixture::inkBounds (image.getClippedImage (area), background) + area.getPosition();
}

/** Bounds of the pixels inside `area` that differ from `background` by more than blending noise. */
inline juce::Rectangle<int> inkNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background,
                                     int tolerance = 3)
{
    int left = area.getRight(), top = area.getBottom(), right = -1, bottom = -1;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! near (image.getPixelAt (x, y), background, tolerance))
                left = std::min (left, x), right = std::max (right, x), top = std::min (top, y),
                bottom = std::max (bottom, y);
    return right < 0 ? juce::Rectangle<int>()
                     : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** The brightest (or darkest) pixel of the area: where thin anti-aliased ink is fullest. */
inline juce::Colour extremePixel (const juce::Image& image, juce::Rectangle<int> area, bool brightest)
{
    auto best = image.getPixelAt (area.getX(), area.getY());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (brightest ? c.getPerceivedBrightness() > best.getPerceivedBrightness()
                          : c.getPerceivedBrightness() < best.getPerceivedBrightness())
                best = c;
        }
    return best;
}

/** Equal but for rounding in the blends (a shift of half a pixel is far more). */
inline bool sameImage (const juce::Image& a, const juce::Image& b, int tolerance = 2)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (! near (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance))
                return false;
    return true;
}
} // namespace testsupport
