/*
 * Tests label and octave-slider styles. LabelRig paints a Label through a style; each render is
 * compared with a reference drawn directly by ZuCLAF_Base::drawText or drawText3 on the same
 * backdrop, and the difference is reported as a bounding box. The pure layout helpers are checked
 * on their own with exact rectangles: litRow, label2Band, tooltipParts, tooltipColumns, nameBand
 * and nameColour. OctaveStep sets up a slider the way the step editor does, so the lit row, row
 * tint and background can be probed per case.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

#include <limits>

namespace labelstylestest
{
// The dark backdrop under every label render and reference.
const juce::Colour labelBackdrop { 0xff121212 };

struct LabelRig
{
    LabelRig (juce::LookAndFeel& style, int w, int h, const juce::String& text, juce::Colour colour)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, colour);
        // Loud background and outline colours, so a style that drew either would fail the image
        // comparison.
        label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
        label.setColour (juce::Label::outlineColourId, juce::Colours::yellow);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setBounds (0, 0, w, h);
        label.setLookAndFeel (&style);
    }
    // Detaches the style before the label is destroyed.
    ~LabelRig() { label.setLookAndFeel (nullptr); }

    juce::Image paint() { return testsupport::GuiFixture::paintComponent (label, labelBackdrop); }

    juce::Label label;
};

::testing::AssertionResult sameLabelImages (const juce::Image& actual, const juce::Image& expected)
{
    // The bounds of all pixels that differ; empty means the images match.
    const auto diff = testsupport::GuiFixture::differenceBounds (actual, expected);
    if (diff.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "images differ in " << diff.toString();
}

juce::Image drawnAs (int w, int h, const std::function<void (juce::Graphics&)>& draw)
{
    return testsupport::GuiFixture::render (w, h, labelBackdrop, draw);
}

/** The octave step as the step editor sets one up. */
struct OctaveStep
{
    // A vertical bar slider from 0 to 4 in steps of 1, 56 x 68, with its background given as a hex
    // string in "bgc".
    OctaveStep (ZuCLAF_MSliderOct& style, double value, juce::Colour thumb)
    {
        slider.setSliderStyle (juce::Slider::LinearBarVertical);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 4.0, 1.0);
        slider.setColour (juce::Slider::thumbColourId, thumb);
        slider.getProperties().set ("bgc", "ff27282c");
        slider.setBounds (0, 0, 56, 68);
        slider.setLookAndFeel (&style);
        slider.getValueObject() = value;
    }
    ~OctaveStep() { slider.setLookAndFeel (nullptr); }

    juce::Slider slider;
};
} // namespace labelstylestest

using namespace labelstylestest;

struct GuiLabelStyles : testsupport::GuiFixture
{};

