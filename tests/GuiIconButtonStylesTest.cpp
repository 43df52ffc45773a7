/*
 * Pixel tests for icon-button styles. They cover segmented direction buttons, whose icon comes
 * from their numeric text and whose rounded corners come from the "index" property. They also
 * cover icon buttons tinted by the "fade" property, an icon-menu variant, nudge arrows and arp
 * arrows. Each test builds a ButtonRig around a fixture-held style, sets text, properties or
 * state, paints, and probes pixels or compares whole images.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/IconButtonStyles.h"
#include "support/ButtonProbes.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

// Named, not anonymous: the tests may be built as one unity file.
namespace iconbuttonstyletests
{
using Rig = testsupport::ButtonRig;
using testsupport::countNear;
using testsupport::inkNear;
using testsupport::pixelIs;
using testsupport::sameImage;

const juce::Colour boxOff (Rig::boxOff), boxOn (Rig::boxOn), textOff (Rig::textOff), textOn (Rig::textOn),
    backdrop (Rig::backdrop);

struct GuiIconButtonStyles : testsupport::GuiFixture
{
    ZuCLAF_DirSvgButton segment;
    ZuCLAF_DirSvgButton2 arpSegment;
    ZuCLAF_IconButton icon;
    ZuCLAF_IconMenuButton iconMenu;
    ZuCLAF_NudgeButton nudge;
    ZuCLAF_ArpArwButton arpArrow;

    // A 46 x 32 segment with the given text, index and toggle state, painted once.
    juce::Image segmentImage (const juce::String& text, int index, bool toggled = false)
    {
        Rig rig (segment, 46, 32, text);
        rig.button.getProperties().set ("index", index);
        rig.button.setToggleState (toggled, juce::dontSendNotification);
        return rig.paint();
    }
};

TEST_F (GuiIconButtonStyles, SegmentIconsByModeText)
{
    // "7" is outside the drawn modes, so only the background appears.
    EXPECT_TRUE (inkNear (segmentImage ("7", 2), { 0, 0, 46, 32 }, boxOff, 1).isEmpty()) << "background only";
    // Text that is not a number draws the same icon as mode 0.
    EXPECT_TRUE (sameImage (segmentImage ("x", 2), segmentImage ("0", 2))) << "no number: forward";
    for (int mode = 0; mode < 6; ++mode)
    {
        const auto image = segmentImage (juce::String (mode), 2);
        // Saved for inspection by eye; nothing here is asserted on the file.
        testsupport::saveForViewing (image, "segment-" + juce::String (mode));
        const auto ink = inkNear (image, { 0, 0, 46, 32 }, boxOff, 10);
        EXPECT_FALSE (ink.isEmpty()) << mode;
        // 0.28 x 32 is about 9 px, so the ink must stay within an 8-px margin, leaving one pixel
        // for antialiasing.
        EXPECT_TRUE (juce::Rectangle<int> (8, 8, 30, 16).contains (ink)) << mode << ": inside 0.28 h of the edges";
        // Each mode is compared with every lower one, so all six icons must differ from each
        // other.
        for (int other = 0; other < mode; ++other)
            EXPECT_FALSE (sameImage (image, segmentImage (juce::String (other), 2))) << mode << " vs " << other;
    }
}

TEST_F (GuiIconButtonStyles, SegmentCornersFollowIndex)
{
    // With no index property, the segment rounds its left corners and keeps its right corners
    // square.
    Rig missing (segment, 46, 32, "0");
    const auto image = missing.paint();
    // The tolerance of 40 allows for antialiasing at the rounded corner.
    EXPECT_TRUE (pixelIs (image, 0, 0, backdrop, 40)) << "left corners rounded";
    EXPECT_TRUE (pixelIs (image, 45, 0, boxOff)) << "right corners square";
    // Index 5 rounds the right end and index 3 rounds neither, so the corners follow the index.
    const auto last = segmentImage ("0", 5);
    EXPECT_TRUE (pixelIs (last, 0, 0, boxOff));
    EXPECT_TRUE (pixelIs (last, 45, 31, backdrop, 40));
    const auto middle = segmentImage ("0", 3);
    EXPECT_TRUE (pixelIs (middle, 0, 0, boxOff));
    EXPECT_TRUE (pixelIs (middle, 45, 31, boxOff));
}

TEST_F (GuiIconButtonStyles, ToggledSegmentVeilsItsIcon)
{
    // Every pixel, icon included, is the untoggled one under white at 0x26.
    const auto off = segmentImage ("0", 2), on = segmentImage ("0", 2, true);
    const juce::Colour veil (0x26ffffff);
    int mismatches = 0;
    // The 1-px border is skipped, where rounded corners blend differently with the backdrop.
    for (int y = 1; y < 31; ++y)
        for (int x = 1; x < 45; ++x)
            mismatches += testsupport::near (on.getPixelAt (x, y), off.getPixelAt (x, y).overlaidWith (veil)) ? 0 : 1;
    EXPECT_EQ (mismatches, 0);
    EXPECT_FALSE (inkNear (off, { 8, 8, 30, 16 }, boxOff, 10).isEmpty()) << "an icon to veil";
}

TEST_F (GuiIconButtonStyles, ArpSegmentsRoundTheirRightEndAtTwo)
{
    Rig rig (arpSegment, 46, 32, "2");
    rig.button.getProperties().set ("index", 2);
    const auto image = rig.paint();
    EXPECT_TRUE (pixelIs (image, 45, 0, backdrop, 40));
    EXPECT_FALSE (inkNear (image, { 8, 8, 30, 16 }, boxOff, 10).isEmpty());
    rig.button.setButtonText ("3");
    // With text "3" no ink may fall inside the 4-px inset, so that mode draws no icon in this
    // variant.
    EXPECT_TRUE (inkNear (rig.paint(), { 0, 0, 46, 32 }, boxOff, 1).getIntersection ({ 4, 4, 38, 24 }).isEmpty());
}

TEST_F (GuiIconButtonStyles, IconButtonTintAndIcons)
{
    // "dice" at fade 0, untoggled: a fully transparent square, the die in the off colour.
    Rig dice (icon, 20, 30, "dice");
    dice.button.getProperties().set ("fade", 0.0);
    auto image = dice.paint();
    // (1, 6) is the corner of an 18 x 18 square centred in 20 x 30 ((20 - 18) / 2 = 1, (30 - 18) /
    // 2 = 6).
    EXPECT_TRUE (pixelIs (image, 1, 6, backdrop));
    EXPECT_GT (countNear (image, { 3, 8, 14, 14 }, boxOff), 10);

    // Toggled: the grey square and the on colour.
    dice.button.setToggleState (true, juce::dontSendNotification);
    image = dice.paint();
    // Toggled, the square is the solid grey 0xff3b3f45.
    EXPECT_TRUE (pixelIs (image, 1, 6, juce::Colour (0xff3b3f45)));
    EXPECT_GT (countNear (image, { 3, 8, 14, 14 }, boxOn), 4);

    // At full fade the square shows white at 0x14.
    Rig menu (icon, 20, 30, "menu");
    menu.button.getProperties().set ("fade", 1.0);
    // At fade 1 the square is white at 0x14 over the backdrop; at fade 0, as above, it is
    // invisible.
    EXPECT_TRUE (
        pixelIs (menu.paint(), 1, 6, backdrop.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 0x14))));

    // Other names: no square; unknown names: nothing at all.
    Rig close (icon, 20, 30, "close");
    close.button.getProperties().set ("fade", 1.0);
    EXPECT_TRUE (pixelIs (close.paint(), 1, 6, backdrop));
    // Names are matched case-sensitively: "Dice" draws nothing at all.
    Rig unknown (icon, 20, 30, "Dice");
    EXPECT_TRUE (testsupport::GuiFixture::inkBounds (unknown.paint(), backdrop).isEmpty());
}

TEST_F (GuiIconButtonStyles, IconMenuButtonDrawsNoDie)
{
    Rig dice (iconMenu, 20, 30, "dice");
    dice.button.getProperties().set ("fade", 1.0);
    const auto tinted = boxOff.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    // The whole square is the tint over the off box, with no other colour inside, so no die is
    // drawn.
    EXPECT_TRUE (inkNear (dice.paint(), { 1, 6, 18, 18 }, tinted, 1).isEmpty()) << "square and tint, no icon";

    Rig menu (iconMenu, 20, 30, "menu");
    menu.button.setState (juce::Button::buttonDown);
    // Pressed, the menu icon still draws in the off text colour.
    EXPECT_GT (countNear (menu.paint(), { 8, 8, 4, 14 }, textOff), 1) << "pressing does not count";
}

TEST_F (GuiIconButtonStyles, NudgeArrowColour)
{
    Rig rig (nudge, 24, 24, "1");
    const auto& b = rig.button;
    // A non-zero fade gives the off colour brightened by 0.55 even with both flags set. At fade 0,
    // either flag gives the on colour and neither gives the off colour.
    EXPECT_EQ (ZuCLAF_NudgeButton::arrowColour (b, 0.5, true, true), textOff.brighter (0.55f));
    EXPECT_EQ (ZuCLAF_NudgeButton::arrowColour (b, 0.0, true, false), textOn);
    EXPECT_EQ (ZuCLAF_NudgeButton::arrowColour (b, 0.0, false, true), textOn);
    EXPECT_EQ (ZuCLAF_NudgeButton::arrowColour (b, 0.0, false, false), textOff);

    rig.button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    rig.button.getProperties().set ("fade", 0.5);
    rig.button.setState (juce::Button::buttonDown);
    // Painting takes the off colour from the button's own textColourOffId, brightened by 0.55 at
    // fade 0.5.
    EXPECT_GT (countNear (rig.paint(), { 4, 4, 16, 16 }, juce::Colour (0xff606060).brighter (0.55f)), 2);

    Rig two (nudge, 24, 24, "2");
    // Text "2" draws no arrow.
    EXPECT_TRUE (inkNear (two.paint(), { 2, 2, 20, 20 }, boxOff, 1).isEmpty());
}

TEST_F (GuiIconButtonStyles, DisabledArpArrowKeepsItsArrow)
{
    Rig rig (arpArrow, 20, 40, ">");
    juce::Component parent;
    parent.addAndMakeVisible (rig.button);
    parent.setEnabled (false);
    const auto image = rig.paint();
    // (2, 20) shows the backdrop, so the disabled arrow has no band behind it.
    EXPECT_TRUE (pixelIs (image, 2, 20, backdrop)) << "no band";
    EXPECT_GT (countNear (image, { 6, 12, 8, 16 }, textOff, 40), 2);
    // Detaches the button before the rest of the test uses other rigs.
    parent.removeAllChildren();

    Rig pressed (arpArrow, 20, 40, "<");
    pressed.button.setState (juce::Button::buttonDown);
    // Pressed, the band is white at 0x26 over the backdrop.
    EXPECT_TRUE (pixelIs (pressed.paint(), 2, 20, backdrop.overlaidWith (juce::Colour (0x26ffffff))));
}
} // namespace iconbuttonstyletests
