/*
 * Builds scale lookup tables from twelve note switches and passes them from the message thread to
 * the audio thread. A matching property change restarts a 30 ms timer. When it fires,
 * updateType1ScaleList reads the switches from "scaletree", builds a full ScaleTables and stages
 * it under tableLock, raising tablesRebuilt. adoptStagedTables swaps the staged set into
 * liveTables only when it wins a try-lock. Display readers copy the newest set through
 * getNewestTables. processTp uses the live tables and getScaledPitch the newest.
 */
#include "model/ScaleData.h"

#include <algorithm>

ScaleTables ScaleTables::chromatic() noexcept
{
    ScaleTables t;
    for (int p = 0; p < 12; ++p)
    {
        t.nearestNote[(size_t) p] = p;
        for (int r = 0; r < 12; ++r)
            t.rootLists[(size_t) r][(size_t) p] = p;
    }
    t.numNotes = 12;
    return t;
}

ScaleTables ScaleTables::fromSwitches (const std::array<bool, 12>& on) noexcept
{
    // With no switch on, the chromatic set is returned. So numNotes is 1..12 from here, and the
    // search below always finds an enabled pitch within six semitones.
    if (std::none_of (on.begin(), on.end(), [] (bool b) { return b; }))
        return chromatic();

    ScaleTables t;
    for (int p = 0; p < 12; ++p)
    {
        if (on[(size_t) p])
        {
            t.nearestNote[(size_t) p] = p;
            continue;
        }
        // Nearest enabled pitch; at equal distance the one above wins.
        for (int d = 1; d <= 6; ++d)
        {
            // Results may leave 0..11: with only 0 on, p = 11 finds (11 + 1) % 12 = 0 above and
            // stores 12; with only 11 on, p = 0 stores -1.
            if (on[(size_t) ((p + d) % 12)])
            {
                t.nearestNote[(size_t) p] = p + d;
                break;
            }
            if (on[(size_t) ((p - d + 12) % 12)])
            {
                t.nearestNote[(size_t) p] = p - d;
                break;
            }
        }
    }

    std::array<int, 12> scale {};
    int n = 0;
    for (int p = 0; p < 12; ++p)
        if (on[(size_t) p])
            scale[(size_t) n++] = p;

    t.numNotes = n;
    // Each root list is the scale moved up r semitones and re-sorted, with entries past n left 0.
    // For {0, 4, 7} and r = 7, the values 7, 11, 2 sort to 2, 7, 11.
    for (int r = 0; r < 12; ++r)
    {
        auto& list = t.rootLists[(size_t) r];
        list.fill (0);
        for (int i = 0; i < n; ++i)
            list[(size_t) i] = (scale[(size_t) i] + r) % 12;
        std::sort (list.begin(), list.begin() + n);
    }
    return t;
}

ScaleData::ScaleData() = default;

ScaleData::~ScaleData()
{
    stopTimer (timerRebuildScale);
    if (mainTreeHandle.isValid())
        mainTreeHandle.removeListener (this);
}

void ScaleData::listenToMainTree (juce::ValueTree mainTree)
{
    if (mainTreeHandle.isValid())
        mainTreeHandle.removeListener (this);
    mainTreeHandle = mainTree;
    mainTreeHandle.addListener (this);
}

void ScaleData::setScaleTree (juce::ValueTree newScaleTree)
{
    scaleTree = newScaleTree;
    startTimer (timerRebuildScale, 100);
}

void ScaleData::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    const auto name = property.toString();
    // Any name whose third character is 'e' or 'f' matches, the note switches among them. Each
    // match restarts the 30 ms timer, so a burst of edits gives one rebuild after the last.
    if (name.length() >= 3 && (name[2] == 'e' || name[2] == 'f'))
        startTimer (timerRebuildScale, 30);
}

void ScaleData::timerCallback (int id)
{
    if (id != timerRebuildScale)
        return;
    stopTimer (timerRebuildScale);
    updateType1ScaleList();
}

