#include <gtest/gtest.h>

#include "gui/toolkit/StepBarStyles.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

#include <cmath>
#include <limits>

namespace
{
constexpr juce::uint32 lane = 0xffffafe4;
constexpr juce::uint32 cell = 0xff27282c;       // "bgc" of an idle step
constexpr juce::uint32 underMouse = 0xff2c2e33; // dark part of the value text
constexpr juce::uint32 disabledBar = 0xff373a40;
constexpr juce::uint32 outside = 0xff00ff00; // what lies behind the step
// A background far from both text colours, so that no faint text pixel passes for the other one.
constexpr const char* blueCell = "ff1a3c8c";
const double notANumber = std::numeric_limits<double>::quiet_NaN();

/** One step slider as a value lane builds it, with a raw value that bypasses the slider's own clamp
    (as a bound property does until its change message arrives). */
struct Step
{
    Step (juce::LookAndFeel& style, double min, double max, double value, int w = 48, int h = 60)
    {
        slider.setSliderStyle (juce::Slider::LinearVertical);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (min, max);
        slider.setBounds (0, 0, w, h);
        slider.setColour (juce::Slider::thumbColourId, juce::Colour (lane));
        slider.getProperties().set ("bgc", "ff27282c");
        slider.textFromValueFunction = [] (double) { return juce::String ("88"); };
        slider.setLookAndFeel (&style);
        slider.getValueObject() = value;
    }
    ~Step() { slider.setLookAndFeel (nullptr); }

    juce::Image paint() { return testsupport::GuiFixture::paintComponent (slider, juce::Colour (outside)); }

    juce::Slider slider;
};

bool near (juce::Colour a, juce::uint32 b, int tolerance = 2)
{
    const juce::Colour e (b);
    return std::abs (a.getRed() - e.getRed()) <= tolerance && std::abs (a.getGreen() - e.getGreen()) <= tolerance
           && std::abs (a.getBlue() - e.getBlue()) <= tolerance;
}

::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::uint32 expected)
{
    const auto actual = image.getPixelAt (x, y);
    if (near (actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                         << ", expected " << juce::String::toHexString (expected);
}

/** The first row, from the top of the centre column, that shows the given colour; -1 when none. */
int firstRowOf (const juce::Image& image, juce::uint32 colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        if (near (image.getPixelAt (image.getWidth() / 2, y), colour))
            return y;
    return -1;
}

struct GuiStepBars : testsupport::GuiFixture
{
    ZuCLAF_MSlider bar;
    ZuCLAF_MSliderTp transpose;
    ZuCLAF_MSliderPrb probability;
    ZuCLAF_MSliderRcht ratchet;
};
} // namespace

TEST_F (GuiStepBars, BarGrowsFromTheBottomAndAlwaysKeepsItsLine)
{
    const struct
    {
        double min, max, value;
        int barTop; // first row of the bar in the centre column of a 60-high step
    } cases[] = {
        { 0, 1, 1.0, 0 },                             // the range's top fills the whole step
        { 0, 1, 0.5, 30 },         { 0, 1, 0.0, 59 }, // nothing left but the 1 px line
        { 0, 24, 12.0, 30 },                          // 12 of 0..24 is exactly one half
        { 0, 0.5, 0.25, 45 },                         // a top below 1 counts as 1
        { 0, 1, notANumber, 59 },                     // NaN: the range's start
        { 2, 10, notANumber, 48 },                    // ... which need not be 0: 2 / 10 of the step
        { 0, 1, 1e9, 0 },                             // far above the range: full, not a billion pixels
        { 0, 1, -5.0, 59 },                           // below it: the line
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value " + std::to_string (c.value) + " of " + std::to_string (c.min) + ".."
                      + std::to_string (c.max));
        Step step (bar, c.min, c.max, c.value);
        const auto raw = step.slider.getValue();
        ASSERT_TRUE (raw == c.value || (std::isnan (raw) && std::isnan (c.value)))
            << "the slider hands out the raw value";
        const auto image = step.paint();
        testsupport::saveForViewing (image, "bar-" + juce::String (c.value) + "-of-" + juce::String (c.min) + "-"
                                                + juce::String (c.max));
        EXPECT_EQ (firstRowOf (image, lane), c.barTop);
        EXPECT_TRUE (pixelIs (image, 24, 59, lane));
        if (c.barTop > 0)
        {
            EXPECT_TRUE (pixelIs (image, 24, c.barTop - 1, cell));
        }
    }
}

