#pragma once

#include "model/ArpDisplayBuffer.h"
#include "model/LaneTable.h"
#include "model/ModelConstants.h"
#include "model/ScaleData.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>

/**
    One lane over all twelve patterns. Every field the audio thread reads is atomic, so the
    message thread (or the host's parameter thread) can store single values while it plays.
    T is int for on/off and integer lanes, float for value lanes.
*/
template <typename T>
class RowParamDataBase
{
public:
    explicit RowParamDataBase (T defaultStepValue);

    std::atomic<bool> enabled { false };  // "z"
    std::atomic<int> ccNumber { 0 };      // "y": controller number + 1, 0 = none
    std::atomic<float> minValue { 0.0f }; // "h"
    std::atomic<float> maxValue { 1.0f }; // "i"
    const T defaultStep;
    std::array<std::atomic<int>, trelvo::numPatterns> length;    // "a": last step index per pattern
    std::array<std::atomic<int>, trelvo::numPatterns> direction; // "b": play direction per pattern
    std::array<std::array<std::atomic<T>, trelvo::numSteps>, trelvo::numPatterns> step;       // "c" + n
    std::array<std::array<std::atomic<int>, trelvo::numSteps>, trelvo::numPatterns> stepLock; // "d" + n
    std::atomic<int> playPos { 0 };
    std::atomic<bool> playPosChanged { true };

    /** Stores one decoded value for one pattern (kind: 0..15 step, 16..31 lock, or a letter code). */
    void setParamVal (int kind, float value, int pattern) noexcept;

    /** Last step index of a pattern, limited to 0..15 whatever a document stored. */
    int getLastStep (int pattern) const noexcept;
    /** Play direction of a pattern as stored. */
    int getDirection (int pattern) const noexcept;
    /** Step value of a pattern (pattern and step limited to valid indices). */
    T getStep (int pattern, int stepIndex) const noexcept;

    /** Reads one pattern of this lane from a snapshot ("<L>_size", "<L>_dir", "<L>_stp<k>", "<L>_stpl<k>"). */
    void loadPatternDataFromVt (juce::ValueTree snapshot, int pattern, const juce::String& letter);
    /** Reads only the step values "<L>_stp1".."<L>_stp16". */
    void loadPatternStpDataFromVt (juce::ValueTree snapshot, int pattern, const juce::String& letter);
    /** Reads only the step values prefix + 0..15 (the live properties of "maintree"). */
    void loadPatternStpDataFromVt2 (juce::ValueTree tree, int pattern, const juce::String& prefix);
    /** Writes one pattern of this lane into a snapshot. */
    void updatePatternVt (juce::ValueTree snapshot, int pattern, const juce::String& letter) const;

    /** Puts one pattern back to the defaults: 16 steps, forward, default steps, no locks. */
    void resetPattern (int pattern) noexcept;

    JUCE_DECLARE_NON_COPYABLE (RowParamDataBase)
};

/** Arpeggiator settings of one pattern. */
struct ArpRecord
{
    std::atomic<int> direction { 0 };   // "P_a": 1 up-down, 2 random, else up
    std::atomic<bool> hold { false };   // "P_b"
    std::atomic<int> noteOrder { 0 };   // "P_c": 2 ascending, >= 3 descending, else as played
    std::atomic<int> octaveRange { 0 }; // "P_d"
    std::atomic<int> advance { 0 };     // "P_e": >= 2 gate, else clock
};

/** What the window may read of the transport: written by the live engine on the audio thread. */
struct TransportView
{
    // The tempo the host shows, playing or stopped (or the free-running arpeggiator's); 120
    // until a position brings one.
    std::atomic<double> bpm { 120.0 };
    std::atomic<bool> isPlaying { false }; // the sequence runs with the host
    std::atomic<int> barCount { 0 };       // 16-step clock cycles since the start
};

/**
    The live model. One instance lives in the processor; the engine reads it directly on the
    audio thread, and values reach it only through parameterChanged and the lane loaders.
    It listens to no tree: the processor hands it every property change.
*/
class GlobalData : public juce::MultiTimer
{
public:
    static constexpr int timerPatternSwitch = 0;

    GlobalData();
    ~GlobalData() override;

    /** Routes a host parameter change (plain value) or a tree property change by short ID. */
    void parameterChanged (const juce::String& id, float value);
    /** Routes a "maintree" property change: like parameterChanged, except that the
        transpose/scale order selector "Z_b" holds a selector id (1 or 2). */
    void treePropertyChanged (const juce::String& id, float value);

    /** An arpeggiator setting as the model takes it from a property's value: kind 'a'..'e' for
        "P_a".."P_e" (hold as 0 or 1). */
    static int arpSettingFrom (juce::juce_wchar kind, float value) noexcept;

    /** Loads all fourteen lanes of one pattern from its snapshot (not the arpeggiator record). */
    void loadSinglePatternDataFromVt (juce::ValueTree snapshot, int pattern);

    /** Audio thread: stores one lane's play position and raises its changed mark. */
    void setStepPos (int position, int laneRow) noexcept;

    void timerCallback (int id) override;

