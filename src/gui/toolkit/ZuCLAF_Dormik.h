#pragma once

#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/StepBarStyles.h"
#include "gui/toolkit/ZuCLAF_Base.h"

#include <array>

/**
    The widget style family: one style per kind of widget, each deriving directly from
    ZuCLAF_Base and shared process-wide (juce::SharedResourcePointer), except where a panel owns
    its own object. The step-bar and button styles live in their own headers; the styles below
    still draw as the base style does until their widgets are built.
*/

// Buttons
#include "gui/toolkit/HeaderButtonStyles.h"
#include "gui/toolkit/IconButtonStyles.h"
#include "gui/toolkit/PresetButtonStyles.h"
#include "gui/toolkit/TextButtonStyles.h"

// Linear step bars
/** The octave lane's steps. */
class ZuCLAF_MSliderOct : public ZuCLAF_Base
{
public:
    ZuCLAF_MSliderOct();

    /** Five 52 x 12 rows at x 2, y 2 + 13 k (1-unit gaps), one per octave step. */
    const juce::Path rowsPath;
};

// Rotary value boxes
class ZuCLAF_ArpBox : public ZuCLAF_Base
{};
class ZuCLAF_Barbox : public ZuCLAF_Base
{};
class ZuCLAF_CtrlBox : public ZuCLAF_Base
{};
class ZuCLAF_CtrlBoxCc : public ZuCLAF_Base
{};
class ZuCLAF_Dirbox : public ZuCLAF_Base
{};
class ZuCLAF_Dirbox2 : public ZuCLAF_Base
{};
class ZuCLAF_FlatKnob : public ZuCLAF_Base
{};
class ZuCLAF_Numbox2 : public ZuCLAF_Base
{};

/** The lane-length boxes; they show the step count as a numeral outline. */
class ZuCLAF_StepSizebox : public ZuCLAF_Base
{
public:
    ZuCLAF_StepSizebox();

    /** The numerals 1 to 16; entry i holds i + 1. */
    const std::array<juce::Path, 16> numberPaths;
};

class ZuCLAF_StepSizebox2 : public ZuCLAF_Base
{
public:
    ZuCLAF_StepSizebox2();

    /** The numerals 1 to 16; entry i holds i + 1. */
    const std::array<juce::Path, 16> numberPaths;
};

// Labels
class ZuCLAF_InfoSvgLabel : public ZuCLAF_Base
{};
class ZuCLAF_Label : public ZuCLAF_Base
{};
class ZuCLAF_Label2 : public ZuCLAF_Base
{};
class ZuCLAF_MidiMapLabel : public ZuCLAF_Base
{};
class ZuCLAF_NameLabel : public ZuCLAF_Base
{};
class ZuCLAF_TooltipLabel : public ZuCLAF_Base
{};

// Combo boxes and menus
class ZuCLAF_Menu : public ZuCLAF_Base
{};
class ZuCLAF_NoteMenu : public ZuCLAF_Base
{};
class ZuCLAF_MenuBox : public ZuCLAF_Base
{};
class ZuCLAF_CcMenu : public ZuCLAF_Base
{};
class ZuCLAF_SelMenu : public ZuCLAF_Base
{};
