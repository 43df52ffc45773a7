/*
 * Plays the notes the user is holding as an arpeggio, one note per step, and publishes the note
 * list and a display view. A shared flag marks new held notes, and both updateParams and
 * getStepVal consume it to copy them into two arrays. getStepVal orders the notes and may add a
 * down leg. It then picks a note by step index or at random and adds an octave offset that grows
 * each time the pattern wraps. Finally it sends every held note, snapped to the scale, to an
 * optional display buffer.
 */
#include "engine/ArpRowEngine.h"

#include <algorithm>
#include <functional>

namespace
{
// On start-sync hosts the first steps after a start can come in a burst: a step closer than
// this to the previous one makes no note.
constexpr int startSyncGuardSamples = 1024;
// Octave ranges beyond this are meaningless (notes are limited to 0..127 anyway).
constexpr int maxOctaveRange = 10;
} // namespace

ArpRowEngine::ArpRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed,
                            ArpDisplayBuffer* displayBuffer, std::atomic<bool>& heldChanged)
    : RowEngineBase (globalData, clockCtx, trelvo::arpLaneRow, isOffline, seed, true), display (displayBuffer),
      heldNotesChanged (heldChanged)
{}

void ArpRowEngine::resetLcl()
{
    // Only the step and octave position are reset; the held note list stays.
    resetIndices();
}

void ArpRowEngine::resetIndices() noexcept
{
    stepIndex = 0;
    octaveCounter = 0;
}

void ArpRowEngine::clearNoteList() noexcept
{
    // Republish only when the list actually changed, so clearing an empty list stays silent.
    const bool hadNotes = numNotes > 0;
    numNotes = 0;
    numArpNotes = 0;
    if (hadNotes)
        publishNoteList();
}

void ArpRowEngine::publishNoteList() noexcept
{
    if (offline)
        return;

    model.arpNoteList.publish (numNotes, [this] (int i) { return std::array<int, 1> { notes[(size_t) i] }; });
}

int ArpRowEngine::getNote (int index) const noexcept
{
    return index >= 0 && index < numNotes ? notes[(size_t) index] : -1;
}

int ArpRowEngine::getAdvMode (int pattern)
{
    // Advance values of 2 and above map to 1; all others map to 0.
    return model.arp[(size_t) trelvo::clampPattern (pattern)].advance.load (std::memory_order_relaxed) >= 2 ? 1 : 0;
}

void ArpRowEngine::updateParams (int, const HeldNotes& held)
{
    // The exchange clears the flag, so each change to the held notes is applied once, whichever
    // caller sees it first.
    if (heldNotesChanged.exchange (false, std::memory_order_acq_rel))
        updateArpNotes (held);
}

void ArpRowEngine::updateArpNotes (const HeldNotes& held)
{
    const bool hold = model.arp[(size_t) currentPattern()].hold.load (std::memory_order_relaxed);
    // The display list is emptied even when hold keeps the playing notes below, so a held pattern
    // keeps sounding but shows no entries.
    numArpNotes = 0;

    // With hold on, letting go of every key keeps the pattern playing.
    if (hold && held.empty())
        return;

    numNotes = 0;
    // Held notes beyond maxNotes are dropped.
    const int count = std::min ((int) held.size(), maxNotes);

    for (int i = 0; i < count; ++i)
    {
        const int note = std::clamp (std::get<0> (held[(size_t) i]), 0, 127);
        notes[(size_t) i] = note;
        arpNotes[(size_t) i] = note;
    }

    numNotes = count;
    numArpNotes = count;
    publishNoteList();

    if (numNotes == 0)
        stepIndex = 0;
}

