// The button styles' gallery pages: each style in its states and edge cases, at twice the
// design size and at zoom 0.55 (the smallest window), where the small icons must still read.

#include "GalleryPages.h"

#include "gui/toolkit/ButtonIcons.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <map>

namespace buttongallery
{
// Four packed colours, applied by `setUp` to the four TextButton colour ids in this order: box
// off, box on, text off, text on.
struct Colours
{
    juce::uint32 boxOff, boxOn, textOff, textOn;
};

/** One button look: its text, size, state and properties. */
struct Look
{
    // Rows build a Look by position in field order (caption, text, w, h, toggled, pressed,
    // enabled, over, props). For example, `{ "disabled on", "Gate", 60, 24, true, false, false }`
    // is toggled, not pressed and disabled, with the other fields left at their defaults.
    juce::String caption, text;
    int w = 60, h = 24;
    bool toggled = false, pressed = false, enabled = true, over = false;
    // Each entry is copied into the button's property set under its name.
    std::map<juce::String, juce::var> props = {};
    // A mask of `ConnectedOn*` flags. The aggregate rows never reach this field; only the pattern
    // grid sets it, after construction.
    int edges = 0;
};

// Applies the colours, text, size, toggle state (without a notification), connected edges and
// properties to a bare button.
void setUp (juce::TextButton& b, const Colours& c, const Look& look)
{
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (c.boxOff));
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (c.boxOn));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (c.textOff));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (c.textOn));
    b.setButtonText (look.text);
    b.setSize (look.w, look.h);
    b.setToggleState (look.toggled, juce::dontSendNotification);
    b.setConnectedEdges (look.edges);
    for (const auto& [name, value] : look.props)
        b.getProperties().set (juce::Identifier (name), value);
}

/** The look drawn the way the button paints itself, state set once it is shown. */
void paintLook (juce::Graphics& g, juce::LookAndFeel& style, const Colours& c, const Look& look, int x = 0, int y = 0)
{
    // The button lives only for this call. Its style is attached before the host wraps it, and the
    // pressed or hover state is set after, with pressed winning over hover.
    juce::TextButton b;
    setUp (b, c, look);
    b.setLookAndFeel (&style);
    gallery::Host host (b, look.enabled);
    if (look.pressed)
        b.setState (juce::Button::buttonDown);
    else if (look.over)
        b.setState (juce::Button::buttonOver);
    // Saves and restores the origin, so repeated calls with offsets, as in the pattern grid, place
    // each button relative to the cell rather than to the previous button.
    juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (x, y);
    host.paintEntireComponent (g, true);
    // Clears the button's reference to the shared style before the button goes out of scope.
    b.setLookAndFeel (nullptr);
}

// Each cell's lambda holds a copy of the shared style pointer, so one style instance stays alive
// until the sheet draws the cell.
template <typename Style>
void addRow (gallery::Sheet& sheet, const char* label, const Colours& c, std::vector<Look> looks)
{
    juce::SharedResourcePointer<Style> style;
    sheet.startRow (label);
    for (const auto& look : looks)
        sheet.add (look.caption,
                   [style, c, look] (juce::Graphics& g) { paintLook (g, const_cast<Style&> (style.get()), c, look); });
}

// Colour sets shared by several rows and pages.
const Colours laneMenu { 0xff3b3f45, 0xff737fbc, 0xb2ffffff, 0xffffffff };
const Colours toggles { 0xff27282c, 0xff737fbc, 0xb2ffffff, 0xff1a1b1e };
const Colours lanePink { 0xffffafe4, 0xffffc8ee, 0xffffafe4, 0xffffafe4 };
const Colours header { 0x59ffffff, 0xe6ffffff, 0x59ffffff, 0xe6ffffff };
const Colours presetBar { 0xff27282c, 0xff27282c, 0xb2ffffff, 0xff737fbc };

