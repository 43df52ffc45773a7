// The style gallery: renders every widget style in its states, and the shared drawing pieces
// (menus, text outlines, face words), into PNG files for a person to look at. Headless: the
// widgets paint straight into images. Usage: TrelvoGallery <output folder>
// With --live first (under a real or virtual X server): checks the live combo box instead.

#include "gui/toolkit/DefaultStyle.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/TextOutlines.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"
#include "GalleryPages.h"
#include "LiveChecks.h"
#include "support/UserFolders.h"

#include <functional>
#include <limits>

namespace
{
using namespace gallery;

// The lane colour used for "on" button faces, step-bar thumbs and the gate buttons of
// ZuCLAF_StepGateButton2.
const juce::Colour laneColour (0xff737fbc);

// Renders the sheet and writes it as PNG; it returns false when writing fails, and main counts
// that as a failure.
bool writeSheet (const Sheet& sheet, const juce::File& file)
{
    if (writePng (sheet.render(), file))
    {
        std::printf ("wrote %s\n", file.getFullPathName().toRawUTF8());
        return true;
    }
    std::fprintf (stderr, "could not write %s\n", file.getFullPathName().toRawUTF8());
    return false;
}

/** Paints a component (and its children) at the graphics origin. */
void paint (juce::Graphics& g, juce::Component& c)
{
    // Paints the component together with its children, as on screen.
    c.paintEntireComponent (g, true);
}

enum class State
{
    off,
    on,
    pressed,
    hover,
    disabled
};

// The column order of every style row, matching the order named in the sheet titles.
constexpr State allStates[] = { State::off, State::on, State::pressed, State::hover, State::disabled };

// Gives each column caption; the hover column names the fade value it is drawn with. The final
// empty return is reached only for a value outside the enum.
const char* stateName (State s)
{
    switch (s)
    {
        case State::off: return "off";
        case State::on: return "on";
        case State::pressed: return "pressed";
        case State::hover: return "hover (fade 1)";
        case State::disabled: return "disabled";
    }
    return "";
}

// ------------------------------------------------------------------------------------------------
// The style family in its states, through the widgets each style paints.

void setUpButton (juce::TextButton& b, State s, const juce::String& text)
{
    // Sets the same size, colours and properties for every state; the state-specific parts follow
    // in the switch.
    b.setButtonText (text);
    b.setSize (120, 36);
    b.setClickingTogglesState (true);
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2c2e33));
    b.setColour (juce::TextButton::buttonOnColourId, laneColour);
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xb2ffffff));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xf2ffffff));
    b.getProperties().set ("isgate", 1);
    b.getProperties().set ("bgc", "ff27282c");
    b.getProperties().set ("fade", 0.0);
    // Only "on" and "hover" change the set-up here. "Pressed" is set later by setButtonMouseState,
    // and "disabled" through the Host's enabled flag.
    switch (s)
    {
        case State::on: b.setToggleState (true, juce::dontSendNotification); break;
        case State::hover:
            // As a hover-fading button leaves it at the end of its fade in (brightness 0.25).
            b.getProperties().set ("fade", 1.0);
            b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2c2e33).brighter (0.25f));
            b.setColour (juce::TextButton::buttonOnColourId, laneColour.brighter (0.25f));
            break;
        case State::pressed:
        case State::off:
        case State::disabled: break;
    }
}

/** The mouse state, set once the button is shown (showing it resets the state from the mouse). */
void setButtonMouseState (juce::TextButton& b, State s)
{
    // Called after the Host is built, because showing the button resets its state from the real
    // mouse; off, on and disabled leave the state alone.
    if (s == State::pressed)
        b.setState (juce::Button::buttonDown);
    else if (s == State::hover)
        b.setState (juce::Button::buttonOver);
}

// A vertical bar with no text box. Each state is shown only through the properties and the bgc
// value set below, never through the real mouse.
void setUpStepSlider (juce::Slider& s, State st, double top, double value)
{
    s.setSliderStyle (juce::Slider::LinearBarVertical);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setSize (60, 120);
    // Interval 0 means values are not snapped, so fractional values such as 0.6 or 0.7 are drawn
    // as given.
    s.setRange (0.0, top, 0.0);
    s.setValue (value, juce::dontSendNotification);
    s.setColour (juce::Slider::thumbColourId, laneColour);
    s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack); // JUCE's bar outline
    s.setNumDecimalPlacesToDisplay (2);
    s.getProperties().set ("bgc", "ff27282c");
    switch (st)
    {
        case State::on: s.getProperties().set ("bgc", "ff3b3f45"); break; // the playing step
        case State::pressed:
            s.getProperties().set ("mouseover", 1);
            s.getProperties().set ("mousedown", 1);
            break;
        case State::hover:
            s.getProperties().set ("mouseover", 1);
            s.getProperties().set ("fade", 1.0);
            s.getProperties().set ("bgc", "ff2c2e33");
            break;
        case State::off:
        case State::disabled: break;
    }
}

