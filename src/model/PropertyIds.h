#pragma once

#include <juce_core/juce_core.h>

#include <array>

/**
    The names of the property tree, its pattern snapshots and the saved document. Every saved
    song and preset holds them: a name never changes, and a new one is only ever added.

    Lane properties are built from a lane letter (B..O, see LaneTable.h) and a kind letter:
    live properties of "maintree" are "<L>_<kind>" with a step number 0..15 for steps and locks
    ("C_c5"); snapshot keys are "<L>_size", "<L>_dir", "<L>_stp<k>" and "<L>_stpl<k>", k = 1..16.
*/
namespace trelvo::ids
{
// The saved document.
inline constexpr const char* stateRoot = "TRELVO";
inline constexpr const char* pluginVersion = "pluginVersion";
inline constexpr const char* presetName = "pname";
inline constexpr const char* paramsElement = "mainparams";

// Trees.
inline constexpr const char* mainTree = "maintree";
inline constexpr const char* snapMain = "snapmain";
inline constexpr const char* snapshotPrefix = "snap"; // + pattern number 1..12
inline constexpr const char* scaleTree = "scaletree";

// Global properties of "maintree".
inline constexpr const char* rowOrder = "roworder";       // lane rows of the shown optional lanes, "_"-separated
inline constexpr const char* patternSelect = "Y_a";       // pattern on show 0..11
inline constexpr const char* patternMidiSelect = "Y_b";   // host parameter: incoming notes 24..35 select patterns
inline constexpr const char* patternExportLength = "Y_c"; // MIDI export length index 0..7
inline constexpr const char* globalTranspose = "A_i";     // 0..24, 12 = none
inline constexpr const char* generalLaneLength = "A_y";   // last step index 0..15
inline constexpr const char* seqArpMode = "A_k";          // 1: arpeggiator, 0: sequencer
inline constexpr const char* stepLocks = "A_x";           // > 0: step locks enabled
inline constexpr const char* arpBaseNote = "A_q";         // lowest note of the arpeggiator key display

// Scale: the host parameters and the properties of "scaletree".
inline constexpr const char* scaleOrder = "Z_b"; // host parameter 0..1, also a selector id 1..2 in "maintree"
inline constexpr const char* scaleRoot = "Z_d";  // host parameter 0..11
inline constexpr const char* scaleLock = "Z_g";
/** The twelve note switches in the order "scaletree" is built: naturals, then sharps. */
inline constexpr std::array<const char*, 12> noteSwitches { "Z_e1", "Z_e2", "Z_e3", "Z_e4", "Z_e5", "Z_e6",
                                                            "Z_e7", "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" };
/** The note switch of each semitone above the root (C, C#, D, ... B). */
inline constexpr std::array<const char*, 12> noteSwitchOfSemitone { "Z_e1", "Z_f1", "Z_e2", "Z_f2", "Z_e3", "Z_e4",
                                                                    "Z_f3", "Z_e5", "Z_f4", "Z_e6", "Z_f5", "Z_e7" };

// Arpeggiator settings of the pattern on show ("maintree") and their snapshot keys.
struct ArpKey
{
    const char* live;
    const char* snapshot;
};
inline constexpr ArpKey arpDirection { "P_a", "P_dir" };
inline constexpr ArpKey arpHold { "P_b", "P_hld" };
inline constexpr ArpKey arpNoteOrder { "P_c", "P_ntodr" };
inline constexpr ArpKey arpOctaveRange { "P_d", "P_octrng" };
inline constexpr ArpKey arpAdvance { "P_e", "P_adv" };

/** Kind letters of the lane properties and parameters ("<L>_<kind>"). */
namespace lanekind
{
inline constexpr char length = 'a';       // last step index of the pattern on show
inline constexpr char direction = 'b';    // play direction of the pattern on show
inline constexpr char step = 'c';         // + step number 0..15
inline constexpr char stepLock = 'd';     // + step number 0..15 ("<L>_d" alone: randomise density)
inline constexpr char defaultValue = 'e'; // value a lane reset gives
inline constexpr char randomLow = 'f';
inline constexpr char randomHigh = 'g';
inline constexpr char minValue = 'h';
inline constexpr char maxValue = 'i';
inline constexpr char ccNumber = 'y';
inline constexpr char power = 'z';
} // namespace lanekind

inline juce::String letterText (char letter)
{
    return juce::String::charToString ((juce::juce_wchar) letter);
}

/** "<L>_<kind>", e.g. "C_a"; the prefix of a step's property when kind is a step or lock. */
inline juce::String laneKey (const juce::String& letter, char kind)
{
    return letter + "_" + juce::String::charToString ((juce::juce_wchar) kind);
}
/** "<L>_c<n>" or "<L>_d<n>", n = 0..15. */
inline juce::String laneStepKey (const juce::String& letter, char kind, int step)
{
    return laneKey (letter, kind) + juce::String (step);
}

inline juce::String snapLengthKey (const juce::String& letter)
{
    return letter + "_size";
}
inline juce::String snapDirectionKey (const juce::String& letter)
{
    return letter + "_dir";
}
/** "<L>_stp<k>", k = 1..16. */
inline juce::String snapStepKey (const juce::String& letter, int k)
{
    return letter + "_stp" + juce::String (k);
}
/** "<L>_stpl<k>", k = 1..16. */
inline juce::String snapLockKey (const juce::String& letter, int k)
{
    return letter + "_stpl" + juce::String (k);
}

/** The snapshot of a pattern 0..11: "snap1".."snap12". */
inline juce::String snapshotName (int pattern)
{
    return snapshotPrefix + juce::String (pattern + 1);
}
} // namespace trelvo::ids