bool ScaleData::isSwitchOn (const juce::var& value)
{
    // A missing switch counts as on; otherwise only text that reads as the integer 1 is on, so 0
    // or 2 is off.
    if (value.isVoid())
        return true;
    return value.toString().getIntValue() == 1;
}

void ScaleData::updateType1ScaleList()
{
    if (! scaleTree.isValid())
        return;

    std::array<bool, 12> on {};
    for (size_t k = 0; k < 12; ++k)
        on[k] = isSwitchOn (scaleTree.getProperty (noteSwitchIds[k]));

    const auto built = ScaleTables::fromSwitches (on);

    const juce::ScopedLock sl (tableLock);
    stagedTables = built;
    tablesRebuilt.store (true, std::memory_order_release);
}

void ScaleData::adoptStagedTables() noexcept
{
    if (! tablesRebuilt.load (std::memory_order_acquire))
        return;

    // On a failed try-lock the flag stays set and a later call adopts the set, so this side never
    // waits. The swap leaves the old live set in stagedTables until the next rebuild overwrites
    // it.
    const juce::ScopedTryLock stl (tableLock);
    if (! stl.isLocked())
        return;

    std::swap (liveTables, stagedTables);
    tablesRebuilt.store (false, std::memory_order_release);
    scaleChangedMark.store (true);
}

ScaleTables ScaleData::getNewestTables() const
{
    const juce::ScopedLock sl (tableLock);
    // A staged set that is waiting to be adopted is the newer one, so display readers see a
    // rebuild before the engine does.
    return tablesRebuilt.load (std::memory_order_acquire) ? stagedTables : liveTables;
}

juce::String ScaleData::getScaledPitch (double value) const
{
    const auto tables = getNewestTables();
    const int n = std::max (1, tables.numNotes);

    // value 0..1 maps to a degree number k in 1..4n, which is four octaves. With n = 7, value 1
    // gives 28.5, so k = 28; value 0.5 gives 14.75, so k = 14, octave 13 / 7 = 1 and degree 6.
    int k = (int) ((4.0 * n - 0.5) * value + 1.0);
    k = std::max (k, 1);
    int octave = (k - 1) / n;
    const int degree = (k - 1) % n;

    const int root = std::clamp (scaleRoot.load(), 0, 11);
    int pc = 0;
    // With rootShift, the unshifted degree is raised by the root and carries into the next octave.
    // Otherwise the root's sorted list is used, whose degree 0 is its lowest pitch class, e.g. D
    // for {0, 4, 7} at root 7.
    if (rootShift.load())
    {
        pc = tables.rootLists[0][(size_t) degree] + root;
        if (pc >= 12)
        {
            ++octave;
            pc -= 12;
        }
    }
    else
    {
        pc = tables.rootLists[(size_t) root][(size_t) degree];
    }

    return juce::String (pitchClassNames[(size_t) std::clamp (pc, 0, 11)]) + juce::String (octave);
}

void ScaleData::processTp (int& value, int steps) const noexcept
{
    const auto& s = liveTables.rootLists[0];
    const int n = liveTables.numNotes;
    if (n <= 0)
        return;

    // value must be a pitch class of rootLists[0]; any other value is left unchanged.
    int i = -1;
    for (int j = 0; j < n; ++j)
        if (s[(size_t) j] == value)
        {
            i = j;
            break;
        }
    if (i < 0)
        return;

    // Same as stepping one degree at a time, wrapping into the next or previous octave.
    const long long target = (long long) i + steps;
    long long octave = target / n;
    long long index = target % n;
    // Division truncates toward zero, so a negative target needs this step. Scale {0, 4, 7}, value
    // 0, steps -1 gives target -1, index 2, octave -1, result -12 + 7 = -5; value 7, steps 2 gives
    // 12 + 4 = 16.
    if (index < 0)
    {
        index += n;
        --octave;
    }
    value = (int) (12 * octave + s[(size_t) index]);
}