void setUpRotary (juce::Slider& s, State st)
{
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setSize (90, 44);
    s.setRange (0.0, 1.0, 0.0);
    // "On" is drawn at 0.9 and every other state at 0.35, so only "on" shows a different value.
    s.setValue (st == State::on ? 0.9 : 0.35, juce::dontSendNotification);
    s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff2c2e33));
    s.getProperties().set ("prmid", 2);
    // Hover is drawn as the end of a fade-in: fade 1 and a background 0.25 brighter, as buttons do
    // in setUpButton; "pressed" gets no set-up of its own.
    s.getProperties().set ("fade", st == State::hover ? 1.0 : 0.0);
    if (st == State::hover)
        s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff2c2e33).brighter (0.25f));
}

void setUpLabel (juce::Label& l, State st)
{
    l.setText (st == State::on ? "Label on" : "Label", juce::dontSendNotification);
    l.setSize (120, 30);
    // Hover is shown only by a brighter text colour, and "on" only by its text.
    l.setColour (juce::Label::textColourId, juce::Colour (st == State::hover ? 0xffffffff : 0xb2ffffff));
}

void setUpCombo (juce::ComboBox& box, State st)
{
    box.setSize (130, 28);
    box.addItemList ({ "Major", "Minor", "Dorian" }, 1);
    // IDs run 1 to 3, so "on" selects "Minor" (ID 2) and every other state selects "Major".
    box.setSelectedId (st == State::on ? 2 : 1, juce::dontSendNotification);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2c2e33));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xb2ffffff));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xb2ffffff));
}

/** Paints a combo box as it looks under the mouse or pressed: JUCE reads those from the real
    mouse, so the face is drawn through the flag-taking routine and the text label on top. */
void paintComboAs (juce::Graphics& g, juce::ComboBox& box, bool over, bool down)
{
    // Draws the face through the routine that takes the hover and down flags. Then each child, the
    // text label, is painted at its own position, without painting the box itself from the real
    // mouse state.
    ZuCLAF_Base::drawComboBoxFace (g, box, over, down);
    for (auto* child : box.getChildren())
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (child->getPosition());
        child->paintEntireComponent (g, true);
    }
}

enum class Kind
{
    button,
    stepBar,
    valueBox,
    label,
    combo
};

// SharedResourcePointer shares one instance of the style, and each cell's lambda holds a copy, so
// the style lives as long as the sheet's cells. Every cell builds a fresh widget each time it is
// drawn.
template <typename Style>
void addStyleRow (Sheet& sheet, const char* name, Kind kind, double top = 1.0, double value = 0.6)
{
    juce::SharedResourcePointer<Style> style;
    sheet.startRow (name);
    for (auto st : allStates)
    {
        sheet.add (stateName (st), [style, kind, st, top, value] (juce::Graphics& g) {
            auto& lf = const_cast<Style&> (style.get());
            // Only the "disabled" column is painted with the Host disabled.
            const bool enabled = st != State::disabled;
            switch (kind)
            {
                case Kind::button:
                {
                    juce::TextButton b;
                    setUpButton (b, st, "7");
                    // The gate lane gives this style the lane colour as its face and a separate
                    // on-text colour; hover also brightens the face by 0.25.
                    if constexpr (std::is_same_v<Style, ZuCLAF_StepGateButton2>) // as the gate lane sets them
                    {
                        b.setColour (juce::TextButton::buttonColourId,
                                     st == State::hover ? laneColour.brighter (0.25f) : laneColour);
                        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1f2024));
                    }
                    b.setLookAndFeel (&lf);
                    Host host (b, enabled);
                    // The mouse state goes in after the Host is built, for the reason given at
                    // setButtonMouseState.
                    setButtonMouseState (b, st);
                    paint (g, host);
                    break;
                }
                case Kind::stepBar:
                {
                    juce::Slider s;
                    setUpStepSlider (s, st, top, value);
                    s.setLookAndFeel (&lf);
                    Host host (s, enabled);
                    paint (g, host);
                    break;
                }
                case Kind::valueBox:
                {
                    juce::Slider s;
                    setUpRotary (s, st);
                    s.setLookAndFeel (&lf);
                    Host host (s, enabled);
                    paint (g, host);
                    break;
                }
                case Kind::label:
                {
                    juce::Label l;
                    setUpLabel (l, st);
                    l.setLookAndFeel (&lf);
                    Host host (l, enabled);
                    paint (g, host);
                    break;
                }
                case Kind::combo:
                {
                    juce::ComboBox box;
                    setUpCombo (box, st);
                    box.setLookAndFeel (&lf);
                    Host host (box, enabled);
                    // Hover and pressed combos take the flag-taking path; idle, "on" and disabled
                    // are painted normally.
                    if (st == State::hover || st == State::pressed)
                        paintComboAs (g, box, true, st == State::pressed);
                    else
                        paint (g, host);
                    break;
                }
            }
        });
    }
}

