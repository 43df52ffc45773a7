// Case sheets of the octave step, the label styles and the combo-box and menu styles.

#include "GalleryPages.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

namespace gallery
{
namespace labelmenupages
{
// Thumb colour shared by the octave cases, each applying its own alpha; the disabled name-label
// case also uses it as its text colour.
const juce::Colour octaveLane { 0xff90d08d };

// Builds the octave-step page: nine cells, each a vertical bar slider painted with one shared
// ZuCLAF_MSliderOct, differing only in value, thumb alpha and enabled state.
Sheet octaveSteps()
{
    // Each cell lambda captures a copy of this pointer, so the one style object stays alive after
    // this function returns, for as long as the sheet keeps its draw functions.
    juce::SharedResourcePointer<ZuCLAF_MSliderOct> style;
    Sheet sheet ("Octave steps (56 x 68, bgc ff27282c): value 0..4, playing, disabled, NaN", 56, 68);
    struct Case
    {
        const char* caption;
        double value;
        juce::uint8 thumbAlpha;
        bool enabled;
    };
    // Values 0 to 4 span the whole range set on the slider; the NaN case passes a value no range
    // step can produce.
    const Case cases[] = {
        { "0", 0.0, 0xff, true },          { "1", 1.0, 0xff, true },           { "2", 2.0, 0xff, true },
        { "3", 3.0, 0xff, true },          { "4", 4.0, 0xff, true },           { "2 playing (b2)", 2.0, 0xb2, true },
        { "2 alpha b3", 2.0, 0xb3, true }, { "3 disabled", 3.0, 0xff, false }, { "NaN", std::nan (""), 0xff, true }
    };
    for (const auto& c : cases)
        sheet.add (c.caption, [style, c] (juce::Graphics& g) {
            // A fresh slider is built on every paint, so nothing carries over from one cell or
            // repaint to the next.
            juce::Slider s;
            s.setSliderStyle (juce::Slider::LinearBarVertical);
            s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            s.setRange (0.0, 4.0, 1.0);
            s.setSize (56, 68);
            // Every case, the NaN one included, is assigned through the value object rather than
            // through setValue.
            s.getValueObject() = c.value;
            s.setColour (juce::Slider::thumbColourId, octaveLane.withAlpha (c.thumbAlpha));
            s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack); // JUCE's bar outline
            // Matches the background named in the sheet title.
            s.getProperties().set ("bgc", "ff27282c");
            // Inside the non-mutable lambda the captured pointer is const, so get() yields a const
            // style, while setLookAndFeel needs a non-const pointer.
            s.setLookAndFeel (&const_cast<ZuCLAF_MSliderOct&> (style.get()));
            paintWidget (g, s, c.enabled);
            // Detaches the style before the slider is destroyed at the end of the lambda.
            s.setLookAndFeel (nullptr);
        });
    return sheet;
}

// One label cell. The members after colour have defaults, so a braced case may stop after the
// colour, or after any later member.
struct LabelCase
{
    const char* caption;
    juce::String text;
    int w, h;
    juce::Colour colour;
    bool enabled = true;
    juce::NamedValueSet properties = {};
    juce::Justification justification = juce::Justification::centredLeft;
};

// Starts a row and adds one cell per case; each cell paints a new Label in the shared Style over a
// faint frame of the label's bounds.
template <typename Style>
void addLabelRow (Sheet& sheet, const char* label, const std::vector<LabelCase>& cases)
{
    juce::SharedResourcePointer<Style> style;
    sheet.startRow (label);
    for (const auto& c : cases)
        sheet.add (c.caption, [style, c] (juce::Graphics& g) {
            juce::Label l;
            l.setText (c.text, juce::dontSendNotification);
            l.setSize (c.w, c.h);
            l.setColour (juce::Label::textColourId, c.colour);
            l.setColour (juce::Label::backgroundColourId, juce::Colours::red); // never drawn
            l.setJustificationType (c.justification);
            // Copies each extra property onto the label's own property set; a case with an empty
            // set adds none.
            for (const auto& p : c.properties)
                l.getProperties().set (p.name, p.value);
            // The label's extent, faintly, to judge placement.
            g.setColour (juce::Colour (0x18ffffff));
            // Drawn before the label, so the label paints over the frame.
            g.drawRect (0, 0, c.w, c.h);
            l.setLookAndFeel (&const_cast<Style&> (style.get()));
            paintWidget (g, l, c.enabled);
            l.setLookAndFeel (nullptr);
        });
}

// Builds a NamedValueSet from a brace list; if a name is repeated, set() overwrites it and the
// last value wins.
juce::NamedValueSet props (std::initializer_list<std::pair<const char*, juce::var>> list)
{
    juce::NamedValueSet set;
    for (const auto& [name, value] : list)
        set.set (name, value);
    return set;
}

// Builds the labels page, one row per label style, each cell captioned with the state it shows.
Sheet labels()
{
    const juce::Colour white (0xffe6e6e6), tint (0x80ff8dd0);
    Sheet sheet ("Labels (faint frame: the label's bounds; red background is never drawn)", 320, 34);
    // In the disabled case, false fills the sixth member, enabled; the third case also fills
    // properties with props().
    addLabelRow<ZuCLAF_Label> (sheet, "ZuCLAF_Label 120 x 30",
                               { { "default (0.6 of h)", "Swing", 120, 30, white },
                                 { "disabled: alpha 0x61", "Swing", 120, 30, white, false },
                                 { "fontsize 0.9, Light", "Swing", 120, 30, white, true,
                                   props ({ { "fontsize", "0.9" }, { "fontface", "Light" } }) } });
    // These cases spell out the properties ({} for none) only so that the justification after them
    // can be given.
    addLabelRow<ZuCLAF_Label2> (
        sheet, "ZuCLAF_Label2 120 x 30, top",
        { { "size missing: band 12", "Root", 120, 30, white, true, {}, juce::Justification::topLeft },
          { "size 24", "Root", 120, 30, white, true, props ({ { "size", 24 } }), juce::Justification::topLeft },
          { "disabled: colour kept", "Root", 120, 30, tint, false, {}, juce::Justification::centredLeft } });
    // Only the first case sets a justification; the other two keep the default centredLeft.
    addLabelRow<ZuCLAF_MidiMapLabel> (
        sheet, "ZuCLAF_MidiMapLabel",
        { { "60 x 24 \"C3\"", "C3", 60, 24, white, true, {}, juce::Justification::centred },
          { "no text: edges only", "", 60, 24, white },
          { "1 px wide", "C3", 1, 24, white } });
    addLabelRow<ZuCLAF_InfoSvgLabel> (sheet, "ZuCLAF_InfoSvgLabel",
                                      { { "20 x 14", "text not drawn", 20, 14, white },
                                        { "30 x 30", "", 30, 30, juce::Colour (0xff737fbc) },
                                        { "2 x 14: untransformed", "", 2, 14, white } });
    // The texts vary in where and how often an underscore appears.
    addLabelRow<ZuCLAF_TooltipLabel> (
        sheet, "ZuCLAF_TooltipLabel 320 x 24",
        { { "two parts", "Pitch A Value: C1_Drag to change the step's pitch", 320, 24, juce::Colour (0xb2ffffff) },
          { "one part", "Tempo of the Standalone's transport.", 320, 24, juce::Colour (0xb2ffffff) },
          { "\"a_b_c\": nothing", "a_b_c", 320, 24, juce::Colour (0xb2ffffff) } });
    // The empty label continues the tooltip cases in a row with no label text, so render draws
    // nothing at its start.
    addLabelRow<ZuCLAF_TooltipLabel> (
        sheet, "",
        { { "quoted \"_\" keeps one part", "Press \"a_b\" to go", 320, 24, juce::Colour (0xb2ffffff) },
          { "100 wide: second part 0 wide", "Title_Desc", 100, 24, juce::Colour (0xb2ffffff) } });
    addLabelRow<ZuCLAF_NameLabel> (sheet, "ZuCLAF_NameLabel 90 x 30",
                                   { { "lane name, 18 pt", "Velocity", 90, 30, juce::Colour (0xfff6c481) },
                                     { "0x80 colour drawn opaque", "Pitch A", 90, 30, juce::Colour (0x80737fbc) },
                                     { "disabled: 0.38", "Octave", 90, 30, octaveLane, false } });
    return sheet;
}

// One combo-box cell. selected is a zero-based item index; over is handed only to the
// ZuCLAF_CcMenu face and down only to the ZuCLAF_MenuBox face.
struct ComboCase
{
    const char* caption;
    int w, h;
    int items = 3;
    int selected = 0;
    bool enabled = true;
    bool over = false, down = false;
};

// Starts a row and adds a cell per case; each paint builds a new style, box and parent, and paints
// the box through the style's face or as a whole component.
template <typename Style>
void addComboRow (Sheet& sheet, const char* label, const std::vector<ComboCase>& cases)
{
    sheet.startRow (label);
    for (const auto& c : cases)
        sheet.add (c.caption, [c] (juce::Graphics& g) {
            // Declared first, so it is destroyed last, after the box and parent that point to it.
            Style style; // as the panels that hold their own: declared before the box that uses it
            juce::ComboBox box;
            // Item IDs run from 1 because a ComboBox ID of 0 means no item. Above 20 items the
            // names are the numbers 0 to n-1; otherwise the three names repeat, so item 4 gets
            // index (4-1)%3 = 0, "Major".
            for (int i = 1; i <= c.items; ++i)
                box.addItem (c.items > 20 ? juce::String (i - 1)
                                          : juce::StringArray { "Major", "Minor", "Dorian" }[(i - 1) % 3],
                             i);
            // With 128 items and selected 60, the item shown is named "60".
            box.setSelectedItemIndex (c.selected, juce::dontSendNotification);
            box.setSize (c.w, c.h);
            box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2c2e33));
            box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff5a5e66));
            box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xb2ffffff));
            box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffffffff));
            // Set on the box rather than on its label; JUCE's colour lookup climbs the parent
            // chain, so the box's child label finds it.
            box.setColour (juce::Label::textColourId, juce::Colour (0xb2ffffff));
            box.setLookAndFeel (&style);
            // Only a holder: disabling it disables the box, as in paintWidget; the parent itself
            // is never painted.
            juce::Component parent;
            parent.setSize (c.w, c.h);
            parent.addAndMakeVisible (box);
            parent.setEnabled (c.enabled);
            // These two styles paint through their static drawFace, which takes the over or down
            // flag; every other style paints the box as a whole component.
            if constexpr (std::is_same_v<Style, ZuCLAF_CcMenu>)
                ZuCLAF_CcMenu::drawFace (g, box, c.over);
            else if constexpr (std::is_same_v<Style, ZuCLAF_MenuBox>)
                ZuCLAF_MenuBox::drawFace (g, box, c.down);
            else
                box.paintEntireComponent (g, true);
            // After drawFace, the box's children are painted one by one at their own positions;
            // for the other styles paintEntireComponent has already included them.
            if constexpr (std::is_same_v<Style, ZuCLAF_CcMenu> || std::is_same_v<Style, ZuCLAF_MenuBox>)
                for (auto* child : box.getChildren())
                {
                    juce::Graphics::ScopedSaveState state (g);
                    g.setOrigin (child->getPosition());
                    child->paintEntireComponent (g, true);
                }
            // Takes the box out of the local parent before both are destroyed.
            parent.removeAllChildren();
            box.setLookAndFeel (nullptr);
        });
}

