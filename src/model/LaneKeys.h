#pragma once

#include "model/ModelConstants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <utility>
#include <vector>

/**
    The names of every lane property and snapshot key (PropertyIds.h) as juce::Identifiers, made
    once. Building a name such as "C_stp7" and looking it up in JUCE's string pool costs far more
    than the property access it is for; loads and pattern switches make thousands of them.
*/
namespace trelvo::ids
{
/** The names of one lane. */
struct LaneKeys
{
    explicit LaneKeys (const juce::String& letter);

    // Live properties of "maintree" (the pattern on show).
    juce::Identifier length;                     // "<L>_a"
    juce::Identifier direction;                  // "<L>_b"
    std::array<juce::Identifier, numSteps> step; // "<L>_c<n>", n = 0..15
    std::array<juce::Identifier, numSteps> lock; // "<L>_d<n>"

    // Keys of a pattern snapshot.
    juce::Identifier snapLength;                     // "<L>_size"
    juce::Identifier snapDirection;                  // "<L>_dir"
    std::array<juce::Identifier, numSteps> snapStep; // "<L>_stp<k>" at index k - 1
    std::array<juce::Identifier, numSteps> snapLock; // "<L>_stpl<k>" at index k - 1
};

/** What a lane name stands for: one field of one lane. */
struct LaneField
{
    enum class Field : juce::uint8
    {
        none,
        length,
        direction,
        step,
        lock
    };

    Field field = Field::none;
    juce::uint8 snapRow = 0; // the lane, 0..13 (B..O)
    juce::uint8 step = 0;    // 0..15 for steps and locks
};

class KeyTable
{
public:
    KeyTable();

    /** The lanes by snapshot row (B, C, ... O). */
    std::vector<LaneKeys> lanes;

    /** The lane names of a letter B..O, nullptr for any other character. */
    const LaneKeys* forLetter (juce::juce_wchar letter) const noexcept;

    /** The lane field a snapshot key names ("C_stp7": lane C, step 6); Field::none for any
        other name. */
    LaneField findSnapshotKey (const juce::Identifier& name) const noexcept;
    /** The same for the name at this position of a snapshot's properties; found at once when the
        snapshot holds its lane keys in the order the program writes them (B..O; length,
        direction, then step and lock for each step). */
    LaneField findSnapshotKey (const juce::Identifier& name, int position) const noexcept;
    /** The lane field a live property of "maintree" names ("C_c6": lane C, step 6);
        Field::none for any other name. */
    LaneField findLiveKey (const juce::Identifier& name) const noexcept;

private:
    // Names by the address of their pooled text: JUCE's string pool holds one object per name.
    using Index = std::vector<std::pair<const void*, LaneField>>;
    Index snapshotKeys, liveKeys;
    Index snapshotKeysAsWritten;

    static LaneField find (const Index& index, const juce::Identifier& name) noexcept;

    JUCE_DECLARE_NON_COPYABLE (KeyTable)
};

/** The table, built on first use. Identifiers live in JUCE's string pool, so this is never
    called during static initialisation, nor on the audio thread. */
const KeyTable& keyTable();
} // namespace trelvo::ids
