#pragma once

#include "gui/lanes/LaneBasePanel.h"

#include <memory>

/** The lane of each lane row, as the main panel builds it. */
namespace lanekinds
{
/** A new lane of the kind of a lane row 0..13 (pitch A and B for 0 and 1, the CC lanes for
    9..11 with CC index row - 9); nullptr for any other row. Not yet bound or laid out. */
std::unique_ptr<LaneBasePanel> create (GlobalData& model, juce::ValueTree mainTree, int laneRow);

/** The left strip's name text of a lane row ("Gate", "Pitch A", ... "CC1", "Ratchet"); empty for any other row. */
juce::String nameForRow (int laneRow);
} // namespace lanekinds