Sheet buttonSheet()
{
    // The button set-up is 120 by 36, so a button fits this 120 by 40 cell.
    Sheet sheet ("Button styles: off, on, pressed, hover, disabled (text \"7\", isgate 1)", 120, 40);
// Stringizes the style's type name as the row caption.
#define ROW(S) addStyleRow<S> (sheet, #S, Kind::button)
    ROW (ZuCLAF_ArpArwButton);
    ROW (ZuCLAF_ArpLaneButton);
    ROW (ZuCLAF_ClkGateButton);
    ROW (ZuCLAF_DirButton);
    ROW (ZuCLAF_DirSvgButton);
    ROW (ZuCLAF_DirSvgButton2);
    ROW (ZuCLAF_GenButton);
    ROW (ZuCLAF_GlobalSettingButton);
    ROW (ZuCLAF_IconButton);
    ROW (ZuCLAF_IconMenuButton);
    ROW (ZuCLAF_MidiKeyButton);
    ROW (ZuCLAF_NudgeButton);
    ROW (ZuCLAF_OkButton);
    ROW (ZuCLAF_PatternButton);
    ROW (ZuCLAF_PatternButton2);
    ROW (ZuCLAF_PowerButton);
    ROW (ZuCLAF_PresetButton);
    ROW (ZuCLAF_PtchTopButton);
    ROW (ZuCLAF_RndRstButton);
    ROW (ZuCLAF_RstLocksButton);
    ROW (ZuCLAF_ScaleNoteButton);
    ROW (ZuCLAF_ScalePresetButton);
    ROW (ZuCLAF_SecTopButton);
    ROW (ZuCLAF_StepGateButton);
    ROW (ZuCLAF_StepGateButton2);
    ROW (ZuCLAF_StpLckButton);
    ROW (ZuCLAF_StpLockButton);
#undef ROW
    return sheet;
}

Sheet stepBarSheet()
{
    Sheet sheet ("Step bars: off, on (playing bgc), pressed (mouseover+mousedown), hover, disabled", 60, 120);
    // The default range and value (0.6 of 1) apply here; the other rows pass their own top and
    // value, as the captions state.
    addStyleRow<ZuCLAF_MSlider> (sheet, "ZuCLAF_MSlider (0.6 of 1)", Kind::stepBar);
    addStyleRow<ZuCLAF_MSliderOct> (sheet, "ZuCLAF_MSliderOct (2 of 4)", Kind::stepBar, 4.0, 2.0);
    addStyleRow<ZuCLAF_MSliderPrb> (sheet, "ZuCLAF_MSliderPrb (0.7)", Kind::stepBar, 1.0, 0.7);
    addStyleRow<ZuCLAF_MSliderRcht> (sheet, "ZuCLAF_MSliderRcht (2 of 3)", Kind::stepBar, 3.0, 2.0);
    addStyleRow<ZuCLAF_MSliderTp> (sheet, "ZuCLAF_MSliderTp (17 of 24)", Kind::stepBar, 24.0, 17.0);
    return sheet;
}

Sheet valueBoxSheet()
{
    Sheet sheet ("Value boxes (rotary sliders): off, on (0.9), pressed, hover, disabled", 90, 44);
#define ROW(S) addStyleRow<S> (sheet, #S, Kind::valueBox)
    ROW (ZuCLAF_ArpBox);
    ROW (ZuCLAF_Barbox);
    ROW (ZuCLAF_CtrlBox);
    ROW (ZuCLAF_CtrlBoxCc);
    ROW (ZuCLAF_Dirbox);
    ROW (ZuCLAF_Dirbox2);
    ROW (ZuCLAF_FlatKnob);
    ROW (ZuCLAF_Numbox2);
    ROW (ZuCLAF_StepSizebox);
    ROW (ZuCLAF_StepSizebox2);
#undef ROW
    return sheet;
}