gallery::Sheet textAndStatePage (float scale)
{
    gallery::Sheet sheet ("Text and state buttons", 180, 40, scale);
    addRow<ZuCLAF_ClkGateButton> (sheet, "ClkGateButton", toggles,
                                  { { "off", "Clock", 60, 24 },
                                    { "on", "Gate", 60, 24, true },
                                    { "pressed", "Clock", 60, 24, false, true },
                                    { "disabled on", "Gate", 60, 24, true, false, false } });
    addRow<ZuCLAF_ArpLaneButton> (
        sheet, "ArpLaneButton", toggles,
        { { "off", "OFF", 60, 24 }, { "on", "ON", 60, 24, true }, { "pressed", "OFF", 60, 24, false, true } });
    addRow<ZuCLAF_RndRstButton> (sheet, "RndRstButton", laneMenu,
                                 { { "off", "Randomize", 110, 26 },
                                   { "pressed", "Reset", 110, 26, false, true },
                                   { "disabled off (grey)", "Reset", 110, 26, false, false, false },
                                   { "disabled on", "Reset", 110, 26, true, false, false } });
    addRow<ZuCLAF_RstLocksButton> (sheet, "RstLocksButton", laneMenu,
                                   { { "w 160", "Reset Locks", 160, 26 },
                                     { "w 160 on", "Reset Locks", 160, 26, true },
                                     { "w 91: no text", "Reset Locks", 91, 26 },
                                     { "w 70 disabled", "Reset Locks", 70, 26, false, false, false } });
    addRow<ZuCLAF_OkButton> (sheet, "OkButton", { 0xff40434a, 0xff5a5e66, 0xb2ffffff, 0xffffffff },
                             { { "Cancel (left)", "Cancel", 68, 24 },
                               { "OK", "OK", 176, 24 },
                               { "OK pressed", "OK", 176, 24, false, true },
                               { "OK toggled (as off)", "OK", 176, 24, true },
                               { "\"cancel\" centred", "cancel", 68, 24 } });
    // `istext` is given once as the number 1 and once as the string "true", so both var types are
    // drawn.
    addRow<ZuCLAF_ScaleNoteButton> (
        sheet, "ScaleNoteButton", { 0xff27282c, 0xff737fbc, 0xb2ffffff, 0xff1a1b1e },
        { { "off istext 1", "C#", 30, 30, false, false, true, false, { { "istext", 1 } } },
          { "on istext 1", "D", 30, 30, true, false, true, false, { { "istext", 1 } } },
          { "on hover", "D", 30, 30, true, false, true, true, { { "istext", 1 } } },
          { "istext \"true\"", "E", 30, 30, true, false, true, false, { { "istext", "true" } } },
          { "disabled", "F", 30, 30, false, false, false } });
    addRow<ZuCLAF_StpLckButton> (sheet, "StpLckButton (8 x 8)", { 0xff3b3f45, 0xffffafe4, 0, 0 },
                                 { { "off", "", 8, 8 },
                                   { "on", "", 8, 8, true },
                                   { "on hover", "", 8, 8, true, false, true, true },
                                   { "off hover", "", 8, 8, false, false, true, true },
                                   { "disabled on", "", 8, 8, true, false, false } });
    {
        // These cells do not go through `paintLook`. They call the style's static `drawSwitch`
        // directly on a bare button with no host and no attached style, passing the hovered half.
        juce::SharedResourcePointer<ZuCLAF_StepGateButton> style;
        sheet.startRow ("StepGateButton");
        using Half = ZuCLAF_StepGateButton::Half;
        // The bound names are re-captured by init-capture because C++17 lambdas cannot capture
        // structured bindings.
        for (const auto& [caption, gate, half] : { std::tuple { "Clock", false, Half::none },
                                                   { "Gate", true, Half::none },
                                                   { "Clock, lower hovered", false, Half::lower },
                                                   { "Gate, upper hovered", true, Half::upper } })
            sheet.add (caption, [style, gate = gate, half = half] (juce::Graphics& g) {
                juce::TextButton b;
                // The fifth field is `toggled`, so the Gate cells are toggled and the Clock cells
                // are not. The off text colour is then overridden after `setUp`.
                setUp (b, toggles, { {}, {}, 60, 25, gate });
                b.setColour (juce::TextButton::textColourOffId, juce::Colour (0x80ffffff));
                ZuCLAF_StepGateButton::drawSwitch (g, b, half);
            });
    }
    return sheet;
}

