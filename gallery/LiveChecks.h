#pragma once

// The checks run under an X server by TrelvoGallery --live (gallery/live-check.sh).

#include <juce_core/juce_core.h>

/** The combo box's chevron under the real pointer; 0 when it passes. */
int runLiveComboCheck (const juce::File& folder);
/** ArpBox, CcMenu and MenuBox under the real pointer and a held button; 0 when they pass. */
int runLiveStyleChecks (const juce::File& folder);
/** Opens the rename dialog on screen and drives it by real keys and clicks; 0 when every result is right. */
int runLiveRenameCheck (const juce::File& folder);
/** Opens the velocity lane's menu in the plug-in's window by a real click and checks it stays open; 0 when it does. */
int runLiveLaneMenuCheck (const juce::File& folder);
/** The preset browser, the replace question and the rename dialog in a real window; 0 when they pass. */
int runLivePresetCheck (const juce::File& folder);
/** The pattern panel in a real window: the slot menu by a real right click, a click on a slot and
    the drag of the MIDI file out of the window; writes two screenshots. 0 when it passes. */
int runLivePatternCheck (const juce::File& folder);
/** The other program of the pattern check's drop: a window that writes the paths dropped on it
    into report (TrelvoGallery --drop-target report); ends after a drop or 20 s. */
int runLiveDropTarget (const juce::File& report);
/** The scale editor in a real window: its list open on "Factory", the strip folded with the list
    and with the rename dialog open, a rename through the dialog. 0 when it passes. */
int runLiveScaleCheck (const juce::File& folder);
