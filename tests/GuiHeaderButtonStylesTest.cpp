/*
 * Pixel tests for five header button styles. Each test wraps a style from the fixture in one or
 * more ButtonRig instances and sets text, toggle, press, a disabled parent or a button property.
 * It then paints the rig and either compares the whole image with a reference drawn by the same
 * toolkit helpers, or counts pixels near an expected colour inside a probe rectangle. Every colour
 * comes from ButtonRig's constants, so renders and references share one palette.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/ButtonStyleHelpers.h"
#include "gui/toolkit/HeaderButtonStyles.h"
#include "support/ButtonProbes.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

// Named, not anonymous: the tests may be built as one unity file.
namespace headerbuttonstyletests
{
using Rig = testsupport::ButtonRig;
using testsupport::countNear;
using testsupport::inkNear;
using testsupport::pixelIs;
using testsupport::sameImage;

// Local copies of the rig palette, so references and probes name the same colours the rig paints
// with.
const juce::Colour boxOff (Rig::boxOff), boxOn (Rig::boxOn), textOff (Rig::textOff), textOn (Rig::textOn),
    backdrop (Rig::backdrop);

/** An icon alone, fitted and filled over the backdrop, to compare with a style's render. */
juce::Image iconAlone (int w, int h, const juce::Path& icon, juce::Rectangle<float> area, juce::Colour colour)
{
    // The reference holds only the fitted icon on the backdrop, so any extra ink in a style's
    // render, such as text or a box, makes sameImage fail.
    return testsupport::GuiFixture::render (w, h, backdrop, [&] (juce::Graphics& g) {
        g.setColour (colour);
        g.fillPath (zu::buttons::fitted (icon, area));
    });
}

// Each TEST_F gets fresh style objects, so properties or state set on one test's buttons do not
// carry over.
struct GuiHeaderButtonStyles : testsupport::GuiFixture
{
    ZuCLAF_SecTopButton secTop;
    ZuCLAF_PtchTopButton ptchTop;
    ZuCLAF_PowerButton power;
    ZuCLAF_GenButton gen;
    ZuCLAF_StpLockButton stepLock;
};

TEST_F (GuiHeaderButtonStyles, LaneSwitchEyeFollowsActiveness)
{
    // Toggled but disabled: crossed eye, off colour. Untoggled but pressed: open eye, on colour.
    Rig disabledOn (secTop, 13, 24), pressedOff (secTop, 13, 24);
    disabledOn.button.setToggleState (true, juce::dontSendNotification);
    // The guard stays alive to the end of the test, so disabledOn paints as disabled while keeping
    // its toggle state.
    testsupport::DisabledParent parent (disabledOn.button);
    pressedOff.button.setState (juce::Button::buttonDown);

    // A 13 x 22 area at y 1 means the expected icon is inset by one pixel top and bottom of the
    // 24-px-high button.
    const juce::Rectangle<float> iconArea (0.0f, 1.0f, 13.0f, 22.0f);
    EXPECT_TRUE (sameImage (disabledOn.paint(), iconAlone (13, 24, secTop.crossedEye, iconArea, boxOff)));
    EXPECT_TRUE (sameImage (pressedOff.paint(), iconAlone (13, 24, secTop.openEye, iconArea, boxOn)));
}

TEST_F (GuiHeaderButtonStyles, LaneSwitchNarrowerThanTheIconHasNoText)
{
    // At 12 px the button is narrower than the 13-px icon area, so its text must not change the
    // image; at 90 px it must.
    Rig named (secTop, 12, 24, "Velocity"), bare (secTop, 12, 24);
    EXPECT_TRUE (sameImage (named.paint(), bare.paint()));
    Rig wide (secTop, 90, 24, "Velocity"), wideBare (secTop, 90, 24);
    EXPECT_FALSE (sameImage (wide.paint(), wideBare.paint()));
}

TEST_F (GuiHeaderButtonStyles, ModeSwitchShowsTheModeNameNotItsText)
{
    Rig other (ptchTop, 160, 24, "Pitch");
    // "Pitch" is not a mode key this style recognises, so nothing at all is drawn.
    EXPECT_TRUE (testsupport::GuiFixture::inkBounds (other.paint(), backdrop).isEmpty());

    Rig pitch (ptchTop, 160, 24, "Ptch");
    pitch.button.setToggleState (true, juce::dontSendNotification);
    // For "Ptch" the reference is the icon in a 19 x 16 box at (1, 4) plus the caption from x 26
    // across the remaining 134 px (26 + 134 = 160).
    auto expected = iconAlone (160, 24, ptchTop.pitchIcon, { 1.0f, 4.0f, 19.0f, 16.0f }, boxOn);
    {
        juce::Graphics g (expected);
        zu::buttons::drawCaption (g, "Pitch Sequencer", { 26.0f, 3.0f, 134.0f, 18.0f }, boxOn,
                                  juce::Justification::centredLeft);
    }
    EXPECT_TRUE (sameImage (pitch.paint(), expected));

    Rig arp (ptchTop, 160, 24, "Arp");
    // A different mode key must produce a different image, so the icon or caption depends on the
    // text.
    EXPECT_FALSE (sameImage (arp.paint(), pitch.paint()));
}

