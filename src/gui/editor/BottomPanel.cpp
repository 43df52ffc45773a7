#include "gui/editor/BottomPanel.h"

#include "gui/editor/MainPanelLayout.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"
#include "processor/TreeParameters.h"

namespace
{
const juce::NormalisableRange<double> exportLengthRange { 0.0, (double) PatternPanel::lastExportLength, 1.0 };
} // namespace

BottomPanel::BottomPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& model, juce::ValueTree mainTree,
                          juce::UndoManager& undoManager, ZuParamAttacher& binder)
    : seqCtrlPanel (mainTree, binder), scalePanel (parameters, model, mainTree, undoManager, binder),
      patternPanel (mainTree, model, binder)
{
    // The strip paints nothing: presses between its parts fall through to the main panel.
    setInterceptsMouseClicks (false, true);

    addAndMakeVisible (seqCtrlPanel);
    seqCtrlPanel.setAttachment (parameters);

    addAndMakeVisible (scalePanel);
    addAndMakeVisible (patternPanel);

    // The pattern panel's MIDI selection and export length; the grid shows while MIDI selection
    // is off, the keys while it is on. Stored values the controls cannot show are replaced first,
    // or the controls would write them back as undoable edits. The selection is the host
    // parameter "Y_b" too: a missing property is made from it.
    trelvo::treeparams::createMissingProperty (mainTree, parameters, trelvo::ids::patternMidiSelect);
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
    seqCtrlPanel.setBounds (layout.globalControls);
    scalePanel.setBounds (layout.scaleEditor);
    patternPanel.setBounds (layout.patternPanel);
}

void BottomPanel::prmRowChanged (std::vector<int> rows)
{
    auto& boxes = seqCtrlPanel.valueBoxes;
    for (auto* control : std::initializer_list<juce::Component*> {
             &boxes[SeqCtrlPanel::lengthBox], &boxes[SeqCtrlPanel::velocityBox], &boxes[SeqCtrlPanel::octaveBox],
             &boxes[SeqCtrlPanel::transposeBox], &seqCtrlPanel.midiTransposeButton })
        control->setEnabled (true);

    // A shown lane overrides the global value its control sets.
    for (const int row : rows)
    {
        switch (row)
        {
            case 4: boxes[SeqCtrlPanel::velocityBox].setEnabled (false); break;
            case 5: boxes[SeqCtrlPanel::lengthBox].setEnabled (false); break;
            case 6: boxes[SeqCtrlPanel::octaveBox].setEnabled (false); break;
            case 7:
                boxes[SeqCtrlPanel::transposeBox].setEnabled (false);
                seqCtrlPanel.midiTransposeButton.setEnabled (false);
                break;
            default: break;
        }
    }
}
