/*
 * Builds the main editor panel, owns its sections and lanes, and keeps them in step with the
 * processor and the state tree. The constructor adds the fixed parts, binds them to parameters,
 * and starts a one-shot start-up timer. When that timer fires, the optional lanes and the bottom
 * strip are built, because they need the editor as an ancestor. resized asks mainlayout::compute
 * for every rectangle and applies it. Row changes, fold clicks and mode changes each end by
 * calling the editor's prmLaneSizeChanged. Mode changes from the tree are only posted from the
 * listener and handled later in handleAsyncUpdate.
 */
#include "gui/editor/MainPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/lanes/LaneKinds.h"
#include "model/LaneTable.h"
#include "gui/toolkit/Artwork.h"
#include "gui/toolkit/StackBlur.h"
#include "model/PropertyIds.h"

namespace
{
// Blur radius passed to zu::stackBlur for the snapshot shown behind the about box.
constexpr int aboutBlurRadius = 4;
// Design-pixel top of the about box; openAboutBox multiplies it by the editor's scale.
constexpr int aboutTop = 96;
// Delay before the editor's timerShowBlur fires after the about box opens.
constexpr int blurDelayMs = 100;
} // namespace

MainPanel::MainPanel (juce::AudioProcessorValueTreeState& parametersToUse, GlobalData& modelToUse, juce::ValueTree tree,
                      juce::UndoManager& undoManagerToUse, ZuParamAttacher& binderToUse)
    : tooltipBar (parametersToUse), gateHeader (tree), pitchHeader (binderToUse, tree), octHeader (tree),
      ccHeader (tree), model (modelToUse), mainTree (tree), undoManager (undoManagerToUse),
      parameters (parametersToUse), binder (binderToUse), modeId (trelvo::ids::seqArpMode), modeListenerTree (tree)
{
    addAndMakeVisible (tooltipBar);

    // The headers first: a CC lane labels its header's switch when it is bound.
    addAndMakeVisible (gateHeader);
    gateHeader.setAttachment (parameters, binder);
    addAndMakeVisible (pitchHeader);
    addAndMakeVisible (octHeader);
    octHeader.setAttachment (parameters);
    addAndMakeVisible (ccHeader);
    ccHeader.setAttachment (parameters);

    // The logos take no clicks: a press on the wordmark reaches this panel's mouseDown.
    textLogo = trelvo::artwork::createWordmark();
    if (textLogo != nullptr)
        addAndMakeVisible (*textLogo);

    imageLogo = trelvo::artwork::createImageLogo();
    if (imageLogo != nullptr)
        addAndMakeVisible (*imageLogo);

    // Rows 0..3 are the lanes that always exist; they are created here, before the advance-mode
    // attachment, whose callback dereferences gateLane.
    gateLane = lanekinds::create (model, mainTree, 3);
    pitchLaneA = lanekinds::create (model, mainTree, 0);
    pitchLaneB = lanekinds::create (model, mainTree, 1);
    probLane = lanekinds::create (model, mainTree, 2);
    addLane (*gateLane, 3);
    addLane (*pitchLaneA, 0);
    addLane (*pitchLaneB, 1);
    addLane (*probLane, 2);

    arpPanel = std::make_unique<ArpPanel> (model, mainTree);
    addAndMakeVisible (*arpPanel);
    arpPanel->setAttachment (binder, mainTree);

    addAndMakeVisible (presetBar);
    presetBar.setMainTree (mainTree);

    modeListenerTree.addListener (this);

    // "Midi Trig" (2) greys the gate lane, whoever sets the advance mode and whether the strip
    // is shown or not. JUCE calls back on the message thread (posting from any other).
    if (auto* advanceMode = parameters.getParameter ("A_g"))
    {
        // The attachment has no undo manager, so it only reads the parameter. sendInitialUpdate
        // applies the current mode at once, so a saved "Midi Trig" greys the gate lane from the
        // first frame.
        advanceModeAttachment = std::make_unique<juce::ParameterAttachment> (
            *advanceMode, [this] (float mode) { gateLane->setEnabled ((int) mode != 2); }, nullptr);
        advanceModeAttachment->sendInitialUpdate();
    }

    // Optional lanes and the bottom strip need the finished window (the editor as an ancestor).
    // An own timer rather than a detached delayed call: it dies with the panel.
    startTimer (timerStartUp, startupDelayMs);
}

// Every source of callbacks is stopped first: the parameter attachment, the tree listener, the
// posted update and both timers. Only then are the child panels destroyed, so no callback can
// reach a half-destroyed lane. The explicit resets fix that order instead of leaving it to member
// declaration order.
MainPanel::~MainPanel()
{
    advanceModeAttachment.reset();
    modeListenerTree.removeListener (this);
    cancelPendingUpdate();
    stopTimer (timerLaneLengthCheck);
    stopTimer (timerStartUp);
    bottomStrip.reset();
    midiMapWindow.reset();
    for (auto& lane : optionalLanes)
        lane.reset();
    arpPanel.reset();
}