void ArpRowEngine::getStepVal (StepTuple& step, juce::MidiBuffer&, int pattern, const HeldNotes& held)
{
    // sampleCounter is zeroed at the end of every played step, so this measures the time since the
    // last step; a counter of exactly 0 is not blocked.
    if (model.startSync.load (std::memory_order_relaxed) && sampleCounter > 0 && sampleCounter < startSyncGuardSamples)
        return;

    if (heldNotesChanged.exchange (false, std::memory_order_acq_rel))
        updateArpNotes (held);

    const auto& record = model.arp[(size_t) trelvo::clampPattern (pattern)];
    const int playMode = record.direction.load (std::memory_order_relaxed);
    const int order = record.noteOrder.load (std::memory_order_relaxed);
    const int range = std::clamp (record.octaveRange.load (std::memory_order_relaxed), 0, maxOctaveRange);

    std::array<int, maxOrdered> ordered {};
    int size = numNotes;
    std::copy (notes.begin(), notes.begin() + size, ordered.begin());

    // Order 2 sorts ascending and 3 or more sorts descending; any other value keeps the order the
    // keys were held in.
    if (order == 2)
        std::sort (ordered.begin(), ordered.begin() + size);
    else if (order >= 3)
        std::sort (ordered.begin(), ordered.begin() + size, std::greater<int>());

    // Up and down without repeating the ends: 60 64 67 72 -> 60 64 67 72 67 64.
    if (playMode == 1 && size >= 3)
    {
        // With 4 notes, i runs 2 then 1, appending the third and second notes to give 6 entries.
        const int top = size;
        for (int i = top - 2; i >= 1; --i)
            ordered[(size_t) size++] = ordered[(size_t) i];
    }

    const int length = size;
    int offset = 0;

    if (range > 0 && length > 0)
    {
        // The octave moves up each time the index wraps. With length 3 and range 1, steps 0..2
        // play at offset 0, step 3 wraps to index 0 at offset 12, and the next wrap returns to 0.
        // The stepIndex > 0 check keeps the first step at offset 0.
        if (stepIndex > 0 && stepIndex >= length)
            octaveCounter = (octaveCounter + 1) % (range + 1);
        stepIndex %= length;
        offset = 12 * octaveCounter;
    }
    else
    {
        octaveCounter = 0;
        // max avoids a modulo by zero when no notes are held.
        stepIndex %= std::max (length, 1);
    }

    int played = -1;

    if (length == 0)
    {
        step.arpNote = -1;
    }
    else
    {
        // In random mode stepIndex still advances, so the octave still changes every length steps.
        played = playMode == 2 ? ordered[(size_t) random.nextInt (length)] : ordered[(size_t) stepIndex];
        step.arpNote = std::clamp (played + offset, 0, 127);
    }

    // Called even with no notes, where played is -1 and so no entry is marked.
    publishDisplay (played, offset);

    if (length > 0)
        ++stepIndex;

    sampleCounter = 0;
}

void ArpRowEngine::publishDisplay (int playedNote, int octaveOffset) noexcept
{
    if (display == nullptr)
        return;

    const auto& scale = model.scaleData;
    const auto& nearest = scale.getLiveTables().nearestNote;
    const int root = std::clamp (scale.scaleRoot.load (std::memory_order_relaxed), 0, 11);
    const bool rootShift = scale.rootShift.load (std::memory_order_relaxed);

    ArpDisplayBuffer::Entries entries {};

    for (int i = 0; i < numArpNotes; ++i)
    {
        const int v = arpNotes[(size_t) i];
        int shown = 0;

        if (rootShift)
        {
            // Snaps the pitch class of v through the table, then adds the root and v's own octave;
            // for v 62 and root 2 this is 2 + nearest[2] + 60.
            shown = root + nearest[(size_t) (v % 12)] + 12 * (v / 12);
        }
        else
        {
            const int d = std::max (v - root, 0);
            // Measures from the root instead; for v 62 and root 2, d is 60, giving 2 + 60 +
            // nearest[0]. Notes below the root are treated as the root.
            shown = root + d - (d % 12) + nearest[(size_t) (d % 12)];
        }

        // The flag compares values before the octave offset, so every entry equal to the played
        // note is marked.
        entries[(size_t) i] = { std::clamp (shown, 0, 127), v == playedNote ? 1 : 0, octaveOffset };
    }

    display->publish (entries, numArpNotes);
}
