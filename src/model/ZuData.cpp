/*
 * Holds the pattern data of the lanes plus the global settings, and routes parameter ids to them.
 * RowParamDataBase<T>, made for int and float, keeps length, direction, sixteen steps and sixteen
 * locks per pattern in atomics, and loads from and writes back to snapshots. GlobalData maps a
 * lane letter or row to its record. parameterChanged decodes ids like "<group>_<kind>[step]" into
 * the shown pattern's lane, the 'A' globals, the arpeggiator record, pattern selection or the
 * scale data. A pattern selection starts a 10 ms timer that toggles patternSwitchValue.
 */
#include "model/ZuData.h"
#include "model/DocumentValues.h"
#include "model/LaneKeys.h"
#include "model/PropertyIds.h"
#include "model/ValueConversion.h"

#include <algorithm>

using trelvo::toIntSafe;
namespace ids = trelvo::ids;
namespace lanekind = trelvo::ids::lanekind;
namespace docvalues = trelvo::docvalues;

namespace
{
// setParamVal codes steps as 0..15 and locks as 16..31. Both lie below the kind letters from 'a'
// (97) up, so the codes never collide.
constexpr int firstLockKind = 16;

template <typename T>
T stepFromFloat (float value) noexcept
{
    // Int lanes truncate toward zero, e.g. 3.9 gives 3; float lanes replace non-finite values with
    // 0.
    if constexpr (std::is_same_v<T, int>)
        return toIntSafe (value);
    else
        return trelvo::finiteOr (value, 0.0f);
}

/** Calls f with the names of a lane's properties: from the table for a lane letter, made anew
    for any other text. */
template <typename F>
void withLaneKeys (const juce::String& letter, F&& f)
{
    // A single letter found in the table uses its shared keys. Longer text, or a letter the table
    // lacks, builds a LaneKeys on each call.
    if (const auto* keys = letter.length() == 1 ? ids::keyTable().forLetter (letter[0]) : nullptr)
        f (*keys);
    else
        f (ids::LaneKeys (letter));
}
} // namespace

//==============================================================================
template <typename T>
RowParamDataBase<T>::RowParamDataBase (T defaultStepValue) : defaultStep (defaultStepValue)
{
    for (int p = 0; p < trelvo::numPatterns; ++p)
        resetPattern (p);
}

template <typename T>
void RowParamDataBase<T>::resetPattern (int pattern) noexcept
{
    // A pattern out of range is clamped, not rejected.
    const auto p = (size_t) trelvo::clampPattern (pattern);
    length[p].store (15);
    direction[p].store (0);
    for (size_t s = 0; s < trelvo::numSteps; ++s)
    {
        step[p][s].store (defaultStep);
        stepLock[p][s].store (0);
    }
}

template <typename T>
void RowParamDataBase<T>::setParamVal (int kind, float value, int pattern) noexcept
{
    const auto p = (size_t) trelvo::clampPattern (pattern);

    // Example: "C_c5" arrives as kind 5 and "C_d5" as 21. The length is stored as given, and
    // getLastStep clamps it on read.
    if (kind >= 0 && kind < trelvo::numSteps)
        step[p][(size_t) kind].store (stepFromFloat<T> (value));
    else if (kind >= firstLockKind && kind < firstLockKind + trelvo::numSteps)
        stepLock[p][(size_t) (kind - firstLockKind)].store (toIntSafe (value));
    else if (kind == lanekind::length)
        length[p].store (toIntSafe (value));
    else if (kind == lanekind::direction)
        direction[p].store (toIntSafe (value));
    else if (kind == lanekind::minValue)
        minValue.store (trelvo::finiteOr (value, 0.0f));
    else if (kind == lanekind::maxValue)
        maxValue.store (trelvo::finiteOr (value, 1.0f));
    else if (kind == lanekind::ccNumber)
        ccNumber.store (toIntSafe (value));
    else if (kind == lanekind::power)
        enabled.store (value > 0.5f);
    // Any other kind (randomise settings "e", "f", "g", "s", or an unknown letter) is not
    // model data; it must never land on a step.
}