/** A pop-up as JUCE's menu window draws it: background, then the items in columns. */
template <typename Style>
void drawPopup (juce::Graphics& g, int items, int columns, int rowsShown)
{
    // A local style per call, used only for the border, the background and the items.
    Style style;
    const int border = style.getPopupMenuBorderSizeWithOptions (juce::PopupMenu::Options());
    const int colW = 98, rowH = 36;
    // The SelMenu case (2 items, 2 columns, 1 row) gives w = 2 × 98 + 2 × border and h = 36 + 2 ×
    // border.
    const int w = columns * colW + 2 * border, h = rowsShown * rowH + 2 * border;
    style.drawPopupMenuBackgroundWithOptions (g, w, h, juce::PopupMenu::Options());
    for (int i = 0; i < items; ++i)
    {
        // Items fill each column top to bottom before moving on; with rowsShown 1, item i lands in
        // column i.
        const int col = i / rowsShown, row = i % rowsShown;
        // Items beyond the last column are not drawn.
        if (col >= columns)
            break;
        // Only the second item (i == 1) is drawn highlighted; every item is drawn active.
        style.drawPopupMenuItem (g, { border + col * colW, border + row * rowH, colW, rowH }, false, true, i == 1,
                                 false, false, "Item " + juce::String (i + 1), {}, nullptr, nullptr);
    }
}