TEST_F (GuiStepBars, BarHasRoundedTopCornersAndSquareBottomOnes)
{
    Step step (bar, 0, 1, 0.5);
    const auto image = step.paint();
    EXPECT_FALSE (near (image.getPixelAt (0, 30), lane)) << "top-left corner is rounded";
    EXPECT_FALSE (near (image.getPixelAt (47, 30), lane)) << "top-right corner is rounded";
    EXPECT_TRUE (pixelIs (image, 0, 59, lane));
    EXPECT_TRUE (pixelIs (image, 47, 59, lane));
}

TEST_F (GuiStepBars, BackgroundComesOnlyFromBgc)
{
    const struct
    {
        const char* bgc;
        juce::uint32 expected;
    } cases[] = {
        { nullptr, outside }, // no property: no background of its own
        { "ff27282c", cell },
        { "0xff3b3f45", 0xff3b3f45 }, // a leading 0x does no harm
        { "none", outside },          // no hex digits: transparent
    };
    for (auto* style : std::initializer_list<ZuCLAF_Base*> { &bar, &transpose, &probability, &ratchet })
        for (const auto& c : cases)
        {
            Step step (*style, 0, 1, -1.0); // nothing but the background at the top left
            if (c.bgc == nullptr)
                step.slider.getProperties().remove ("bgc");
            else
                step.slider.getProperties().set ("bgc", c.bgc);
            EXPECT_TRUE (pixelIs (step.paint(), 2, 2, c.expected)) << (c.bgc != nullptr ? c.bgc : "(none)");
            EXPECT_EQ (c.bgc == nullptr, ! step.slider.getProperties().contains ("bgc")) << "never created";
        }
}

TEST_F (GuiStepBars, DisabledStepsUseTheDisabledColourAndShowNoText)
{
    // Each style with a point that its shape covers at the range's top.
    const struct
    {
        ZuCLAF_Base* style;
        juce::Point<int> probe;
        const char* name;
    } styles[] = {
        { &bar, { 10, 10 }, "bar" },
        { &transpose, { 10, 10 }, "transpose" },
        { &probability, { 24, 10 }, "probability" },
        { &ratchet, { 10, 10 }, "ratchet" },
    };
    juce::Component parent;
    for (const auto& [style, probe, name] : styles)
    {
        Step step (*style, 0, 1, 1.0);
        parent.addChildComponent (step.slider);
        step.slider.getProperties().set ("mouseover", 1);
        step.slider.getProperties().set ("mousedown", 1);
        parent.setEnabled (false); // a disabled ancestor disables the step

        const auto image = step.paint();
        testsupport::saveForViewing (image, juce::String ("disabled-") + name);
        EXPECT_TRUE (pixelIs (image, probe.x, probe.y, disabledBar));
        int laneColoured = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                laneColoured += near (image.getPixelAt (x, y), lane, 40) ? 1 : 0;
        EXPECT_EQ (laneColoured, 0);

        parent.setEnabled (true);
        parent.removeChildComponent (&step.slider);
    }
}

