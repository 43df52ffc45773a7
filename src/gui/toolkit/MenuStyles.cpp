/*
 * Draws combo boxes and their pop-up menus in several styles that share a few free helpers. Menu
 * and NoteMenu frame the box and draw the double triangle in the button area that JUCE passes in.
 * They also size their text label from a font scaled to the box height, routing both
 * getComboBoxFont and positionComboBoxText through menuFont so the two stay the same. CcMenu draws
 * a chevron and a hover tint and puts "CC " before the label text. MenuBox hands its face to the
 * base style's drawComboBoxFace. SelMenu draws nothing for the box itself and only a flat, rounded
 * pop-up.
 */
#include "gui/toolkit/MenuStyles.h"

#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/StyleProperties.h"

namespace zu::menus
{
// The one colour used for both the chevron and the "CC" text of the CcMenu style.
const juce::Colour ccMenuColour { 0xff8dd0d8 };

// Each coordinate is a fraction of the area, and the two triangles point apart with a gap between
// 0.45 and 0.55 of the height. For example, an area at (10, 0), 20 x 20, puts the upper apex at
// (20, 5) and its base at y = 9, from x = 16.6 to 23.4.
juce::Path doubleTriangle (juce::Rectangle<float> b)
{
    const auto x = [&] (float f) { return b.getX() + f * b.getWidth(); };
    const auto y = [&] (float f) { return b.getY() + f * b.getHeight(); };
    juce::Path p;
    p.addTriangle (x (0.5f), y (0.25f), x (0.67f), y (0.45f), x (0.33f), y (0.45f));
    p.addTriangle (x (0.5f), y (0.75f), x (0.67f), y (0.55f), x (0.33f), y (0.55f));
    return p;
}

juce::Colour doubleTriangleColour (const juce::ComboBox& box)
{
    const auto text = box.findColour (juce::ComboBox::textColourId);
    // Scales the colour's existing alpha instead of replacing it, so a translucent text colour
    // stays translucent. The min caps the rounded value before the byte cast. An alpha of 200
    // gives 120 when enabled and 60 when disabled.
    const auto alpha = juce::roundToInt ((float) text.getAlpha() * (box.isEnabled() ? 0.6f : 0.3f));
    return text.withAlpha ((juce::uint8) std::min (alpha, 255));
}

static void drawDoubleTriangle (juce::Graphics& g, const juce::ComboBox& box, int bx, int by, int bw, int bh)
{
    g.setColour (doubleTriangleColour (box));
    g.fillPath (doubleTriangle (juce::Rectangle<int> (bx, by, bw, bh).toFloat()));
}

juce::Font menuFont (const juce::ComboBox& box, const juce::String& faceWord, double defaultFontSize)
{
    // Points are the box height times the "fontsize" property, with defaultFontSize given as the
    // fallback, rounded to whole points. A 30 px Menu box without the property gets round(30 x
    // 0.58) = 17 points.
    const auto points =
        juce::roundToInt ((double) box.getHeight() * zu::props::numberFromText (box, "fontsize", defaultFontSize));
    return zu::fonts::fontForPoints (faceWord, (float) points).boldened();
}

void positionMenuText (juce::ComboBox& box, juce::Label& label, const juce::Font& font)
{
    // The label keeps clear of the right-most fifth of the width, rounded, which is left to the
    // arrows, and starts 2 px in. A 100 px box gives a label 80 px wide at x = 2. The max keeps
    // the width from going negative, and the 0.1 minimum scale squeezes long text rather than
    // cutting it early.
    const auto r = juce::roundToInt (0.2f * (float) box.getWidth());
    label.setBounds (2, 0, std::max (box.getWidth() - r, 0), box.getHeight());
    label.setFont (font);
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (0.1f);
}

// The menu-arrow icon is fitted into an 8.5 px square centred on the given box, then stroked 1 px
// wide with mitred joins and butt ends rather than filled.
static void strokeChevronIn (juce::Graphics& g, juce::Rectangle<float> arrowBox, juce::Colour colour)
{
    auto arrow = zu::icons::svgMenuArrow();
    zu::icons::fitInto (arrow, juce::Rectangle<float> (8.5f, 8.5f).withCentre (arrowBox.getCentre()));
    g.setColour (colour);
    g.strokePath (arrow, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace zu::menus

//==============================================================================
void ZuCLAF_Menu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw, int bh,
                                juce::ComboBox& box)
{
    // Only a 1 px outline on the bounds plus the arrows; unlike NoteMenu, this style fills no
    // background.
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);
    zu::menus::drawDoubleTriangle (g, box, bx, by, bw, bh);
}

juce::Font ZuCLAF_Menu::getComboBoxFont (juce::ComboBox& box)
{
    return zu::menus::menuFont (box, "SemiBold", 0.58);
}

void ZuCLAF_Menu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    zu::menus::positionMenuText (box, label, getComboBoxFont (box));
}

