/*
 * Checks the base style's popup menu item sizes and drawing, label text placement, combo box face
 * and text, menu parent lookup and rounded backgrounds. It renders through the GuiFixture helpers
 * and probes the resulting pixels. renderMenuItem paints a single drawPopupMenuItem call over the
 * menu background colour, so most expected colours are that background overlaid with a translucent
 * colour. expectColourNear compares the red, green and blue channels within a tolerance and
 * ignores alpha, because the renders are opaque.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/EmbeddedFonts.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"

namespace
{
using testsupport::brightestRed;
using testsupport::GuiFixture;

// Opaque fill behind every rendered menu item; the highlight, text and separator expectations are
// built by overlaying translucent colours on it.
constexpr juce::uint32 menuBackground = 0xff40434a;

// Renders a single item filling the whole image, so item coordinates and image coordinates are the
// same and pixel probes can use item geometry directly.
juce::Image renderMenuItem (ZuCLAF_Base& style, int width, int height, bool separator, bool active, bool highlighted,
                            bool ticked, bool subMenu, const juce::String& text)
{
    return GuiFixture::render (width, height, juce::Colour (menuBackground), [&] (juce::Graphics& g) {
        // The empty shortcut text and the two null pointers leave only the flags and the main text
        // to affect the drawing.
        style.drawPopupMenuItem (g, { 0, 0, width, height }, separator, active, highlighted, ticked, subMenu, text, {},
                                 nullptr, nullptr);
    });
}

// Checks each colour channel separately, so one failing channel is reported on its own, tagged
// with the caller's description.
void expectColourNear (juce::Colour actual, juce::Colour expected, int tolerance, const char* what)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << what;
}
} // namespace

TEST_F (GuiFixture, PopupMenuItemSizes)
{
    // Measures text in the default font at the given height and rounds up, matching the integer
    // width the style must report.
    const auto textWidth = [] (const juce::String& text, float height) {
        return (int) std::ceil (juce::Font (height).getStringWidthFloat (text));
    };

    // Each row gives the text, separator flag and standard height passed in, then the width and
    // height expected back.
    const struct
    {
        const char* text;
        bool separator;
        // Zero means no standard height was given; the expected rows show that 20 shrinks the font
        // to 20 / 1.3, about 15.4, while 60 leaves it at 17.
        int standardHeight;
        int width, height;
    } cases[] = {
        { "Save", false, 0, textWidth ("Save", 17.0f) + 70, 35 },
        { "Save", false, 20, textWidth ("Save", 20.0f / 1.3f) + 70, 35 }, // a small standard height shrinks the font
        { "Save", false, 60, textWidth ("Save", 17.0f) + 70, 35 },        // a large one never grows it
        { "", false, 0, 70, 35 },
        { "Copy pattern to every other pattern slot", false, 0, 180, 35 },
        { "", true, 0, 50, 10 },
        { "", true, 24, 50, 12 },
        { "", true, 1, 50, 10 },
    };

    // For ordinary items the expected width is the text width plus 70 and the height is 35, except
    // the long caption, which is expected at 180 rather than its text width plus 70. Separators
    // are expected 50 wide and 10 high, growing to 12 only for standard height 24.
    for (const auto& c : cases)
    {
        // Preset to -1 so that an output the style leaves unwritten shows up as a mismatch.
        int width = -1, height = -1;
        baseStyle().getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, width, height);
        EXPECT_EQ (width, c.width) << c.text << " / " << c.standardHeight;
        EXPECT_EQ (height, c.height) << c.text << " / " << c.standardHeight;
    }
    // The default menu font is the embedded face, so the width does not depend on the system's fonts.
    EXPECT_EQ (juce::Font (17.0f).getTypefacePtr().get(), zu::fonts::getRegFont().get());
}

TEST_F (GuiFixture, InactiveHighlightedItemKeepsTheHighlightAndDimsItsText)
{
    // The expected highlight is the menu background overlaid with the translucent highlight
    // colour; it must be the same whether or not the item is active.
    const auto highlight = juce::Colour (menuBackground).overlaidWith (juce::Colour (0x14dce8ff));
    // The three renders differ in one flag each: active against inactive with the highlight on,
    // and highlighted against plain while active.
    const auto inactive = renderMenuItem (baseStyle(), 200, 35, false, false, true, false, false, "Paste");
    const auto active = renderMenuItem (baseStyle(), 200, 35, false, true, true, false, false, "Paste");
    const auto plain = renderMenuItem (baseStyle(), 200, 35, false, true, false, false, false, "Paste");

    // Pixel (4, 2) lies left of the 16 px text margin, so it shows only the fill and no text.
    expectColourNear (inactive.getPixelAt (4, 2), highlight, 1, "highlight of the inactive item");
    expectColourNear (active.getPixelAt (4, 2), highlight, 1, "highlight of the active item");
    expectColourNear (plain.getPixelAt (4, 2), juce::Colour (menuBackground), 0, "no highlight");

    // Text starts in the 16 px margin's column and is 0x40ffffff when inactive, 0xb2ffffff when active.
    const juce::Rectangle<int> textColumn (16, 0, 200 - 52, 35);
    // Columns 0 to 14 hold no text, so their brightest red must equal the highlight's red exactly.
    EXPECT_EQ (brightestRed (inactive, { 0, 0, 15, 35 }), highlight.getRed());
    // Expected text colours are the text alphas composited over the highlight; a tolerance of 3
    // allows for antialiased edges that never reach full coverage.
    const auto dim = highlight.overlaidWith (juce::Colour (0x40ffffff));
    const auto bright = highlight.overlaidWith (juce::Colour (0xb2ffffff));
    EXPECT_NEAR (brightestRed (inactive, textColumn), dim.getRed(), 3);
    EXPECT_NEAR (brightestRed (active, textColumn), bright.getRed(), 3);
}

TEST_F (GuiFixture, TickAndSubMenuChevronSitInTheSlot)
{
    const auto bg = juce::Colour (menuBackground);
    // The tick slot is the 20 px just inside the 16 px right margin: x from 200 - 16 - 20 = 164 up
    // to 184, over the full height.
    const juce::Rectangle<int> slot (200 - 16 - 20, 0, 20, 35);

    const auto ticked = renderMenuItem (baseStyle(), 200, 35, false, true, false, true, false, "");
    // reduced(4) leaves (168, 4, 12, 27), so the tick must keep a 4 px clearance inside the slot;
    // the next check makes sure something was drawn at all.
    EXPECT_TRUE (slot.reduced (4).contains (GuiFixture::inkBounds (ticked, bg)));
    EXPECT_FALSE (GuiFixture::inkBounds (ticked, bg).isEmpty());

    const auto subMenu = renderMenuItem (baseStyle(), 200, 35, false, true, false, false, true, "");
    const auto chevron = GuiFixture::inkBounds (subMenu, bg);
    EXPECT_FALSE (chevron.isEmpty());
    // The box is the slot less 8 px; the stroke's mitred tip spills a little.
    EXPECT_TRUE (slot.reduced (5).contains (chevron)) << chevron.toString();
    // The chevron is expected vertically centred in the 35 px item, at 17.5, within a pixel.
    EXPECT_NEAR ((float) chevron.getCentreY(), 17.5f, 1.0f);

    // Ticked with a sub-menu: the chevron's box (the slot less 12 px) has no width left in a
    // 20 px slot, so nothing but the tick is drawn, and nothing outside the slot.
    const auto both = renderMenuItem (baseStyle(), 200, 35, false, true, false, true, true, "");
    // With both flags set, every ink must still fall inside the tick's clearance box, which rules
    // out any chevron drawn elsewhere.
    EXPECT_TRUE (slot.reduced (4).contains (GuiFixture::inkBounds (both, bg)));
}

TEST_F (GuiFixture, SeparatorIsATwoToneLineAcrossTheMiddle)
{
    // The text is passed to show that a separator ignores it.
    const auto image = renderMenuItem (baseStyle(), 100, 10, true, true, false, false, false, "ignored");
    const auto bg = juce::Colour (menuBackground);
    // In a 10 px high item the line sits on rows 4 and 5: dark on top, light below.
    expectColourNear (image.getPixelAt (50, 4), bg.overlaidWith (juce::Colour (0x33000000)), 1, "dark row");
    expectColourNear (image.getPixelAt (50, 5), bg.overlaidWith (juce::Colour (0x40ffffff)), 1, "light row");
    // The ink runs from x 5 to 95, a 5 px inset at each end of the 100 px item, and is exactly the
    // two rows high.
    EXPECT_EQ (GuiFixture::inkBounds (image, bg), juce::Rectangle<int> (5, 4, 90, 2));
}

// Paints the same label under four justifications with a lopsided border and expects identical
// output with the text centred in the label's bounds.
TEST_F (GuiFixture, LabelTextIsCentredInItsMiddleBandWhateverItsJustification)
{
    juce::Label label ({}, "Swing");
    label.setBounds (0, 0, 120, 40);
    label.setColour (juce::Label::textColourId, juce::Colours::white);

    juce::Image reference;
    for (auto justification : { juce::Justification::centred, juce::Justification::topLeft,
                                juce::Justification::bottomRight, juce::Justification::centredRight })
    {
        label.setJustificationType (justification);
        // BorderSize takes top, left, bottom, right, so this pushes the text 10 down and 30 right
        // if the border were honoured; the centre checks show it is not.
        label.setBorderSize ({ 10, 30, 0, 0 });
        const auto image = GuiFixture::paintComponent (label);
        // Ink is measured against black, which the expectations treat as the painted label's
        // background, so the white text alone is found.
        const auto ink = GuiFixture::inkBounds (image, juce::Colours::black);
        EXPECT_NEAR ((float) ink.getCentreX(), 60.0f, 1.5f);
        EXPECT_NEAR ((float) ink.getCentreY(), 20.0f, 1.5f);
        // Rows 14 to 27 are the middle band of the 40 px label that the text must stay within.
        EXPECT_GE (ink.getY(), 14);
        EXPECT_LE (ink.getBottom(), 27);

        // The first justification's image becomes the reference, and each later one must match it
        // pixel for pixel.
        if (reference.isNull())
            reference = image;
        // ASSERT_EQ stops at the first differing pixel instead of reporting up to 4800 failures.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ (image.getPixelAt (x, y).getARGB(), reference.getPixelAt (x, y).getARGB());
    }
}

TEST_F (GuiFixture, ComboBoxShowsItsChevronOnlyUnderTheMouseAndDarkensWhilePressed)
{
    juce::ComboBox box;
    box.setBounds (0, 0, 120, 24);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff3b3f45));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    // The right-most 20 px of the 120 px box, where the chevron is drawn.
    const juce::Rectangle<int> arrowStrip (100, 0, 20, 24);
    const auto transparent = juce::Colour (0x00000000);

    // Calls the static face painter directly, so hover and press can be set without a real mouse.
    const auto face = [&] (bool over, bool down) {
        return GuiFixture::render (120, 24, transparent,
                                   [&] (juce::Graphics& g) { ZuCLAF_Base::drawComboBoxFace (g, box, over, down); });
    };

    const auto idle = face (false, false);
    const auto hover = face (true, false);
    const auto pressed = face (false, true);

    // Idle leaves the background colour exactly; pressed replaces it with a fixed darker colour
    // rather than darkening the given one.
    EXPECT_EQ (idle.getPixelAt (60, 12).getARGB(), 0xff3b3f45u);
    EXPECT_EQ (pressed.getPixelAt (60, 12).getARGB(), 0xff27282cu);
    // Without hover the strip stays dark, at red 0x40 or below; with hover the white chevron lifts
    // it above 0x90.
    EXPECT_LE (brightestRed (idle, arrowStrip), 0x40);
    EXPECT_GT (brightestRed (hover, arrowStrip), 0x90);
    // The chevron sits in the 8.5 px square centred in the right-most 20 px.
    const auto hoverInk = GuiFixture::differenceBounds (hover, idle);
    // The 8.5 px square centred at (110, 12) spans about (105.75, 7.75) to (114.25, 16.25); the 12
    // px box around it allows for antialiasing.
    EXPECT_TRUE (juce::Rectangle<int> (104, 6, 12, 12).contains (hoverInk)) << hoverInk.toString();

    // Painted through the widget without a mouse, the box looks idle.
    const auto painted = GuiFixture::paintComponent (box, transparent);
    // Every seventh column along the middle row is enough to show that the component's own paint
    // matches the idle face.
    for (int x = 0; x < 120; x += 7)
        EXPECT_EQ (painted.getPixelAt (x, 12).getARGB(), idle.getPixelAt (x, 12).getARGB());
}

TEST_F (GuiFixture, ComboBoxTextPassesClicksToTheBoxAndCoversIt)
{
    juce::ComboBox box;
    box.setBounds (0, 0, 90, 22);
    box.setVisible (true);
    juce::Label* label = nullptr;
    // Finds the box's text label among its children; if there were several labels, the last one
    // would be used.
    for (auto* child : box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;
    ASSERT_NE (label, nullptr);
    // Both flags start true so that a call leaving them untouched would fail the checks.
    bool self = true, children = true;
    label->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    // The label covers the whole box and ignores clicks, so a hit in the middle resolves to the
    // box itself.
    EXPECT_EQ (label->getBounds(), box.getLocalBounds());
    EXPECT_EQ (box.getComponentAt (45, 11), &box);

    const auto font = baseStyle().getComboBoxFont (box);
    // The combo font height must match the embedded fonts' conversion of 12 points.
    EXPECT_FLOAT_EQ (font.getHeight(), zu::fonts::heightForPoints (12.0f));
}

TEST_F (GuiFixture, MenusOpenInTheParentTheCallerNames)
{
    juce::Component parent;
    // Default options name no parent, so none is returned; a named parent is passed through as
    // given.
    EXPECT_EQ (baseStyle().getParentComponentForMenuOptions (juce::PopupMenu::Options()), nullptr);
    EXPECT_EQ (baseStyle().getParentComponentForMenuOptions (juce::PopupMenu::Options().withParentComponent (&parent)),
               &parent);
}

TEST_F (GuiFixture, MenuBackgroundAndCallOutAreRoundedInTheMenuColour)
{
    const auto transparent = juce::Colour (0x00000000);
    const auto menu = GuiFixture::render (60, 40, transparent, [&] (juce::Graphics& g) {
        baseStyle().drawPopupMenuBackgroundWithOptions (g, 60, 40, juce::PopupMenu::Options());
    });
    // The centre is exactly the menu colour while the top-left corner is mostly transparent, which
    // shows the corners are rounded.
    EXPECT_EQ (menu.getPixelAt (30, 20).getARGB(), (juce::uint32) menuBackground);
    EXPECT_LT (menu.getPixelAt (0, 0).getAlpha(), 0x80); // rounded corner

    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff101010));
    const auto field = GuiFixture::render (
        50, 20, transparent, [&] (juce::Graphics& g) { baseStyle().fillTextEditorBackground (g, 50, 20, editor); });
    EXPECT_EQ (field.getPixelAt (25, 10).getARGB(), 0xff101010u);
    // Only partial transparency is required at the corner here, so any rounding or antialiasing at
    // (0, 0) passes.
    EXPECT_LT (field.getPixelAt (0, 0).getAlpha(), 0xff);

    juce::Component parent;
    parent.setSize (300, 200);
    juce::Label content;
    content.setSize (80, 30);
    // A real call-out box with a parent and content is needed because the size queries take one as
    // their argument.
    juce::CallOutBox box (content, { 100, 100, 10, 10 }, &parent);
    EXPECT_EQ (baseStyle().getCallOutBoxBorderSize (box), 0);
    EXPECT_FLOAT_EQ (baseStyle().getCallOutBoxCornerSize (box), 3.0f);
}