template <typename T>
int RowParamDataBase<T>::getLastStep (int pattern) const noexcept
{
    // The stored length may be any integer; clampStep turns it into a valid step index.
    return trelvo::clampStep (length[(size_t) trelvo::clampPattern (pattern)].load (std::memory_order_relaxed));
}

template <typename T>
int RowParamDataBase<T>::getDirection (int pattern) const noexcept
{
    return direction[(size_t) trelvo::clampPattern (pattern)].load (std::memory_order_relaxed);
}

template <typename T>
T RowParamDataBase<T>::getStep (int pattern, int stepIndex) const noexcept
{
    return step[(size_t) trelvo::clampPattern (pattern)][(size_t) trelvo::clampStep (stepIndex)].load (
        std::memory_order_relaxed);
}

template <typename T>
void RowParamDataBase<T>::loadPatternDataFromVt (juce::ValueTree snapshot, int pattern, const juce::String& letter)
{
    withLaneKeys (letter, [&] (const ids::LaneKeys& keys) {
        const auto p = (size_t) trelvo::clampPattern (pattern);
        // Missing or unreadable keys get the same defaults that resetPattern sets.
        length[p].store (docvalues::intOf (snapshot.getProperty (keys.snapLength), 15));
        direction[p].store (docvalues::intOf (snapshot.getProperty (keys.snapDirection), 0));
        for (size_t s = 0; s < trelvo::numSteps; ++s)
        {
            step[p][s].store (docvalues::stepOf<T> (snapshot.getProperty (keys.snapStep[s]), defaultStep));
            stepLock[p][s].store (docvalues::intOf (snapshot.getProperty (keys.snapLock[s]), 0));
        }
    });
}

template <typename T>
void RowParamDataBase<T>::loadPatternStpDataFromVt (juce::ValueTree snapshot, int pattern, const juce::String& letter)
{
    // Only the steps are reloaded; length, direction and locks keep their values.
    withLaneKeys (letter, [&] (const ids::LaneKeys& keys) {
        const auto p = (size_t) trelvo::clampPattern (pattern);
        for (size_t s = 0; s < trelvo::numSteps; ++s)
            step[p][s].store (docvalues::stepOf<T> (snapshot.getProperty (keys.snapStep[s]), defaultStep));
    });
}

template <typename T>
void RowParamDataBase<T>::loadPatternStpDataFromVt2 (juce::ValueTree tree, int pattern, const juce::String& prefix)
{
    const auto p = (size_t) trelvo::clampPattern (pattern);
    // The keys are the prefix followed by 0..15, not the snapshot keys from the table.
    for (int n = 0; n < trelvo::numSteps; ++n)
        step[p][(size_t) n].store (docvalues::stepOf<T> (tree.getProperty (prefix + juce::String (n)), defaultStep));
}

template <typename T>
void RowParamDataBase<T>::updatePatternVt (juce::ValueTree snapshot, int pattern, const juce::String& letter) const
{
    // Without a snapshot tree nothing is written.
    if (! snapshot.isValid())
        return;
    withLaneKeys (letter, [&] (const ids::LaneKeys& keys) {
        // A key that already holds the value as the model reads it keeps its text: a loaded
        // document saves back as it was.
        const auto store = [&snapshot] (const juce::Identifier& key, auto value) {
            if (! docvalues::holds (snapshot.getPropertyPointer (key), value))
                snapshot.setProperty (key, value, nullptr);
        };
        const auto p = (size_t) trelvo::clampPattern (pattern);
        store (keys.snapLength, length[p].load());
        store (keys.snapDirection, direction[p].load());
        for (size_t s = 0; s < trelvo::numSteps; ++s)
        {
            const T v = step[p][s].load();
            if (! docvalues::holds (snapshot.getPropertyPointer (keys.snapStep[s]), v))
            {
                // Int steps are written as ints, float steps as a double var.
                if constexpr (std::is_same_v<T, int>)
                    snapshot.setProperty (keys.snapStep[s], v, nullptr);
                else
                    snapshot.setProperty (keys.snapStep[s], (double) v, nullptr);
            }
            store (keys.snapLock[s], stepLock[p][s].load());
        }
    });
}