//==============================================================================
void ZuCLAF_NoteMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw, int bh,
                                    juce::ComboBox& box)
{
    // Inset by half a pixel so the 1 px outline lands on whole pixel rows and columns.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (r);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (r, 1.0f);
    zu::menus::drawDoubleTriangle (g, box, bx, by, bw, bh);
}

juce::Font ZuCLAF_NoteMenu::getComboBoxFont (juce::ComboBox& box)
{
    return zu::menus::menuFont (box, "Regular", 0.4);
}

void ZuCLAF_NoteMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    zu::menus::positionMenuText (box, label, getComboBoxFont (box));
}

// The minimum column count is items / 12 + 1, so a 128-note list opens with at least 11 columns.
juce::PopupMenu::Options ZuCLAF_NoteMenu::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // About twelve notes, an octave, to a column.
    return LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, label)
        .withMinimumNumColumns (box.getNumItems() / 12 + 1);
}

//==============================================================================
void ZuCLAF_CcMenu::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    drawFace (g, box, box.isMouseOver (false));
}

// The tint appears only when the flag is set. The chevron is always drawn, and its place depends
// on the selected index through arrowBox.
void ZuCLAF_CcMenu::drawFace (juce::Graphics& g, juce::ComboBox& box, bool mouseOver)
{
    if (mouseOver)
    {
        g.setColour (juce::Colour (0x14ffffff));
        g.fillRoundedRectangle (box.getLocalBounds().toFloat(), 2.0f);
    }
    zu::menus::strokeChevronIn (g, arrowBox (box.getWidth(), box.getHeight(), box.getSelectedItemIndex()),
                                zu::menus::ccMenuColour);
}

juce::Rectangle<float> ZuCLAF_CcMenu::arrowBox (int width, int height, int selectedItemIndex)
{
    // The max floors the area at 16 x 8 so the 8 px and 4 px insets never leave a negative size.
    // The chevron takes the right-most 20 px of what is left. For a width of 100, index 50 first
    // loses 4 px and gives x 68 to 88, while index 101 or above gives 72 to 92.
    juce::Rectangle<float> r (0.0f, 0.0f, (float) std::max (width, 16), (float) std::max (height, 8));
    r = r.reduced (8.0f, 4.0f);
    if (selectedItemIndex < 101)
        r.removeFromRight (4.0f);
    return r.removeFromRight (20.0f);
}

juce::Font ZuCLAF_CcMenu::getComboBoxFont (juce::ComboBox&)
{
    return zu::fonts::fontForPoints ("Regular", 18.0f).boldened();
}

juce::PopupMenu::Options ZuCLAF_CcMenu::getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&)
{
    // No target component: the menu opens where the mouse is.
    return juce::PopupMenu::Options().withMinimumNumColumns (8);
}

void ZuCLAF_CcMenu::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Drawn through drawText3, not with the label's own font. The area is 1 px in from each side,
    // starts 6 px down and is 12 px shorter, and the maxes keep both sizes at zero or more. A
    // label 40 px high gets a 28 px band from y = 6.
    drawText3 (
        g, "CC " + label.getText(), "Regular",
        { 1.0f, 6.0f, (float) std::max (label.getWidth(), 2) - 2.0f, (float) std::max (label.getHeight(), 12) - 12.0f },
        18.0f, zu::menus::ccMenuColour, juce::Justification::centred);
}

//==============================================================================
void ZuCLAF_MenuBox::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    drawFace (g, box, box.isMouseButtonDown (false));
}

void ZuCLAF_MenuBox::drawFace (juce::Graphics& g, juce::ComboBox& box, bool mouseDown)
{
    // The true argument is the one that keeps the arrow shown whatever the box's own setting.
    drawComboBoxFace (g, box, true, mouseDown);
}

void ZuCLAF_MenuBox::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text sits 8 px from the left and ends 20 px short of the right edge (28 px in all),
    // leaving the right side to the arrow.
    label.setBounds (8, 0, std::max (box.getWidth() - 28, 0), box.getHeight());
}

//==============================================================================
void ZuCLAF_SelMenu::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                         const juce::PopupMenu::Options&)
{
    g.setColour (juce::Colour (0xff40434a));
    // The 2 px margin on every side, together with the zero border and zero separator width below,
    // leaves the pop-up's corners outside the rounded fill unpainted.
    g.fillRoundedRectangle (2.0f, 2.0f, (float) std::max (width - 4, 0), (float) std::max (height - 4, 0), 4.0f);
}

int ZuCLAF_SelMenu::getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&)
{
    return 0;
}

int ZuCLAF_SelMenu::getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&)
{
    return 0;
}

// In this style the box itself paints nothing; only its pop-up is styled.
void ZuCLAF_SelMenu::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{}

void ZuCLAF_SelMenu::drawResizableFrame (juce::Graphics&, int, int, const juce::BorderSize<int>&)
{}