Sheet labelAndComboSheet()
{
    // One sheet serves labels (120 by 30) and combo boxes (130 by 28), so the cell is sized for
    // the wider of the two.
    Sheet sheet ("Labels and combo boxes: off, on, pressed, hover, disabled", 130, 30);
#define ROW(S, K) addStyleRow<S> (sheet, #S, K)
    ROW (ZuCLAF_InfoSvgLabel, Kind::label);
    ROW (ZuCLAF_Label, Kind::label);
    ROW (ZuCLAF_Label2, Kind::label);
    ROW (ZuCLAF_MidiMapLabel, Kind::label);
    ROW (ZuCLAF_NameLabel, Kind::label);
    ROW (ZuCLAF_TooltipLabel, Kind::label);
    ROW (ZuCLAF_Base, Kind::combo);
    ROW (ZuCLAF_Menu, Kind::combo);
    ROW (ZuCLAF_NoteMenu, Kind::combo);
    ROW (ZuCLAF_MenuBox, Kind::combo);
    ROW (ZuCLAF_CcMenu, Kind::combo);
    ROW (ZuCLAF_SelMenu, Kind::combo);
#undef ROW
    return sheet;
}

// ------------------------------------------------------------------------------------------------
// Pop-up menus, drawn through the look-and-feel as JUCE's menu window draws them.

struct MenuRow
{
    juce::String text;
    // Aggregate order matters: the brace lists in menuSheet fill text, separator, active,
    // highlighted, ticked and subMenu in that order.
    bool separator = false, active = true, highlighted = false, ticked = false, subMenu = false;
};

// Measures each row through the style, takes the widest row as the width and the sum of the rows
// as the height. It then paints the background with a border above and below, and stacks the items
// from y = border, each at x 0 across the full width.
void drawMenu (juce::Graphics& g, ZuCLAF_Base& style, const std::vector<MenuRow>& items)
{
    int width = 0, height = 0;
    std::vector<int> heights;
    for (const auto& item : items)
    {
        int w = 0, h = 0;
        style.getIdealPopupMenuItemSize (item.text, item.separator, 0, w, h);
        width = std::max (width, w);
        heights.push_back (h);
        height += h;
    }
    const int border = style.getPopupMenuBorderSize();
    style.drawPopupMenuBackgroundWithOptions (g, width, height + 2 * border, juce::PopupMenu::Options());
    int y = border;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& it = items[i];
        style.drawPopupMenuItem (g, { 0, y, width, heights[i] }, it.separator, it.active, it.highlighted, it.ticked,
                                 it.subMenu, it.text, {}, nullptr, nullptr);
        y += heights[i];
    }
}

Sheet menuSheet (ZuCLAF_Base& style)
{
    Sheet sheet ("Pop-up menu (35 px rows, width <= 180) and combo boxes", 200, 330);
    sheet.add ("menu: plain, highlighted, ticked, sub-menu, separator, inactive", [&style] (juce::Graphics& g) {
        // Example of the field order: { "Lock Scale", false, true, false, true } is active and
        // ticked; { {}, true } is a separator; { "Inactive, highlighted", false, false, true } is
        // inactive but highlighted.
        drawMenu (g, style,
                  { { "New Preset" },
                    { "Save Preset", false, true, true },
                    { "Lock Scale", false, true, false, true },
                    { "Recent Presets", false, true, false, false, true },
                    { "Ticked with sub-menu", false, true, false, true, true },
                    { {}, true },
                    { "Paste (inactive)", false, false },
                    { "Inactive, highlighted", false, false, true },
                    { "A very long item text that does not fit into the menu" } });
    });
    // Four boxes 40 px apart: i = 0 idle, 1 hover, 2 pressed, 3 disabled (its Host enabled flag is
    // false).
    sheet.add ("combo: idle / hover / pressed / disabled", [] (juce::Graphics& g) {
        for (int i = 0; i < 4; ++i)
        {
            juce::ComboBox box;
            setUpCombo (box, State::off);
            Host host (box, i != 3);
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (0, i * 40);
            if (i == 0 || i == 3)
                paint (g, host);
            else
                paintComboAs (g, box, true, i == 2);
        }
    });
    return sheet;
}

// ------------------------------------------------------------------------------------------------
// Edge cases of the step bars and the buttons, as the lanes and panels will set them.