TEST_F (GuiHeaderButtonStyles, PowerIconNeedsItsTextAndScalesAboutItsCentre)
{
    Rig other (power, 40, 40, "on");
    // 40 x 40 = 1600, so every pixel is the off box colour: text other than "power" draws no icon.
    EXPECT_EQ (countNear (other.paint(), { 0, 0, 40, 40 }, boxOff), 1600) << "background only";

    Rig full (power, 40, 40, "power"), half (power, 40, 40, "power");
    half.button.getProperties().set ("scale", 0.5);
    const auto a = inkNear (full.paint(), { 0, 0, 40, 40 }, boxOff, 10).toFloat();
    const auto b = inkNear (half.paint(), { 0, 0, 40, 40 }, boxOff, 10).toFloat();
    // Half the width with both centres within a pixel shows the scale is applied about the icon's
    // centre, not its corner.
    EXPECT_NEAR (b.getWidth(), a.getWidth() / 2.0f, 1.5f);
    EXPECT_NEAR (b.getCentreX(), a.getCentreX(), 1.0f);
    EXPECT_NEAR (b.getCentreY(), a.getCentreY(), 1.0f);

    // The icon is lit only while toggled and enabled; pressing does not light it.
    Rig pressed (power, 40, 40, "power");
    pressed.button.setState (juce::Button::buttonDown);
    // Pressed but untoggled, the icon still draws in the off text colour.
    EXPECT_GT (countNear (pressed.paint(), { 1, 1, 38, 38 }, textOff), 10);
    Rig disabledOn (power, 40, 40, "power");
    disabledOn.button.setToggleState (true, juce::dontSendNotification);
    testsupport::DisabledParent parent (disabledOn.button);
    EXPECT_GT (countNear (disabledOn.paint(), { 1, 1, 38, 38 }, textOff), 10);
    // Toggled but disabled, not a single pixel may be near the on text colour.
    EXPECT_EQ (countNear (disabledOn.paint(), { 1, 1, 38, 38 }, textOn), 0);

    // Under the mouse, a 1-px frame.
    Rig over (power, 40, 40, "on");
    over.button.setState (juce::Button::buttonOver);
    // Pixel (0, 20) is the left column at mid-height, where the 1-px hover frame lies.
    EXPECT_TRUE (pixelIs (over.paint(), 0, 20, juce::Colour (0xffaaaaaa)));
}

TEST_F (GuiHeaderButtonStyles, GenerateTurnsPaleOnlyWhilePressed)
{
    Rig plain (gen, 30, 30), toggled (gen, 30, 30), pressed (gen, 30, 30);
    toggled.button.setToggleState (true, juce::dontSendNotification);
    pressed.button.setState (juce::Button::buttonDown);
    // Toggling alone changes nothing in this style.
    EXPECT_TRUE (sameImage (plain.paint(), toggled.paint()));
    // Pale is white at alpha 0x80 over the backdrop; the plain button must contain none of it.
    const auto pale = backdrop.overlaidWith (juce::Colour (0x80ffffff));
    EXPECT_GT (countNear (pressed.paint(), { 0, 0, 30, 30 }, pale), 10);
    EXPECT_EQ (countNear (plain.paint(), { 0, 0, 30, 30 }, pale), 0);
    const auto ink = inkNear (plain.paint(), { 0, 0, 30, 30 }, backdrop, 10);
    EXPECT_FALSE (ink.isEmpty());
    // A 15-px square centred in 30 px spans 7.5 to 22.5, which covers pixels 7 to 22, hence the
    // 16-px rectangle at (7, 7).
    EXPECT_TRUE (juce::Rectangle<int> (7, 7, 16, 16).contains (ink)) << "within the centred 15 x 15 square";
}

TEST_F (GuiHeaderButtonStyles, StepLockBandTextAndPadlock)
{
    Rig text (stepLock, 80, 60, "Lock");
    text.button.setButtonText ({});
    // With empty text only the band is inked: 32 px high, centred in 60 ((60 - 32) / 2 = 14),
    // across the full width.
    EXPECT_EQ (inkNear (text.paint(), { 0, 0, 80, 60 }, backdrop, 1), juce::Rectangle<int> (0, 14, 80, 32));

    // The text is 0xb2ffffff toggled or not.
    Rig off (stepLock, 80, 60, "Lock"), on (stepLock, 80, 60, "Lock");
    on.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (sameImage (off.paint(), on.paint()));
    // The text colour is 0xb2ffffff blended over the off box, found inside a band inset by 12 px
    // at each side.
    EXPECT_GT (countNear (off.paint(), { 12, 14, 56, 32 }, boxOff.overlaidWith (juce::Colour (0xb2ffffff))), 5);

    // The padlock: grey when off, the on text colour when on; drawn without the band when disabled.
    Rig lockOff (stepLock, 80, 60), lockOn (stepLock, 80, 60), lockDisabled (stepLock, 80, 60);
    for (auto* r : { &lockOff, &lockOn, &lockDisabled })
        r->button.getProperties().set ("svg", 1);
    lockOn.button.setToggleState (true, juce::dontSendNotification);
    testsupport::DisabledParent parent (lockDisabled.button);
    EXPECT_GT (countNear (lockOff.paint(), { 33, 22, 14, 16 }, juce::Colour (0xff505050)), 10);
    EXPECT_GT (countNear (lockOn.paint(), { 33, 22, 14, 16 }, textOn), 10);
    const auto disabled = lockDisabled.paint();
    // (5, 30) lies inside where the band would be, yet shows the backdrop, so the disabled padlock
    // has no band.
    EXPECT_TRUE (pixelIs (disabled, 5, 30, backdrop));
    // All the ink lies inside the padlock rectangle, because clipping the ink bounds to it leaves
    // them unchanged.
    EXPECT_EQ (inkNear (disabled, { 0, 0, 80, 60 }, backdrop).getIntersection ({ 33, 22, 14, 16 }),
               inkNear (disabled, { 0, 0, 80, 60 }, backdrop));
}
} // namespace headerbuttonstyletests
