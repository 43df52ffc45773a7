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

// Linear step bars: StepBarStyles.h (the octave lane's ZuCLAF_MSliderOct among them)

// Rotary value boxes
#include "gui/toolkit/DirectionBoxStyles.h"
#include "gui/toolkit/StepSizeStyles.h"
#include "gui/toolkit/ValueBoxStyles.h"

// Labels
#include "gui/toolkit/LabelStyles.h"

// Combo boxes and menus
#include "gui/toolkit/MenuStyles.h"
