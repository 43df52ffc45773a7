#pragma once

#include "engine/RowEngineBase.h"
#include "model/ArpDisplayBuffer.h"

#include <array>
#include <atomic>

/**
    The arpeggiator lane (row 14): keeps up to 15 held input notes, orders them, walks them
    step by step over an octave range and writes the chosen note into the tuple's
    arpeggiator-note field. All lists are fixed arrays; the key display list is handed to
    the window through an ArpDisplayBuffer (only when one is given: the offline render has none).
*/
class ArpRowEngine : public RowEngineBase
{
public:
    static constexpr int maxNotes = trelvo::maxArpNotes;
    static constexpr int maxOrdered = 2 * maxNotes - 2; // up-down adds the inner notes once more

    ArpRowEngine (GlobalData& globalData, ClockContext& clockCtx, bool isOffline, juce::int64 seed,
                  ArpDisplayBuffer* displayBuffer, std::atomic<bool>& heldChanged);

    void resetLcl() override;

    using RowEngineBase::updateParams;
    using RowEngineBase::getStepVal;
    void updateParams (int pattern, const HeldNotes& held) override;
    void getStepVal (StepTuple& step, juce::MidiBuffer& out, int pattern, const HeldNotes& held) override;
    int getAdvMode (int pattern) override;

    /** Rebuilds the note list from the held notes (kept as it is while hold is on and no key is down). */
    void updateArpNotes (const HeldNotes& held);

    /** Empties the note list and the working list. */
    void clearNoteList() noexcept;
    /** Step index and octave counter back to 0. */
    void resetIndices() noexcept;
    bool hasNotes() const noexcept { return numNotes > 0; }
    /** Takes the note list from the held notes as a change of held notes would. */
    void setNotesFromHeld (const HeldNotes& held) { updateArpNotes (held); }

    int getNumNotes() const noexcept { return numNotes; }
    int getNote (int index) const noexcept;
    int getStepIndex() const noexcept { return stepIndex; }
    int getOctaveCounter() const noexcept { return octaveCounter; }

private:
    int currentPattern() const noexcept { return model.getCurPattern(); }
    void publishDisplay (int playedNote, int octaveOffset) noexcept;
    /** The live engine's note list for an export (GlobalData::arpNoteList); the render's keeps its own. */
    void publishNoteList() noexcept;

    ArpDisplayBuffer* display;
    std::atomic<bool>& heldNotesChanged;

    int stepIndex = 0;
    int octaveCounter = 0;

    std::array<int, maxNotes> notes {}; // the arpeggiated input notes in arrival order
    int numNotes = 0;
    std::array<int, maxNotes> arpNotes {}; // the working list the display is built from
    int numArpNotes = 0;
};