TEST_F (GuiStepBars, ValueTextOnlyWhilePaintingOnAnEnabledStep)
{
    const struct
    {
        const char* over;
        const char* down;
        bool text;
    } cases[] = {
        { nullptr, nullptr, false }, { "1", nullptr, false }, // hovering alone writes nothing
        { nullptr, "1", false },     { "1", "1", true },
        { "1", "2", false },         { "1abc", "1", true }, // read as atoi reads it
        { "yes", "1", false },
    };
    for (auto* style : std::initializer_list<ZuCLAF_Base*> { &bar, &transpose })
        for (const auto& c : cases)
        {
            Step plain (*style, 0, 1, 0.3);
            Step step (*style, 0, 1, 0.3);
            if (c.over != nullptr)
                step.slider.getProperties().set ("mouseover", c.over);
            if (c.down != nullptr)
                step.slider.getProperties().set ("mousedown", c.down);

            const auto diff = differenceBounds (plain.paint(), step.paint());
            EXPECT_EQ (! diff.isEmpty(), c.text) << (c.over ? c.over : "-") << " / " << (c.down ? c.down : "-");
            if (c.text)
            {
                EXPECT_TRUE (juce::Rectangle<int> (4, 1, 48 - 27 + 2, 24).contains (diff))
                    << "text inside (5, 2, w - 27, 22): " << diff.toString();
            }
        }
}

TEST_F (GuiStepBars, ValueTextIsDarkOverTheBarAndInTheLaneColourAbove)
{
    // A bar top at y 12 runs through the text, which stands in y 2..24.
    Step plain (bar, 0, 1, 0.8);
    Step step (bar, 0, 1, 0.8);
    plain.slider.getProperties().set ("bgc", blueCell);
    step.slider.getProperties().set ("bgc", blueCell);
    step.slider.getProperties().set ("mouseover", 1);
    step.slider.getProperties().set ("mousedown", 1);
    const auto without = plain.paint();
    const auto image = step.paint();
    testsupport::saveForViewing (image, "bar-value-text");

    int laneAbove = 0, darkAbove = 0, laneBelow = 0, darkBelow = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 48; ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (y == 12 || p == without.getPixelAt (x, y))
                continue; // the edge itself, and everything but the text
            (y < 12 ? laneAbove : laneBelow) += near (p, lane) ? 1 : 0;
            (y < 12 ? darkAbove : darkBelow) += near (p, underMouse) ? 1 : 0;
        }
    EXPECT_GT (laneAbove, 5);
    EXPECT_GT (darkBelow, 5);
    EXPECT_EQ (darkAbove, 0);
    EXPECT_EQ (laneBelow, 0);
}

TEST_F (GuiStepBars, ValueTextStaysInsideItsAreaWhateverItsLength)
{
    const struct
    {
        const char* text;
        int width;
    } cases[] = {
        { "88", 48 },
        { "100 %", 48 },
        { "a value text far too long for any step", 48 },
        { "88", 26 }, // narrower than 27: no room for text at all
    };
    for (const auto& c : cases)
    {
        Step plain (bar, 0, 1, 0.0, c.width);
        Step step (bar, 0, 1, 0.0, c.width);
        step.slider.textFromValueFunction = [t = juce::String (c.text)] (double) { return t; };
        step.slider.getProperties().set ("mouseover", 1);
        step.slider.getProperties().set ("mousedown", 1);
        const auto diff = differenceBounds (plain.paint(), step.paint());

        if (c.width < 27)
            EXPECT_TRUE (diff.isEmpty()) << c.text << ": " << diff.toString();
        else
            EXPECT_TRUE (juce::Rectangle<int> (4, 1, c.width - 27 + 2, 24).contains (diff))
                << c.text << ": " << diff.toString();
    }
}

TEST_F (GuiStepBars, ValueTextIsSetAt18PointsOfTheEmbeddedFont)
{
    // Measured on the outline, not on pixels (hinting moves pixel ink by about a pixel): the
    // digit 0 of the embedded face is 0.731 em high, 13.2 px at 18 px per em.
    Step step (bar, 0, 1, 0.0);
    step.slider.textFromValueFunction = [] (double) { return juce::String ("0"); };
    const auto zero = zu::stepbar::valueTextOutline (step.slider, 48.0f, 60.0f).getBounds();
    EXPECT_NEAR (zero.getHeight(), 13.16f, 0.3f);
    EXPECT_NEAR (zero.getX(), 5.0f, 1.5f) << "left-aligned in the area";
    EXPECT_NEAR (zero.getCentreY(), 2.0f + 11.0f, 1.5f) << "centred in the 22-px band";

    EXPECT_EQ (zu::stepbar::valueTextArea (48.0f, 60.0f), juce::Rectangle<float> (5.0f, 2.0f, 21.0f, 22.0f));
    EXPECT_EQ (zu::stepbar::valueTextArea (30.0f, 10.0f), juce::Rectangle<float> (5.0f, 2.0f, 3.0f, 8.0f));
    EXPECT_TRUE (zu::stepbar::valueTextArea (20.0f, 60.0f).isEmpty());
}

