/*
 * Checks the step-size box styles and the flat knob by painting a configured slider and comparing
 * the result with a reference render, an ink bounding box or single pixels. SizeRig builds a
 * rotary slider whose display text is fixed when it is built, so the numeral a style picks depends
 * only on that text and not on the slider's value. Layout is tested on its own through areas() and
 * geometry(), and the same rectangles then place the paths in the reference drawing. A change to
 * the layout maths therefore shows up in both kinds of test. Each rig detaches its look-and-feel
 * in its destructor, before the style declared ahead of it is destroyed.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

namespace stepsizetest
{
const juce::Colour sizeBackdrop { 0xff121212 };
const juce::Colour numeralColour { 0xfff28cc0 };

// Holds one rotary slider with fixed colours and a fixed text; the numeral colour is the one the
// reference drawings use as well.
struct SizeRig
{
    SizeRig (juce::LookAndFeel& style, int w, int h, const juce::String& text)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 100.0, 0.0);
        slider.setColour (juce::Slider::textBoxTextColourId, numeralColour);
        slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff3b3f45));
        slider.setColour (juce::Slider::trackColourId, juce::Colour (0xff737fbc));
        slider.setColour (juce::Slider::thumbColourId, juce::Colours::white);
        // Every value shows the same text, so each case picks its numeral through the text alone.
        slider.textFromValueFunction = [text] (double) { return text; };
        slider.setBounds (0, 0, w, h);
        slider.setLookAndFeel (&style);
    }
    // Detaching here keeps the slider from reaching the style after the style has gone, because
    // each test declares the style first and the rig after it.
    ~SizeRig() { slider.setLookAndFeel (nullptr); }

    juce::Image paint() { return testsupport::GuiFixture::paintComponent (slider, sizeBackdrop); }

    juce::Slider slider;
};

::testing::AssertionResult sameImages (const juce::Image& actual, const juce::Image& expected)
{
    // Passes only when no pixel differs at all, so any antialiasing change in the style fails the
    // reference comparison.
    const auto diff = testsupport::GuiFixture::differenceBounds (actual, expected);
    if (diff.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "images differ in " << diff.toString();
}
} // namespace stepsizetest

using namespace stepsizetest;

struct GuiStepSizeStyles : testsupport::GuiFixture
{};

// The expected numeral follows the leading number of the text, clamped to 1..16: "0", "-2" and "x"
// give 1, "20" gives 16 and "7 steps" gives 7. Only "1" and "11" count as narrow.
TEST (GuiStepSizeNumeral, TextChoosesNumeralAndBoxWidth)
{
    struct Case
    {
        const char* text;
        // Compared against index + 1, so the returned index is zero-based into the sixteen number
        // paths.
        int numeral; // 1..16
        bool narrow;
    };
    for (const auto& c :
         { Case { "1", 1, true }, Case { "0", 1, false }, Case { "-2", 1, false }, Case { "x", 1, false },
           Case { "11", 11, true }, Case { "16", 16, false }, Case { "20", 16, false }, Case { "7 steps", 7, false } })
    {
        const auto n = zu::stepsize::numeralFor (c.text);
        EXPECT_EQ (n.index + 1, c.numeral) << c.text;
        EXPECT_EQ (n.narrow, c.narrow) << c.text;
    }
}

TEST_F (GuiStepSizeStyles, BoxesLayOutNumeralAndChevrons)
{
    ZuCLAF_StepSizebox first;
    ZuCLAF_StepSizebox2 second;

    // For a 40 by 30 box the numeral area is centred: x (40 - 30) / 2 = 5 and y (30 - 13) / 2 =
    // 8.5. The chevrons span the full width, 5 px high, at y 5 and y 30 - 5 - 5 = 20.
    const auto a = first.areas (40.0f, 30.0f, false);
    EXPECT_EQ (a.numeral, juce::Rectangle<float> (5.0f, 8.5f, 30.0f, 13.0f));
    EXPECT_EQ (a.firstArrow, juce::Rectangle<float> (0.0f, 5.0f, 40.0f, 5.0f));
    EXPECT_EQ (a.secondArrow, juce::Rectangle<float> (0.0f, 20.0f, 40.0f, 5.0f));
    EXPECT_EQ (first.areas (40.0f, 30.0f, true).numeral.getWidth(), 28.0f);

    const auto b = second.areas (60.0f, 30.0f, false);
    // The second style centres a 30.5-wide numeral in 60 px, which gives x 14.75. Its chevrons
    // stand at the sides: x 2 and 60 - 2 - 12 = 46, at y (30 - 16) / 2 = 7.
    EXPECT_EQ (b.numeral, juce::Rectangle<float> (14.75f, 8.75f, 30.5f, 12.5f));
    EXPECT_EQ (b.firstArrow, juce::Rectangle<float> (2.0f, 7.0f, 12.0f, 16.0f));
    EXPECT_EQ (b.secondArrow, juce::Rectangle<float> (46.0f, 7.0f, 12.0f, 16.0f));
    // A narrow numeral keeps the same x and loses 2 px of width, so it is not centred again.
    EXPECT_EQ (second.areas (60.0f, 30.0f, true).numeral, juce::Rectangle<float> (14.75f, 8.75f, 28.5f, 12.5f));
}

TEST_F (GuiStepSizeStyles, StepSizeboxDrawsTheNumeralAndFadingChevrons)
{
    ZuCLAF_StepSizebox style;
    for (const auto* text : { "1", "11", "20", "x" })
    {
        SizeRig rig (style, 40, 30, text);
        // With fade at 1 the chevrons are drawn at full colour, which is what the reference below
        // strokes.
        rig.slider.getProperties().set ("fade", 1.0);
        const auto numeral = zu::stepsize::numeralFor (text);
        const auto a = style.areas (40.0f, 30.0f, numeral.narrow);
        // Rebuilds the expected picture from the style's own paths and areas: the numeral filled
        // at alpha 0xcc, and both chevrons merged into one path and stroked 1 px wide.
        const auto expected = testsupport::GuiFixture::render (40, 30, sizeBackdrop, [&] (juce::Graphics& g) {
            auto p = style.numberPaths[(size_t) numeral.index];
            zu::icons::fitInto (p, a.numeral);
            g.setColour (numeralColour.withAlpha ((juce::uint8) 0xcc));
            g.fillPath (p);
            auto up = zu::icons::svgArwUp(), down = zu::icons::svgArwDwn();
            zu::icons::fitInto (up, a.firstArrow);
            zu::icons::fitInto (down, a.secondArrow);
            up.addPath (down);
            g.setColour (numeralColour);
            g.strokePath (up, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
        });
        const auto image = rig.paint();
        testsupport::saveForViewing (image, juce::String ("stepsize-") + text);
        EXPECT_TRUE (sameImages (image, expected)) << text;
    }

    // Without a fade property, ink lies only within y 8..22, which is the numeral's band from 8.5
    // to 21.5.
    SizeRig rest (style, 40, 30, "16");
    const auto restInk = testsupport::GuiFixture::inkBounds (rest.paint(), sizeBackdrop);
    EXPECT_GE (restInk.getY(), 8) << "chevrons invisible at rest";
    EXPECT_LE (restInk.getBottom(), 22);
    rest.slider.setEnabled (false);
    EXPECT_TRUE (testsupport::GuiFixture::inkBounds (rest.paint(), sizeBackdrop).isEmpty());
}

// At rest nothing is brighter than the numeral colour laid over the backdrop at alpha 64, about a
// quarter. Unlike the first style, both side chevrons are still inked.
TEST_F (GuiStepSizeStyles, StepSizebox2IsAQuarterOpaqueAtRest)
{
    ZuCLAF_StepSizebox2 style;
    SizeRig rig (style, 60, 30, "8");
    const auto image = rig.paint();
    int brightest = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            brightest = std::max (brightest, (int) image.getPixelAt (x, y).getRed());
    const auto expected = sizeBackdrop.overlaidWith (numeralColour.withAlpha ((juce::uint8) 64)).getRed();
    EXPECT_NEAR (brightest, expected, 2);
    const auto ink = testsupport::GuiFixture::inkBounds (image, sizeBackdrop);
    EXPECT_LE (ink.getX(), 4) << "left chevron";
    EXPECT_GE (ink.getRight(), 56) << "right chevron";
    rig.slider.setEnabled (false);
    EXPECT_TRUE (testsupport::GuiFixture::inkBounds (rig.paint(), sizeBackdrop).isEmpty());
}

TEST_F (GuiStepSizeStyles, FlatKnobGeometryAndStates)
{
    // A 100 by 50 knob puts its circle in the left square with radius 24 about (25, 25). The ring
    // radius 22.8 and the thickness 4.08 are 0.95 and 0.17 of that radius. The text takes the
    // lower right quarter.
    const auto k = ZuCLAF_FlatKnob::geometry (100.0f, 50.0f);
    EXPECT_EQ (k.centre, juce::Point<float> (25.0f, 25.0f));
    EXPECT_FLOAT_EQ (k.radius, 24.0f);
    EXPECT_FLOAT_EQ (k.ringRadius, 22.8f);
    EXPECT_NEAR (k.thickness, 4.08f, 1e-5f);
    EXPECT_EQ (k.textArea, juce::Rectangle<float> (50.0f, 25.0f, 50.0f, 25.0f));

    ZuCLAF_FlatKnob style;
    SizeRig rig (style, 100, 50, "42%");
    // The rig is reused, so each call sets its value and its enabled state before painting.
    const auto paintAt = [&] (double v, bool enabled) {
        rig.slider.setValue (v, juce::dontSendNotification);
        rig.slider.setEnabled (enabled);
        return rig.paint();
    };
    // On the ring at 1.3 pi, just past the arc's start at the lower left.
    const auto arcPixel = [] (const juce::Image& img) { return img.getPixelAt (7, 38); };
    const auto atZero = paintAt (0.0, true), atHalf = paintAt (50.0, true), disabled = paintAt (50.0, false);
    testsupport::saveForViewing (atHalf, "flatknob-half");
    // Only the blue channel is compared, which tells the outline colour apart from the brighter
    // track colour.
    EXPECT_EQ (arcPixel (atZero).getBlue(), juce::Colour (0xff3b3f45).getBlue()) << "no arc at 0: the track";
    EXPECT_GT (arcPixel (atHalf).getBlue(), 0xb0) << "the brightened arc";
    EXPECT_EQ (arcPixel (disabled).getBlue(), juce::Colour (0xff3b3f45).getBlue()) << "track only";
    // The whole right half is checked, so the text may not appear anywhere beside the knob while
    // it is disabled.
    EXPECT_TRUE (
        testsupport::GuiFixture::inkBounds (disabled.getClippedImage ({ 50, 0, 50, 50 }), sizeBackdrop).isEmpty())
        << "no text when disabled";
    EXPECT_FALSE (
        testsupport::GuiFixture::inkBounds (atHalf.getClippedImage ({ 50, 25, 50, 25 }), sizeBackdrop).isEmpty())
        << "text in the lower right half";
    // The pointer: at 0 it points to the track's start (lower left), so the centre top is empty.
    EXPECT_EQ (atZero.getPixelAt (25, 10), sizeBackdrop);
}
