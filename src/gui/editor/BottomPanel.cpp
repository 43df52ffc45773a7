#include "gui/editor/BottomPanel.h"

#include "gui/editor/MainPanelLayout.h"

BottomPanel::BottomPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& model, juce::ValueTree mainTree,
                          juce::UndoManager& undoManager, ZuParamAttacher& binder)
    : seqCtrlPanel (mainTree, binder)
{
    juce::ignoreUnused (model, undoManager);

    // The strip paints nothing: presses between its parts fall through to the main panel.
    setInterceptsMouseClicks (false, true);

    addAndMakeVisible (seqCtrlPanel);
    seqCtrlPanel.setAttachment (parameters);
}

BottomPanel::~BottomPanel() = default;

void BottomPanel::resized()
{
    const auto layout = mainlayout::computeBottom ((float) getWidth(), (float) getHeight());
    seqCtrlPanel.setBounds (layout.globalControls);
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