TEST_F (GuiLabelStyles, OctaveStepLightsTheRowOfItsValue)
{
    // Rows are 12 px high every 13 px, 2 px in from each edge: y = 2 + (4 - v) x 13, so 2 gives 28
    // and 4 gives 2.
    EXPECT_EQ (ZuCLAF_MSliderOct::litRow (2.0), juce::Rectangle<float> (2.0f, 28.0f, 52.0f, 12.0f));
    EXPECT_EQ (ZuCLAF_MSliderOct::litRow (4.0), juce::Rectangle<float> (2.0f, 2.0f, 52.0f, 12.0f));
    // 0.9 gives y 54, the row of 0, so fractions are truncated rather than rounded; NaN and huge
    // values light no row.
    EXPECT_EQ (ZuCLAF_MSliderOct::litRow (0.9), juce::Rectangle<float> (2.0f, 54.0f, 52.0f, 12.0f));
    EXPECT_FALSE (ZuCLAF_MSliderOct::litRow (std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE (ZuCLAF_MSliderOct::litRow (1e10).has_value());

    ZuCLAF_MSliderOct style;
    const juce::Colour lane (0xff90d08d);
    struct Case
    {
        const char* name;
        double value;
        juce::Colour thumb;
        bool enabled;
        juce::uint32 rows;
        int litRow; // -1: none
    };
    // Rows are the lane colour at 0x1a, or 0x33 when the thumb alpha is exactly 0xb2. Disabled
    // rows are white at 0x08, with the lit row in 0xff373a40 instead of the thumb. Row 0 is the
    // top, value 4.
    const Case cases[] = {
        { "value 2", 2.0, lane, true, 0x1a90d08d, 2 },
        { "value 4", 4.0, lane, true, 0x1a90d08d, 0 },
        { "playing (alpha 0xb2)", 0.0, lane.withAlpha ((juce::uint8) 0xb2), true, 0x3390d08d, 4 },
        { "alpha 0xb3", 0.0, lane.withAlpha ((juce::uint8) 0xb3), true, 0x1a90d08d, 4 },
        { "disabled", 3.0, lane, false, 0x08ffffff, 1 },
        { "NaN", std::numeric_limits<double>::quiet_NaN(), lane, true, 0x1a90d08d, -1 },
    };
    for (const auto& c : cases)
    {
        OctaveStep step (style, c.value, c.thumb);
        step.slider.setEnabled (c.enabled);
        const auto image = testsupport::GuiFixture::paintComponent (step.slider, juce::Colours::black);
        testsupport::saveForViewing (image, juce::String ("octave-") + c.name);
        const auto bg = juce::Colour (0xff27282c);
        EXPECT_EQ (image.getPixelAt (1, 30), bg) << c.name << ": the bgc fill left of the rows";
        for (int row = 0; row < 5; ++row)
        {
            // x 28 and y 8 + 13 x row hit the middle of each 12-px row.
            const auto pixel = image.getPixelAt (28, 8 + 13 * row);
            const auto rowsOver = bg.overlaidWith (juce::Colour (c.rows));
            const auto lit =
                row == c.litRow ? rowsOver.overlaidWith (c.enabled ? c.thumb : juce::Colour (0xff373a40)) : rowsOver;
            // Red and green may each differ by 2, to allow for blending rounding.
            EXPECT_LE (std::abs (pixel.getGreen() - lit.getGreen()), 2) << c.name << ", row " << row;
            EXPECT_LE (std::abs (pixel.getRed() - lit.getRed()), 2) << c.name << ", row " << row;
        }
    }
}

TEST_F (GuiLabelStyles, LabelDimsWhenDisabledAndLabel2KeepsItsColour)
{
    ZuCLAF_Label labelStyle;
    ZuCLAF_Label2 label2Style;
    const juce::Colour text (0xffe0e0e0);
    for (bool enabled : { true, false })
    {
        LabelRig rig (labelStyle, 120, 30, "Swing", text);
        rig.label.setEnabled (enabled);
        const auto expected = drawnAs (120, 30, [&] (juce::Graphics& g) {
            // The reference uses drawText with 0.6; a disabled label keeps its colour but at alpha
            // 0.38.
            ZuCLAF_Base::drawText (g, "Swing", "Regular", { 0.0f, 0.0f, 120.0f, 30.0f }, 0.6f,
                                   text.withAlpha (enabled ? 1.0f : 0.38f), juce::Justification::centredLeft);
        });
        EXPECT_TRUE (sameLabelImages (rig.paint(), expected)) << "ZuCLAF_Label, enabled " << enabled;
    }
    // 0.38 x 255 is about 96.9, stored as 0x61.
    EXPECT_EQ (text.withAlpha (0.38f).getAlpha(), 0x61);

    struct Case
    {
        const char* size; // null: missing
        float bandY, bandH;
    };
    // The band has the height given by "size" (12 when missing), centred in 30. "20" gives y 5,
    // and "-4" collapses to zero height at y 15.
    for (const auto& c : { Case { nullptr, 9.0f, 12.0f }, Case { "20", 5.0f, 20.0f }, Case { "-4", 15.0f, 0.0f } })
    {
        for (bool enabled : { true, false })
        {
            LabelRig rig (label2Style, 120, 30, "Root", text.withAlpha ((juce::uint8) 0x80));
            rig.label.setJustificationType (juce::Justification::topLeft);
            if (c.size != nullptr)
                rig.label.getProperties().set ("size", c.size);
            rig.label.setEnabled (enabled);
            EXPECT_EQ (zu::labels::label2Band (rig.label), juce::Rectangle<float> (0.0f, c.bandY, 120.0f, c.bandH));
            const auto expected = drawnAs (120, 30, [&] (juce::Graphics& g) {
                // ZuCLAF_Label2 draws with the label's own colour and alpha 0x80, enabled or not.
                ZuCLAF_Base::drawText3 (g, "Root", "Regular", { 0.0f, c.bandY, 120.0f, c.bandH }, 13.0f,
                                        text.withAlpha ((juce::uint8) 0x80), juce::Justification::topLeft);
            });
            EXPECT_TRUE (sameLabelImages (rig.paint(), expected))
                << "ZuCLAF_Label2 size " << (c.size != nullptr ? c.size : "missing") << ", enabled " << enabled;
        }
    }
}

TEST_F (GuiLabelStyles, MidiMapLabelDrawsItsEdgesAndText)
{
    ZuCLAF_MidiMapLabel style;
    LabelRig rig (style, 60, 20, "", juce::Colours::white);
    const auto image = rig.paint();
    // (0.5, 0.5, 1, h - 1) covers half of pixels 0 and 1; (w - 1, 0.5, 1, h - 1) all of pixel w - 1.
    EXPECT_GT (image.getPixelAt (0, 10).getRed(), 0x60) << "left edge, whatever the text";
    EXPECT_GT (image.getPixelAt (1, 10).getRed(), 0x60);
    EXPECT_NEAR (image.getPixelAt (59, 10).getRed(), 0xd0, 3) << "right edge";
    // The middle pixel is the backdrop, so no background is filled.
    EXPECT_EQ (image.getPixelAt (30, 10), labelBackdrop) << "no background";

    LabelRig narrow (style, 1, 20, "C3", juce::Colours::white);
    // Painting a 1-px-wide label only has to complete.
    narrow.paint(); // a zero-width text area: no assertion
    SUCCEED();
}

TEST_F (GuiLabelStyles, InfoIconIsFittedAndTranslucent)
{
    ZuCLAF_InfoSvgLabel style;
    LabelRig rig (style, 20, 14, "ignored", juce::Colours::white);
    const auto image = rig.paint();
    testsupport::saveForViewing (image, "info-label");
    const auto ink = testsupport::GuiFixture::inkBounds (image, labelBackdrop);
    // The icon is fitted 12 px high in the 14-px label and centred horizontally.
    EXPECT_NEAR (ink.getHeight(), 12, 1);
    EXPECT_NEAR (ink.getCentreX(), 10, 1);
    const auto expected = labelBackdrop.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
    EXPECT_NEAR (image.getPixelAt (10, 2).getRed(), expected.getRed(), 1) << "the disc, white at alpha 0xe6";

    // At 2 px wide the expected result is the icon path filled exactly as stored, with no fitting.
    LabelRig tiny (style, 2, 14, {}, juce::Colours::white);
    const auto untransformed = testsupport::GuiFixture::render (2, 14, labelBackdrop, [] (juce::Graphics& g) {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
        g.fillPath (zu::icons::infoSvgData());
    });
    EXPECT_TRUE (sameLabelImages (tiny.paint(), untransformed));
}

TEST_F (GuiLabelStyles, TooltipSplitsIntoTwoColumns)
{
    struct SplitCase
    {
        const char* text;
        int parts;
    };
    // Text splits at underscores, except inside quotes. "a_" still gives two parts, the empty
    // string none.
    for (const auto& c : { SplitCase { "Title_Desc", 2 }, SplitCase { "a_", 2 }, SplitCase { "a_b_c", 3 },
                           SplitCase { "", 0 }, SplitCase { "\"a_b\"", 1 }, SplitCase { "plain", 1 },
                           SplitCase { "Pitch A Value: C1_Drag \"up_down\" to change", 2 } })
        EXPECT_EQ (zu::labels::tooltipParts (c.text).size(), c.parts) << c.text;

    // At 300 px the first column is 138 px, then a 16-px gap, then 146 px for the second.
    const auto wide = zu::labels::tooltipColumns (300.0f, 24.0f);
    EXPECT_EQ (wide.first, juce::Rectangle<float> (0.0f, 0.0f, 138.0f, 24.0f));
    EXPECT_EQ (wide.second, juce::Rectangle<float> (154.0f, 0.0f, 146.0f, 24.0f));
    // At 100 px there is a single full-width column and the second is empty.
    const auto narrow = zu::labels::tooltipColumns (100.0f, 24.0f);
    EXPECT_EQ (narrow.first, juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 24.0f));
    EXPECT_EQ (narrow.second.getWidth(), 0.0f);

    ZuCLAF_TooltipLabel style;
    const juce::Colour text (0xb2ffffff);
    const auto paintTip = [&] (const char* tip) {
        LabelRig rig (style, 300, 24, tip, text);
        return rig.paint();
    };
    const auto expected = drawnAs (300, 24, [&] (juce::Graphics& g) {
        ZuCLAF_Base::drawText3 (g, "Title", "Regular", wide.first, 13.0f, text, juce::Justification::centredLeft);
        ZuCLAF_Base::drawText3 (g, "Desc", "Regular", wide.second, 13.0f, text, juce::Justification::centredLeft);
    });
    EXPECT_TRUE (sameLabelImages (paintTip ("Title_Desc"), expected));
    const auto blank = drawnAs (300, 24, [] (juce::Graphics&) {});
    // Only a two-part tip is drawn; three parts or empty text leave the backdrop untouched.
    EXPECT_TRUE (sameLabelImages (paintTip ("a_b_c"), blank)) << "three parts: nothing";
    EXPECT_TRUE (sameLabelImages (paintTip (""), blank));
    EXPECT_FALSE (sameLabelImages (paintTip ("\"a_b\""), blank)) << "quoted: one part";

    LabelRig labelRig (style, 10, 10, "x", text);
    labelRig.label.setFont (juce::Font (21.0f));
    // The style's label font is the label's own font, here 21 px high.
    EXPECT_EQ (style.getLabelFont (labelRig.label).getHeight(), 21.0f);
}

TEST_F (GuiLabelStyles, NameLabelBandAndColour)
{
    // An 18-px band centred with integer arithmetic: (30 - 18) / 2 and (31 - 18) / 2 both give y
    // 6.
    EXPECT_EQ (zu::labels::nameBand (90, 30), juce::Rectangle<float> (0.0f, 6.0f, 90.0f, 18.0f));
    EXPECT_EQ (zu::labels::nameBand (90, 31), juce::Rectangle<float> (0.0f, 6.0f, 90.0f, 18.0f));

    ZuCLAF_NameLabel style;
    const juce::Colour translucent (0x80ff8080);
    for (bool enabled : { true, false })
    {
        LabelRig rig (style, 90, 30, "Velocity", translucent);
        rig.label.setEnabled (enabled);
        const auto colour = zu::labels::nameColour (rig.label);
        // The text alpha 0x80 is replaced by 0xff when enabled and 0x61 when disabled, and red is
        // 255 / 1.05 cast down to 242.
        EXPECT_EQ (colour.getAlpha(), enabled ? 0xff : 0x61);
        EXPECT_EQ (colour.getRed(), (juce::uint8) (255 / 1.05f));
        const auto expected = drawnAs (90, 30, [&] (juce::Graphics& g) {
            ZuCLAF_Base::drawText3 (g, "Velocity", "Regular", { 0.0f, 6.0f, 90.0f, 18.0f }, 18.0f, colour,
                                    juce::Justification::centredLeft);
        });
        EXPECT_TRUE (sameLabelImages (rig.paint(), expected)) << "enabled " << enabled;
    }
}