Sheet stepBarCases()
{
    Sheet sheet ("Step-bar cases (bgc ff27282c unless said; thumb = lane colour)", 60, 120);
    struct Case
    {
        const char* caption;
        double top, value;
        // The defaults give a bar with its bgc, no mouse flags and enabled, so a case lists only
        // what differs.
        bool bgc = true, over = false, down = false, enabled = true;
    };
    // The style tag is a null pointer, used only to carry the style type into the generic lambda.
    const auto addRow = [&sheet] (auto* styleTag, const char* label, std::vector<Case> cases) {
        using Style = std::remove_pointer_t<decltype (styleTag)>;
        juce::SharedResourcePointer<Style> style;
        sheet.startRow (label);
        for (const auto& c : cases)
            sheet.add (c.caption, [style, c] (juce::Graphics& g) {
                juce::Slider s;
                // Set up at value 0 first, so that the next line alone decides the value shown.
                setUpStepSlider (s, State::off, c.top, 0.0);
                s.getValueObject() = c.value; // as a bound property would: unclamped
                if (! c.bgc)
                    s.getProperties().remove ("bgc");
                if (c.over)
                    s.getProperties().set ("mouseover", 1);
                if (c.down)
                    s.getProperties().set ("mousedown", 1);
                s.setLookAndFeel (&const_cast<Style&> (style.get()));
                Host host (s, c.enabled);
                paint (g, host);
            });
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Example: { "down dis.", 1, 0.5, true, true, true, false } keeps bgc, sets over and down, and
    // disables the bar. The last three cases are NaN, far above top and below 0.
    addRow (static_cast<ZuCLAF_MSlider*> (nullptr), "ZuCLAF_MSlider",
            { { "0", 1, 0 },
              { "0.5", 1, 0.5 },
              { "1", 1, 1 },
              { "no bgc", 1, 0.5, false },
              { "over", 1, 0.5, true, true },
              { "over+down", 1, 0.5, true, true, true },
              { "0.9 over+down", 1, 0.9, true, true, true },
              { "down dis.", 1, 0.5, true, true, true, false },
              { "NaN", 1, nan },
              { "1e9", 1, 1e9 },
              { "-5", 1, -5 } });
    addRow (static_cast<ZuCLAF_MSliderTp*> (nullptr), "ZuCLAF_MSliderTp",
            { { "12/24", 24, 12 },
              { "13", 24, 13 },
              { "11", 24, 11 },
              { "24", 24, 24 },
              { "0", 24, 0 },
              { "over+down", 24, 18, true, true, true },
              { "over+down", 24, 6, true, true, true },
              { "NaN", 24, nan },
              { "1e9", 24, 1e9 },
              { "-5", 24, -5 } });
    // { "disabled", 1, 0.5, true, false, false, false } keeps bgc but has no mouse flags and is
    // disabled.
    addRow (static_cast<ZuCLAF_MSliderPrb*> (nullptr), "ZuCLAF_MSliderPrb",
            { { "0", 1, 0 },
              { "0.5", 1, 0.5 },
              { "1", 1, 1 },
              { "0.25", 1, 0.25 },
              { "disabled", 1, 0.5, true, false, false, false },
              { "NaN", 1, nan },
              { "1e9", 1, 1e9 },
              { "-5", 1, -5 } });
    addRow (static_cast<ZuCLAF_MSliderRcht*> (nullptr), "ZuCLAF_MSliderRcht",
            { { "0", 3, 0 },
              { "1", 3, 1 },
              { "2", 3, 2 },
              { "3", 3, 3 },
              { "disabled", 3, 2, true, false, false, false },
              { "NaN", 3, nan },
              { "1e9", 3, 1e9 },
              { "-5", 3, -5 } });
    return sheet;
}

Sheet buttonCases()
{
    Sheet sheet ("Button cases", 130, 44);
    struct Case
    {
        const char* caption;
        juce::String text;
        // The defaults give an untoggled, unpressed, enabled gate button, 44 wide, no fade and no
        // joined edges.
        bool toggled = false, pressed = false, enabled = true, gate = true;
        double fade = 0.0;
        int width = 44;
        int edges = 0;
    };
    const auto addRow = [&sheet] (auto* styleTag, const char* label, std::vector<Case> cases) {
        using Style = std::remove_pointer_t<decltype (styleTag)>;
        juce::SharedResourcePointer<Style> style;
        sheet.startRow (label);
        for (const auto& c : cases)
            sheet.add (c.caption, [style, c] (juce::Graphics& g) {
                juce::TextButton b;
                setUpButton (b, State::off, c.text);
                // Each case's width replaces the 120 by 36 from setUpButton; the height becomes
                // 40.
                b.setSize (c.width, 40);
                b.getProperties().set ("isgate", c.gate ? 1 : 0);
                if constexpr (std::is_same_v<Style, ZuCLAF_StepGateButton2>) // as the gate lane sets them
                {
                    b.setColour (juce::TextButton::buttonColourId, laneColour);
                    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1f2024));
                }
                b.getProperties().set ("cornerfactor", 6.0); // large enough to see which corners round
                b.getProperties().set ("fade", c.fade);
                b.setToggleState (c.toggled, juce::dontSendNotification);
                b.setConnectedEdges (c.edges);
                b.setLookAndFeel (&const_cast<Style&> (style.get()));
                Host host (b, c.enabled);
                // Pressed is set after the Host, for the same reason as setButtonMouseState.
                if (c.pressed)
                    b.setState (juce::Button::buttonDown);
                paint (g, host);
            });
    };
    // Example: { "16 off fade 1", "16", false, false, true, true, 1.0 } is untoggled, unpressed,
    // enabled, a gate, at fade 1. The quoted captions vary the text itself: "0", empty, "-3" and
    // "17".
    addRow (static_cast<ZuCLAF_StepGateButton2*> (nullptr), "StepGateButton2: gate",
            { { "1 off", "1" },
              { "1 on", "1", true },
              { "11 on", "11", true },
              { "16 off fade 1", "16", false, false, true, true, 1.0 },
              { "\"0\"", "0", true },
              { "\"\"", "" },
              { "\"-3\"", "-3", true },
              { "\"17\"", "17", true },
              { "7 on disabled", "7", true, false, false },
              { "7 off disabled", "7", false, false, false } });
    // The same style with isgate 0 and no text, in its states.
    addRow (static_cast<ZuCLAF_StepGateButton2*> (nullptr), "StepGateButton2: slide",
            { { "off", "", false, false, true, false },
              { "on", "", true, false, true, false },
              { "pressed", "", false, true, true, false },
              { "off fade 1", "", false, false, true, false, 1.0 },
              { "disabled on", "", true, false, false, false } });
    // The last two cases shrink the button to 24 and 10 px to show how the text behaves in a
    // narrow button.
    addRow (static_cast<ZuCLAF_MidiKeyButton*> (nullptr), "MidiKeyButton",
            { { "off", "Midi Transp", false, false, true, true, 0, 110 },
              { "on", "Midi Transp", true, false, true, true, 0, 110 },
              { "pressed", "Midi Transp", false, true, true, true, 0, 110 },
              { "disabled", "Midi Transp", true, false, false, true, 0, 110 },
              { "w 24", "Key", false, false, true, true, 0, 24 },
              { "w 10", "Key", true, false, true, true, 0, 10 } });
    addRow (static_cast<ZuCLAF_GlobalSettingButton*> (nullptr), "GlobalSettingButton",
            { { "off", "ignored", false, false, true, true, 0, 130 },
              { "on", "ignored", true, false, true, true, 0, 130 },
              { "pressed", "ignored", false, true, true, true, 0, 130 } });
    addRow (static_cast<ZuCLAF_ScalePresetButton*> (nullptr), "ScalePresetButton",
            { { "off", "Major", false, false, true, true, 0, 110 },
              { "pressed", "Major", false, true, true, true, 0, 110 },
              { "on", "Major", true, false, true, true, 0, 110 },
              { "disabled", "Major", false, false, false, true, 0, 110 } });
    // Joined edges use JUCE's ConnectedOnLeft and ConnectedOnRight flags; "both joined" combines
    // them.
    addRow (static_cast<ZuCLAF_DirButton*> (nullptr), "DirButton: edges",
            { { "free", "Fwd", false, false, true, true, 0, 60 },
              { "on", "Fwd", true, false, true, true, 0, 60 },
              { "right joined", "Fwd", false, false, true, true, 0, 60, juce::Button::ConnectedOnRight },
              { "both joined", "Bwd", true, false, true, true, 0, 60,
                juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
              { "left joined", "Rnd", false, false, true, true, 0, 60, juce::Button::ConnectedOnLeft },
              { "disabled on", "Fwd", true, false, false, true, 0, 60 } });
    return sheet;
}

