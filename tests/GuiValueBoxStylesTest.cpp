/*
 * Tests the value-box look-and-feel styles by painting real rotary sliders and comparing their
 * pixels with references drawn by hand on the same backdrop. BoxRig sets up a slider the way the
 * panels do, and sets the per-slider properties the styles read, such as "prmid" and "fade". Both
 * paint and valueBoxReference render over boxBackdrop, so sameValueBoxImage can ask for an exact
 * match. Other tests call the pure helpers directly: the mapping from prmid and value to an
 * outline entry, the whole-value conversion, and each number box's layout of text and arrow areas.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/StyleHelpers.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/TextOutlines.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

#include <limits>

namespace valueboxtest
{
const juce::Colour boxBackdrop { 0xff121212 };
const juce::Colour valueColour { 0xff8dd0db };
// A NaN stands for a host value that is not a number; the cases below expect it to give the lowest
// entry that its prmid shows, or no icon at all.
constexpr double valueNaN = std::numeric_limits<double>::quiet_NaN();

/** A rotary slider as the panels set one up for these styles: no text box, a value colour. */
struct BoxRig
{
    // An interval of 0 keeps fractional values such as -0.005 unrounded. setValue clamps to the
    // range of -1000 to maximum, which is why the direction test writes the value object directly.
    BoxRig (juce::LookAndFeel& style, int w, int h, double value, double maximum = 1000.0)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (-1000.0, maximum, 0.0);
        slider.setColour (juce::Slider::textBoxTextColourId, valueColour);
        slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff40434a));
        slider.setBounds (0, 0, w, h);
        slider.setLookAndFeel (&style);
        slider.setValue (value, juce::dontSendNotification);
    }
    // Detaches the style, so no slider still refers to it when the test's style object is
    // destroyed.
    ~BoxRig() { slider.setLookAndFeel (nullptr); }

    // A chainable setter for the component properties that the styles read, e.g. rig.with
    // ("prmid", 1).
    BoxRig& with (const char* property, const juce::var& v)
    {
        slider.getProperties().set (property, v);
        return *this;
    }
    juce::Image paint() { return testsupport::GuiFixture::paintComponent (slider, boxBackdrop); }

    juce::Slider slider;
};

/** The text that a table entry shows. */
juce::String shownText (zu::valuebox::OutlineEntry e)
{
    // Rebuilds the expected text from the entry alone. Signed entries store value + 100, so index
    // 125 gives "+25", 100 gives "0" with no sign, and 75 gives "-25".
    switch (e.table)
    {
        case zu::valuebox::OutlineTable::clockDivisions: return zu::outlines::clockDivisionTexts[(size_t) e.index];
        case zu::valuebox::OutlineTable::signedNumbers:
            return (e.index > 100 ? "+" : "") + juce::String (e.index - 100);
        case zu::valuebox::OutlineTable::plainNumbers: return juce::String (e.index);
    }
    return {};
}

juce::Image valueBoxReference (int w, int h, const std::function<void (juce::Graphics&)>& draw)
{
    return testsupport::GuiFixture::render (w, h, boxBackdrop, draw);
}

::testing::AssertionResult sameValueBoxImage (const juce::Image& actual, const juce::Image& expected)
{
    // The tests count an empty difference region as a match; otherwise the message reports where
    // the images differ.
    const auto diff = testsupport::GuiFixture::differenceBounds (actual, expected);
    if (diff.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "images differ in " << diff.toString();
}

/** The highest alpha among pixels of the area that differ from the backdrop, as seen on it: the
    brightest channel difference over the backdrop, relative to the value colour's. */
int maxChannelIn (const juce::Image& image, juce::Rectangle<int> area)
{
    // Only the green channel is scanned. The backdrop's green is 0x12 and the value colour's is
    // 0xd0, so a higher reading means more of the value colour shows.
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = std::max (best, (int) image.getPixelAt (x, y).getGreen());
    return best;
}
} // namespace valueboxtest