DormikAudioProcessorEditor* MainPanel::findEditor() const
{
    return findParentComponentOfClass<DormikAudioProcessorEditor>();
}

//==============================================================================
void MainPanel::resized()
{
    auto* editor = findEditor();

    mainlayout::Input input;
    // Without an editor the mode falls back to 0, so the pitch lanes are laid out.
    input.mode = editor != nullptr ? editor->processor.getSeqArpMode() : 0;
    for (size_t i = 0; i < optionalLanes.size(); ++i)
        input.lanes[i] = optionalLanes[i] != nullptr;
    input.bottomStrip = bottomStrip != nullptr;
    input.width = (float) getWidth();
    input.height = (float) getHeight();

    const auto layout = mainlayout::compute (input);

    if (textLogo != nullptr)
        textLogo->setTransformToFit (layout.textLogo, juce::RectanglePlacement::centred);
    if (imageLogo != nullptr)
        imageLogo->setTransformToFit (layout.imageLogo, juce::RectanglePlacement::stretchToFit);

    tooltipBar.setBounds (layout.tooltipBar);
    gateHeader.setBounds (layout.gateHeader);
    pitchHeader.setBounds (layout.pitchHeader);
    // noLanes and the outline are set before setBounds, so each header has the right outline even
    // when its size does not change.
    octHeader.noLanes = layout.octNoLanes;
    octHeader.updateDrawpath();
    octHeader.setBounds (layout.octHeader);
    ccHeader.noLanes = layout.ccNoLanes;
    ccHeader.updateDrawpath();
    ccHeader.setBounds (layout.ccHeader);
    presetBar.setBounds (layout.presetBar);
    if (bottomStrip != nullptr)
        bottomStrip->setBounds (layout.bottomStrip);

    // Each lane gets its outline for its place in the section before its bounds.
    const auto place = [] (LaneBasePanel& lane, const mainlayout::LanePlace& where) {
        lane.positionFlag = where.positionFlag;
        lane.updateDrawpath();
        lane.setBounds (where.bounds);
    };
    place (*gateLane, layout.gateLane);
    place (*pitchLaneA, layout.pitchA);
    place (*probLane, layout.probability);
    place (*pitchLaneB, layout.pitchB);
    // The three pitch lanes stay alive in arpeggiator mode and are only hidden, so shiftAllLanes
    // and the lane-length rules still reach them.
    for (auto* lane : { pitchLaneA.get(), probLane.get(), pitchLaneB.get() })
        lane->setVisible (layout.pitchLanesVisible);
    for (size_t i = 0; i < optionalLanes.size(); ++i)
        if (optionalLanes[i] != nullptr)
            place (*optionalLanes[i], layout.optional[i]);
    arpPanel->setBounds (layout.arpPanel);
    arpPanel->setVisible (layout.arpVisible);

    // A play-mode pop-up belongs to where its lane was: any new layout closes it.
    for (auto* lane : lanesInLengthOrder())
        lane->leftStrip.closeDirSelWindow();
}

//==============================================================================
void MainPanel::addLane (LaneBasePanel& lane, int laneRow)
{
    // The row's letter prefixes the parameter IDs: a row whose letter is X binds to "X_a" and
    // "X_b".
    const auto letter = juce::String::charToString (trelvo::lanes::forRow (laneRow)->letter);
    lane.laneRow = laneRow;
    lane.leftStrip.nameLabel.setText (lanekinds::nameForRow (laneRow), juce::dontSendNotification);
    addAndMakeVisible (lane);

    // Rows 9..11 are the CC lanes; the CC flag is set before setAttachment, and those lanes get a
    // second attachment keyed by the letter alone.
    const bool ccLane = laneRow >= 9 && laneRow <= 11;
    if (ccLane)
        lane.leftStrip.setCcFlag();
    lane.setAttachment (parameters, binder, letter + "_a", letter + "_b", laneRow);
    if (ccLane)
        lane.leftStrip.setAttachment2 (parameters, letter);
}

void MainPanel::deleteOptionalLane (int laneRow)
{
    // Slot index is row - 4, so row 13 is slot 9. Callers must pass an optional row, because the
    // index is not range-checked here.
    auto& slot = optionalLanes[(size_t) (laneRow - mainlayout::firstOptionalRow)];
    if (slot == nullptr)
        return;
    // Any open play-mode pop-up is closed before the lane is detached and destroyed.
    slot->leftStrip.closeDirSelWindow();
    removeChildComponent (slot.get());
    slot.reset();
}