// ------------------------------------------------------------------------------------------------
// Shared drawing pieces: the text-outline tables, face words and text routines.

void fillOutline (juce::Graphics& g, const juce::String& entry, juce::Rectangle<float> box, juce::Colour colour)
{
    // Parses the stored path text, then scales it to fit the box keeping its proportions, centred.
    // The fit is skipped if the box or the path's bounds are empty, so an empty entry does not
    // make a degenerate transform.
    juce::Path path;
    path.restoreFromString (entry);
    const auto bounds = path.getBounds();
    if (! box.isEmpty() && ! bounds.isEmpty())
        path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
    g.setColour (colour);
    g.fillPath (path);
}

Sheet outlineSheet()
{
    const auto& t = zu::outlines::textOutlineTables();
    Sheet sheet ("Text-outline tables (light face), each entry fitted by its own bounds", 1100, 560);
    sheet.add ("large: 1/16, +25, -12, 127, -100, 1/128, 0; then swgTxts, clkTxts, numbTxts", [&t] (juce::Graphics& g) {
        // Seven entries picked by index; the caption above names them in this order. Each is drawn
        // in its own 140 by 60 tile, 150 px apart.
        const juce::String* large[] = { &t.clkTxts[7], &t.swgTxts[125], &t.swgTxts[88], &t.numbTxts[127],
                                        &t.swgTxts[0], &t.clkTxts[13],  &t.swgTxts[100] };
        float x = 0.0f;
        for (const auto* entry : large)
        {
            g.setColour (juce::Colour (0xff2c2e33));
            g.fillRect (x, 0.0f, 140.0f, 60.0f);
            fillOutline (g, *entry, { x + 10.0f, 12.0f, 120.0f, 36.0f }, juce::Colours::white);
            x += 150.0f;
        }

        // Tiles 50 by 24 on a 52 by 26 pitch, 21 to a row, each entry fitted into 42 by 12.
        // Example: entry 25 falls in column 4 (x 208) and row 1 (y top + 26).
        const auto grid = [&g] (const auto& table, float top, int columns) {
            for (size_t i = 0; i < table.size(); ++i)
            {
                const float cx = (float) (i % (size_t) columns) * 52.0f;
                const float cy = top + (float) (i / (size_t) columns) * 26.0f;
                g.setColour (juce::Colour (0xff1e1f23));
                g.fillRect (cx, cy, 50.0f, 24.0f);
                fillOutline (g, table[i], { cx + 4.0f, cy + 6.0f, 42.0f, 12.0f }, juce::Colour (0xe6ffffff));
            }
        };
        grid (t.swgTxts, 70.0f, 21);
        // clkTxts starts ten rows plus 10 px below the swgTxts top: 70 + 260 + 10 = 340. numbTxts
        // starts one row plus 20 px below that: 70 + 286 + 20 = 376, leaving seven rows (to 558)
        // inside the 560 px cell.
        grid (t.clkTxts, 70.0f + 10 * 26.0f + 10.0f, 21);
        grid (t.numbTxts, 70.0f + 11 * 26.0f + 20.0f, 21);
    });
    return sheet;
}

