/*
 * Indexes the lane fields of one pattern snapshot in a single pass and loads them into a
 * GlobalData model. LaneValues walks the properties once and asks the key table which lane field
 * each name is. It keeps a pointer to the first value of each field. loadPattern then stores each
 * lane's length, direction, steps and locks through that index, with the same fallbacks as loading
 * from the tree.
 */
#include "model/SnapshotReader.h"
#include "model/DocumentValues.h"
#include "model/LaneTable.h"

namespace trelvo::snapshots
{
namespace
{
using Field = ids::LaneField::Field;

int intOr (const juce::var* v, int fallback)
{
    return v != nullptr ? docvalues::intOf (*v, fallback) : fallback;
}

template <typename T>
void store (RowParamDataBase<T>& record, int pattern, int snapRow, const LaneValues& values)
{
    const auto lane = (juce::uint8) snapRow;
    const auto p = (size_t) clampPattern (pattern);
    record.length[p].store (intOr (values.get ({ Field::length, lane, 0 }), 15));
    record.direction[p].store (intOr (values.get ({ Field::direction, lane, 0 }), 0));
    for (size_t s = 0; s < (size_t) numSteps; ++s)
    {
        const auto* step = values.get ({ Field::step, lane, (juce::uint8) s });
        record.step[p][s].store (step != nullptr ? docvalues::stepOf<T> (*step, record.defaultStep)
                                                 : record.defaultStep);
        record.stepLock[p][s].store (intOr (values.get ({ Field::lock, lane, (juce::uint8) s }), 0));
    }
}
} // namespace

LaneValues::LaneValues (const juce::NamedValueSet& snapshot) : LaneValues (snapshot.begin(), snapshot.end())
{}

LaneValues::LaneValues (const juce::NamedValueSet::NamedValue* begin, const juce::NamedValueSet::NamedValue* end)
{
    const auto& table = ids::keyTable();
    for (auto* property = begin; property != end; ++property)
    {
        const auto field = table.findSnapshotKey (property->name, (int) (property - begin));
        if (field.field == Field::none)
            continue;
        // A slot is filled only while empty, so the first of two properties with the same name
        // wins. The pointer refers into the property storage.
        auto& slot = values[field.snapRow][slotOf (field)];
        if (slot == nullptr)
            slot = &property->value;
    }
}

// The layout is 0 length, 1 direction, 2..17 steps and 18..33 locks. For example, the lock of step
// 3 sits at 2 + 16 + 3 = 21.
size_t LaneValues::slotOf (const ids::LaneField& field) noexcept
{
    switch (field.field)
    {
        case Field::length: return 0;
        case Field::direction: return 1;
        case Field::step: return 2 + (size_t) field.step;
        case Field::lock:
        case Field::none: break;
    }
    return 2 + (size_t) numSteps + (size_t) field.step;
}

const juce::var* LaneValues::get (const ids::LaneField& field) const noexcept
{
    // An unknown field, lane or step gives nullptr instead of an index past the lane's slots.
    if (field.field == Field::none || field.snapRow >= numLanes || field.step >= numSteps)
        return nullptr;
    return values[field.snapRow][slotOf (field)];
}

bool readAlike (const ids::LaneField& field, const juce::var& held, const juce::var& value)
{
    const auto* lane = lanes::forSnapRow (field.snapRow);
    // Only the steps of float lanes compare as floats; every other value compares as a whole
    // number.
    if (field.field == Field::step && lane != nullptr && lane->kind == lanes::LaneKind::floatSteps)
        return docvalues::readAlike<float> (held, value);
    return docvalues::readAlike<int> (held, value);
}

void loadPattern (GlobalData& model, const LaneValues& snapshot, int pattern)
{
    for (int snapRow = 0; snapRow < numLanes; ++snapRow)
    {
        // A letter that has neither an int nor a float record is skipped.
        const auto letter = (juce::juce_wchar) lanes::forSnapRow (snapRow)->letter;
        if (auto* i = model.intLaneForLetter (letter))
            store (*i, pattern, snapRow, snapshot);
        else if (auto* f = model.floatLaneForLetter (letter))
            store (*f, pattern, snapRow, snapshot);
    }
}
} // namespace trelvo::snapshots
