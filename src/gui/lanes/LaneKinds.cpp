/*
 * Maps a lane row 0..13 to a new lane panel of its kind and to its left-strip name. For any other
 * row, create gives nullptr and nameForRow gives an empty string. The rows in the switch and the
 * entries of the name table line up one for one.
 */
#include "gui/lanes/LaneKinds.h"

#include "gui/lanes/CcLanePanel.h"
#include "gui/lanes/OctLanePanel.h"
#include "gui/lanes/PitchLanePanel.h"
#include "gui/lanes/PitchProbLanelPanel.h"
#include "gui/lanes/RatchetLanePanel.h"
#include "gui/lanes/SlideLanePanel.h"
#include "gui/lanes/StepLengLanePanel.h"
#include "gui/lanes/StepOnOffLanePanel.h"
#include "gui/lanes/TranspLanePanel.h"
#include "gui/lanes/TrigChanceLanePanel.h"
#include "gui/lanes/VeloLanePanel.h"

namespace lanekinds
{
std::unique_ptr<LaneBasePanel> create (GlobalData& model, juce::ValueTree mainTree, int laneRow)
{
    switch (laneRow)
    {
        case 0:
        // Both pitch rows share one panel class, which is given the row itself.
        case 1: return std::make_unique<PitchLanePanel> (model, mainTree, laneRow);
        case 2: return std::make_unique<PitchProbLanelPanel> (model, mainTree);
        case 3: return std::make_unique<StepOnOffLanePanel> (model, mainTree);
        case 4: return std::make_unique<VeloLanePanel> (model, mainTree);
        case 5: return std::make_unique<StepLengLanePanel> (model, mainTree);
        case 6: return std::make_unique<OctLanePanel> (model, mainTree);
        case 7: return std::make_unique<TranspLanePanel> (model, mainTree);
        case 8: return std::make_unique<SlideLanePanel> (model, mainTree);
        case 9:
        case 10:
        // The three CC rows share one panel class and pass a 0-based CC index: row 9 gives 0 and
        // row 11 gives 2.
        case 11: return std::make_unique<CcLanePanel> (model, mainTree, laneRow - 9);
        case 12: return std::make_unique<TrigChanceLanePanel> (model, mainTree);
        case 13: return std::make_unique<RatchetLanePanel> (model, mainTree);
        default: return nullptr;
    }
}

juce::String nameForRow (int laneRow)
{
    static const char* const names[] { "Pitch A",   "Pitch B", "Prob A/B", "Gate", "Velocity", "Length", "Octave",
                                       "Transpose", "Hold",    "CC1",      "CC2",  "CC3",      "Chance", "Ratchet" };
    // The bound comes from the table's size, so a row such as -1 or 14 gives an empty string and
    // never reads outside the table.
    return laneRow >= 0 && laneRow < (int) std::size (names) ? juce::String (names[laneRow]) : juce::String();
}
} // namespace lanekinds
