#pragma once

#include "model/PropertyIds.h"
#include "model/ZuDataModelBase.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>

/** One complete set of scale tables derived from the twelve note switches. */
struct ScaleTables
{
    /** For each pitch class: itself when on, else the nearest enabled pitch (may lie in -5..17). */
    std::array<int, 12> nearestNote {};
    /** rootLists[r][0..numNotes-1]: the enabled pitch classes shifted up by r, modulo 12, ascending. */
    std::array<std::array<int, 12>, 12> rootLists {};
    /** Number of enabled pitch classes, 1..12 (all lists have this length). */
    int numNotes = 12;

    /** The chromatic scale: identity map, every list 0..11. */
    static ScaleTables chromatic() noexcept;
    /** Builds the tables from twelve on/off switches (none on counts as all on). */
    static ScaleTables fromSwitches (const std::array<bool, 12>& on) noexcept;
};

/**
    The current scale and the tables derived from it.

    The note switches live in "scaletree"; a rebuild runs on the message thread 30 ms after
    the last switch edit and stages a complete table set under tableLock. The audio thread
    adopts a staged set at the start of a block with a try-lock, never waiting and never
    allocating or freeing (the sets are fixed-size and copied).
*/
class ScaleData : public ZuDataModelBase, public juce::MultiTimer
{
public:
    static constexpr int timerRebuildScale = 0;

    ScaleData();
    ~ScaleData() override;

    /** Registers as listener on "maintree" (and so on every tree below it). */
    void listenToMainTree (juce::ValueTree mainTree);
    /** Takes the "scaletree" child and schedules a rebuild in 100 ms. */
    void setScaleTree (juce::ValueTree scaleTree);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void timerCallback (int id) override;

    /** Message thread: rebuilds the staged tables from the note switches. */
    void updateType1ScaleList();

    /** Audio thread, start of every block: takes a staged set into use when one is ready. */
    void adoptStagedTables() noexcept;

    /** Note name and octave of a pitch-lane value 0..1 (takes tableLock). */
    juce::String getScaledPitch (double value) const;

    /** Moves a pitch class of the scale by a number of scale degrees (live tables). */
    void processTp (int& value, int steps) const noexcept;

    /** Copies the newest complete table set under tableLock (display readers). */
    ScaleTables getNewestTables() const;

    /** Tables in use by the engine. Audio thread (or any thread holding tableLock). */
    const ScaleTables& getLiveTables() const noexcept { return liveTables; }

    /** True when a switch property of "scaletree" reads as on (missing counts as on). */
    static bool isSwitchOn (const juce::var& value);

    juce::ValueTree mainTreeHandle;
    juce::ValueTree scaleTree;
    std::atomic<int> scaleRoot { 0 };
    std::atomic<bool> rootShift { false };
    std::atomic<int> processOrder { 0 };
    std::atomic<bool> scaleChangedMark { false };
    juce::CriticalSection tableLock;
    /** The note switch of each pitch class above the root. */
    const std::array<const char*, 12> noteSwitchIds = trelvo::ids::noteSwitchOfSemitone;
    std::atomic<bool> tablesRebuilt { false };
    const std::array<const char*, 12> pitchClassNames {
        "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"
    };

private:
    ScaleTables liveTables = ScaleTables::chromatic();
    ScaleTables stagedTables = ScaleTables::chromatic();

    JUCE_DECLARE_NON_COPYABLE (ScaleData)
};
