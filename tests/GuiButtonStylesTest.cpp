/*
 * Checks the custom button styles by painting buttons through the ButtonRig helper and probing
 * colours, ink bounds and counts of near-matching pixels. Each case picks a toggle state, button
 * state and enablement, plus the properties the styles read, such as "isgate", "bgc", "fade",
 * "fontsize" and "cornerfactor". In the loops that use a shared parent, each button joins the
 * parent so that disabling the parent disables the button, then leaves it before the rig goes out
 * of scope. The fixture holds one instance of each style, shared by the rigs built in a test.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/StyleIcons.h"
#include "support/ButtonProbes.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

namespace
{
using Rig = testsupport::ButtonRig;
constexpr auto backdrop = Rig::backdrop;
// Shared reference colours from the rig: the backdrop behind every paint and the off and on
// colours for box and text.
constexpr auto boxOff = Rig::boxOff, boxOn = Rig::boxOn, textOff = Rig::textOff, textOn = Rig::textOn;
using testsupport::countNear;
using testsupport::inkIn;
using testsupport::inkNear;
using testsupport::near;
using testsupport::pixelIs;
using testsupport::sameImage;

/** Over the backdrop, as the screen shows a translucent colour. */
juce::Colour over (juce::uint32 colour)
{
    // Mirrors how a translucent colour appears once composited over the backdrop, for comparing
    // against rendered pixels.
    return juce::Colour (backdrop).overlaidWith (juce::Colour (colour));
}

// One style object of each kind, owned by the fixture and shared by every rig the test builds with
// it.
struct GuiButtonStyles : testsupport::GuiFixture
{
    ZuCLAF_MidiKeyButton midiKey;
    ZuCLAF_StepGateButton2 gate;
    ZuCLAF_ScalePresetButton scalePreset;
    ZuCLAF_GlobalSettingButton globalSettings;
    ZuCLAF_DirButton dir;
};
} // namespace

//==============================================================================
TEST_F (GuiButtonStyles, KeyIconHasAFrameTwoBlackKeysAndTwoNotches)
{
    auto icon = midiKey.keyIconPath;
    // The key icon is a 14 unit square; scaling by 10 fills the 140 px image, so each probe is
    // icon units times 10.
    icon.applyTransform (juce::AffineTransform::scale (10.0f));
    const auto image = render (140, 140, juce::Colours::black, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.fillPath (icon);
    });

    const struct
    {
        int x, y;
        bool filled;
        const char* what;
    } probes[] = {
        { 5, 70, true, "left edge of the frame" },
        { 135, 70, true, "right edge" },
        { 70, 5, true, "top edge" },
        { 25, 135, true, "bottom edge" },
        { 45, 135, false, "notch at x 4..5" },
        { 95, 135, false, "notch at x 9..10" },
        { 45, 50, true, "first black key" },
        { 95, 50, true, "second black key" },
        { 20, 50, false, "white key" },
        { 70, 110, false, "white key below the keys" },
        { 45, 110, true, "gap under the first key" },
        { 95, 110, true, "gap under the second key" },
    };
    for (const auto& p : probes)
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getBrightness() > 0.5f, p.filled) << p.what;
}