using namespace valueboxtest;

struct GuiValueBoxStyles : testsupport::GuiFixture
{};

TEST (GuiValueBoxIndex, PrmidAndValueChooseTheEntry)
{
    struct Case
    {
        int prmid;
        double value;
        const char* shown;
    };
    // Each row traces one mapping. For prmid 0 the whole value picks a clock division: 13.9
    // becomes 13, which is "1/128", and 20 stays at "1/128". For prmid 2, 0..1 becomes 0..100 (1.2
    // stays at 100). For prmid 3, 0..1 becomes 1..127, e.g. 0.5 gives 1 + 126 × 0.5 = 64. Prmid 4
    // shifts the value by -2, and prmid 5 shifts it by -12 within -12..+12.
    const Case cases[] = {
        { 0, 13.9, "1/128" },
        { 0, -0.5, "1/1" },
        { 0, 20.0, "1/128" },
        { 0, 7.0, "1/16" },
        { 1, 0.999, "+99" },
        { 1, -0.005, "0" },
        { 1, -1.5, "-100" },
        { 1, 0.25, "+25" },
        { 2, 0.5, "50" },
        { 2, 1.2, "100" },
        { 3, 0.0, "1" },
        { 3, 0.5, "64" },
        { 3, 1.0, "127" },
        { 4, 0.0, "-2" },
        { 4, 2.0, "0" },
        { 5, 12.0, "0" },
        { 5, 30.0, "+12" },
        { 5, 0.0, "-12" },
        { 1, valueNaN, "-100" },
        { 1, 1e10, "+100" },
        { 0, valueNaN, "1/1" },
        { 0, 1e10, "1/128" },
        { 3, valueNaN, "0" },
        { 3, -1e10, "0" },
        { 2, -1e300, "0" },
        { 5, valueNaN, "-12" },
        // A float parameter's 0.7 reaches the slider as 0.69999998807907104.
        { 1, (double) 0.7f, "+70" },
        { 1, (double) -0.7f, "-70" },
        { 2, (double) 0.7f, "70" },
        { 2, (double) 0.29f, "29" },
    };
    // The float cases show that scaling is not a bare truncation: 0.69999998 × 100 must still give
    // "+70", not "+69".
    for (const auto& c : cases)
    {
        const auto entry = zu::valuebox::outlineEntryFor (c.prmid, c.value);
        ASSERT_TRUE (entry.has_value()) << c.prmid;
        EXPECT_EQ (shownText (*entry), c.shown) << "prmid " << c.prmid << ", value " << c.value;
    }
    // Only prmids 0 to 5 have a table; any other gives no entry, so the box falls back to the
    // slider's own text.
    for (int prmid : { -1, -3, 6, 7, 1000 })
        EXPECT_FALSE (zu::valuebox::outlineEntryFor (prmid, 0.5).has_value()) << prmid;
}

TEST (GuiValueBoxIndex, WholeValuesOnlyForFiniteValuesInIntRange)
{
    // truncatedValue cuts toward zero (5.7 gives 5, -0.9 gives 0). It returns nothing for NaN, for
    // infinities and for values beyond int's range, such as 1e10.
    EXPECT_EQ (zu::valuebox::truncatedValue (5.7), 5);
    EXPECT_EQ (zu::valuebox::truncatedValue (-0.9), 0);
    EXPECT_EQ (zu::valuebox::truncatedValue (-1.0), -1);
    EXPECT_FALSE (zu::valuebox::truncatedValue (valueNaN).has_value());
    EXPECT_FALSE (zu::valuebox::truncatedValue (1e10).has_value());
    EXPECT_FALSE (zu::valuebox::truncatedValue (-std::numeric_limits<double>::infinity()).has_value());
}