// The member definitions live in this file, so both step types used by the lanes are instantiated
// here.
template class RowParamDataBase<int>;
template class RowParamDataBase<float>;

//==============================================================================
GlobalData::GlobalData()
{
    patternSwitchValue = 0;
}

GlobalData::~GlobalData()
{
    stopTimer (timerPatternSwitch);
}

template <typename T, typename Model>
auto* GlobalData::laneOf (Model& m, juce::juce_wchar letter) noexcept
{
    using Lane = std::conditional_t<std::is_const_v<Model>, const RowParamDataBase<T>, RowParamDataBase<T>>;
    // ifOfType yields the address only when the member's type matches T. Asking for an int lane on
    // a float letter therefore gives nullptr, which lets callers try the int lookup and then the
    // float one.
    auto ifOfType = [] (auto& record) -> Lane* {
        if constexpr (std::is_same_v<std::remove_const_t<std::remove_reference_t<decltype (record)>>,
                                     RowParamDataBase<T>>)
            return &record;
        else
            return nullptr;
    };
    switch (letter)
    {
        case 'B': return ifOfType (m.laneB);
        case 'C': return ifOfType (m.laneC);
        case 'D': return ifOfType (m.laneD);
        case 'E': return ifOfType (m.laneE);
        case 'F': return ifOfType (m.laneF);
        case 'G': return ifOfType (m.laneG);
        case 'H': return ifOfType (m.laneH);
        case 'I': return ifOfType (m.laneI);
        case 'J': return ifOfType (m.laneJ);
        case 'K': return ifOfType (m.laneK);
        case 'L': return ifOfType (m.laneL);
        case 'M': return ifOfType (m.laneM);
        case 'N': return ifOfType (m.laneN);
        case 'O': return ifOfType (m.laneO);
        // Letters outside B..O have no lane.
        default: return static_cast<Lane*> (nullptr);
    }
}

RowParamDataBase<int>* GlobalData::intLaneForLetter (juce::juce_wchar letter) noexcept
{
    return laneOf<int> (*this, letter);
}
RowParamDataBase<float>* GlobalData::floatLaneForLetter (juce::juce_wchar letter) noexcept
{
    return laneOf<float> (*this, letter);
}
const RowParamDataBase<int>* GlobalData::intLaneForLetter (juce::juce_wchar letter) const noexcept
{
    return laneOf<int> (*this, letter);
}
const RowParamDataBase<float>* GlobalData::floatLaneForLetter (juce::juce_wchar letter) const noexcept
{
    return laneOf<float> (*this, letter);
}

namespace
{
juce::juce_wchar letterForLaneRow (int laneRow) noexcept
{
    const auto* lane = trelvo::lanes::forRow (laneRow);
    // A row without a lane gives letter 0, and laneOf maps that to nullptr.
    return lane != nullptr ? (juce::juce_wchar) lane->letter : 0;
}
} // namespace

RowParamDataBase<int>* GlobalData::intLaneForRow (int laneRow) noexcept
{
    return intLaneForLetter (letterForLaneRow (laneRow));
}
RowParamDataBase<float>* GlobalData::floatLaneForRow (int laneRow) noexcept
{
    return floatLaneForLetter (letterForLaneRow (laneRow));
}
const RowParamDataBase<int>* GlobalData::intLaneForRow (int laneRow) const noexcept
{
    return intLaneForLetter (letterForLaneRow (laneRow));
}
const RowParamDataBase<float>* GlobalData::floatLaneForRow (int laneRow) const noexcept
{
    return floatLaneForLetter (letterForLaneRow (laneRow));
}

bool GlobalData::isLaneEnabled (int laneRow) const noexcept
{
    if (auto* i = intLaneForRow (laneRow))
        return i->enabled.load (std::memory_order_relaxed);
    if (auto* f = floatLaneForRow (laneRow))
        return f->enabled.load (std::memory_order_relaxed);
    return false;
}