TEST_F (GuiButtonStyles, MidiKeyBoxFollowsToggleHoverPressAndEnablement)
{
    juce::Component parent;
    const struct
    {
        bool toggled;
        juce::Button::ButtonState state;
        bool enabled;
        juce::Colour box, content;
    } cases[] = {
        { false, juce::Button::buttonNormal, true, juce::Colour (boxOff), juce::Colour (textOff) },
        { true, juce::Button::buttonNormal, true, juce::Colour (boxOn), juce::Colour (textOn) },
        { false, juce::Button::buttonOver, true, juce::Colour (boxOff).brighter (0.06f), juce::Colour (textOff) },
        // Held down it looks on, and JUCE counts a pressed button as under the mouse too.
        { false, juce::Button::buttonDown, true, juce::Colour (boxOn).brighter (0.06f), juce::Colour (textOn) },
        { true, juce::Button::buttonNormal, false, over (0x0affffff),
          over (0x0affffff).overlaidWith (juce::Colour (0x4cffffff)) },
    };
    // Disabling goes through the parent, as the button counts as disabled when its parent is. Each
    // pass restores the parent and removes the button before the rig is destroyed, so the parent
    // never keeps a pointer to a deleted child.
    for (const auto& c : cases)
    {
        Rig rig (midiKey, 100, 24, "Midi TP");
        parent.addAndMakeVisible (rig.button);
        rig.button.setToggleState (c.toggled, juce::dontSendNotification);
        rig.button.setState (c.state);
        parent.setEnabled (c.enabled);
        const auto image = rig.paint();
        SCOPED_TRACE (juce::String ("toggled ") + (c.toggled ? "1" : "0") + " state " + juce::String ((int) c.state)
                      + " enabled " + (c.enabled ? "1" : "0"));
        testsupport::saveForViewing (image, "midikey-" + juce::String ((int) c.toggled) + juce::String ((int) c.state)
                                                + juce::String ((int) c.enabled));

        // Pixel (30, 2) is box fill away from the text, and (5, 12) is the left edge of the icon's
        // frame at its 5 px inset.
        EXPECT_TRUE (pixelIs (image, 30, 2, c.box));
        EXPECT_TRUE (pixelIs (image, 5, 12, c.content)) << "frame of the key icon";
        // The text region starts at x 24, right of the icon box; at least 11 pixels within 6 of
        // the content colour are required.
        EXPECT_GT (countNear (image, { 24, 0, 76, 24 }, c.content, 6), 10) << "text in the content colour";
        parent.setEnabled (true);
        parent.removeChildComponent (&rig.button);
    }
}

TEST_F (GuiButtonStyles, MidiKeyIconAndTextAreasShrinkWithTheButton)
{
    // 24 wide or less: no text at all.
    Rig narrow (midiKey, 24, 24, "Midi TP");
    Rig narrowEmpty (midiKey, 24, 24);
    // At 24 px wide the painting with a caption must equal the one without, which shows that no
    // text is drawn.
    EXPECT_TRUE (sameImage (narrow.paint(), narrowEmpty.paint()));

    // The icon at full size fills its 14 x 14 box at (5, 5).
    const auto icon = inkIn (narrowEmpty.paint(), { 3, 3, 18, 18 }, juce::Colour (boxOff));
    // Ink is sought just around the icon box, and must fill exactly the 14 x 14 square at (5, 5).
    EXPECT_EQ (icon, juce::Rectangle<int> (5, 5, 14, 14));

    // 10 wide or less: the icon box has no width, so the icon is drawn unscaled at its own place.
    Rig tiny (midiKey, 10, 24);
    const auto image = tiny.paint();
    // In a 10 px button the frame's left edge lands at x 0, and (5, 16) falls below the icon,
    // still showing the box colour.
    EXPECT_TRUE (pixelIs (image, 0, 7, juce::Colour (textOff))) << "left edge of the unscaled frame";
    EXPECT_TRUE (pixelIs (image, 5, 16, juce::Colour (boxOff))) << "below the unscaled icon";
}

//==============================================================================
namespace
{
juce::Colour withAlphaByte (juce::uint32 rgb, juce::uint8 alpha)
{
    // Keeps the RGB and sets the alpha byte, so 0xa6 is 0.65 of 255 (165.75 rounded up) and 0xd2
    // is 0.825 of 255 (210.4 rounded down).
    return juce::Colour (rgb).withAlpha (alpha);
}
} // namespace