TEST_F (GuiValueBoxStyles, CtrlBoxFitsTheChosenOutlineIntoItsValueArea)
{
    ZuCLAF_CtrlBox ctrlStyle;
    ZuCLAF_ArpBox arpStyle;
    constexpr int w = 90, h = 40;
    for (auto* style : { (juce::LookAndFeel*) &ctrlStyle, (juce::LookAndFeel*) &arpStyle })
    {
        // Under prmid 1, -0.005 must draw the same entry as 0.0, so the reference is built from
        // outlineEntryFor (1, 0.0).
        BoxRig rig (*style, w, h, -0.005);
        rig.with ("prmid", 1);
        // CtrlBox keeps a 20-pixel strip at the right for its arrows; ArpBox gives the value the
        // whole width.
        const auto width = style == &ctrlStyle ? (float) w - 20.0f : (float) w;
        const auto expected = valueBoxReference (w, h, [&] (juce::Graphics& g) {
            auto p = zu::valuebox::outlinePath (*zu::valuebox::outlineEntryFor (1, 0.0));
            // The outline is fitted into a 26-pixel band centred vertically; for h = 40 it spans y
            // 6.5 to 32.5.
            zu::icons::fitInto (p, { 0.0f, (float) h / 2.0f - 13.5f, width, 26.0f });
            g.setColour (valueColour);
            g.fillPath (p);
        });
        const auto image = rig.paint();
        testsupport::saveForViewing (image, style == &ctrlStyle ? "ctrlbox-prmid1" : "arpbox-prmid1");
        EXPECT_TRUE (sameValueBoxImage (image, expected)) << (style == &ctrlStyle ? "CtrlBox" : "ArpBox");
    }
}

TEST_F (GuiValueBoxStyles, PrmidWithoutDigitsIsClockDivisionsAndOthersShowTheSlidersText)
{
    ZuCLAF_CtrlBox style;
    constexpr int w = 90, h = 40;
    const auto paintWith = [&] (const juce::var* prmid) {
        BoxRig rig (style, w, h, 7.0);
        // Every fallback draws "T", so images of boxes that fall back can be compared with each
        // other.
        rig.slider.textFromValueFunction = [] (double) { return juce::String ("T"); };
        if (prmid != nullptr)
            rig.with ("prmid", *prmid);
        return rig.paint();
    };
    // A non-numeric string var counts as prmid 0, so "abc" draws the clock division just as 0
    // does. Six, "7" and -3 have no table, so they draw the slider text as if no prmid were set.
    const juce::var zero (0), text ("abc"), six (6), seven ("7"), minusThree (-3);
    const auto clock = paintWith (&zero);
    EXPECT_TRUE (sameValueBoxImage (paintWith (&text), clock)) << "\"abc\" counts as 0";

    const auto ownText = paintWith (nullptr);
    // The fallback reference is the slider text in the Light face at 36, centred in the width left
    // of the arrow strip.
    const auto expectedText = valueBoxReference (w, h, [&] (juce::Graphics& g) {
        ZuCLAF_Base::drawText3 (g, "T", "Light", { 0.0f, 0.0f, (float) w - 20.0f, (float) h }, 36.0f, valueColour,
                                juce::Justification::centred);
    });
    EXPECT_TRUE (sameValueBoxImage (ownText, expectedText)) << "missing prmid";
    for (const auto* p : { &six, &seven, &minusThree })
        EXPECT_TRUE (sameValueBoxImage (paintWith (p), ownText)) << p->toString();
}