LaneBasePanel* MainPanel::laneForRow (int laneRow) const noexcept
{
    switch (laneRow)
    {
        case 0: return pitchLaneA.get();
        case 1: return pitchLaneB.get();
        case 2: return probLane.get();
        case 3: return gateLane.get();
        default: break;
    }
    // Rows outside 4..13, for example 14 or -1, give nullptr instead of indexing the array.
    if (! mainlayout::isOptionalRow (laneRow))
        return nullptr;
    return optionalLanes[(size_t) (laneRow - mainlayout::firstOptionalRow)].get();
}

std::vector<LaneBasePanel*> MainPanel::lanesInLengthOrder() const
{
    // Fixed lanes (gate first), then slide, step length, octave, velocity, transpose, chance,
    // ratchet and the three CC lanes.
    std::vector<LaneBasePanel*> lanes { gateLane.get(), pitchLaneA.get(), pitchLaneB.get(), probLane.get() };
    for (const int row : { 8, 5, 6, 4, 7, 12, 13, 9, 10, 11 })
        if (auto* lane = laneForRow (row))
            lanes.push_back (lane);
    return lanes;
}

void MainPanel::glbSize (int lastStep)
{
    for (auto* lane : lanesInLengthOrder())
    {
        auto& box = lane->rightStrip.stepSizeBox;
        // Lanes already at lastStep are skipped, so only lanes whose length really changes send a
        // change notification.
        if (box.getValue() != (double) lastStep)
            box.setValue ((double) lastStep, juce::sendNotification);
    }
}

void MainPanel::checkLaneLengths()
{
    const auto lanes = lanesInLengthOrder();
    // The gate lane comes first in lanesInLengthOrder and always exists, so it is the reference.
    // For example, gate at 15 with any other lane at 7 sets confirmFlag; if every lane is at 15,
    // the flag is cleared.
    const int reference = (int) lanes.front()->rightStrip.stepSizeBox.getValue();
    gateHeader.sizeKnob.confirmFlag = std::any_of (lanes.begin() + 1, lanes.end(), [reference] (LaneBasePanel* lane) {
        return (int) lane->rightStrip.stepSizeBox.getValue() != reference;
    });
}

void MainPanel::shiftAllLanes (int direction)
{
    for (auto* lane : lanesInLengthOrder())
        lane->shiftStepValues (direction);
}

//==============================================================================
void MainPanel::updateActivePrmRows()
{
    auto* editor = findEditor();
    if (editor == nullptr)
    {
        // With no editor the processor's row list cannot be read, so the strip is only re-greyed
        // from the rows last fetched.
        refreshBottomGreying();
        return;
    }

    // activeRows is refilled from the processor and kept for refreshBottomGreying.
    editor->processor.getCurActivePrmRowList (activeRows);
    const auto isActive = [this] (int row) {
        return std::find (activeRows.begin(), activeRows.end(), row) != activeRows.end();
    };

    // Lanes whose rows were switched off are deleted before new ones are built.
    for (int row = mainlayout::firstOptionalRow; row < mainlayout::firstOptionalRow + mainlayout::numOptionalRows;
         ++row)
        if (! isActive (row))
            deleteOptionalLane (row);

    // Lanes that stay on keep their widgets: all their values live in the tree anyway.
    for (const int row : activeRows)
    {
        if (! mainlayout::isOptionalRow (row))
            continue;
        auto& slot = optionalLanes[(size_t) (row - mainlayout::firstOptionalRow)];
        if (slot != nullptr)
            continue;
        // A row whose create returns nullptr keeps an empty slot and is skipped.
        slot = lanekinds::create (model, mainTree, row);
        if (slot != nullptr)
            addLane (*slot, row);
    }

    editor->prmLaneSizeChanged();
    refreshBottomGreying();
}

void MainPanel::delRowPanel (int laneRow)
{
    // Only the lane is removed here; the row list is then read back from the processor, not edited
    // locally.
    if (mainlayout::isOptionalRow (laneRow))
        deleteOptionalLane (laneRow);

    if (auto* editor = findEditor())
    {
        editor->processor.getCurActivePrmRowList (activeRows);
        editor->prmLaneSizeChanged();
        refreshBottomGreying();
    }
}

void MainPanel::bottomFoldBtnClicked()
{
    if (auto* editor = findEditor())
    {
        // A set toggle means folded, so the strip is destroyed. Otherwise it is built once and an
        // existing strip is kept.
        if (tooltipBar.foldButton.getToggleState())
        {
            if (bottomStrip != nullptr)
                removeChildComponent (bottomStrip.get());
            bottomStrip.reset();
        }
        else if (bottomStrip == nullptr)
        {
            bottomStrip = std::make_unique<BottomPanel> (parameters, model, mainTree, undoManager, binder);
            addAndMakeVisible (*bottomStrip);
        }

        editor->prmLaneSizeChanged();
    }
    // Re-greying runs even without an editor, but it does nothing unless the strip exists.
    refreshBottomGreying();
}