Sheet fontSheet()
{
    Sheet sheet ("Face words, text routines and numerals (all the embedded Roboto Regular)", 520, 34);
    // Each face word is requested as a font name with the bold flag, one per row; "<Sans-Serif>"
    // is JUCE's name for the default sans-serif face.
    for (const char* word :
         { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Numb", "regular", "<Sans-Serif>" })
    {
        // Rows without a caption of their own; each cell's caption says what it shows.
        sheet.startRow ({});
        sheet.add (juce::String ("\"") + word + "\" at 16 pt (bold flag set)", [word] (juce::Graphics& g) {
            g.setColour (juce::Colours::white);
            g.setFont (juce::Font (word, zu::fonts::heightForPoints (16.0f), juce::Font::bold));
            g.drawText ("Trelvo 0123456789 Velocity Swing 1/16", 0, 0, 520, 34, juce::Justification::centredLeft);
        });
    }
    sheet.startRow ({});
    // The same text in boxes 200, 130, 100 and 70 wide, 10 px apart, so the narrower boxes show
    // the squeeze and then the cut.
    sheet.add ("drawText 0.8 x 20 px high, then squeezed (0.6) and cut", [] (juce::Graphics& g) {
        const juce::String text ("Randomise all lanes");
        float x = 0.0f;
        for (float w : { 200.0f, 130.0f, 100.0f, 70.0f })
        {
            g.setColour (juce::Colour (0xff2c2e33));
            g.fillRect (x, 7.0f, w, 20.0f);
            ZuCLAF_Base::drawText (g, text, "Regular", { x, 7.0f, w, 20.0f }, 0.8f, juce::Colours::white,
                                   juce::Justification::centred);
            x += w + 10.0f;
        }
    });
    sheet.startRow ({});
    sheet.add ("drawText3 13 pt, squeezed (0.9) and cut", [] (juce::Graphics& g) {
        const juce::String text ("Global Settings and more");
        float x = 0.0f;
        for (float w : { 200.0f, 140.0f, 100.0f })
        {
            g.setColour (juce::Colour (0xff2c2e33));
            g.fillRect (x, 7.0f, w, 20.0f);
            ZuCLAF_Base::drawText3 (g, text, "Regular", { x, 7.0f, w, 20.0f }, 13.0f, juce::Colours::white,
                                    juce::Justification::centredLeft);
            x += w + 10.0f;
        }
    });
    sheet.startRow ({});
    // Each numeral is moved so that its left edge sits at x and 8 px down, without scaling; x then
    // advances by its width plus 8.
    sheet.add ("numerals svgNum1 .. svgNum16 (regular face), unscaled", [] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        float x = 0.0f;
        for (const auto& numeral : zu::outlines::svgNums())
        {
            auto p = numeral;
            p.applyTransform (juce::AffineTransform::translation (x - p.getBounds().getX(), 8.0f));
            g.fillPath (p);
            x += p.getBounds().getWidth() + 8.0f;
        }
    });
    return sheet;
}
} // namespace

