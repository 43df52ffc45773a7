#pragma once

#include "model/LaneKeys.h"
#include "model/ZuData.h"

#include <array>

namespace trelvo::snapshots
{
/** Where the lane keys of one snapshot sit among its properties, found in one pass: a value tree
    would be searched from its first property for each of the 476 keys. It points into the
    properties, which must outlive it. */
class LaneValues
{
public:
    LaneValues() = default;
    explicit LaneValues (const juce::NamedValueSet& snapshot);
    /** The same for properties held in an array. */
    LaneValues (const juce::NamedValueSet::NamedValue* begin, const juce::NamedValueSet::NamedValue* end);

    /** The value of a lane field in the snapshot (the first, for a name held twice), nullptr
        when the snapshot lacks it. */
    const juce::var* get (const ids::LaneField& field) const noexcept;

private:
    // Per lane (snapshot row): length, direction, 16 steps, 16 locks.
    static constexpr size_t slotsPerLane = 2 + 2 * (size_t) numSteps;
    std::array<std::array<const juce::var*, slotsPerLane>, numLanes> values {};

    static size_t slotOf (const ids::LaneField& field) noexcept;
};

/** Whether two values of a lane field are the same to the model: a step read as its lane's type,
    a length, direction or lock as a whole number. A recall leaves a live property that already
    holds the recalled value this way alone, so it keeps its text. */
bool readAlike (const ids::LaneField& field, const juce::var& held, const juce::var& value);

/** Loads one pattern of the fourteen lanes from its snapshot, exactly as
    GlobalData::loadSinglePatternDataFromVt does from the snapshot tree: the same values and the
    same defaults for the keys it lacks. The arpeggiator record is not touched. */
void loadPattern (GlobalData& model, const LaneValues& snapshot, int pattern);
} // namespace trelvo::snapshots
