/*
 * Builds, once, the Identifiers for every lane property and snapshot key, and two indexes that map
 * such a name back to its lane, field and step. The constructor makes one LaneKeys per lane in
 * snapshot-row order. It then records each name by the address of its pooled text and keeps a copy
 * in write order before sorting both indexes by address. Lookups compare addresses only, never
 * text.
 */
#include "model/LaneKeys.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"

#include <algorithm>

namespace trelvo::ids
{
namespace
{
// Identifiers with the same text share one pooled string, so this address stands for the name and
// can be compared as a pointer.
const void* addressOf (const juce::Identifier& name) noexcept
{
    return name.getCharPointer().getAddress();
}
} // namespace

LaneKeys::LaneKeys (const juce::String& letter)
    : length (laneKey (letter, lanekind::length)), direction (laneKey (letter, lanekind::direction)),
      snapLength (snapLengthKey (letter)), snapDirection (snapDirectionKey (letter))
{
    for (int n = 0; n < numSteps; ++n)
    {
        // Live names use the step index and snapshot names the index plus one, so index 6 is
        // "C_c6" live but "C_stp7" in a snapshot.
        step[(size_t) n] = laneStepKey (letter, lanekind::step, n);
        lock[(size_t) n] = laneStepKey (letter, lanekind::stepLock, n);
        snapStep[(size_t) n] = snapStepKey (letter, n + 1);
        snapLock[(size_t) n] = snapLockKey (letter, n + 1);
    }
}

KeyTable::KeyTable()
{
    // Built in snapshot-row order, so lanes[snapRow] holds that row's names; forLetter depends on
    // this.
    lanes.reserve ((size_t) numLanes);
    for (int snapRow = 0; snapRow < numLanes; ++snapRow)
        lanes.emplace_back (letterText (lanes::forSnapRow (snapRow)->letter));

    using Field = LaneField::Field;
    const auto add = [] (Index& index, const juce::Identifier& name, Field field, int snapRow, int step) {
        index.push_back ({ addressOf (name), { field, (juce::uint8) snapRow, (juce::uint8) step } });
    };
    // Each lane adds 2 + 2 × 16 = 34 names to each index, 476 in all.
    for (auto* index : { &snapshotKeys, &liveKeys })
        index->reserve ((size_t) numLanes * (2 + 2 * numSteps));

    for (int snapRow = 0; snapRow < numLanes; ++snapRow)
    {
        const auto& keys = lanes[(size_t) snapRow];
        add (snapshotKeys, keys.snapLength, Field::length, snapRow, 0);
        add (snapshotKeys, keys.snapDirection, Field::direction, snapRow, 0);
        add (liveKeys, keys.length, Field::length, snapRow, 0);
        add (liveKeys, keys.direction, Field::direction, snapRow, 0);
        for (int s = 0; s < numSteps; ++s)
        {
            add (snapshotKeys, keys.snapStep[(size_t) s], Field::step, snapRow, s);
            add (snapshotKeys, keys.snapLock[(size_t) s], Field::lock, snapRow, s);
            add (liveKeys, keys.step[(size_t) s], Field::step, snapRow, s);
            add (liveKeys, keys.lock[(size_t) s], Field::lock, snapRow, s);
        }
    }

    // Copied before sorting so position lookups see the loop's write order.
    snapshotKeysAsWritten = snapshotKeys;
    // The built-in < does not promise an order on unrelated pointers, but std::less does, and
    // find's binary search needs one.
    for (auto* index : { &snapshotKeys, &liveKeys })
        std::sort (index->begin(), index->end(),
                   [] (const auto& a, const auto& b) { return std::less<const void*>() (a.first, b.first); });
}

const LaneKeys* KeyTable::forLetter (juce::juce_wchar letter) const noexcept
{
    const auto* lane = lanes::forLetter ((char32_t) letter);
    return lane != nullptr ? &lanes[(size_t) lane->snapRow] : nullptr;
}

LaneField KeyTable::find (const Index& index, const juce::Identifier& name) noexcept
{
    const auto* address = addressOf (name);
    // Binary search of the sorted index; without an exact address match the default LaneField,
    // Field::none, is returned.
    const auto found = std::lower_bound (index.begin(), index.end(), address, [] (const auto& entry, const void* a) {
        return std::less<const void*>() (entry.first, a);
    });
    return found != index.end() && found->first == address ? found->second : LaneField {};
}

LaneField KeyTable::findSnapshotKey (const juce::Identifier& name) const noexcept
{
    return find (snapshotKeys, name);
}

LaneField KeyTable::findSnapshotKey (const juce::Identifier& name, int position) const noexcept
{
    // If the entry written at this position has the same address, no search is needed; a mismatch
    // or out-of-range position falls back to the sorted index.
    if (position >= 0 && position < (int) snapshotKeysAsWritten.size())
        if (const auto& entry = snapshotKeysAsWritten[(size_t) position]; entry.first == addressOf (name))
            return entry.second;
    return find (snapshotKeys, name);
}

LaneField KeyTable::findLiveKey (const juce::Identifier& name) const noexcept
{
    return find (liveKeys, name);
}

const KeyTable& keyTable()
{
    // A function-local static, built on the first call with thread-safe initialisation.
    static const KeyTable table;
    return table;
}
} // namespace trelvo::ids