gallery::Sheet headerPage (float scale)
{
    gallery::Sheet sheet ("Icon and header buttons", 180, 40, scale);
    addRow<ZuCLAF_SecTopButton> (sheet, "SecTopButton", header,
                                 { { "on", "Velocity", 110, 24, true },
                                   { "off", "Velocity", 110, 24 },
                                   { "on but disabled", "Octave", 110, 24, true, false, false },
                                   { "off pressed", "Octave", 110, 24, false, true },
                                   { "w 12", "Octave", 12, 24, true } });
    addRow<ZuCLAF_PtchTopButton> (sheet, "PtchTopButton", header,
                                  { { "Ptch on", "Ptch", 170, 28, true },
                                    { "Arp off", "Arp", 170, 28 },
                                    { "Arp on", "Arp", 170, 28, true },
                                    { "other text: nothing", "Pitch", 170, 28, true } });
    // The on-box colour is zero here, so only the off box carries a colour.
    const Colours power { 0xff27282c, 0, 0x66ffffff, 0xff737fbc };
    addRow<ZuCLAF_PowerButton> (sheet, "PowerButton", power,
                                { { "off", "power", 30, 30 },
                                  { "on", "power", 30, 30, true },
                                  { "on scale 0.6", "power", 30, 30, true, false, true, false, { { "scale", 0.6 } } },
                                  { "on hover", "power", 30, 30, true, false, true, true },
                                  { "on disabled", "power", 30, 30, true, false, false },
                                  { "other text", "on", 30, 30, true } });
    addRow<ZuCLAF_GenButton> (sheet, "GenButton", { 0xb2ffffff, 0, 0, 0 },
                              { { "idle", "", 30, 30 }, { "pressed", "", 30, 30, false, true } });
    addRow<ZuCLAF_StpLockButton> (sheet, "StpLockButton", presetBar,
                                  { { "padlock off", "", 40, 40, false, false, true, false, { { "svg", 1 } } },
                                    { "padlock on", "", 40, 40, true, false, true, false, { { "svg", 1 } } },
                                    { "pressed", "", 40, 40, false, true, true, false, { { "svg", 1 } } },
                                    { "disabled", "", 40, 40, true, false, false, false, { { "svg", 1 } } },
                                    { "text, h 44", "Lock", 80, 44, true } });
    return sheet;
}

gallery::Sheet presetPage (float scale)
{
    gallery::Sheet sheet ("Preset bar buttons", 50, 64, scale);
    // Makes a 40 x 40 enabled icon look whose text equals its caption, with `svg` set to 1.
    const auto icon = [] (const char* name) {
        return Look { name, name, 40, 40, false, false, true, false, { { "svg", 1 } } };
    };
    addRow<ZuCLAF_PresetButton> (sheet, "PresetButton icons", presetBar,
                                 { icon ("<"), icon (">"), icon ("menu"), icon ("save"), icon ("heart"), icon ("undo"),
                                   icon ("redo"), icon ("lock") });
    addRow<ZuCLAF_PresetButton> (
        sheet, "PresetButton states", presetBar,
        { { "heart on", "heart", 40, 40, true, false, true, false, { { "svg", 1 } } },
          { "lock on disabled", "lock", 40, 40, true, false, false, false, { { "svg", 1 } } },
          { "undo disabled", "undo", 40, 40, false, false, false, false, { { "svg", 1 } } },
          { "svgoncolor", "heart", 40, 40, true, false, true, false, { { "svg", 1 }, { "svgoncolor", "ff737fbc" } } },
          { "pressed", "redo", 40, 40, false, true, true, false, { { "svg", 1 } } },
          { "h 60", "save", 40, 60, false, false, true, false, { { "svg", 1 } } } });
    return sheet;
}

gallery::Sheet presetNamePage (float scale)
{
    gallery::Sheet sheet ("Preset bar names", 200, 44, scale);
    addRow<ZuCLAF_PresetButton> (sheet, "PresetButton names", presetBar,
                                 { { "name", "Init Arp 01", 200, 40 },
                                   { "long name", "A preset name far too long for the bar", 200, 40 },
                                   { "name disabled", "Init", 120, 40, false, false, false } });
    return sheet;
}

