#pragma once

#include "gui/editor/SeqCtrlPanel.h"
#include "gui/panels/PatternPanel.h"
#include "gui/scales/ScalePanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class GlobalData;
class ZuParamAttacher;

/** The fold-out strip at the bottom of the main panel. It is built when the strip unfolds and
    deleted when it folds; the global controls, the scale editor and the pattern panel take the
    three areas of mainlayout::computeBottom, left to right. */
class BottomPanel : public juce::Component
{
public:
    BottomPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& model, juce::ValueTree mainTree,
                 juce::UndoManager& undoManager, ZuParamAttacher& binder);
    ~BottomPanel() override;

    void resized() override;

    /** Greys the global controls whose lane is shown (rows: the shown optional lanes, 4..13):
        velocity (4), length (5), octave (6), transposition and its MIDI switch (7). */
    void prmRowChanged (std::vector<int> rows);

    SeqCtrlPanel seqCtrlPanel;
    ScalePanel scalePanel;
    PatternPanel patternPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
