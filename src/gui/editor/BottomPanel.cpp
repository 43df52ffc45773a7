#include "gui/editor/BottomPanel.h"

#include "gui/editor/MainPanelLayout.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"

namespace
{
const juce::NormalisableRange<double> exportLengthRange { 0.0, (double) PatternPanel::lastExportLength, 1.0 };
} // namespace

BottomPanel::BottomPanel (juce::AudioProcessorValueTreeState&, GlobalData& model, juce::ValueTree mainTree,
                          juce::UndoManager&, ZuParamAttacher& binder)
    : patternPanel (mainTree, model, binder)
{
    // Empty room between the parts lets presses fall through to the main panel.
    setInterceptsMouseClicks (false, true);

    addAndMakeVisible (patternPanel);

    // The pattern panel's MIDI selection and export length; the grid shows while MIDI selection
    // is off, the keys while it is on. Stored values the controls cannot show are replaced first,
    // or the controls would write them back as undoable edits.
    replaceUnshowableToggle (mainTree, trelvo::ids::patternMidiSelect);
    binder.attachToButton (mainTree, trelvo::ids::patternMidiSelect, patternPanel.midiToggle);
    const bool midiSelect = patternPanel.midiToggle.getToggleState();
    patternPanel.grid.setVisible (! midiSelect);
    patternPanel.keys.setVisible (midiSelect);

    replaceUnshowableValue (mainTree, trelvo::ids::patternExportLength, exportLengthRange);
    binder.attachToSlider (mainTree, trelvo::ids::patternExportLength, 0.0f, exportLengthRange, patternPanel.barBox);
}

BottomPanel::~BottomPanel() = default;

void BottomPanel::resized()
{
    const auto layout = mainlayout::computeBottom ((float) getWidth(), (float) getHeight());
    patternPanel.setBounds (layout.patternPanel);
}