TEST_F (GuiButtonStyles, GateStepBackgroundAndCircleAlpha)
{
    juce::Component parent;
    const juce::Colour cell (0xff27282c);
    const struct
    {
        const char* bgc;
        const char* fade;
        bool enabled;
        juce::Colour corner, disc;
    } cases[] = {
        { nullptr, nullptr, true, juce::Colour (backdrop),
          juce::Colour (backdrop).overlaidWith (withAlphaByte (boxOff, 0xa6)) }, // 0.65
        { "ff27282c", nullptr, true, cell, cell.overlaidWith (withAlphaByte (boxOff, 0xa6)) },
        { "0xff27282c", "1", true, cell, juce::Colour (boxOff) },
        { nullptr, "0.5", true, juce::Colour (backdrop),
          juce::Colour (backdrop).overlaidWith (withAlphaByte (boxOff, 0xd2)) },   // 0.825
        { nullptr, "7.5", true, juce::Colour (backdrop), juce::Colour (boxOff) },  // a fade past 1 is clamped
        { nullptr, "-9", true, juce::Colour (backdrop), juce::Colour (backdrop) }, // ... and one far below 0
        { nullptr, "nan", true, juce::Colour (backdrop),
          juce::Colour (backdrop).overlaidWith (withAlphaByte (boxOff, 0xa6)) },
        { "zz", "1", false, juce::Colour (backdrop), juce::Colour (0xff383b41) }, // disabled: whatever "fade" holds
    };
    // The corner pixel shows the cell background, taken from "bgc" or else the backdrop. The disc
    // pixel at (20, 7) shows the circle composited at an alpha driven by "fade". A missing or NaN
    // fade gives 0.65, a fade of 1 or above gives full colour, and -9 gives no visible circle at
    // all.
    for (const auto& c : cases)
    {
        Rig rig (gate, 40, 40, "3");
        parent.addAndMakeVisible (rig.button);
        rig.button.setToggleState (true, juce::dontSendNotification);
        // "isgate" is set as an integer here and as a string in later tests; both count as a gate
        // step.
        rig.button.getProperties().set ("isgate", 1);
        if (c.bgc != nullptr)
            rig.button.getProperties().set ("bgc", c.bgc);
        if (c.fade != nullptr)
            rig.button.getProperties().set ("fade", c.fade);
        // The last case disables the button, and the circle then takes a fixed colour whatever
        // "bgc" and "fade" hold.
        parent.setEnabled (c.enabled);
        const auto image = rig.paint();
        SCOPED_TRACE (juce::String (c.bgc ? c.bgc : "-") + " / " + (c.fade ? c.fade : "-"));

        EXPECT_TRUE (pixelIs (image, 0, 0, c.corner));
        EXPECT_TRUE (pixelIs (image, 20, 7, c.disc)) << "inside the filled circle, above the numeral";
        parent.setEnabled (true);
        parent.removeChildComponent (&rig.button);
    }
}

