/*
 * Paints buttons through several ZuCLAF text-button styles with the ButtonRig helper and checks
 * pixels, ink bounds and a few static layout helpers of the styles. Each case makes a fresh rig
 * with a style, a size and optional text, then sets the toggle state, button state, colours or
 * properties on its button. It paints the rig and probes the image against the rig's box and text
 * colours. The fixture holds one object of each style, which the cases hand to Rig by reference.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/TextButtonStyles.h"
#include "support/ButtonProbes.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

// Named, not anonymous: the tests may be built as one unity file.
namespace textbuttonstyletests
{
using Rig = testsupport::ButtonRig;
using testsupport::countNear;
using testsupport::inkNear;
using testsupport::pixelIs;
using testsupport::sameImage;

const juce::Colour boxOff (Rig::boxOff), boxOn (Rig::boxOn), textOff (Rig::textOff), textOn (Rig::textOn),
    backdrop (Rig::backdrop);

struct GuiTextButtonStyles : testsupport::GuiFixture
{
    ZuCLAF_ClkGateButton clkGate;
    ZuCLAF_ArpLaneButton arpLane;
    ZuCLAF_RndRstButton rndRst;
    ZuCLAF_RstLocksButton rstLocks;
    ZuCLAF_OkButton ok;
    ZuCLAF_ScaleNoteButton scaleNote;
    ZuCLAF_StpLckButton stepLock;
    ZuCLAF_StepGateButton stepGate;
};

TEST_F (GuiTextButtonStyles, BoxedTogglesLookOnWhilePressedOrToggled)
{
    // For each of the three styles the box is on when the button is pressed or toggled, and off
    // only when neither holds.
    for (auto* style : std::initializer_list<juce::LookAndFeel*> { &clkGate, &arpLane, &rndRst })
        for (const auto& [toggled, state, on] : { std::tuple { false, juce::Button::buttonNormal, false },
                                                  { false, juce::Button::buttonDown, true },
                                                  { true, juce::Button::buttonNormal, true } })
        {
            Rig rig (*style, 60, 24, "ON");
            rig.button.setToggleState (toggled, juce::dontSendNotification);
            rig.button.setState (state);
            // Pixel 30, 2 lies in the box near the top middle, above the text.
            EXPECT_TRUE (pixelIs (rig.paint(), 30, 2, on ? boxOn : boxOff));
        }
}

TEST_F (GuiTextButtonStyles, ClockGateTextIgnoresTheTextColourIds)
{
    for (const bool on : { false, true })
    {
        Rig rig (clkGate, 60, 24, "Gate");
        rig.button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
        rig.button.setColour (juce::TextButton::textColourOnId, juce::Colours::red);
        rig.button.setToggleState (on, juce::dontSendNotification);
        const auto image = rig.paint();
        // Dark text on the on box, pale on the off box: the fullest ink pixel shows the colour.
        const auto text = on ? juce::Colour (0xff1a1b1e) : boxOff.overlaidWith (juce::Colour (0xa6ffffff));
        EXPECT_TRUE (testsupport::near (testsupport::extremePixel (image, { 4, 4, 52, 16 }, ! on), text, 6))
            << "on " << on;
        // No red pixel appears anywhere, so the red set on both text colour ids is never used.
        EXPECT_EQ (countNear (image, { 0, 0, 60, 24 }, juce::Colours::red, 40), 0);
    }
}

TEST_F (GuiTextButtonStyles, OkButtonIsOnOnlyWhilePressed)
{
    Rig plain (ok, 80, 24, "OK"), toggled (ok, 80, 24, "OK"), pressed (ok, 80, 24, "OK");
    toggled.button.setToggleState (true, juce::dontSendNotification);
    pressed.button.setState (juce::Button::buttonDown);
    // The toggle state alone leaves the OK button's image unchanged.
    EXPECT_TRUE (sameImage (plain.paint(), toggled.paint()));
    EXPECT_TRUE (pixelIs (pressed.paint(), 40, 2, boxOn));
    EXPECT_TRUE (pixelIs (toggled.paint(), 40, 2, boxOff));
}

TEST_F (GuiTextButtonStyles, OnlyTheExactCancelSitsAtTheLeft)
{
    const struct
    {
        const char* text;
        bool atLeft;
    } cases[] = { { "Cancel", true }, { "cancel", false }, { "Cancel ", false }, { "OK", false } };
    for (const auto& c : cases)
    {
        Rig rig (ok, 120, 24, c.text);
        const auto ink = inkNear (rig.paint(), { 0, 3, 120, 18 }, boxOff, 20);
        ASSERT_FALSE (ink.isEmpty()) << c.text;
        if (c.atLeft)
            EXPECT_LE (ink.getX(), 3) << c.text;
        else
            EXPECT_NEAR (ink.getX(), 120 - ink.getRight(), 3) << c.text;
    }
}

TEST_F (GuiTextButtonStyles, DisabledOffLaneMenuTextTurnsGrey)
{
    for (const bool on : { false, true })
    {
        Rig rig (rndRst, 90, 24, "Reset");
        rig.button.setToggleState (on, juce::dontSendNotification);
        // The guard disables the button through a parent for the rest of this iteration.
        testsupport::DisabledParent parent (rig.button);
        const auto image = rig.paint();
        EXPECT_TRUE (pixelIs (image, 45, 2, on ? boxOn : boxOff)) << "the box is drawn either way";
        // Off text turns grey 0xff909090 when disabled, while on text keeps textOn.
        EXPECT_GT (countNear (image, { 0, 0, 90, 24 }, on ? textOn : juce::Colour (0xff909090)), 3) << on;
    }
}

TEST_F (GuiTextButtonStyles, ResetLocksDotAndTextShareTheInnerStrip)
{
    // The dot's centre by width, and its ink where the button is drawn without text.
    for (const auto& [w, centre] : { std::pair { 100, 42.0f }, { 84, 42.0f }, { 80, 40.0f }, { 70, 38.0f } })
    {
        EXPECT_FLOAT_EQ (ZuCLAF_RstLocksButton::dotCentreX ((float) w), centre) << w;
        Rig rig (rstLocks, w, 24);
        const auto dot = inkNear (rig.paint(), { 30, 2, 30, 20 }, boxOff, 20);
        EXPECT_NEAR (dot.toFloat().getCentreX(), centre, 0.6f) << w;
        // The dot is about 8 pixels wide at each of these widths.
        EXPECT_NEAR (dot.getWidth(), 8, 1) << w;
    }
    // At width 100 the text gets an 8-wide strip starting at x 54.
    EXPECT_EQ (ZuCLAF_RstLocksButton::textArea (100.0f, 24.0f), juce::Rectangle<float> (54.0f, 0.0f, 8.0f, 24.0f));

    // 91 wide leaves the text no room.
    Rig withText (rstLocks, 91, 24, "Reset Locks"), without (rstLocks, 91, 24);
    EXPECT_TRUE (sameImage (withText.paint(), without.paint()));
    // At 91 wide the text area has zero width, so drawing the text adds nothing to the image.
    EXPECT_EQ (ZuCLAF_RstLocksButton::textArea (91.0f, 24.0f).getWidth(), 0.0f);
}

TEST_F (GuiTextButtonStyles, ScaleNoteShowsItsNameOnlyWhenIsTextIsOne)
{
    Rig bare (scaleNote, 32, 32, "C#");
    bare.button.setButtonText ({});
    const auto noText = bare.paint();
    const struct
    {
        juce::var value;
        bool present, text;
    } cases[] = { { {}, false, false }, { 0, true, false },  { "true", true, false },
                  { 1, true, true },    { "1", true, true }, { true, true, true } };
    for (const auto& c : cases)
    {
        Rig rig (scaleNote, 32, 32, "C#");
        if (c.present)
            rig.button.getProperties().set ("istext", c.value);
        // The cases are judged against the rig whose text was emptied, so any extra ink counts as
        // drawn text.
        EXPECT_EQ (! sameImage (rig.paint(), noText), c.text) << c.value.toString();
    }
}

TEST_F (GuiTextButtonStyles, StepLockDotBrightensUnderTheMouseAndVanishesWhenDisabled)
{
    Rig idle (stepLock, 8, 8), over (stepLock, 8, 8);
    over.button.setState (juce::Button::buttonOver);
    EXPECT_TRUE (pixelIs (idle.paint(), 4, 4, boxOff));
    // Hovering brightens the dot by 0.08.
    EXPECT_TRUE (pixelIs (over.paint(), 4, 4, boxOff.brighter (0.08f)));

    for (const bool toggled : { false, true })
    {
        Rig rig (stepLock, 8, 8);
        rig.button.setToggleState (toggled, juce::dontSendNotification);
        testsupport::DisabledParent parent (rig.button);
        // A disabled step lock paints nothing over the backdrop, whether toggled or not.
        EXPECT_TRUE (testsupport::GuiFixture::inkBounds (rig.paint(), backdrop).isEmpty()) << toggled;
    }
}

TEST_F (GuiTextButtonStyles, ClockGateSwitchHalvesAndHover)
{
    const auto [upper, lower] = ZuCLAF_StepGateButton::halves (60, 25);
    EXPECT_EQ (upper, juce::Rectangle<int> (0, 0, 60, 12));
    EXPECT_EQ (lower, juce::Rectangle<int> (0, 13, 60, 12));
    // At height 25 row 12 is the gap between the two 12-row halves; at height 1 the lower half
    // starts at y 1 with zero height.
    EXPECT_EQ (ZuCLAF_StepGateButton::halves (60, 1).second, juce::Rectangle<int> (0, 1, 60, 0));

    using Half = ZuCLAF_StepGateButton::Half;
    const struct
    {
        bool over;
        int y, h;
        Half lit;
    } cases[] = { { true, 12, 25, Half::none }, { true, 11, 25, Half::upper }, { true, 13, 25, Half::lower },
                  { false, 3, 25, Half::none }, { true, 12, 24, Half::none },  { true, 11, 24, Half::upper } };
    for (const auto& c : cases)
        EXPECT_EQ (ZuCLAF_StepGateButton::hoveredHalf (c.over, c.y, c.h), c.lit) << c.y << " of " << c.h;

    // Clock selected (toggle off): the upper half in the on colour, the lower one lit by the mouse.
    Rig rig (stepGate, 60, 25);
    const auto image = testsupport::GuiFixture::render (
        60, 25, backdrop, [&] (juce::Graphics& g) { ZuCLAF_StepGateButton::drawSwitch (g, rig.button, Half::lower); });
    testsupport::saveForViewing (image, "clock-gate-switch");
    EXPECT_TRUE (pixelIs (image, 2, 6, boxOn));
    // The lower half shows the hover colour 0xff3a3b3f rather than the on colour.
    EXPECT_TRUE (pixelIs (image, 2, 18, juce::Colour (0xff3a3b3f)));
    EXPECT_TRUE (pixelIs (image, 30, 12, backdrop)) << "the gap row";
}
} // namespace textbuttonstyletests
