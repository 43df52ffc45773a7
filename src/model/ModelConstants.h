#pragma once

#include <tuple>
#include <vector>

/** Sizes shared by the model, the engine and the processor. */
namespace trelvo
{
static constexpr int numPatterns = 12;
static constexpr int numSteps = 16;
static constexpr int numLanes = 14;   // lane rows 0..13
static constexpr int arpLaneRow = 14; // the arpeggiator's engine row
static constexpr int maxArpNotes = 15;
static constexpr int maxHeldNotes = 128;

/** Limits a pattern index from any outside source to a valid array index. */
constexpr int clampPattern (int p) noexcept
{
    return p < 0 ? 0 : (p >= numPatterns ? numPatterns - 1 : p);
}

/** Limits a step index or lane length (last step) to 0..15. */
constexpr int clampStep (int s) noexcept
{
    return s < 0 ? 0 : (s >= numSteps ? numSteps - 1 : s);
}
} // namespace trelvo

/** Held input notes of the arpeggiator: (note number, sample position). Reserved for 128 entries. */
using HeldNotes = std::vector<std::tuple<int, int>>;