TEST_F (GuiButtonStyles, GateStepIsA32PixelCircleFilledWhenOnAndARingWhenOff)
{
    juce::Component parent;
    const struct
    {
        bool toggled;
        juce::Button::ButtonState state;
        bool enabled;
        juce::Colour disc, ring, symbol;
    } cases[] = {
        { true, juce::Button::buttonNormal, true, juce::Colour (boxOff), juce::Colour (boxOff), juce::Colour (textOn) },
        { false, juce::Button::buttonDown, true, juce::Colour (boxOff), juce::Colour (boxOff),
          juce::Colour (textOn) }, // held: on
        { false, juce::Button::buttonNormal, true, juce::Colour (backdrop), juce::Colour (boxOff),
          juce::Colour (boxOff) },
        { false, juce::Button::buttonOver, true, juce::Colour (backdrop), juce::Colour (boxOff),
          juce::Colour (boxOff) },
        { true, juce::Button::buttonNormal, false, juce::Colour (0xff383b41), juce::Colour (0xff383b41),
          juce::Colour (0xff1f2024) },
        { false, juce::Button::buttonNormal, false, juce::Colour (backdrop), juce::Colour (0xff383b41),
          juce::Colour (0xff373a40) },
    };
    // A held button counts as on, like a toggled one; off draws a ring, and disabling swaps all
    // three colours for fixed darker ones.
    for (const auto& c : cases)
    {
        Rig rig (gate, 48, 44, "8");
        parent.addAndMakeVisible (rig.button);
        rig.button.setToggleState (c.toggled, juce::dontSendNotification);
        rig.button.setState (c.state);
        rig.button.getProperties().set ("isgate", "1");
        // Fade 1 gives the circle full opacity, so disc and ring compare against opaque colours.
        rig.button.getProperties().set ("fade", 1.0);
        parent.setEnabled (c.enabled);
        const auto image = rig.paint();
        SCOPED_TRACE (juce::String ("toggled ") + (c.toggled ? "1" : "0") + " state " + juce::String ((int) c.state)
                      + " enabled " + (c.enabled ? "1" : "0"));
        testsupport::saveForViewing (image, "gate-" + juce::String ((int) c.toggled) + juce::String ((int) c.state)
                                                + juce::String ((int) c.enabled));

        // Circle: the square (w/2 - 16, h/2 - 16, 32, 32) = (8, 6, 32, 32); a ring's 1-px stroke
        // straddles that outline.
        const auto on = c.toggled || c.state == juce::Button::buttonDown;
        // Filled, the ink is exactly the 32 px square at (8, 6); as a ring, the stroke widens it
        // by a pixel on each side to (7, 5, 34, 34).
        EXPECT_EQ (inkBounds (image, juce::Colour (backdrop)),
                   on ? juce::Rectangle<int> (8, 6, 32, 32) : juce::Rectangle<int> (7, 5, 34, 34));
        EXPECT_TRUE (pixelIs (image, 24, 10, c.disc));
        // (24, 6) lies on the circle's top edge, where antialiasing needs the wider tolerance of
        // 40.
        EXPECT_TRUE (pixelIs (image, 24, 6, c.ring, 40)) << "top of the ring";
        // The numeral must put at least 7 near-matching pixels inside the circle's middle.
        EXPECT_GT (countNear (image, { 17, 15, 14, 14 }, c.symbol), 6) << "the numeral";
    }
}

TEST_F (GuiButtonStyles, GateStepNumeralsAndTheirBoxes)
{
    // Circle and background in one colour so that only the numeral shows; it must be the
    // expected outline fitted into (w/2 - 15, h/2 - 6.5, width, 13).
    const struct
    {
        const char* text;
        int numeral;
        float boxWidth;
    } cases[] = {
        { "1", 1, 29.0f },  { "11", 11, 29.0f }, // 1 and 11 sit half a unit further left
        { "5", 5, 30.0f },  { "16", 16, 30.0f }, { "10", 10, 30.0f }, { "0", 1, 30.0f },    { "", 1, 30.0f },
        { "-3", 1, 30.0f }, { "abc", 1, 30.0f }, { "17", 16, 30.0f }, { "999", 16, 30.0f },
    };
    // The expected image is the chosen outline fitted into its box at (9, 15.5) and filled in the
    // on text colour over the backdrop. The cases show that texts that do not give 1 to 16 fall
    // back: "0", empty, "-3" and "abc" draw 1, while "17" and "999" draw 16.
    for (const auto& c : cases)
    {
        Rig rig (gate, 48, 44, c.text);
        rig.button.setColour (juce::TextButton::buttonColourId, juce::Colour (backdrop));
        rig.button.setToggleState (true, juce::dontSendNotification);
        rig.button.getProperties().set ("isgate", 1);
        rig.button.getProperties().set ("bgc", "ff121212");
        const auto image = rig.paint();

        // numberPaths is indexed from zero, so numeral n is at n - 1.
        auto numeral = gate.numberPaths[(size_t) c.numeral - 1];
        zu::icons::fitInto (numeral, { 24.0f - 15.0f, 22.0f - 6.5f, c.boxWidth, 13.0f });
        const auto expected = render (48, 44, juce::Colour (backdrop), [&] (juce::Graphics& g) {
            g.setColour (juce::Colour (textOn));
            g.fillPath (numeral);
        });
        EXPECT_TRUE (sameImage (image, expected)) << "text \"" << c.text << "\"";
    }
}