    /** Lane record of a lane row 0..13 or a letter B..O (int lanes only / float lanes only);
        nullptr when there is no such lane or it is not of that kind. */
    RowParamDataBase<int>* intLaneForRow (int laneRow) noexcept;
    RowParamDataBase<float>* floatLaneForRow (int laneRow) noexcept;
    RowParamDataBase<int>* intLaneForLetter (juce::juce_wchar letter) noexcept;
    RowParamDataBase<float>* floatLaneForLetter (juce::juce_wchar letter) noexcept;
    const RowParamDataBase<int>* intLaneForRow (int laneRow) const noexcept;
    const RowParamDataBase<float>* floatLaneForRow (int laneRow) const noexcept;
    const RowParamDataBase<int>* intLaneForLetter (juce::juce_wchar letter) const noexcept;
    const RowParamDataBase<float>* floatLaneForLetter (juce::juce_wchar letter) const noexcept;

    /** Power switch of any lane row 0..13 (false for B, C, D, E, which always play). */
    bool isLaneEnabled (int laneRow) const noexcept;

    /** Tells the model which pattern the live "maintree" properties now hold. Live lane and
        arpeggiator properties are routed into that pattern, not into the current one: during a
        switch (and after MIDI picked a pattern) "Y_a" already names the next one. */
    void setShownPattern (int pattern) noexcept { shownPattern.store (trelvo::clampPattern (pattern)); }
    int getShownPattern() const noexcept { return shownPattern.load(); }

    /** Current pattern, always a valid index. */
    int getCurPattern() const noexcept { return trelvo::clampPattern (curPattern.load (std::memory_order_relaxed)); }

    // Written by the live engine.
    std::atomic<bool> startSync { false };
    TransportView transport;

    std::atomic<int> curPattern { 0 };
    std::atomic<int> prevPattern { -1 };

    // Globals ("A" group); param-backed ones are overwritten with parameter defaults at construction.
    std::atomic<bool> devicePower { true };
    std::atomic<int> seqMode { 0 };
    std::atomic<float> masterVelocity { 0.79f };
    std::atomic<float> masterLength { 1.0f };
    std::atomic<float> swingAmount { 0.0f };
    std::atomic<int> advMode { 0 };
    std::atomic<int> masterClock { 4 };
    std::atomic<int> globalOctave { 2 };
    std::atomic<int> globalTranspose { 12 };
    std::atomic<bool> midiTranspose { false };
    std::atomic<bool> midiPatternSelect { false };
    const int transposeBaseNote = 36;
    const int patternBaseNote = 24;

    std::array<ArpRecord, trelvo::numPatterns> arp;
    std::atomic<bool> heldNotesChanged { false };
    /** The live arpeggiator's notes for the key display. */
    ArpDisplayBuffer arpDisplay;
    /** The notes the live arpeggiator plays from, in arrival order: what an export of the
        arpeggio starts from. Under Hold they outlast the keys. Written where it takes a list. */
    SeqLockArray<1, trelvo::maxArpNotes> arpNoteList;

    std::atomic<bool> switchPending { false };

    /** The record of a lane letter: its step type and default step come from the lane table. */
    template <char Letter>
    using LaneRecord = RowParamDataBase<typename trelvo::lanes::Record<Letter>::StepType>;

    // Declared in the order C D E B F G H I J N O K L M; nothing numbers them by this order.
    LaneRecord<'C'> laneC { trelvo::lanes::Record<'C'>::defaultStep };
    LaneRecord<'D'> laneD { trelvo::lanes::Record<'D'>::defaultStep };
    LaneRecord<'E'> laneE { trelvo::lanes::Record<'E'>::defaultStep };
    LaneRecord<'B'> laneB { trelvo::lanes::Record<'B'>::defaultStep };
    LaneRecord<'F'> laneF { trelvo::lanes::Record<'F'>::defaultStep };
    LaneRecord<'G'> laneG { trelvo::lanes::Record<'G'>::defaultStep };
    LaneRecord<'H'> laneH { trelvo::lanes::Record<'H'>::defaultStep };
    LaneRecord<'I'> laneI { trelvo::lanes::Record<'I'>::defaultStep };
    LaneRecord<'J'> laneJ { trelvo::lanes::Record<'J'>::defaultStep };
    LaneRecord<'N'> laneN { trelvo::lanes::Record<'N'>::defaultStep };
    LaneRecord<'O'> laneO { trelvo::lanes::Record<'O'>::defaultStep };
    LaneRecord<'K'> laneK { trelvo::lanes::Record<'K'>::defaultStep };
    LaneRecord<'L'> laneL { trelvo::lanes::Record<'L'>::defaultStep };
    LaneRecord<'M'> laneM { trelvo::lanes::Record<'M'>::defaultStep };

    ScaleData scaleData;

    /** Toggled between 0 and 1 to announce a pattern switch to the processor. */
    juce::Value patternSwitchValue;

    std::atomic<bool> rendering { false };
    std::atomic<bool> renderReady { false };

private:
    /** The record of a letter when its step type is T, else nullptr (const-ness follows the model). */
    template <typename T, typename Model>
    static auto* laneOf (Model& m, juce::juce_wchar letter) noexcept;

    std::atomic<int> shownPattern { 0 };

    JUCE_DECLARE_NON_COPYABLE (GlobalData)
};
