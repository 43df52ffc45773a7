#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

/**
    Combo-box and menu styles. Menu and NoteMenu: a framed box with a double-triangle arrow and
    the text label left of it; CcMenu: "CC n" with a chevron and a light tint under the mouse;
    MenuBox: the base style's face with its chevron always shown; SelMenu: a flat pop-up.
*/
namespace zu::menus
{
/** The up and down triangles within the button area of a Menu or NoteMenu box. */
juce::Path doubleTriangle (juce::Rectangle<float> buttonArea);

/** The arrows' colour: the text colour at 0.6 of its alpha, 0.3 when disabled. */
juce::Colour doubleTriangleColour (const juce::ComboBox&);

/** The text label of Menu and NoteMenu: left of the right-most fifth, centred, in `font`. */
void positionMenuText (juce::ComboBox&, juce::Label&, const juce::Font& font);

/** A font of the face word at round(box height x "fontsize") points, bold flag set. */
juce::Font menuFont (const juce::ComboBox&, const juce::String& faceWord, double defaultFontSize);
} // namespace zu::menus

class ZuCLAF_Menu : public ZuCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};

/** The MIDI map window's note menus: filled, framed, and a pop-up of an octave per column. */
class ZuCLAF_NoteMenu : public ZuCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
};

/** A menu of controller numbers: "CC " before the text, opening at the mouse in 8 or more columns. */
class ZuCLAF_CcMenu : public ZuCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** The face for an explicit hover flag; drawComboBox passes the box's own. */
    static void drawFace (juce::Graphics&, juce::ComboBox&, bool mouseOver);
    /** Where the chevron sits: right of the box, 4 px further right from item index 101 on. */
    static juce::Rectangle<float> arrowBox (int width, int height, int selectedItemIndex);
};

/** The base style's combo box with its arrow always shown and the text inset 8 px. */
class ZuCLAF_MenuBox : public ZuCLAF_Base
{
public:
    /** The face for an explicit press flag: drawComboBoxFace with the arrow forced on. */
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    static void drawFace (juce::Graphics&, juce::ComboBox&, bool mouseDown);
};

/** A flat pop-up: a rounded background within a 2 px margin, no border, no column separators. */
class ZuCLAF_SelMenu : public ZuCLAF_Base
{
public:
    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                             const juce::PopupMenu::Options&) override;
    int getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&) override;
    int getPopupMenuColumnSeparatorWidthWithOptions (const juce::PopupMenu::Options&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    void drawResizableFrame (juce::Graphics&, int w, int h, const juce::BorderSize<int>&) override;
};