TEST_F (GuiValueBoxStyles, ArrowsFadeInAndDisabledBoxesAreGreyWithout)
{
    ZuCLAF_CtrlBox style;
    constexpr int w = 90, h = 40;
    // The CtrlBox splits into a 20-pixel arrow strip at the right and the value area to its left.
    const juce::Rectangle<int> arrows (w - 20, 0, 20, h), value (0, 0, w - 20, h);
    struct Case
    {
        const char* name;
        bool enabled;
        const char* fade; // null: missing
        bool arrowsShown;
        juce::uint8 arrowGreenAtLeast;
    };
    // A missing fade or a fade of 0 hides the arrows, and a fade of 1.5 shows them with green of
    // at least 0xb0. A disabled box hides them even with a fade of 1.
    for (const auto& c : { Case { "missing", true, nullptr, false, 0 }, Case { "0", true, "0", false, 0 },
                           Case { "1.5", true, "1.5", true, 0xb0 }, Case { "disabled", false, "1", false, 0 } })
    {
        BoxRig rig (style, w, h, 0.5);
        rig.with ("prmid", 2);
        if (c.fade != nullptr)
            rig.with ("fade", c.fade);
        rig.slider.setEnabled (c.enabled);
        const auto image = rig.paint();
        // Clipping to the arrow strip keeps the value's pixels out of the ink search.
        const auto ink = testsupport::GuiFixture::inkBounds (image.getClippedImage (arrows), boxBackdrop);
        EXPECT_EQ (! ink.isEmpty(), c.arrowsShown) << c.name;
        if (c.arrowsShown)
        {
            EXPECT_GE (maxChannelIn (image, arrows), c.arrowGreenAtLeast) << c.name << ": full alpha";
        }
        // The value: its colour, or the grey when disabled.
        EXPECT_EQ (maxChannelIn (image, value), c.enabled ? valueColour.getGreen() : 0x46) << c.name;
    }
}

TEST_F (GuiValueBoxStyles, ArpBoxHighlightFollowsTheFlag)
{
    ZuCLAF_ArpBox style;
    BoxRig rig (style, 60, 24, 3.0);
    // Empty text leaves only the box fill, so the centre pixel shows either the fill or the bare
    // backdrop.
    rig.slider.textFromValueFunction = [] (double) { return juce::String(); };
    const auto draw = [&] (bool over) {
        return valueBoxReference (60, 24, [&] (juce::Graphics& g) { ZuCLAF_ArpBox::drawBox (g, rig.slider, over); });
    };
    // drawBox takes the mouse flag directly; with true it fills the box with the background colour
    // that BoxRig set.
    const auto idle = draw (false), over = draw (true);
    EXPECT_EQ (idle.getPixelAt (30, 12), boxBackdrop);
    EXPECT_EQ (over.getPixelAt (30, 12), juce::Colour (0xff40434a));
    // A real paint, with no mouse over the slider, must match the idle drawing.
    EXPECT_TRUE (sameValueBoxImage (rig.paint(), idle)) << "the real box, not under the mouse";
}

TEST (GuiValueBoxAreas, NumberBoxesLayOutTextAndArrows)
{
    struct Case
    {
        const char* name;
        zu::valuebox::NumberBoxAreas (*areas) (float, float);
        float w, h;
        juce::Rectangle<float> text, arrows;
    };
    // Rectangles are x, y, width and height. For the Barbox at w = 80 the text starts at 24 and is
    // 80 − 48 = 32 wide, the arrows start at 80 − 17 = 63, and the heights are h − 4 and h − 10.
    // Narrow boxes get text widths of zero, never negative ones.
    const Case cases[] = {
        { "Barbox 80 x 20", ZuCLAF_Barbox::areas, 80, 20, { 24, 2, 32, 16 }, { 63, 5, 14, 10 } },
        { "Barbox 40 x 20", ZuCLAF_Barbox::areas, 40, 20, { 16, 2, 0, 16 }, { 23, 5, 14, 10 } },
        { "tempo box 104 x 24", ZuCLAF_Barbox::areas, 104, 24, { 24, 2, 56, 20 }, { 87, 5, 14, 14 } },
        { "Numbox2 60 x 30", ZuCLAF_Numbox2::areas, 60, 30, { 2.5f, 4.5f, 41, 21 }, { 47.5f, 6.5f, 12, 14 } },
        { "CtrlBoxCc 91 x 32", ZuCLAF_CtrlBoxCc::areas, 91, 32, { 0, 0, 73, 32 }, { 74, 0, 7.5f, 32 } },
        { "CtrlBoxCc 10 x 32", ZuCLAF_CtrlBoxCc::areas, 10, 32, { 0, 0, 0, 32 }, { 1, 0, 0, 32 } },
    };
    for (const auto& c : cases)
    {
        const auto a = c.areas (c.w, c.h);
        EXPECT_EQ (a.text, c.text) << c.name;
        EXPECT_EQ (a.arrows, c.arrows) << c.name;
    }
}

