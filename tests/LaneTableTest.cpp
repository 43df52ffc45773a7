// The lane table against what it describes: the host parameters, the model's records and the
// lane engines. Its own shape (rows in order, letters B..O once, snapshot rows alphabetical) is
// checked where it is defined, at compile time.

#include <gtest/gtest.h>

#include "model/Dormik_ParamProfile.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
#include "model/ZuData.h"
#include "support/HandlerRig.h"

#include <set>

using trelvo::lanes::LaneKind;

namespace
{
const Dormik_ParamProfile& profile()
{
    static const Dormik_ParamProfile p = [] {
        Dormik_ParamProfile filled;
        filled.makeMyParamProfiles();
        return filled;
    }();
    return p;
}

juce::String idOf (char letter, char kind)
{
    return trelvo::ids::laneKey (trelvo::ids::letterText (letter), kind);
}

std::string laneName (const trelvo::lanes::LaneInfo& lane)
{
    return std::string ("lane ") + lane.letter;
}
} // namespace

TEST (LaneTable, PowerParametersAreTheHostParametersThatSwitchTheirLane)
{
    for (const auto& lane : trelvo::lanes::table)
    {
        SCOPED_TRACE (laneName (lane));
        const int index = profile().paramIds.indexOf (idOf (lane.letter, trelvo::ids::lanekind::power));
        if (lane.powerParamId == nullptr)
        {
            EXPECT_LT (index, 0) << "a lane without power in the table has a power parameter";
            continue;
        }
        ASSERT_GE (index, 0) << lane.powerParamId << " is not a host parameter";
        EXPECT_EQ (profile().paramIds[index], lane.powerParamId);
        EXPECT_TRUE (profile().isDiscrete (index));
        EXPECT_EQ (profile().paramRanges[index].start, 0.0f);
        EXPECT_EQ (profile().paramRanges[index].end, 1.0f);

        // Switching it on reaches this lane's record and no other.
        GlobalData m;
        m.parameterChanged (lane.powerParamId, 1.0f);
        for (int row = 0; row < trelvo::numLanes; ++row)
            EXPECT_EQ (m.isLaneEnabled (row), row == lane.row) << "row " << row;
    }

    // Every lane power parameter of the host is in the table (the window lists lanes from it).
    for (const auto& id : profile().paramIds)
    {
        const auto* lane = trelvo::lanes::forLetter ((char32_t) id[0]);
        if (id.length() == 3 && id[2] == 'z' && lane != nullptr)
        {
            EXPECT_NE (lane->powerParamId, nullptr) << id;
        }
    }
}

TEST (LaneTable, DefaultStepAndKindMatchTheLanesInitValueParameter)
{
    // A step a document lacks reads as the value the lane menu resets to; whole-number lanes
    // have a whole-number reset value, value lanes a continuous one.
    for (const auto& lane : trelvo::lanes::table)
    {
        SCOPED_TRACE (laneName (lane));
        const int index = profile().paramIds.indexOf (idOf (lane.letter, 'e'));
        ASSERT_GE (index, 0);
        EXPECT_FLOAT_EQ (profile().defaultValues[index], lane.defaultStep);
        EXPECT_EQ (profile().paramRanges[index].interval == 1.0f, lane.kind == LaneKind::intSteps);
    }
}

TEST (LaneTable, EveryLetterAndRowNamesItsOwnRecord)
{
    GlobalData m;
    std::set<const void*> records;
    for (const auto& lane : trelvo::lanes::table)
    {
        SCOPED_TRACE (laneName (lane));
        const auto letter = (juce::juce_wchar) lane.letter;
        const bool isInt = lane.kind == LaneKind::intSteps;
        EXPECT_EQ (m.intLaneForLetter (letter) != nullptr, isInt);
        EXPECT_EQ (m.floatLaneForLetter (letter) != nullptr, ! isInt);
        const void* byLetter =
            isInt ? (const void*) m.intLaneForLetter (letter) : (const void*) m.floatLaneForLetter (letter);
        const void* byRow =
            isInt ? (const void*) m.intLaneForRow (lane.row) : (const void*) m.floatLaneForRow (lane.row);
        EXPECT_EQ (byLetter, byRow);
        records.insert (byLetter);

        // The step value a snapshot lacks is the table's default, in the record's own type.
        GlobalData fresh;
        fresh.loadSinglePatternDataFromVt (juce::ValueTree ("snap1"), 0);
        const double step = isInt ? (double) fresh.intLaneForLetter (letter)->getStep (0, 0)
                                  : (double) fresh.floatLaneForLetter (letter)->getStep (0, 0);
        EXPECT_FLOAT_EQ ((float) step, lane.defaultStep);
    }
    EXPECT_EQ (records.size(), (size_t) trelvo::numLanes) << "two letters share a record";
}

TEST (LaneTable, EachLaneRowHasItsEngineAndItsPlayPosition)
{
    testsupport::HandlerRig rig;
    for (int row = 0; row <= trelvo::arpLaneRow; ++row)
    {
        const auto* engine = rig.handler.getEngineForRow (row);
        ASSERT_NE (engine, nullptr) << row;
        EXPECT_EQ (engine->getLaneRow(), row);
    }

    // The position an engine publishes lands on its own lane's record.
    for (const auto& lane : trelvo::lanes::table)
    {
        GlobalData m;
        m.setStepPos (9, lane.row);
        for (const auto& other : trelvo::lanes::table)
        {
            const auto letter = (juce::juce_wchar) other.letter;
            const int pos = other.kind == LaneKind::intSteps ? m.intLaneForLetter (letter)->playPos.load()
                                                             : m.floatLaneForLetter (letter)->playPos.load();
            EXPECT_EQ (pos, other.row == lane.row ? 9 : 0) << "set " << lane.letter << ", read " << other.letter;
        }
    }
}

TEST (PropertyIds, BothNoteSwitchListsNameTheTwelveSwitchesOnce)
{
    const std::set<juce::String> inTreeOrder (trelvo::ids::noteSwitches.begin(), trelvo::ids::noteSwitches.end());
    const std::set<juce::String> bySemitone (trelvo::ids::noteSwitchOfSemitone.begin(),
                                             trelvo::ids::noteSwitchOfSemitone.end());
    EXPECT_EQ (inTreeOrder.size(), 12u);
    EXPECT_EQ (inTreeOrder, bySemitone);
}