gallery::Sheet patternPage (float scale)
{
    gallery::Sheet sheet ("Pattern slots", 250, 84, scale);
    const Colours slots { 0xff27282c, 0xff737fbc, 0, 0xff1a1b1e };
    sheet.startRow ("PatternButton: 2 x 6 block");
    // Two grids, differing only in which slot number is toggled.
    for (const auto& [caption, current] : { std::pair { "slot 3 current", 3 }, { "slot 12 current", 12 } })
        sheet.add (caption, [current = current, slots] (juce::Graphics& g) {
            juce::SharedResourcePointer<ZuCLAF_PatternButton> style;
            for (int i = 0; i < 12; ++i)
            {
                // Slot i sits at row i / 6 and column i % 6. Each edge that has a neighbour is
                // marked connected. For example, i = 7 gives row 1, column 1: left, right and top
                // are connected, and bottom is not because row 1 is the last row.
                const int row = i / 6, col = i % 6;
                int edges =
                    (col > 0 ? juce::Button::ConnectedOnLeft : 0) | (col < 5 ? juce::Button::ConnectedOnRight : 0)
                    | (row > 0 ? juce::Button::ConnectedOnTop : 0) | (row < 1 ? juce::Button::ConnectedOnBottom : 0);
                // Slot numbers are one-based, so the toggled slot is the one where `i + 1` equals
                // `current`.
                Look look { {}, juce::String (i + 1), 40, 30, i + 1 == current };
                look.edges = edges;
                // A pitch of 41 by 31 for 40 x 30 buttons leaves a one-pixel gap; the grid starts
                // at (1, 1).
                paintLook (g, style.get(), slots, look, 1 + col * 41, 1 + row * 31);
            }
        });
    addRow<ZuCLAF_PatternButton> (sheet, "PatternButton cases", slots,
                                  { { "hover", "5", 40, 30, false, false, true, true },
                                    { "pressed", "6", 40, 30, false, true },
                                    { "disabled on", "7", 40, 30, true, false, false },
                                    { "\"abc\" -> 0", "abc", 40, 30 },
                                    { "\"13\" -> 12", "13", 40, 30 } });
    sheet.startRow ("PatternButton2: keys");
    // This grid sets no connected edges and draws 40 x 40 keys at a pitch of 41 by 42, starting at
    // the origin. Slot 10 is toggled.
    sheet.add ("slot 10 current", [slots] (juce::Graphics& g) {
        juce::SharedResourcePointer<ZuCLAF_PatternButton2> style;
        for (int i = 0; i < 12; ++i)
            paintLook (g, style.get(), slots, { {}, juce::String (i + 1), 40, 40, i + 1 == 10 }, (i % 6) * 41,
                       (i / 6) * 42);
    });
    return sheet;
}

gallery::Sheet segmentPage (float scale)
{
    gallery::Sheet sheet ("Play-mode pop-up segments", 290, 40, scale);
    const Colours lane { 0xff40434a, 0xffffafe4, 0xffffafe4, 0xffffafe4 };
    // The tag pointer is null and serves only to name the style type. Each segment is 276 / count
    // wide (6 segments are 46 each, 3 are 92), gets its index as text and as the `index` property,
    // and is toggled when its index equals `current`.
    const auto segments = [&sheet, lane] (auto* tag, const char* label, int count, int current) {
        using Style = std::remove_pointer_t<decltype (tag)>;
        sheet.add (label, [lane, count, current] (juce::Graphics& g) {
            juce::SharedResourcePointer<Style> style;
            const int w = 276 / count;
            for (int i = 0; i < count; ++i)
                paintLook (g, style.get(), lane,
                           { {}, juce::String (i), w, 32, i == current, false, true, false, { { "index", i } } }, i * w,
                           0);
        });
    };
    sheet.startRow ("DirSvgButton");
    segments (static_cast<ZuCLAF_DirSvgButton*> (nullptr), "six modes, 2 current", 6, 2);
    segments (static_cast<ZuCLAF_DirSvgButton*> (nullptr), "six modes, 5 current", 6, 5);
    sheet.startRow ("DirSvgButton2");
    segments (static_cast<ZuCLAF_DirSvgButton2*> (nullptr), "three modes, 0 current", 3, 0);
    // Width 46 matches one of six segments. The first two cases set `index` to 2 with non-numeric
    // or out-of-list text; the third has no `index` at all.
    addRow<ZuCLAF_DirSvgButton> (sheet, "DirSvgButton cases", lane,
                                 { { "\"7\": no icon", "7", 46, 32, false, false, true, false, { { "index", 2 } } },
                                   { "\"x\": forward", "x", 46, 32, false, false, true, false, { { "index", 2 } } },
                                   { "no index: left end", "1", 46, 32 } });
    return sheet;
}

