#pragma once

#include "gui/editor/BottomPanel.h"
#include "gui/editor/CcSecTopPanel.h"
#include "gui/editor/GateSecTopPanel.h"
#include "gui/editor/MainPanelLayout.h"
#include "gui/editor/OctSecTopPanel.h"
#include "gui/editor/PanelPitchSec.h"
#include "gui/editor/TooltipPanel.h"
#include "gui/lanes/LaneBasePanel.h"
#include "gui/panels/ArpPanel.h"
#include "gui/panels/MenuPanel.h"
#include "gui/panels/MidiMapWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class GlobalData;
class ZuParamAttacher;
class DormikAudioProcessorEditor;

/**
    The window's single content component, always laid out at the design width 1205 and a
    height that follows what is shown; the editor zooms it with a transform. It builds and owns
    every section, stacks them top to bottom (top strip, gate, pitch, octave and CC sections,
    the fold-out bottom strip, the tooltip bar) and opens the about box from the wordmark.

    The sequencer/arpeggiator mode ("A_k") may change from anywhere: a click, an undo, a state
    load on the host's thread. The panel listens on its own handle of "maintree" and only posts
    an update, which relays the window out on the message thread.
*/
class MainPanel : public juce::Component,
                  public juce::MultiTimer,
                  private juce::ValueTree::Listener,
                  private juce::AsyncUpdater
{
public:
    static constexpr int timerLaneLengthCheck = 1;
    static constexpr int timerStartUp = 2;
    static constexpr int startupDelayMs = 100;

    MainPanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& model, juce::ValueTree mainTree,
               juce::UndoManager& undoManager, ZuParamAttacher& binder);
    ~MainPanel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void timerCallback (int id) override;

    /** Makes the optional lanes match the processor's switched-on rows, then the window height. */
    void updateActivePrmRows();
    /** Deletes the lane of one optional row (4..13), then refreshes the rows and the height. */
    void delRowPanel (int laneRow);
    /** Builds or deletes the bottom strip after the fold button changed, then the height. */
    void bottomFoldBtnClicked();
    /** Gives every lane that exists the last step lastStep (0..15), each an undoable edit. */
    void glbSize (int lastStep);

    /** The lane of a row 0..13, or nullptr while an optional lane is off. */
    LaneBasePanel* laneForRow (int laneRow) const noexcept;

    /** Rotates the active steps of every lane that exists one place (1 right, 0 left), the
        pitch lanes hidden in arpeggiator mode included. */
    void shiftAllLanes (int direction);

    /** The press area of the about box, in the panel's coordinates. */
    static bool isAboutBoxArea (juce::Point<float> position) noexcept;

    /** True once the delayed start-up has built the optional rows and the bottom strip. */
    bool hasStartedUp() const noexcept { return startedUp; }

    TooltipPanel tooltipBar;
    // The section header bars. Timer 1 sets the gate bar's knob's confirmFlag while the lanes'
    // lengths differ, so the knob asks before it sets them all.
    GateSecTopPanel gateHeader;
    PanelPitchSec pitchHeader;
    OctSecTopPanel octHeader;
    CcSecTopPanel ccHeader;
    MenuPanel presetBar;
    std::unique_ptr<BottomPanel> bottomStrip;
    std::unique_ptr<ArpPanel> arpPanel; // shown in arpeggiator mode only

    /** Shows the MIDI map window at its place, built on first use (nothing opens it yet). */
    void openMidiMapWindow();
    std::unique_ptr<MyDocumentWndw> midiMapWindow;

private:
    DormikAudioProcessorEditor* findEditor() const;
    /** Adds and binds a lane: as a child first, so a CC lane reaches its header when bound. */
    void addLane (LaneBasePanel& lane, int laneRow);
    void deleteOptionalLane (int laneRow);
    /** Every lane that exists, in the order the lane-length rules go through them. */
    std::vector<LaneBasePanel*> lanesInLengthOrder() const;
    void checkLaneLengths();
    /** Greys the strip's global controls whose lanes are shown, when the strip exists. */
    void refreshBottomGreying();
    void openAboutBox (DormikAudioProcessorEditor& editor);

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void handleAsyncUpdate() override;

    std::unique_ptr<juce::Drawable> textLogo;
    std::unique_ptr<juce::Drawable> imageLogo;

    // The four lanes that always exist, and the optional ones by row - 4 (empty while off).
    std::unique_ptr<LaneBasePanel> gateLane, pitchLaneA, pitchLaneB, probLane;
    std::array<std::unique_ptr<LaneBasePanel>, mainlayout::numOptionalRows> optionalLanes;

    std::vector<int> activeRows;
    bool startedUp = false;

    GlobalData& model;
    juce::ValueTree mainTree;
    juce::UndoManager& undoManager;
    juce::AudioProcessorValueTreeState& parameters;
    ZuParamAttacher& binder;

    // Enables the gate lane unless the advance mode is "Midi Trig".
    std::unique_ptr<juce::ParameterAttachment> advanceModeAttachment;

    const juce::Identifier modeId;
    // Last, so it stops listening before anything else goes.
    juce::ValueTree modeListenerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainPanel)
};