TEST_F (GuiButtonStyles, NonGateStepsShowTheSlideArrow)
{
    const struct
    {
        const char* isgate;
        bool numeral;
    } cases[] = {
        { nullptr, false }, { "0", false }, { "2", false }, { "1", true }, { "1 ", true }, { "x1", false },
    };
    // Only "1" and "1 " count as a gate and draw a numeral; a missing property, "0", "2" and "x1"
    // draw the slide arrow.
    for (const auto& c : cases)
    {
        Rig rig (gate, 48, 44, "4");
        rig.button.setColour (juce::TextButton::buttonColourId, juce::Colour (backdrop));
        rig.button.setToggleState (true, juce::dontSendNotification);
        if (c.isgate != nullptr)
            rig.button.getProperties().set ("isgate", c.isgate);
        // In a 48 x 44 button the arrow box is (14, 14, 20, 16); the check at (13, 13, 22, 18)
        // allows the 1 px stroke to spill by a pixel.
        const auto ink = inkNear (rig.paint(), { 0, 0, 48, 44 }, juce::Colour (backdrop));

        // The arrow fills (w/2 - 10, h/2 - 8, 20, 16), stroked 1 px; a numeral is 13 high.
        if (c.numeral)
            EXPECT_LE (ink.getHeight(), 14) << (c.isgate ? c.isgate : "-");
        else
            EXPECT_TRUE (ink.getWidth() >= 20 && juce::Rectangle<int> (13, 13, 22, 18).contains (ink))
                << (c.isgate ? c.isgate : "-") << ": " << ink.toString();
    }
}

//==============================================================================
TEST_F (GuiButtonStyles, ScalePresetButtonChangesOnlyWhenPressed)
{
    Rig normal (scalePreset, 120, 24, "Major");
    Rig hovered (scalePreset, 120, 24, "Major");
    hovered.button.setState (juce::Button::buttonOver);
    Rig toggled (scalePreset, 120, 24, "Major");
    toggled.button.setToggleState (true, juce::dontSendNotification);
    Rig pressed (scalePreset, 120, 24, "Major");
    pressed.button.setState (juce::Button::buttonDown);

    const auto plain = normal.paint();
    // Hover and toggle are each painted in their own rig and must match the plain painting
    // exactly.
    EXPECT_TRUE (sameImage (plain, hovered.paint())) << "hovering alone changes nothing";
    EXPECT_TRUE (sameImage (plain, toggled.paint())) << "nor does the toggle state";

    const auto down = pressed.paint();
    testsupport::saveForViewing (plain, "scalepreset-normal");
    testsupport::saveForViewing (down, "scalepreset-down");
    EXPECT_TRUE (pixelIs (plain, 4, 3, juce::Colour (boxOff)));
    // Pressed swaps the box for a faint white overlay and the text for the on colour, so no
    // off-coloured text pixels remain.
    EXPECT_TRUE (pixelIs (down, 4, 3, over (0x14ffffff)));
    EXPECT_GT (countNear (plain, { 8, 0, 92, 24 }, juce::Colour (textOff)), 5);
    EXPECT_EQ (countNear (down, { 8, 0, 92, 24 }, juce::Colour (textOff)), 0);
    EXPECT_GT (countNear (down, { 8, 0, 92, 24 }, juce::Colour (textOn)), 5);

    // The chevron fills the 8.5 square centred in the right-most 20 px: (105.75, 7.75, 8.5, 8.5),
    // flattened to its 14 x 6 proportions.
    const auto chevron = inkNear (plain, { 100, 2, 18, 20 }, juce::Colour (boxOff)); // clear of the box's corners
    // Flattened to 14 x 6 inside the 8.5 square, the chevron is about 8.5 wide and 3.6 high around
    // y 12; the 10 x 7 box allows for antialiasing, and a width of at least 8 shows it was not
    // shrunk further.
    EXPECT_TRUE (juce::Rectangle<int> (105, 9, 10, 7).contains (chevron)) << chevron.toString();
    EXPECT_GE (chevron.getWidth(), 8);
}

