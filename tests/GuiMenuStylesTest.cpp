/*
 * Checks the combo-box look-and-feels by building a real juce::ComboBox around each style, then
 * either painting the whole box or calling one drawing hook into a bare image. MenuBoxRig gives
 * each test a box with numbered items, fixed colours and the first item selected. It clears the
 * style again on destruction, so the box never keeps a pointer to a style that is gone. Pixel
 * checks read the red channel against a black or dark backdrop, so white ink measures directly how
 * strongly it was drawn.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

#include <stdexcept>

namespace menustylestest
{
// Backdrop for whole-box paints; it is also the colour a style must leave untouched wherever it
// draws nothing.
const juce::Colour menuBackdrop { 0xff121212 };

struct MenuBoxRig
{
    // Item ids start at 1 because a ComboBox treats id 0 as no selection; with the default of
    // three items the box holds "1", "2" and "3".
    MenuBoxRig (juce::LookAndFeel& style, int w, int h, int items = 3)
    {
        for (int i = 1; i <= items; ++i)
            box.addItem (juce::String (i), i);
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff5a5e66));
        box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2c2e33));
        box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
        // The box keeps only a pointer to the style, so the style must outlive the rig; the
        // destructor clears the pointer.
        box.setLookAndFeel (&style);
        box.setBounds (0, 0, w, h);
        box.setSelectedItemIndex (0, juce::dontSendNotification);
    }
    ~MenuBoxRig() { box.setLookAndFeel (nullptr); }

    // Finds the box's text label among its children, and throws instead of returning a reference
    // when the style built none.
    juce::Label& label()
    {
        for (auto* c : box.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (c))
                return *l;
        throw std::runtime_error ("no label");
    }
    juce::Image paint() { return testsupport::GuiFixture::paintComponent (box, menuBackdrop); }

    juce::ComboBox box;
};

// Reads the red channel, not alpha: white ink on an opaque black backdrop gives red equal to the
// drawn opacity times 255, so 0.6 opacity gives 0x99 (153). Returns 0 for an empty area.
int maxAlphaOverBlack (const juce::Image& image, juce::Rectangle<int> area)
{
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = std::max (best, (int) image.getPixelAt (x, y).getRed());
    return best;
}
} // namespace menustylestest

using namespace menustylestest;

struct GuiMenuStyles : testsupport::GuiFixture
{};

TEST_F (GuiMenuStyles, MenuPlacesItsLabelAndDrawsTheArrowsByEnablement)
{
    ZuCLAF_Menu style;
    MenuBoxRig rig (style, 100, 24);
    // Calls resized directly so the style's label layout runs without a parent; at width 100 the
    // label spans x 2 to 82, leaving the right-most 18 px to the arrows.
    rig.box.resized();
    EXPECT_EQ (rig.label().getBounds(), juce::Rectangle<int> (2, 0, 80, 24));
    const auto font = style.getComboBoxFont (rig.box);
    EXPECT_EQ (font.getTypefaceName(), "SemiBold");
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getHeight(), zu::fonts::heightForPoints (14.0f));
    EXPECT_EQ (rig.label().getMinimumHorizontalScale(), 0.1f);

    // Arrows only in the right-most 18 px, white at 0.6 of its alpha (0.3 disabled), on black.
    for (bool enabled : { true, false })
    {
        rig.box.setEnabled (enabled);
        const auto image = testsupport::GuiFixture::render (100, 24, juce::Colours::black, [&] (juce::Graphics& g) {
            // The button area is passed as x 82, width 18, matching the label's right edge, so any
            // ink found left of x 81 is stray.
            style.drawComboBox (g, 100, 24, false, 82, 0, 18, 24, rig.box);
        });
        testsupport::saveForViewing (image, enabled ? "menu-enabled" : "menu-disabled");
        // 0x4d is 77, about 0.3 of 255; a tolerance of 2 absorbs anti-aliasing and rounding.
        EXPECT_NEAR (maxAlphaOverBlack (image, { 83, 2, 16, 20 }), enabled ? 0x99 : 0x4d, 2);
        EXPECT_EQ (maxAlphaOverBlack (image, { 1, 1, 80, 22 }), 0) << "nothing left of the arrows";
    }
}

TEST_F (GuiMenuStyles, NoteMenuAsksForAColumnPerOctave)
{
    ZuCLAF_NoteMenu style;
    // Columns follow items / 12 + 1 in integer division: 128 gives 10 + 1 = 11, 12 gives 2, and 11
    // gives 0 + 1 = 1.
    for (auto [items, columns] : { std::pair { 128, 11 }, std::pair { 12, 2 }, std::pair { 11, 1 } })
    {
        MenuBoxRig rig (style, 80, 24, items);
        auto& label = rig.label();
        EXPECT_EQ (style.getOptionsForComboBoxPopupMenu (rig.box, label).getMinimumNumColumns(), columns) << items;
    }
    MenuBoxRig rig (style, 80, 24);
    EXPECT_EQ (style.getComboBoxFont (rig.box).getTypefaceName(), "Regular");
    EXPECT_FLOAT_EQ (style.getComboBoxFont (rig.box).getHeight(), zu::fonts::heightForPoints (10.0f)); // 24 x 0.4
    const auto image = rig.paint();
    // A point near the top inside the box must carry the rig's background colour exactly, which
    // shows that the style fills its face.
    EXPECT_EQ (image.getPixelAt (40, 2), juce::Colour (0xff2c2e33)) << "filled";
}

TEST_F (GuiMenuStyles, CcMenuOpensAtTheMouseAndMovesItsArrowFromIndex101)
{
    ZuCLAF_CcMenu style;
    MenuBoxRig rig (style, 90, 32, 120);
    const auto options = style.getOptionsForComboBoxPopupMenu (rig.box, rig.label());
    EXPECT_GE (options.getMinimumNumColumns(), 8);
    // A null target component means the popup is placed at the mouse rather than under the box.
    EXPECT_EQ (options.getTargetComponent(), nullptr);

    // From index 101 on, the arrow box moves 4 px right: at 90 by 32 it is (62, 4, 20, 24) with
    // right edge 82, against 78 at index 100.
    EXPECT_EQ (ZuCLAF_CcMenu::arrowBox (90, 32, 100).getRight() + 4.0f,
               ZuCLAF_CcMenu::arrowBox (90, 32, 101).getRight());
    EXPECT_EQ (ZuCLAF_CcMenu::arrowBox (90, 32, 101), juce::Rectangle<float> (62.0f, 4.0f, 20.0f, 24.0f));

    const auto face = [&] (bool over) {
        return testsupport::GuiFixture::render (
            90, 32, menuBackdrop, [&] (juce::Graphics& g) { ZuCLAF_CcMenu::drawFace (g, rig.box, over); });
    };
    // Hover adds a faint white wash over the face; without hover the sample point shows the bare
    // backdrop.
    EXPECT_EQ (face (false).getPixelAt (10, 16), menuBackdrop);
    EXPECT_NEAR (face (true).getPixelAt (10, 16).getRed(),
                 menuBackdrop.overlaidWith (juce::Colour (0x14ffffff)).getRed(), 1);

    // The label: "CC 5" in 0xff8dd0d8 within (1, 6, w - 2, h - 12).
    juce::Label label;
    label.setText ("5", juce::dontSendNotification);
    label.setBounds (0, 0, 70, 32);
    const auto image =
        testsupport::GuiFixture::render (70, 32, menuBackdrop, [&] (juce::Graphics& g) { style.drawLabel (g, label); });
    const auto expected = testsupport::GuiFixture::render (70, 32, menuBackdrop, [&] (juce::Graphics& g) {
        // The label's own text "5" gains the "CC " prefix; the reference is drawn with the same
        // helper, so the two images must match pixel for pixel.
        ZuCLAF_Base::drawText3 (g, "CC 5", "Regular", { 1.0f, 6.0f, 68.0f, 20.0f }, 18.0f, juce::Colour (0xff8dd0d8),
                                juce::Justification::centred);
    });
    EXPECT_TRUE (testsupport::GuiFixture::differenceBounds (image, expected).isEmpty());
    // Guards against both renders being blank, which would also compare equal.
    EXPECT_FALSE (testsupport::GuiFixture::inkBounds (image, menuBackdrop).isEmpty());
}

TEST_F (GuiMenuStyles, MenuBoxIsDarkerWhilePressedAndAlwaysShowsItsArrow)
{
    ZuCLAF_MenuBox style;
    MenuBoxRig rig (style, 120, 28);
    const auto face = [&] (bool down) {
        return testsupport::GuiFixture::render (
            120, 28, menuBackdrop, [&] (juce::Graphics& g) { ZuCLAF_MenuBox::drawFace (g, rig.box, down); });
    };
    EXPECT_EQ (face (false).getPixelAt (10, 14), juce::Colour (0xff2c2e33));
    // The pressed state darkens the face fill at the same sample point.
    EXPECT_EQ (face (true).getPixelAt (10, 14), juce::Colour (0xff27282c));
    EXPECT_GT (maxAlphaOverBlack (rig.paint(), { 100, 0, 20, 28 }), 0xc0) << "the arrow, mouse or not";
    // The label runs from x 8 to 100, leaving the right 20 px to the arrow checked just above.
    EXPECT_EQ (rig.label().getBounds(), juce::Rectangle<int> (8, 0, 92, 28));

    MenuBoxRig narrow (style, 20, 28);
    // At width 20 the label is clamped to zero width instead of going negative, and painting must
    // still succeed.
    EXPECT_EQ (narrow.label().getWidth(), 0);
    narrow.paint();
}

TEST_F (GuiMenuStyles, SelMenuIsFlatWithATransparentMargin)
{
    ZuCLAF_SelMenu style;
    const juce::PopupMenu::Options options;
    // Default options are enough; the flat style reports no border and no gap between columns.
    EXPECT_EQ (style.getPopupMenuBorderSizeWithOptions (options), 0);
    EXPECT_EQ (style.getPopupMenuColumnSeparatorWidthWithOptions (options), 0);
    const auto image =
        testsupport::GuiFixture::render (60, 40, juce::Colours::transparentBlack, [&] (juce::Graphics& g) {
            style.drawPopupMenuBackgroundWithOptions (g, 60, 40, options);
        });
    // Edge pixels, including x 1 at the left, stay fully transparent, while the centre is filled
    // opaque.
    for (auto p :
         { juce::Point<int> (0, 20), juce::Point<int> (1, 20), juce::Point<int> (30, 0), juce::Point<int> (59, 39) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 0) << p.toString();
    EXPECT_EQ (image.getPixelAt (30, 20), juce::Colour (0xff40434a));

    MenuBoxRig rig (style, 60, 24);
    // With the button area at x 48 to 60, the sample point inside it shows the backdrop, so this
    // style draws no arrow.
    EXPECT_TRUE (testsupport::GuiFixture::render (
                     60, 24, menuBackdrop,
                     [&] (juce::Graphics& g) { style.drawComboBox (g, 60, 24, false, 48, 0, 12, 24, rig.box); })
                     .getPixelAt (50, 12)
                 == menuBackdrop);
}