void MainPanel::refreshBottomGreying()
{
    if (bottomStrip != nullptr)
        bottomStrip->prmRowChanged (activeRows);
}

void MainPanel::openMidiMapWindow()
{
    // Built here, not with the panel: a window may need the display.
    if (midiMapWindow == nullptr)
    {
        // The window is built once and reused; later calls only refresh its settings and bounds.
        midiMapWindow = std::make_unique<MyDocumentWndw> ("Midi Map", juce::Colour (0xff1a1b1e),
                                                          juce::DocumentWindow::closeButton, false);
        midiMapWindow->setContentOwned (new MidiMapWndw(), false);
    }

    if (auto* content = dynamic_cast<MidiMapWndw*> (midiMapWindow->getContentComponent()))
        if (auto* editor = findEditor())
            content->showSettings (&editor->processor);

    // Only the window rectangle is read, and it depends only on the width and height. At 1205
    // wide, x is 120.5, which snaps to 120, and the width is 964.
    mainlayout::Input input;
    input.width = (float) getWidth();
    input.height = (float) getHeight();
    midiMapWindow->setBounds (mainlayout::compute (input).midiMapWindow);
    addAndMakeVisible (*midiMapWindow);
}

//==============================================================================
bool MainPanel::isAboutBoxArea (juce::Point<float> position) noexcept
{
    // The area measures 19..156 across and reaches down to 99, from the panel's top.
    return position.x >= 19.0f && position.x <= 156.0f && position.y <= 99.0f;
}

void MainPanel::mouseDown (const juce::MouseEvent& e)
{
    if (! isAboutBoxArea (e.getEventRelativeTo (this).position))
        return;

    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    // A press in the area toggles the box: it closes an open box, otherwise it opens one.
    if (editor->aboutWindow != nullptr)
        editor->closeAboutBox();
    else
        openAboutBox (*editor);
}

void MainPanel::openAboutBox (DormikAudioProcessorEditor& editor)
{
    editor.aboutWindow = std::make_unique<ZuMessageWindow>();

    // Taken before the box is a child, so the blur shows the window without it.
    editor.blurSnapshot = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    zu::stackBlur (editor.blurSnapshot, aboutBlurRadius);

    auto& box = *editor.aboutWindow;
    box.toFront (false);
    editor.addAndMakeVisible (box);

    const int width = editor.getWidth();
    const float scale = editor.scaleFactor;
    // The box is centred at design size, with its top at scale × 96. The transform scales it about
    // its own top centre, so it grows from that point. At width 1205 and scale 1.5, that point is
    // (602.5, 144).
    box.setBounds ((int) ((float) width * 0.5f) - ZuMessageWindow::designWidth / 2, (int) (scale * (float) aboutTop),
                   ZuMessageWindow::designWidth, ZuMessageWindow::designHeight);
    box.setTransform (juce::AffineTransform::scale (scale, scale, (float) width * 0.5f, (float) aboutTop * scale));
    box.setAlwaysOnTop (true);

    // The editor's timer fires after 100 ms; the snapshot is already blurred by then.
    editor.startTimer (DormikAudioProcessorEditor::timerShowBlur, blurDelayMs);
}

//==============================================================================
void MainPanel::timerCallback (int id)
{
    if (id == timerStartUp)
    {
        // The start-up timer is one-shot. If the editor is not found yet, it returns without
        // restarting, and startedUp stays false.
        stopTimer (timerStartUp);
        if (findEditor() == nullptr)
            return;
        // Rows come before the strip, so the strip's first greying uses the fetched rows.
        updateActivePrmRows();
        bottomFoldBtnClicked();
        startedUp = true;
        return;
    }

    if (id != timerLaneLengthCheck)
        return;

    // Timer 1 is one-shot as well: each firing runs a single length check.
    stopTimer (timerLaneLengthCheck);
    checkLaneLengths();
}

void MainPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Any thread (a state load runs on the host's): only post, never touch components here.
    if (tree == modeListenerTree && property == modeId)
        triggerAsyncUpdate();
}

void MainPanel::handleAsyncUpdate()
{
    // Undo, redo and loads change the mode too, not only the mode buttons.
    pitchHeader.followMode();
    // The editor's prmLaneSizeChanged runs after the pitch header has followed the mode, because
    // the two modes give the pitch section different heights.
    if (auto* editor = findEditor())
        editor->prmLaneSizeChanged();
}