TEST_F (GuiValueBoxStyles, NumberBoxesDrawTheirTextArrowsAndDisabledLooks)
{
    ZuCLAF_Numbox2 numStyle;
    ZuCLAF_Barbox barStyle;
    ZuCLAF_CtrlBoxCc ccStyle;
    const auto text = [] (BoxRig& rig, const char* t) {
        rig.slider.textFromValueFunction = [t] (double) { return juce::String (t); };
    };

    {
        BoxRig rig (numStyle, 60, 30, 1.0);
        text (rig, "16");
        const auto image = rig.paint();
        // At rest the arrows show at 0.3: an alpha of 76 over the backdrop.
        const auto arrowGreen = maxChannelIn (image, { 48, 6, 12, 15 });
        // The expected green blends the value colour at alpha 76 over the backdrop; the tolerance
        // of 12 absorbs edge smoothing.
        const auto expected = boxBackdrop.overlaidWith (valueColour.withAlpha ((juce::uint8) 76)).getGreen();
        EXPECT_NEAR (arrowGreen, expected, 12);
        EXPECT_FALSE (
            testsupport::GuiFixture::inkBounds (image.getClippedImage ({ 2, 4, 41, 22 }), boxBackdrop).isEmpty());
        rig.slider.setEnabled (false);
        // A disabled Numbox2 paints nothing, not even its background.
        EXPECT_TRUE (testsupport::GuiFixture::inkBounds (rig.paint(), boxBackdrop).isEmpty()) << "nothing at all";
    }
    {
        BoxRig rig (barStyle, 80, 20, 1.0);
        text (rig, "4");
        rig.with ("fade", 1);
        const auto image = rig.paint();
        // With a fade of 1, the Barbox fills its rounded background with the slider's background
        // colour; the point (5, 10) lies inside that fill, left of the text.
        EXPECT_EQ (image.getPixelAt (5, 10), juce::Colour (0xff40434a));
        // Right of the rounded corners, left of the arrows.
        const auto textInk =
            testsupport::GuiFixture::inkBounds (image.getClippedImage ({ 2, 0, 58, 20 }), juce::Colour (0xff40434a));
        EXPECT_FALSE (textInk.isEmpty());
        // The clip started at x = 2, so the ink rectangle is shifted by 2 before it is checked
        // against the text area from areas().
        EXPECT_TRUE (juce::Rectangle<int> (24, 2, 32, 16).contains (textInk + juce::Point<int> (2, 0)))
            << "text in its area: " << textInk.toString();
        EXPECT_GT (maxChannelIn (image, { 63, 5, 14, 10 }), 0x90) << "arrows at 0.8";
        rig.slider.setEnabled (false);
        // When disabled, the Barbox keeps only its rounded background: no text and no arrows.
        EXPECT_TRUE (sameValueBoxImage (rig.paint(), valueBoxReference (80, 20,
                                                                        [] (juce::Graphics& g) {
                                                                            g.setColour (juce::Colour (0xff40434a));
                                                                            g.fillRoundedRectangle (0.0f, 0.0f, 80.0f,
                                                                                                    20.0f, 2.0f);
                                                                        })))
            << "background only";
    }
    {
        BoxRig rig (ccStyle, 91, 32, 1.0);
        text (rig, "CC 1");
        rig.with ("fade", 1);
        // The CtrlBoxCc is disabled while its fade is 1; it must still draw grey text and no
        // arrows.
        rig.slider.setEnabled (false);
        const auto image = rig.paint();
        EXPECT_EQ (maxChannelIn (image, { 0, 0, 73, 32 }), 0x46) << "grey text";
        EXPECT_TRUE (
            testsupport::GuiFixture::inkBounds (image.getClippedImage ({ 73, 0, 18, 32 }), boxBackdrop).isEmpty())
            << "no arrows";
    }
}