void GlobalData::setStepPos (int position, int laneRow) noexcept
{
    const auto letter = letterForLaneRow (laneRow);
    if (auto* i = intLaneForLetter (letter))
    {
        i->playPos.store (position, std::memory_order_relaxed);
        // The position is stored before the flag is released, so a reader that acquires
        // playPosChanged sees the new position.
        i->playPosChanged.store (true, std::memory_order_release);
    }
    else if (auto* f = floatLaneForLetter (letter))
    {
        f->playPos.store (position, std::memory_order_relaxed);
        f->playPosChanged.store (true, std::memory_order_release);
    }
}

void GlobalData::loadSinglePatternDataFromVt (juce::ValueTree snapshot, int pattern)
{
    for (int snapRow = 0; snapRow < trelvo::numLanes; ++snapRow)
    {
        // This walks the same lanes and order, with the same per-lane loaders, as
        // trelvo::snapshots::loadPattern.
        const auto letter = trelvo::lanes::forSnapRow (snapRow)->letter;
        const auto l = ids::letterText (letter);
        if (auto* i = intLaneForLetter ((juce::juce_wchar) letter))
            i->loadPatternDataFromVt (snapshot, pattern, l);
        else if (auto* f = floatLaneForLetter ((juce::juce_wchar) letter))
            f->loadPatternDataFromVt (snapshot, pattern, l);
    }
}

void GlobalData::timerCallback (int id)
{
    if (id != timerPatternSwitch)
        return;
    // Stopping makes the timer one-shot. Each switch flips the value between 0 and 1, so every
    // switch shows as a change.
    stopTimer (timerPatternSwitch);
    const int n = patternSwitchValue.getValue().toString().getIntValue();
    patternSwitchValue = 1 - n;
}

// Tree edits enter the same decoder as host parameters. Only the scale order is shifted first,
// e.g. selector id 2 becomes 1.
void GlobalData::treePropertyChanged (const juce::String& id, float value)
{
    // The order selector of the window stores selector ids 1 ("Before Scale") and 2 ("After Scale").
    if (id == ids::scaleOrder)
        value -= 1.0f;
    parameterChanged (id, value);
}

namespace
{
/** Parses the step number after a lane's "c" or "d": 0..15, one or two digits, no leading zero. */
int parseStepNumber (const juce::String& id) noexcept
{
    const int len = id.length();
    // "C_c7" gives 7 and "C_c12" gives 12, while "C_c16" and "C_c" give -1.
    if (len == 4 && juce::CharacterFunctions::isDigit (id[3]))
        return id[3] - '0';
    if (len == 5 && id[3] == '1' && id[4] >= '0' && id[4] <= '5')
        return 10 + (id[4] - '0');
    return -1;
}
} // namespace

// Hold becomes 0 or 1 and octave range is clamped to 0..2. The other settings are truncated
// without a range check.
int GlobalData::arpSettingFrom (juce::juce_wchar kind, float value) noexcept
{
    switch (kind)
    {
        case 'b': return value > 0.5f ? 1 : 0;
        case 'd': return std::clamp (toIntSafe (value), 0, 2);
        default: return toIntSafe (value);
    }
}