// Builds the combo-box and menu page: one row per box style, then a row of pop-ups.
Sheet menus()
{
    Sheet sheet ("Combo boxes and menus", 200, 40);
    addComboRow<ZuCLAF_Menu> (
        sheet, "ZuCLAF_Menu",
        { { "100 x 24", 100, 24 }, { "disabled", 100, 24, 3, 0, false }, { "160 x 32", 160, 32, 3, 1 } });
    addComboRow<ZuCLAF_NoteMenu> (
        sheet, "ZuCLAF_NoteMenu",
        { { "128 notes, 100 x 24", 100, 24, 128, 60 }, { "disabled", 100, 24, 128, 60, false } });
    // The hover case fills enabled and over (both true); the third case selects index 110.
    addComboRow<ZuCLAF_CcMenu> (sheet, "ZuCLAF_CcMenu 90 x 32",
                                { { "CC 5, idle", 90, 32, 128, 5 },
                                  { "CC 5, hover (flag)", 90, 32, 128, 5, true, true },
                                  { "index 110: arrow 4 px right", 90, 32, 128, 110 } });
    // The pressed case has to spell out every member up to down; over stays false.
    addComboRow<ZuCLAF_MenuBox> (sheet, "ZuCLAF_MenuBox 130 x 28",
                                 { { "idle: arrow shown", 130, 28 },
                                   { "pressed (flag)", 130, 28, 3, 0, true, false, true },
                                   { "20 wide: no label", 20, 28 } });
    addComboRow<ZuCLAF_SelMenu> (sheet, "ZuCLAF_SelMenu", { { "the box draws nothing", 100, 24 } });

    sheet.startRow ("pop-ups");
    // Two items in two columns of one row.
    sheet.add ("SelMenu: 2 px margin, no border", [] (juce::Graphics& g) { drawPopup<ZuCLAF_SelMenu> (g, 2, 2, 1); });
    // Shows the minimum column count that the NoteMenu style gives the pop-up options of a
    // 128-item box, as text, not the pop-up itself.
    sheet.add ("NoteMenu pop-up: 11 columns", [] (juce::Graphics& g) {
        ZuCLAF_NoteMenu style;
        juce::ComboBox box;
        for (int i = 1; i <= 128; ++i)
            box.addItem (juce::String (i - 1), i);
        box.setLookAndFeel (&style);
        juce::Label label;
        // The label is only an argument the call needs; it is not painted.
        const auto columns = style.getOptionsForComboBoxPopupMenu (box, label).getMinimumNumColumns();
        ZuCLAF_Base::drawText3 (g, "minimum columns: " + juce::String (columns), "Regular", { 4, 4, 190, 20 }, 13.0f,
                                juce::Colours::white, juce::Justification::centredLeft);
        // Detaches the style before the local box and style are destroyed.
        box.setLookAndFeel (nullptr);
    });
    return sheet;
}
} // namespace labelmenupages

// Pairs each page's file name with its sheet, in the order given here.
std::vector<NamedSheet> labelAndMenuPages()
{
    std::vector<NamedSheet> pages;
    pages.emplace_back ("cases-octave-steps.png", labelmenupages::octaveSteps());
    pages.emplace_back ("cases-labels.png", labelmenupages::labels());
    pages.emplace_back ("cases-menus.png", labelmenupages::menus());
    return pages;
}
} // namespace gallery
