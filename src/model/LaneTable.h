#pragma once

#include "model/ModelConstants.h"

#include <array>
#include <type_traits>

/**
    The fourteen step lanes: the one place that says how each lane is numbered, what switches it
    and what its steps hold. Everything that names a lane by a number goes through here.

    - row: the lane row of the engines, the lane panels, setStepPos and the saved "roworder"
      (C D E B F G H I J K L M N O). The table is in this order, so table[row].row == row.
    - snapRow: the order in which a pattern's lanes are written into its snapshot (B..O, then the
      arpeggiator as row 14). Keys a snapshot does not hold yet are saved in this order.
    - powerParamId: the host parameter that switches an optional lane on; nullptr for B, C, D
      and E, which always play.
    - kind: the lane record's step type: whole numbers (on/off and counted lanes) or values 0..1.
    - defaultStep: the value of a step that a document does not hold.

    The lane colours are the window's (the theme picks them by row); the model keeps none.
*/
namespace trelvo::lanes
{
enum class LaneKind
{
    intSteps,
    floatSteps
};

struct LaneInfo
{
    char letter;
    int row;
    int snapRow;
    const char* powerParamId;
    LaneKind kind;
    float defaultStep;
};

// clang-format off
inline constexpr std::array<LaneInfo, numLanes> table { {
    { 'C',  0,  1, nullptr, LaneKind::floatSteps, 0.26f }, // pitch A
    { 'D',  1,  2, nullptr, LaneKind::floatSteps, 0.26f }, // pitch B
    { 'E',  2,  3, nullptr, LaneKind::floatSteps, 1.0f },  // pitch A/B probability
    { 'B',  3,  0, nullptr, LaneKind::intSteps,   0.0f },  // gate on/off
    { 'F',  4,  4, "F_z",   LaneKind::floatSteps, 0.79f }, // velocity
    { 'G',  5,  5, "G_z",   LaneKind::floatSteps, 0.5f },  // step length
    { 'H',  6,  6, "H_z",   LaneKind::intSteps,   2.0f },  // octave 0..4
    { 'I',  7,  7, "I_z",   LaneKind::intSteps,   12.0f }, // transpose 0..24
    { 'J',  8,  8, "J_z",   LaneKind::intSteps,   0.0f },  // slide on/off
    { 'K',  9,  9, "K_z",   LaneKind::intSteps,   0.0f },  // CC 1, 0..127
    { 'L', 10, 10, "L_z",   LaneKind::intSteps,   0.0f },  // CC 2
    { 'M', 11, 11, "M_z",   LaneKind::intSteps,   0.0f },  // CC 3
    { 'N', 12, 12, "N_z",   LaneKind::floatSteps, 1.0f },  // trigger chance
    { 'O', 13, 13, "O_z",   LaneKind::intSteps,   0.0f },  // ratchet 0..3
} };
// clang-format on

/** Snapshot rows run 0..14: the lanes, then the pattern's arpeggiator settings. */
inline constexpr int arpSnapRow = numLanes;

/** The lane of a lane row, nullptr for any other number (the arpeggiator's row 14 included). */
constexpr const LaneInfo* forRow (int row) noexcept
{
    return row >= 0 && row < numLanes ? &table[(size_t) row] : nullptr;
}

/** The table index of a letter B..O, -1 for any other character. (An index, not a pointer:
    g++ 12 with UBSan does not take a pointer compared with nullptr as a constant expression.) */
constexpr int indexOfLetter (char32_t letter) noexcept
{
    for (int i = 0; i < numLanes; ++i)
        if ((char32_t) table[(size_t) i].letter == letter)
            return i;
    return -1;
}

/** The lane of a letter B..O, nullptr for any other character. */
constexpr const LaneInfo* forLetter (char32_t letter) noexcept
{
    const int index = indexOfLetter (letter);
    return index >= 0 ? &table[(size_t) index] : nullptr;
}

/** The lane written at a snapshot row 0..13, nullptr for any other number. */
constexpr const LaneInfo* forSnapRow (int snapRow) noexcept
{
    for (const auto& lane : table)
        if (lane.snapRow == snapRow)
            return &lane;
    return nullptr;
}

/** The lane row of a letter, for constant expressions; -1 for a character that is no lane. */
constexpr int rowOf (char letter) noexcept
{
    const int index = indexOfLetter ((char32_t) letter);
    return index >= 0 ? table[(size_t) index].row : -1;
}

/** The step type and default step of a lane's record, fixed at compile time. */
template <char Letter>
struct Record
{
    static_assert (indexOfLetter ((char32_t) Letter) >= 0, "not a lane letter");
    static constexpr const LaneInfo& info = table[(size_t) indexOfLetter ((char32_t) Letter)];
    using StepType = std::conditional_t<info.kind == LaneKind::intSteps, int, float>;
    static constexpr StepType defaultStep = static_cast<StepType> (info.defaultStep);
};

namespace detail
{
constexpr bool isPowerIdOf (const char* id, char letter) noexcept
{
    return id[0] == letter && id[1] == '_' && id[2] == 'z' && id[3] == '\0';
}

constexpr bool tableIsConsistent() noexcept
{
    for (int i = 0; i < numLanes; ++i)
    {
        const auto& lane = table[(size_t) i];
        // In row order; snapshots go alphabetically; a power switch is "<letter>_z".
        if (lane.row != i || lane.snapRow != lane.letter - 'B')
            return false;
        if (lane.powerParamId != nullptr && ! isPowerIdOf (lane.powerParamId, lane.letter))
            return false;
        if (lane.kind == LaneKind::intSteps && lane.defaultStep != (float) (int) lane.defaultStep)
            return false;
    }
    // Every letter B..O names exactly one lane.
    for (char letter = 'B'; letter <= 'O'; ++letter)
    {
        int count = 0;
        for (const auto& lane : table)
            count += lane.letter == letter ? 1 : 0;
        if (count != 1)
            return false;
    }
    return true;
}
} // namespace detail

static_assert (detail::tableIsConsistent(),
               "lane table: rows 0..13 in order, snapshot rows alphabetical, letters B..O once each");
} // namespace trelvo::lanes