int main (int argc, char** argv)
{
    // The lane-menu pages and the live checks build processors, which read and write user settings.
    testsupport::isolateUserFolders ("trelvo-gallery");
    juce::ScopedJuceInitialiser_GUI juce;
    // Needs a second argument, so --drop-target on its own falls through to rendering.
    if (argc > 2 && juce::String (argv[1]) == "--drop-target")
        return runLiveDropTarget (juce::File (argv[2]));
    const bool live = argc > 1 && juce::String (argv[1]) == "--live";
    // With --live, the folder is the second argument instead of the first; it is taken relative to
    // the working directory, defaulting to gallery-png.
    const int folderArg = live ? 2 : 1;
    const juce::File folder =
        juce::File::getCurrentWorkingDirectory().getChildFile (argc > folderArg ? argv[folderArg] : "gallery-png");
    if (! folder.createDirectory())
        return 1;
    if (live)
    {
        // Every live check runs even after one fails, and the largest code is returned: 2 (no
        // window) outranks 1 (a failed check), which outranks 0.
        const auto combo = runLiveComboCheck (folder);
        const auto styles = runLiveStyleChecks (folder);
        const auto rename = runLiveRenameCheck (folder);
        const auto laneMenu = runLiveLaneMenuCheck (folder);
        const auto presets = runLivePresetCheck (folder);
        const auto pattern = runLivePatternCheck (folder);
        const auto scales = runLiveScaleCheck (folder);
        return std::max ({ combo, styles, rename, laneMenu, presets, pattern, scales });
    }

    int failures = 0;
    {
        DefaultStyleHolder defaultStyle; // as the editor does: every face word is the embedded font
        // Resolve the face words before any glyph is loaded anywhere: a shared typeface that
        // loaded none itself would outlive JUCE's leak counters and every exit would report it.
        for (const char* word : { "Thin", "Regular", "Medium", "SemiBold", "Bold", "Numb" })
            juce::Font (word, 12.0f, juce::Font::plain).getTypefacePtr();
        zu::outlines::textOutlineTables(); // as the editor's constructor does

        // Built inside the block, so all sheets and pages are destroyed before defaultStyle. The
        // pop-up menu sheet holds a reference to that style.
        const NamedSheet sheets[] = {
            { "styles-buttons.png", buttonSheet() },
            { "styles-step-bars.png", stepBarSheet() },
            { "styles-value-boxes.png", valueBoxSheet() },
            { "styles-labels-combos.png", labelAndComboSheet() },
            { "popup-menu.png", menuSheet (defaultStyle.style()) },
            { "cases-step-bars.png", stepBarCases() },
            { "cases-buttons.png", buttonCases() },
            { "outline-tables.png", outlineSheet() },
            { "fonts.png", fontSheet() },
        };
        std::vector<NamedSheet> pages (std::begin (sheets), std::end (sheets));
        // Each page function returns more named sheets, appended after the fixed ones and written
        // in this order.
        for (auto* more : { valueBoxPages, labelAndMenuPages, buttonPages, laneMenuPages, arpPanelPages,
                            globalControlsPages, scalePanelPages })
            for (auto& page : more())
                pages.push_back (std::move (page));
        // Every page is attempted; any failed write makes the exit code 1.
        for (const auto& [name, sheet] : pages)
            failures += writeSheet (sheet, folder.getChildFile (name)) ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