TEST_F (GuiButtonStyles, GlobalSettingsShowsItsOwnCaptionAndAChevronThatPointsUpWhenOn)
{
    Rig own (globalSettings, 140, 24, "Fold");
    Rig blank (globalSettings, 140, 24);
    // The caption is the style's own, so a button's text changes nothing in the painting.
    EXPECT_TRUE (sameImage (own.paint(), blank.paint())) << "always \"Global Settings\"";

    // The chevron's wide end is at the top when it points down, at the bottom when it points up.
    const auto chevronRows = [] (const juce::Image& image) {
        // Ink bounds within the right-most 24 px, the chevron's area; the widths of its first and
        // last rows then tell its direction.
        const auto ink = inkIn (image, { 116, 0, 24, 24 }, juce::Colour (backdrop));
        const auto width = [&] (int y) { return inkIn (image, { 116, y, 24, 1 }, juce::Colour (backdrop)).getWidth(); };
        return std::pair { width (ink.getY()), width (ink.getBottom() - 1) };
    };
    const struct
    {
        bool toggled;
        juce::Button::ButtonState state;
        juce::Colour colour;
        bool up;
    } cases[] = {
        { false, juce::Button::buttonNormal, juce::Colour (boxOff), false },
        { true, juce::Button::buttonNormal, juce::Colour (boxOn), true },
        { false, juce::Button::buttonOver, juce::Colour (boxOff), false },
        { false, juce::Button::buttonDown, over (0xb2ffffff), false },
        { true, juce::Button::buttonDown, over (0xb2ffffff), true },
    };
    // Direction follows the toggle state alone, while the colour follows the state: boxOn when
    // toggled, boxOff otherwise, and a white overlay while pressed whatever the toggle.
    for (const auto& c : cases)
    {
        Rig rig (globalSettings, 140, 24);
        rig.button.setToggleState (c.toggled, juce::dontSendNotification);
        rig.button.setState (c.state);
        const auto image = rig.paint();
        testsupport::saveForViewing (image,
                                     "globalsettings-" + juce::String ((int) c.toggled) + juce::String ((int) c.state));
        SCOPED_TRACE (juce::String ("toggled ") + (c.toggled ? "1" : "0") + " state " + juce::String ((int) c.state));

        // Pixel (1, 1) keeps the backdrop, so no box is painted behind the caption.
        EXPECT_TRUE (pixelIs (image, 1, 1, juce::Colour (backdrop))) << "no box";
        const auto [top, bottom] = chevronRows (image);
        EXPECT_EQ (top > bottom, ! c.up) << top << " / " << bottom;
        EXPECT_GT (countNear (image, { 0, 0, 116, 24 }, c.colour), 10) << "caption in the colour";
        const auto caption = inkIn (image, { 0, 0, 116, 24 }, juce::Colour (backdrop));
        // The caption's left ink edge must sit between x 4 and 6.
        EXPECT_GE (caption.getX(), 4);
        EXPECT_LE (caption.getX(), 6) << "left-justified from x 4";
    }
}