gallery::Sheet iconPage (float scale)
{
    gallery::Sheet sheet ("Icon buttons", 80, 40, scale);

    // Icon looks are 20 x 30, with `fade` stored as a double.
    const auto iconLook = [] (const char* caption, const char* text, bool toggled, double fade) {
        return Look { caption, text, 20, 30, toggled, false, true, false, { { "fade", fade } } };
    };
    addRow<ZuCLAF_IconButton> (sheet, "IconButton", lanePink,
                               { iconLook ("dice", "dice", false, 0.0), iconLook ("dice fade 1", "dice", false, 1.0),
                                 iconLook ("dice on", "dice", true, 0.0), iconLook ("menu fade 1", "menu", false, 1.0),
                                 iconLook ("pen", "pen", false, 0.0), iconLook ("close", "close", false, 0.0),
                                 iconLook ("lock", "lock", false, 0.0) });
    addRow<ZuCLAF_IconMenuButton> (
        sheet, "IconMenuButton", { 0xff27282c, 0, 0xb2ffffff, 0xff737fbc },
        { iconLook ("menu", "menu", false, 0.0), iconLook ("menu fade 1", "menu", false, 1.0),
          iconLook ("pen on", "pen", true, 0.0), iconLook ("dice: no icon", "dice", false, 1.0) });
    const Colours nudge { 0xff27282c, 0xff3b3f45, 0x99ffffff, 0xffffffff };
    addRow<ZuCLAF_NudgeButton> (sheet, "NudgeButton", nudge,
                                { { "left", "0", 24, 24 },
                                  { "right", "1", 24, 24 },
                                  { "right pressed", "1", 24, 24, false, true },
                                  { "left fade 0.5", "0", 24, 24, false, false, true, false, { { "fade", 0.5 } } },
                                  { "\"2\"", "2", 24, 24 } });
    addRow<ZuCLAF_ArpArwButton> (sheet, "ArpArwButton", { 0xff27282c, 0, 0x80ffffff, 0xffffffff },
                                 { { "<", "<", 20, 40 },
                                   { "> hover", ">", 20, 40, false, false, true, true },
                                   { "< pressed", "<", 20, 40, false, true },
                                   { "> disabled", ">", 20, 40, false, false, false } });
    return sheet;
}

gallery::Sheet iconShapesPage()
{
    gallery::Sheet sheet ("Button icons, fitted into 36 x 36", 40, 40);
    // Each name is paired with a function that builds that icon's path.
    const std::pair<const char*, juce::Path (*)()> icons[] = {
        { "svgSmile", zu::icons::svgSmile },     { "svgSmile2", zu::icons::svgSmile2 },
        { "svgPtchTop", zu::icons::svgPtchTop }, { "svgArpTop", zu::icons::svgArpTop },
        { "svgPower", zu::icons::svgPower },     { "svgGen", zu::icons::svgGen },
        { "svgStpLck", zu::icons::svgStpLck },   { "svgLock", zu::icons::svgLock },
        { "svgMenu", zu::icons::svgMenu },       { "svgSave", zu::icons::svgSave },
        { "svgHeart", zu::icons::svgHeart },     { "svgUndo", zu::icons::svgUndo },
        { "svgRedo", zu::icons::svgRedo },       { "svgDice", zu::icons::svgDice },
        { "svgPen", zu::icons::svgPen },         { "svgClose", zu::icons::svgClose },
    };
    for (const auto& [name, make] : icons)
        sheet.add (name, [make = make] (juce::Graphics& g) {
            auto p = make();
            // Scales each path, keeping its proportions, into the 36 x 36 square inset by 2 in
            // each 40 x 40 cell, then fills it white.
            p.applyTransform (p.getTransformToScaleToFit ({ 2.0f, 2.0f, 36.0f, 36.0f }, true));
            g.setColour (juce::Colours::white);
            g.fillPath (p);
        });
    return sheet;
}

std::vector<gallery::NamedSheet> allPages()
{
    std::vector<gallery::NamedSheet> pages;
    // The icon-shape page takes no scale, so it is added once; every other page is added twice,
    // once per entry in the loop.
    pages.push_back ({ "button-icons.png", iconShapesPage() });
    // At zoom 0.55 each page is drawn as that window draws, then enlarged four times to be looked at.
    for (const auto& [suffix, scale, magnify] :
         { std::tuple { "", gallery::pixelScale, 1 }, std::tuple { "-zoom055", 0.55f, 4 } })
    {
        const juce::String s (suffix);
        // Pages drawn at `pixelScale` are magnified 1 time, and those drawn at 0.55 are magnified
        // 4 times. `magnify` is re-captured because it is a structured binding.
        const auto add = [&pages, magnify = magnify] (juce::String name, gallery::Sheet sheet) {
            pages.push_back ({ std::move (name), std::move (sheet.magnified (magnify)) });
        };
        add ("buttons-text-state" + s + ".png", textAndStatePage (scale));
        add ("buttons-header" + s + ".png", headerPage (scale));
        add ("buttons-preset" + s + ".png", presetPage (scale));
        add ("buttons-preset-names" + s + ".png", presetNamePage (scale));
        add ("buttons-pattern" + s + ".png", patternPage (scale));
        add ("buttons-segments" + s + ".png", segmentPage (scale));
        add ("buttons-icon" + s + ".png", iconPage (scale));
    }
    return pages;
}
} // namespace buttongallery

// Public entry point that forwards to the page list built above.
std::vector<gallery::NamedSheet> gallery::buttonPages()
{
    return buttongallery::allPages();
}