TEST_F (GuiValueBoxStyles, DirectionBoxesShowTheIconOfTheirMode)
{
    ZuCLAF_Dirbox dirStyle;
    ZuCLAF_Dirbox2 dir2Style;
    constexpr int w = 30, h = 26;
    // The reference is a white highlight at alpha 0.08 × fade over the whole box, then the icon
    // fitted into a centred 20 by 16 box, filled or stroked 1 pixel wide.
    const auto expectedFor = [&] (juce::Path (*icon)(), bool filled, double fade) {
        return valueBoxReference (w, h, [&] (juce::Graphics& g) {
            g.setColour (juce::Colours::white.withAlpha (zu::alphaFromFactor (0.08 * fade)));
            g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f);
            if (icon == nullptr)
                return;
            auto p = icon();
            zu::icons::fitInto (p, { w / 2.0f - 10.0f, h / 2.0f - 8.0f, 20.0f, 16.0f });
            g.setColour (valueColour);
            if (filled)
                g.fillPath (p);
            else
                g.strokePath (p,
                              juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        });
    };
    struct Case
    {
        juce::LookAndFeel* style;
        double value;
        juce::Path (*icon)();
        bool filled;
    };
    // Dirbox picks its icon from the whole part of the value (3.5 acts as 3, 5.7 as 5) and draws
    // none for 6 and up, below 0 or for NaN. Dirbox2 has three modes, showing svgDir2, svgDir3 and
    // a filled svgDir5.
    const Case cases[] = {
        { &dirStyle, 0.0, zu::icons::svgDir2, false },
        { &dirStyle, 1.0, zu::icons::svgDir1, false },
        { &dirStyle, 2.0, zu::icons::svgDir3, false },
        { &dirStyle, 3.5, zu::icons::svgDir4, false },
        { &dirStyle, 4.0, zu::icons::svgDir5, true },
        { &dirStyle, 5.7, zu::icons::svgDir6, true },
        { &dirStyle, 6.0, nullptr, false },
        { &dirStyle, -1.0, nullptr, false },
        { &dirStyle, valueNaN, nullptr, false },
        { &dirStyle, 1e10, nullptr, false },
        { &dir2Style, 0.0, zu::icons::svgDir2, false },
        { &dir2Style, 1.0, zu::icons::svgDir3, false },
        { &dir2Style, 2.9, zu::icons::svgDir5, true },
        { &dir2Style, 3.0, nullptr, false },
    };
    for (const auto& c : cases)
    {
        // A maximum of 1e11 lets the range hold 1e10; the value object is then set directly,
        // bypassing the clamp.
        BoxRig rig (*c.style, w, h, 0.0, 1e11);
        rig.slider.getValueObject() = c.value; // unclamped, as a host may leave it
        rig.with ("fade", 0.5);
        EXPECT_TRUE (sameValueBoxImage (rig.paint(), expectedFor (c.icon, c.filled, 0.5)))
            << (c.style == &dirStyle ? "Dirbox " : "Dirbox2 ") << c.value;
    }

    // A disabled Dirbox draws only its highlight, with no icon, even at the valid mode 4.
    BoxRig disabled (dirStyle, w, h, 4.0);
    disabled.with ("fade", 1.0);
    disabled.slider.setEnabled (false);
    EXPECT_TRUE (sameValueBoxImage (disabled.paint(), expectedFor (nullptr, false, 1.0))) << "highlight only";
}