//==============================================================================
TEST_F (GuiButtonStyles, DirButtonRoundsOnlyItsFreeCorners)
{
    using Flags = juce::Button::ConnectedEdgeFlags;
    const struct
    {
        int edges;
        bool tl, tr, bl, br;
    } cases[] = {
        { 0, true, true, true, true },
        { Flags::ConnectedOnLeft, false, true, false, true },
        { Flags::ConnectedOnRight, true, false, true, false },
        { Flags::ConnectedOnLeft | Flags::ConnectedOnRight, false, false, false, false },
        { Flags::ConnectedOnTop, false, false, true, true },
        { Flags::ConnectedOnBottom | Flags::ConnectedOnLeft, false, true, false, false },
    };
    // With "cornerfactor" 8, a corner counts as rounded when pixel (1, 1) of that corner is not
    // box-coloured. Only corners whose two edges are both free are rounded: connected on bottom
    // and left leaves just the top-right corner round.
    for (const auto& c : cases)
    {
        Rig rig (dir, 60, 30, "Rnd");
        rig.button.setConnectedEdges (c.edges);
        rig.button.getProperties().set ("cornerfactor", 8.0);
        const auto image = rig.paint();
        const auto square = [&] (int x, int y) { return near (image.getPixelAt (x, y), juce::Colour (boxOff)); };
        EXPECT_EQ (! square (1, 1), c.tl) << "edges " << c.edges;
        EXPECT_EQ (! square (58, 1), c.tr) << "edges " << c.edges;
        EXPECT_EQ (! square (1, 28), c.bl) << "edges " << c.edges;
        EXPECT_EQ (! square (58, 28), c.br) << "edges " << c.edges;
    }

    // The default corner size is 2: pixel (1, 1) is then already inside the box.
    Rig plain (dir, 60, 30);
    const auto image = plain.paint();
    // With the default corner size of 2, pixel (2, 2) is box fill while (0, 0) still falls outside
    // the rounding.
    EXPECT_TRUE (pixelIs (image, 2, 2, juce::Colour (boxOff)));
    EXPECT_FALSE (near (image.getPixelAt (0, 0), juce::Colour (boxOff)));
}

TEST_F (GuiButtonStyles, DirButtonColoursByStateAndEnablement)
{
    juce::Component parent;
    const auto outline = juce::Colour (boxOn).brighter (0.1f);
    const struct
    {
        bool toggled;
        juce::Button::ButtonState state;
        bool enabled;
        juce::Colour fill, edge, text;
        bool hasText;
    } cases[] = {
        { false, juce::Button::buttonNormal, true, juce::Colour (boxOff),
          juce::Colour (backdrop).interpolatedWith (juce::Colour (boxOff), 0.5f), juce::Colour (textOff), true },
        { true, juce::Button::buttonNormal, true, juce::Colour (boxOn),
          juce::Colour (backdrop).interpolatedWith (juce::Colour (boxOn), 0.5f), juce::Colour (textOn), true },
        { false, juce::Button::buttonOver, true, juce::Colour (boxOff), outline, juce::Colour (textOff), true },
        { false, juce::Button::buttonDown, true, juce::Colour (boxOn), outline, juce::Colour (textOn), true },
        // Disabled: the box in the off colour whatever the toggle, no outline and no text.
        { true, juce::Button::buttonOver, false, juce::Colour (boxOff),
          juce::Colour (backdrop).interpolatedWith (juce::Colour (boxOff), 0.5f), juce::Colour (textOn), false },
    };
    // When idle, the top edge is the fill blended halfway with the backdrop; hover or press draws
    // a brighter outline instead. Press also switches the fill and text to the on colours.
    for (const auto& c : cases)
    {
        Rig rig (dir, 80, 30, "Random");
        parent.addAndMakeVisible (rig.button);
        rig.button.setToggleState (c.toggled, juce::dontSendNotification);
        rig.button.setState (c.state);
        parent.setEnabled (c.enabled);
        const auto image = rig.paint();
        SCOPED_TRACE (juce::String ("toggled ") + (c.toggled ? "1" : "0") + " state " + juce::String ((int) c.state)
                      + " enabled " + (c.enabled ? "1" : "0"));
        testsupport::saveForViewing (image, "dir-" + juce::String ((int) c.toggled) + juce::String ((int) c.state)
                                                + juce::String ((int) c.enabled));

        EXPECT_TRUE (pixelIs (image, 6, 4, c.fill));
        // Row 0 is the box's edge, probed mid-width at x 40 with a tolerance of 3.
        EXPECT_TRUE (pixelIs (image, 40, 0, c.edge, 3)) << "top edge";
        const auto textPixels = countNear (image, { 4, 4, 72, 22 }, c.text);
        // Text counts as drawn when more than 5 pixels in the box interior are near the text
        // colour; the disabled case must stay at 5 or fewer.
        EXPECT_EQ (textPixels > 5, c.hasText) << textPixels;
        parent.setEnabled (true);
        parent.removeChildComponent (&rig.button);
    }
}