void GlobalData::parameterChanged (const juce::String& id, float value)
{
    // Every id handled here needs a group letter, an underscore and a kind letter.
    if (id.length() < 3 || id[1] != '_')
        return;

    const auto group = id[0];
    const auto kind = id[2];

    if (trelvo::lanes::forLetter ((char32_t) group) != nullptr)
    {
        int laneKind = -1;
        if (kind == lanekind::step || kind == lanekind::stepLock)
        {
            const int n = parseStepNumber (id);
            if (n < 0)
                return; // "<L>_d" (randomise density) and malformed step names
            laneKind = kind == lanekind::step ? n : firstLockKind + n;
        }
        else if (id.length() == 3
                 && (kind == lanekind::length || kind == lanekind::direction || kind == lanekind::minValue
                     || kind == lanekind::maxValue || kind == lanekind::ccNumber || kind == lanekind::power))
        {
            laneKind = (int) kind;
        }
        else
        {
            return;
        }

        // The live properties hold the pattern on show, which lags behind "Y_a" while a switch is
        // under way (and while MIDI has picked another pattern): edits belong to what is shown.
        const int pattern = getShownPattern();
        if (auto* i = intLaneForLetter (group))
            i->setParamVal (laneKind, value, pattern);
        else if (auto* f = floatLaneForLetter (group))
            f->setParamVal (laneKind, value, pattern);
        return;
    }

    // Global ids must be exactly three characters, which keeps the four-character note switches
    // such as "Z_e1" out of the 'Z' cases below.
    if (id.length() != 3)
        return;

    switch (group)
    {
        case 'A':
            switch (kind)
            {
                // Settings are clamped into their ranges here. Non-finite floats fall back to a
                // default, for example 0.5 for length and 0.79 for velocity. Kinds not listed are
                // ignored.
                case 'a': devicePower.store (value > 0.5f); break;
                case 'b': masterClock.store (std::clamp (toIntSafe (value), 0, 13)); break;
                case 'd': masterLength.store (trelvo::finiteOr (value, 0.5f)); break;
                case 'e': masterVelocity.store (trelvo::finiteOr (value, 0.79f)); break;
                case 'f': swingAmount.store (std::clamp (trelvo::finiteOr (value, 0.0f), -1.0f, 1.0f)); break;
                case 'g': advMode.store (std::clamp (toIntSafe (value), 0, 2)); break;
                case 'h': globalOctave.store (std::clamp (toIntSafe (value), 0, 4)); break;
                case 'i': globalTranspose.store (std::clamp (toIntSafe (value), 0, 24)); break;
                case 'j': midiTranspose.store (value > 0.5f); break;
                case 'k': seqMode.store (std::clamp (toIntSafe (value), 0, 1)); break;
                default: break;
            }
            break;

        case 'P':
        {
            // Like the lane edits, arpeggiator edits go to the record of the pattern on show.
            auto& rec = arp[(size_t) getShownPattern()];
            const int setting = arpSettingFrom (kind, value);
            switch (kind)
            {
                case 'a': rec.direction.store (setting); break;
                case 'b':
                    // Turning hold off while it was on raises heldNotesChanged before the flag is
                    // cleared.
                    if (value < 0.5f && rec.hold.load())
                        heldNotesChanged.store (true, std::memory_order_release);
                    rec.hold.store (setting != 0);
                    break;
                case 'c': rec.noteOrder.store (setting); break;
                case 'd': rec.octaveRange.store (setting); break;
                case 'e': rec.advance.store (setting); break;
                default: break;
            }
            break;
        }

        case 'Y':
            if (kind == 'a')
            {
                // A rewrite of the number on show (a control rebinding it stores it as another
                // type) is no switch: it would store and recall the lanes for nothing.
                const int pattern = trelvo::clampPattern (toIntSafe (value));
                // The running-timer test means a repeated value during a pending switch still
                // restarts the 10 ms timer.
                if (pattern == shownPattern.load() && pattern == curPattern.load()
                    && ! isTimerRunning (timerPatternSwitch))
                    break;
                // For example, with pattern 2 on show and Y_a set to 5, prevPattern becomes 2 and
                // curPattern 5. The lanes keep showing 2 until the pending switch is carried out.
                prevPattern.store (shownPattern.load());
                curPattern.store (pattern);
                switchPending.store (true, std::memory_order_release);
                startTimer (timerPatternSwitch, 10);
            }
            else if (kind == 'b')
            {
                midiPatternSelect.store (value > 0.5f);
            }
            break;

        case 'Z':
            switch (kind)
            {
                // Z_a only marks the scale as changed. The root and root-shift edits below store
                // their value and then mark it too.
                case 'a': scaleData.scaleChangedMark.store (true); break;
                case 'b': scaleData.processOrder.store (std::clamp (toIntSafe (value), 0, 1)); break;
                case 'd':
                    scaleData.scaleRoot.store (std::clamp (toIntSafe (value), 0, 11));
                    scaleData.scaleChangedMark.store (true);
                    break;
                case 'e':
                    scaleData.rootShift.store (value > 0.5f);
                    scaleData.scaleChangedMark.store (true);
                    break;
                default: break;
            }
            break;

        default: break;
    }
}
