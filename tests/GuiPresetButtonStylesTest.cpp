/*
 * Paints buttons drawn by the preset-bar style and the two pattern-slot styles into images, and
 * checks pixels and the styles' static geometry helpers (slot shapes, number areas, icon
 * placement). Each test wraps one of the fixture's three style objects in a ButtonRig, sets button
 * properties such as "svg" and "svgoncolor", the toggle state and enablement, then paints. The
 * image is compared with another painting or with the rig's colours at known points. Both
 * namespace blocks share one name, so the fixture declared in the first is also visible in the
 * second.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/PresetButtonStyles.h"
#include "support/ButtonProbes.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

// Named, not anonymous: the tests may be built as one unity file.
namespace presetbuttonstyletests
{
using Rig = testsupport::ButtonRig;
using testsupport::countNear;
using testsupport::inkNear;
using testsupport::pixelIs;
using testsupport::sameImage;

// Expected pixel colours, copied from ButtonRig's constants so the checks follow whatever colours
// the rig paints with.
const juce::Colour boxOff (Rig::boxOff), boxOn (Rig::boxOn), textOn (Rig::textOn), backdrop (Rig::backdrop);

struct GuiPresetButtonStyles : testsupport::GuiFixture
{
    ZuCLAF_PresetButton preset;
    ZuCLAF_PatternButton pattern;
    ZuCLAF_PatternButton2 key;

    // Paints a 60 by 40 preset-style button. A void svg leaves the property unset rather than
    // storing a void, so "never set" can be compared with explicit values.
    juce::Image presetImage (const juce::String& text, const juce::var& svg, bool toggled = false)
    {
        Rig rig (preset, 60, 40, text);
        if (! svg.isVoid())
            rig.button.getProperties().set ("svg", svg);
        rig.button.setToggleState (toggled, juce::dontSendNotification);
        return rig.paint();
    }
    juce::Image slotImage (juce::LookAndFeel& style, const juce::String& text, int w = 40, int h = 40)
    {
        Rig rig (style, w, h, text);
        return rig.paint();
    }
};

TEST_F (GuiPresetButtonStyles, SvgOneSelectsTheIcon)
{
    const auto icon = presetImage ("menu", 1), text = presetImage ("menu", {});
    ASSERT_FALSE (sameImage (icon, text));
    // Only 1, "1" and true select the icon. juce::var turns "1" and true into the int 1, but the
    // string "true" into 0; 2 and an unset property draw the text.
    const struct
    {
        juce::var svg;
        bool icon;
    } cases[] = { { 1, true }, { "1", true }, { true, true }, { 2, false }, { "true", false }, {} };
    for (const auto& c : cases)
        EXPECT_TRUE (sameImage (presetImage ("menu", c.svg), c.icon ? icon : text)) << c.svg.toString();
}

TEST_F (GuiPresetButtonStyles, IconColoursByToggleAndEnablement)
{
    // An unknown icon name leaves the band alone.
    const juce::Rectangle<int> bandInside (2, 6, 56, 28);
    // The capitalised "Heart" is not one of the icon names placeIcon knows (lower-case "heart"
    // is), so the button draws no icon over the band.
    EXPECT_TRUE (inkNear (presetImage ("Heart", 1), bandInside, boxOff, 1).isEmpty());

    // Toggled: "svgoncolor", 0xff616263 when missing, invisible when it holds no hex digits. A big
    // padlock, so that its strokes have pixels of full colour.
    const auto bigLock = [this] (bool toggled, bool enabled, const juce::var& onColour) {
        Rig rig (preset, 100, 100, "lock");
        rig.button.getProperties().set ("svg", 1);
        if (! onColour.isVoid())
            rig.button.getProperties().set ("svgoncolor", onColour);
        rig.button.setToggleState (toggled, juce::dontSendNotification);
        juce::Component parent;
        parent.addAndMakeVisible (rig.button);
        parent.setEnabled (enabled);
        const auto image = rig.paint();
        parent.removeAllChildren();
        return image;
    };
    // The padlock's strokes lie in this 40 by 38 area around the centre; each check below needs
    // more than 20 pixels close to the expected colour.
    const juce::Rectangle<int> lockArea (30, 31, 40, 38);
    EXPECT_GT (countNear (bigLock (true, true, {}), lockArea, juce::Colour (0xff616263)), 20);
    EXPECT_GT (countNear (bigLock (true, false, {}), lockArea, juce::Colour (0xff616263)), 20) << "also disabled";
    EXPECT_GT (countNear (bigLock (true, true, "ff00ff00"), lockArea, juce::Colours::lime), 20);
    // "zz" has no hex digits, so the toggled icon is invisible and only the band is left.
    EXPECT_TRUE (inkNear (bigLock (true, true, "zz"), { 2, 36, 96, 28 }, boxOff, 1).isEmpty()) << "band only";
    // Untoggled, the icon is white at alpha 0xb2 over the off box.
    EXPECT_GT (countNear (bigLock (false, true, {}), lockArea, boxOff.overlaidWith (juce::Colour (0xb2ffffff))), 20);

    // Disabled: no band; the icon dims, a text does not.
    const auto dimmed = bigLock (false, false, {});
    // Disabled and untoggled, the backdrop shows at (5, 50), so no band is drawn, and the icon
    // drops to white at alpha 0x33.
    EXPECT_TRUE (pixelIs (dimmed, 5, 50, backdrop));
    EXPECT_GT (countNear (dimmed, lockArea, backdrop.overlaidWith (juce::Colour (0x33ffffff))), 20);
    // A text button, unlike the icon, keeps the 0xb2 white while disabled; the extreme pixel must
    // be within 16 of that blend.
    Rig text (preset, 60, 40, "Init");
    testsupport::DisabledParent parent (text.button);
    EXPECT_TRUE (testsupport::near (testsupport::extremePixel (text.paint(), { 0, 0, 60, 40 }, true),
                                    backdrop.overlaidWith (juce::Colour (0xb2ffffff)), 16));
}

TEST_F (GuiPresetButtonStyles, LongNamesStayInsideTheMargins)
{
    // With 12-pixel margins, a 150-wide button may only draw text between x 12 and 138; the name
    // is long enough to reach both margins.
    Rig rig (preset, 150, 40, "A preset name much too long for the bar's button");
    const auto image = rig.paint();
    testsupport::saveForViewing (image, "preset-long-name");
    EXPECT_TRUE (inkNear (image, { 0, 6, 12, 28 }, boxOff, 1).isEmpty());
    EXPECT_TRUE (inkNear (image, { 138, 6, 12, 28 }, boxOff, 1).isEmpty());
    EXPECT_FALSE (inkNear (image, { 12, 6, 126, 28 }, boxOff, 1).isEmpty());

    // At 23 pixels wide the two 12-pixel margins leave no room (23 − 24 = −1), so "Init" paints
    // the same as no text.
    Rig narrow (preset, 23, 40, "Init"), narrowBare (preset, 23, 40);
    EXPECT_TRUE (sameImage (narrow.paint(), narrowBare.paint()));
}

TEST_F (GuiPresetButtonStyles, SlotTextsOutsideOneToTwelveClamp)
{
    // Both slot styles share the clamping. "0" keeps its own look, different from "1"; "abc" and
    // "-5" paint as "0", and "13" paints as "12".
    for (auto* style : std::initializer_list<juce::LookAndFeel*> { &pattern, &key })
    {
        const auto zero = slotImage (*style, "0");
        EXPECT_FALSE (sameImage (zero, slotImage (*style, "1")));
        for (const auto* text : { "abc", "-5" })
            EXPECT_TRUE (sameImage (slotImage (*style, text), zero)) << text;
        EXPECT_TRUE (sameImage (slotImage (*style, "13"), slotImage (*style, "12")));
    }
    // slotNumber reads the leading digits and clamps them: "99" gives 12 and "7x" gives 7.
    EXPECT_EQ (PatternNumbers::slotNumber ("99"), 12);
    EXPECT_EQ (PatternNumbers::slotNumber ("7x"), 7);
}

TEST_F (GuiPresetButtonStyles, DisabledToggledSlotKeepsTheOffBoxAndTheOnNumber)
{
    for (auto* style : std::initializer_list<juce::LookAndFeel*> { &pattern, &key })
    {
        // Large enough for the round key's number to have strokes of full colour.
        Rig rig (*style, 80, 80, "8");
        rig.button.setColour (juce::TextButton::textColourOnId, juce::Colours::lime);
        rig.button.setToggleState (true, juce::dontSendNotification);
        testsupport::DisabledParent parent (rig.button);
        const auto image = rig.paint();
        // Disabled and toggled, the top edge at (40, 4) keeps the off-box colour, while the number
        // still uses the on-colour set as lime.
        EXPECT_TRUE (pixelIs (image, 40, 4, boxOff));
        EXPECT_GT (countNear (image, { 0, 0, 80, 80 }, juce::Colours::lime, 60), 3);
    }

    Rig pressed (pattern, 40, 30, "8");
    pressed.button.setState (juce::Button::buttonDown);
    // Held down without a toggle, the box is drawn in the on colour, brightened by 0.05.
    EXPECT_TRUE (pixelIs (pressed.paint(), 20, 3, boxOn.brighter (0.05f))) << "held down: on, and highlighted";
}

TEST_F (GuiPresetButtonStyles, SlotCornersRoundOnlyWhereBothEdgesAreFree)
{
    using B = juce::Button;
    const struct
    {
        int edges;
        bool topLeft, topRight, bottomLeft, bottomRight; // rounded
    } cases[] = {
        { 0, true, true, true, true },
        { B::ConnectedOnLeft | B::ConnectedOnTop, false, false, false, true },
        { B::ConnectedOnRight, true, false, true, false },
        { B::ConnectedOnBottom | B::ConnectedOnRight, true, false, false, false },
        { 15, false, false, false, false },
    };
    // A point 0.2 in from a corner lies inside a square corner but outside a rounded one; a corner
    // rounds only when neither of its two edges is connected. JUCE's edge flags are 1, 2, 4 and 8,
    // so 15 connects all four edges.
    const float w = 40.0f, h = 30.0f, e = 0.2f;
    for (const auto& c : cases)
    {
        const auto shape = ZuCLAF_PatternButton::slotShape (w, h, c.edges);
        EXPECT_EQ (! shape.contains (e, e), c.topLeft) << c.edges;
        EXPECT_EQ (! shape.contains (w - e, e), c.topRight) << c.edges;
        EXPECT_EQ (! shape.contains (e, h - e), c.bottomLeft) << c.edges;
        EXPECT_EQ (! shape.contains (w - e, h - e), c.bottomRight) << c.edges;
    }
    // A zero width or height gives an empty shape.
    EXPECT_TRUE (ZuCLAF_PatternButton::slotShape (0.0f, 30.0f, 0).isEmpty());
    EXPECT_TRUE (ZuCLAF_PatternButton::slotShape (40.0f, 0.0f, 0).isEmpty());
}

TEST_F (GuiPresetButtonStyles, KeySlotNumberAreas)
{
    const struct
    {
        int slot;
        juce::Rectangle<float> area;
    } cases[] = { { 10, { 11, 11, 18, 18 } },
                  { 12, { 11, 11, 18, 18 } },
                  { 7, { 12, 12, 16, 16 } },
                  { 1, { 12, 12, 14, 16 } },
                  { 11, { 12, 12, 14, 16 } } };
    // In a 40 by 40 key, 10 and 12 get 18 by 18 at 11; 7 gets 16 by 16 at 12; 1 and 11 get a
    // narrower 14-wide area.
    for (const auto& c : cases)
        EXPECT_EQ (ZuCLAF_PatternButton2::numberArea (40.0f, 40.0f, c.slot), c.area) << c.slot;
    // At 20 by 20 the area for slot 1 shrinks to zero size, at the same 12,12 origin.
    EXPECT_EQ (ZuCLAF_PatternButton2::numberArea (20.0f, 20.0f, 1), juce::Rectangle<float> (12, 12, 0, 0));
}
} // namespace presetbuttonstyletests

namespace presetbuttonstyletests
{
TEST_F (GuiPresetButtonStyles, IconAreasByName)
{
    const struct
    {
        const char* text;
        juce::Rectangle<float> area;
        bool stroked;
    } cases[] = {
        { "<", { 27, 23, 6, 14 }, true },
        { ">", { 27, 23, 6, 14 }, true },
        { "menu", { 28.95f, 22, 2.1f, 16 }, false },
        { "save", { 0, 12, 60, 36 }, false },
        { "heart", { 0, 12, 60, 36 }, false },
        { "undo", { 20, 20, 20, 20 }, false },
        { "redo", { 20, 20, 20, 20 }, false },
        { "lock", { 0, 18, 60, 24 }, false },
    };
    for (const auto& c : cases)
    {
        // placeIcon gives the path, area and stroke flag for a name in a 60 by 60 box; only the
        // arrows are stroked.
        const auto placed = preset.placeIcon (c.text, 60.0f, 60.0f);
        ASSERT_NE (placed.path, nullptr) << c.text;
        EXPECT_EQ (placed.area, c.area) << c.text;
        EXPECT_EQ (placed.stroked, c.stroked) << c.text;
    }
    // Icon names match by case, so "Save" finds no path.
    EXPECT_EQ (preset.placeIcon ("Save", 60.0f, 60.0f).path, nullptr);
    // For "lock" in a 60-high box, the inset is trunc(0.31 × 60) = 18, leaving 60 − 36 = 24, as in
    // the table above.
    EXPECT_EQ (preset.placeIcon ("lock", 60.0f, 1.0f).area.getHeight(), 1.0f) << "an inset of trunc(0.31) = 0";
}
} // namespace presetbuttonstyletests