TEST_F (GuiButtonStyles, DirButtonTextSizeAndFaceComeFromItsProperties)
{
    // Paints "HH" with optional "fontsize" and "fontface" properties and returns the ink height
    // inside the box's edge, roughly the capital height.
    const auto textHeight = [this] (const juce::var* fontsize, const char* face) {
        Rig rig (dir, 120, 40, "HH");
        if (fontsize != nullptr)
            rig.button.getProperties().set ("fontsize", *fontsize);
        if (face != nullptr)
            rig.button.getProperties().set ("fontface", face);
        return inkNear (rig.paint(), { 3, 3, 114, 34 }, juce::Colour (boxOff)).getHeight(); // inside the box's edge
    };
    // A small size, a NaN and a string value cover a shrunken font, a non-finite fallback and a
    // non-numeric property.
    const juce::var small (0.4), nanSize (std::numeric_limits<double>::quiet_NaN()), text ("big");

    const auto standard = textHeight (nullptr, nullptr);
    // The default 0.65 of the 33.6-px text area: a 21.8-pt font, capitals about 15.6 px.
    EXPECT_NEAR (standard, 16, 1.5);
    // Size 0.4 must draw capitals more than 4 px shorter than the default.
    EXPECT_LT (textHeight (&small, nullptr), standard - 4);
    EXPECT_EQ (textHeight (&nanSize, nullptr), standard) << "a non-finite size falls back to the default";
    EXPECT_EQ (textHeight (nullptr, "Light"), standard) << "any face word draws the embedded face";
    EXPECT_EQ (textHeight (nullptr, "nonsense"), standard);
    EXPECT_EQ (textHeight (&text, nullptr), 0) << "a text size reads as 0: no text";
}

//==============================================================================
TEST_F (GuiButtonStyles, ComboBoxFaceForHoverAndPress)
{
    juce::ComboBox box;
    box.setBounds (0, 0, 100, 24);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (boxOff));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (textOn));

    const struct
    {
        bool over, down;
        juce::Colour fill;
        bool chevron;
    } cases[] = {
        { false, false, juce::Colour (boxOff), false },
        { true, false, juce::Colour (boxOff), true },
        { false, true, juce::Colour (0xff27282c), false },
        { true, true, juce::Colour (0xff27282c), true },
    };
    for (const auto& c : cases)
    {
        // Painted over the backdrop with the static face painter; pressed gives the fixed dark
        // fill whatever the background colour, and hover alone adds the chevron.
        const auto image = render (100, 24, juce::Colour (backdrop),
                                   [&] (juce::Graphics& g) { ZuCLAF_Base::drawComboBoxFace (g, box, c.over, c.down); });
        testsupport::saveForViewing (image, "combo-" + juce::String ((int) c.over) + juce::String ((int) c.down));
        EXPECT_TRUE (pixelIs (image, 10, 12, c.fill)) << c.over << c.down;
        // Ink is sought against the fill in the right-hand strip, clear of the rounded corners, so
        // only the chevron can be found there.
        const auto chevron = inkNear (image, { 80, 2, 18, 20 }, c.fill); // clear of the box's corners
        EXPECT_EQ (! chevron.isEmpty(), c.chevron) << c.over << c.down;
        if (c.chevron)
        {
            // In a 100 px box the chevron's box is the one from the 120 px scale preset test
            // shifted 20 px left: (85, 9, 10, 7).
            EXPECT_TRUE (juce::Rectangle<int> (85, 9, 10, 7).contains (chevron)) << chevron.toString();
        }
    }
}
