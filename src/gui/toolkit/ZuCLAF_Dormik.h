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
class ZuCLAF_ArpArwButton : public ZuCLAF_Base
{};
class ZuCLAF_ArpLaneButton : public ZuCLAF_Base
{};
class ZuCLAF_ClkGateButton : public ZuCLAF_Base
{};
class ZuCLAF_DirSvgButton : public ZuCLAF_Base
{};
class ZuCLAF_DirSvgButton2 : public ZuCLAF_Base
{};
class ZuCLAF_GenButton : public ZuCLAF_Base
{};
class ZuCLAF_IconButton : public ZuCLAF_Base
{};
class ZuCLAF_IconMenuButton : public ZuCLAF_Base
{};
class ZuCLAF_NudgeButton : public ZuCLAF_Base
{};
class ZuCLAF_OkButton : public ZuCLAF_Base
{};
class ZuCLAF_PatternButton : public ZuCLAF_Base
{};
class ZuCLAF_PatternButton2 : public ZuCLAF_Base
{};
class ZuCLAF_PowerButton : public ZuCLAF_Base
{};
class ZuCLAF_PresetButton : public ZuCLAF_Base
{};
class ZuCLAF_PtchTopButton : public ZuCLAF_Base
{};
class ZuCLAF_RndRstButton : public ZuCLAF_Base
{};
class ZuCLAF_RstLocksButton : public ZuCLAF_Base
{};
class ZuCLAF_ScaleNoteButton : public ZuCLAF_Base
{};
class ZuCLAF_SecTopButton : public ZuCLAF_Base
{};
class ZuCLAF_StepGateButton : public ZuCLAF_Base
{};
class ZuCLAF_StpLckButton : public ZuCLAF_Base
{};
class ZuCLAF_StpLockButton : public ZuCLAF_Base
{};

// Linear step bars: StepBarStyles.h (the octave lane's ZuCLAF_MSliderOct among them)

// Rotary value boxes
#include "gui/toolkit/DirectionBoxStyles.h"
#include "gui/toolkit/StepSizeStyles.h"
#include "gui/toolkit/ValueBoxStyles.h"

// Labels
#include "gui/toolkit/LabelStyles.h"

// Combo boxes and menus
#include "gui/toolkit/MenuStyles.h"