TEST_F (GuiStepBars, TransposeGrowsFromTheMiddle)
{
    // Centre column of a 60-high step: which rows carry the lane colour.
    const struct
    {
        double value;
        int firstRow, lastRow;
    } cases[] = {
        { 12.0, 29, 30 },                                           // only the middle line (29.5 .. 30.5)
        { 24.0, 0, 29 },                                            // a bar from the top to the middle
        { 0.0, 30, 59 },                                            // from the middle to the bottom
        { 18.0, 15, 29 }, { 6.0, 30, 44 },  { notANumber, 30, 59 }, // the range's start, 0: as -12
        { 1e9, 0, 29 },   { -5.0, 30, 59 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value " + std::to_string (c.value));
        Step step (transpose, 0, 24, c.value);
        const auto image = step.paint();
        testsupport::saveForViewing (image, "transpose-" + juce::String (c.value));
        int first = -1, last = -1;
        for (int y = 0; y < 60; ++y)
            if (! near (image.getPixelAt (24, y), cell, 8))
                last = y, first = first < 0 ? y : first;
        EXPECT_EQ (first, c.firstRow);
        EXPECT_EQ (last, c.lastRow);
    }
}

TEST_F (GuiStepBars, TransposeTextSplitsWhereTheFrameworkPutsTheValue)
{
    const struct
    {
        float sliderPos;
        int split;
    } cases[] = {
        { 12.0f, 12 },
        { -40.0f, 0 },
        { 500.0f, 60 },
        { std::numeric_limits<float>::quiet_NaN(), 30 },
    };
    for (const auto& c : cases)
    {
        Step step (transpose, 0, 24, 12.0);
        step.slider.getProperties().set ("bgc", blueCell);
        step.slider.getProperties().set ("mouseover", 1);
        step.slider.getProperties().set ("mousedown", 1);
        const auto image = testsupport::GuiFixture::render (48, 60, juce::Colour (outside), [&] (juce::Graphics& g) {
            transpose.drawLinearSlider (g, 0, 0, 48, 60, c.sliderPos, 0.0f, 60.0f, juce::Slider::LinearVertical,
                                        step.slider);
        });
        int laneAbove = 0, darkAbove = 0, laneBelow = 0, darkBelow = 0;
        for (int y = 2; y < 24; ++y)
            for (int x = 5; x < 21; ++x)
            {
                const auto p = image.getPixelAt (x, y);
                if (y == 29 || y == 30)
                    continue; // the middle line
                (y < c.split ? laneAbove : laneBelow) += near (p, lane) ? 1 : 0;
                (y < c.split ? darkAbove : darkBelow) += near (p, underMouse) ? 1 : 0;
            }
        SCOPED_TRACE ("sliderPos " + std::to_string (c.sliderPos));
        EXPECT_EQ (darkAbove, 0);
        EXPECT_EQ (laneBelow, 0);
        EXPECT_GT (laneAbove + darkBelow, 10);
    }
}

TEST_F (GuiStepBars, ProbabilityTrianglesAndTheirColours)
{
    constexpr juce::uint32 pitchB = 0xffffe484, balance = 0xfff6c481;
    const struct
    {
        double value;
        juce::uint32 upper, lower;
    } cases[] = {
        // Centre column, 4 px above and below the middle; `cell` where no triangle reaches.
        { 0.5, balance, balance }, { 1.0, lane, cell },          { 0.0, cell, pitchB },
        { 0.75, lane, pitchB },    { notANumber, cell, pitchB }, // the range's start, 0
        { 1e9, lane, cell },       { -5.0, cell, pitchB },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value " + std::to_string (c.value));
        Step step (probability, 0, 1, c.value);
        const auto image = step.paint();
        testsupport::saveForViewing (image, "probability-" + juce::String (c.value));
        EXPECT_TRUE (pixelIs (image, 24, 25, c.upper));
        EXPECT_TRUE (pixelIs (image, 24, 34, c.lower));
    }

    // Probability 1: a full-width triangle whose apex reaches the top edge.
    Step full (probability, 0, 1, 1.0);
    const auto image = full.paint();
    EXPECT_TRUE (pixelIs (image, 24, 3, lane));
    EXPECT_TRUE (pixelIs (image, 6, 28, lane));
    EXPECT_TRUE (pixelIs (image, 41, 28, lane));
    EXPECT_TRUE (pixelIs (image, 24, 36, cell));
}

TEST_F (GuiStepBars, ProbabilityColoursKeepTheThumbAlpha)
{
    for (const double value : { 0.5, 0.25 })
    {
        Step step (probability, 0, 1, value);
        step.slider.setColour (juce::Slider::thumbColourId, juce::Colour (lane).withAlpha ((juce::uint8) 0x80));
        const auto image = step.paint();
        const auto lower = value == 0.5 ? juce::Colour (0xfff6c481) : juce::Colour (0xffffe484);
        const auto expected = juce::Colour (cell).overlaidWith (lower.withAlpha ((juce::uint8) 0x80));
        EXPECT_TRUE (pixelIs (image, 24, 34, expected.getARGB())) << value;
    }
}

TEST_F (GuiStepBars, RatchetShowsOneToFourBlocks)
{
    // 47 wide: four blocks of 11 with gaps at x 11, 23 and 35.
    const struct
    {
        double value;
        int blocks;
    } cases[] = {
        { 0.0, 1 },  { 1.0, 2 }, { 2.0, 3 }, { 3.0, 4 }, { 2.9, 3 }, { notANumber, 1 }, // the range's start
        { 1e9, 4 },                                                                     // never more than four
        { -5.0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value " + std::to_string (c.value));
        Step step (ratchet, 0, 3, c.value, 47);
        const auto image = step.paint();
        testsupport::saveForViewing (image, "ratchet-" + juce::String (c.value));
        int runs = 0;
        bool inBlock = false;
        for (int x = 0; x < 47; ++x)
        {
            const auto isBlock = near (image.getPixelAt (x, 30), lane);
            runs += (isBlock && ! inBlock) ? 1 : 0;
            inBlock = isBlock;
        }
        EXPECT_EQ (runs, c.blocks);
    }

    Step four (ratchet, 0, 3, 3.0, 47);
    const auto image = four.paint();
    for (const int gap : { 11, 23, 35 })
        EXPECT_TRUE (pixelIs (image, gap, 30, cell)) << gap;
    for (const int inside : { 5, 17, 29, 41 })
        EXPECT_TRUE (pixelIs (image, inside, 0, lane)) << "full height " << inside;
}

TEST_F (GuiStepBars, ExtremeValuesDrawPromptlyWithinTheStep)
{
    // Drawn straight through the style with room around the step: nothing may land outside it.
    for (auto* style : std::initializer_list<ZuCLAF_Base*> { &bar, &transpose, &probability, &ratchet })
        for (const double value : { notANumber, 1e9, -5.0, -1e300, std::numeric_limits<double>::infinity() })
        {
            Step step (*style, 0, 3, value);
            step.slider.getProperties().set ("mouseover", 1);
            step.slider.getProperties().set ("mousedown", 1);
            const auto image =
                testsupport::GuiFixture::render (88, 100, juce::Colour (outside), [&] (juce::Graphics& g) {
                    g.setOrigin (20, 20);
                    style->drawLinearSlider (g, 0, 0, 48, 60, 1e30f, 0.0f, 60.0f, juce::Slider::LinearVertical,
                                             step.slider);
                });
            EXPECT_TRUE (juce::Rectangle<int> (20, 20, 48, 60).contains (inkBounds (image, juce::Colour (outside))))
                << value;
        }
}
