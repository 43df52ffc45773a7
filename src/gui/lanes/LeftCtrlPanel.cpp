/*
 * Drives a lane's left strip: a name label, a play-direction box that opens a pop-up of play modes
 * in the editor rather than dragging, and on CC lanes a CC number box. setAttachment binds the
 * direction box to the lane's tree and colours the strip. setCcFlag adds the CC box, and
 * setAttachment2 binds it to a host parameter, after which each change is passed to the enclosing
 * lane and to the main panel's CC header. The pop-up is found in the editor by component ID and
 * tagged with the lane row that opened it, so a press on the same box closes it and a press from
 * another lane moves it.
 */
#include "gui/lanes/LeftCtrlPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/LaneColours.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"

namespace
{
// Every strip uses this same ID, so any strip finds whichever pop-up is open; the popupLaneId
// property records the row of the lane that opened it.
const juce::String popupId { "dirwndw" };
const juce::Identifier popupLaneId { "prmindex" };
// Six play modes, 0..5 in steps of 1.
const juce::NormalisableRange<double> playModeRange { 0.0, 5.0, 1.0 };

} // namespace

//==============================================================================
LeftCtrlPanel::PopupSlider::PopupSlider (LeftCtrlPanel& ownerStrip) : owner (ownerStrip)
{}

void LeftCtrlPanel::PopupSlider::mouseDown (const juce::MouseEvent&)
{
    // The slider's own press handling is left out on purpose: a press never drags the value.
    owner.toggleDirSelWindow();
}

//==============================================================================
LeftCtrlPanel::LeftCtrlPanel() : directionBox (*this), dirSelWindow (*this)
{
    addAndMakeVisible (nameLabel);
    nameLabel.setLookAndFeel (&nameStyle.get());
    nameLabel.setText ("NAME", juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    nameLabel.setEditable (false, false, false);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white);

    addAndMakeVisible (directionBox);
    directionBox.setName ("Directions");
    directionBox.setLookAndFeel (&dirboxStyle.get());
    directionBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    directionBox.setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
    directionBox.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    directionBox.bgColour = juce::Colour (laneBoxGrey);
    directionBox.brightness = 0.06f;
    directionBox.setTooltip ("Play direction. Click to open the play mode menu.");
    // The double-click return stays off, so each of the two clicks of a double-click toggles the
    // pop-up instead of resetting the mode.
    directionBox.setDoubleClickReturnValue (false, 0.0);
}

LeftCtrlPanel::~LeftCtrlPanel()
{
    // An open pop-up lives in the editor: take it out before it goes.
    if (auto* parent = dirSelWindow.getParentComponent())
        parent->removeChildComponent (&dirSelWindow);

    // The attachment goes first, then each component lets go of its shared style, so no style is
    // still in use by a component when it is released.
    ccNumberAttachment.reset();
    nameLabel.setLookAndFeel (nullptr);
    directionBox.setLookAndFeel (nullptr);
    ccNumberBox.setLookAndFeel (nullptr);
}

void LeftCtrlPanel::setAttachment (ZuParamAttacher& binderToUse, juce::ValueTree& laneTree, juce::String directionId,
                                   int row)
{
    binder = &binderToUse;
    laneRow = row;
    // ccIndex is 0..2 on the CC rows 9..11; on any other row it is negative or above 2.
    ccIndex = row - 9;

    const juce::Identifier id (directionId);
    // Runs before binding, so the box starts from a stored value that has been repaired against
    // the play-mode range.
    replaceUnshowableValue (laneTree, id, playModeRange);
    binderToUse.attachToSlider (laneTree, id, 0.0f, playModeRange, directionBox);
    // The binder turns the double-click return on; here the two presses open and close the pop-up.
    directionBox.setDoubleClickReturnValue (false, 0.0);

    laneColour = laneColourForRow (row);
    nameLabel.setColour (juce::Label::textColourId, laneColour);
    directionBox.setColour (juce::Slider::textBoxTextColourId, laneColour);
}

void LeftCtrlPanel::setCcFlag()
{
    ccFlag = true;

    addAndMakeVisible (ccNumberBox);
    ccNumberBox.setName ("CC");
    ccNumberBox.setLookAndFeel (&ccBoxStyle.get());
    ccNumberBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    ccNumberBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    ccNumberBox.setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
    ccNumberBox.setColour (juce::Slider::backgroundColourId, juce::Colour (laneBoxGrey));
    ccNumberBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff8dd0db));
    ccNumberBox.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (laneBoxGrey));
    ccNumberBox.setColour (juce::Slider::thumbColourId, juce::Colour (0x00000000));
    ccNumberBox.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
    ccNumberBox.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
    ccNumberBox.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
    ccNumberBox.bgColour = juce::Colour (laneBoxGrey);
    ccNumberBox.brightness = 0.06f;
    // With notification only on release, a drag of the CC number reports once when the mouse is
    // let go, not at every step.
    ccNumberBox.setChangeNotificationOnlyOnRelease (true);
    ccNumberBox.setTooltip ("Define the CC to be controlled.");
    ccNumberBox.onValueChange = [this] { reportCcNumber(); };

    resized();
}

void LeftCtrlPanel::setAttachment2 (juce::AudioProcessorValueTreeState& state, juce::String letter)
{
    // Takes the lane letter ("K") or the parameter ID itself ("K_y").
    const auto parameterId = letter.containsChar ('_') ? letter : letter + "_y";
    if (state.getParameter (parameterId) == nullptr)
        return;

    // The handler runs once below, not also when the attachment first sets the box.
    ccNumberBox.onValueChange = nullptr;
    // The old attachment is removed before the new one is made, so two attachments never drive the
    // box at once.
    ccNumberAttachment.reset();
    ccNumberAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, ccNumberBox);

    ccNumberBox.onValueChange = [this] { reportCcNumber(); };
    // One explicit report, so the lane and the header learn the newly bound value.
    reportCcNumber();
}

void LeftCtrlPanel::reportCcNumber()
{
    const int number = (int) ccNumberBox.getValue();
    // Both targets are looked up through the parent chain at the time of the call; when the strip
    // is not inside one of them, that target is skipped.
    if (auto* lane = findParentComponentOfClass<LaneBasePanel>())
        lane->setCcNumber (number);
    if (auto* panel = findParentComponentOfClass<MainPanel>())
        panel->ccHeader.setCcNumb (ccIndex, number);
}

//==============================================================================
void LeftCtrlPanel::toggleDirSelWindow()
{
    auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    // Any open pop-up is removed first, whichever strip opened it. A missing lane property reads
    // as -1, which matches no row.
    if (auto* open = editor->findChildWithID (popupId))
    {
        const int openLane = open->getProperties().getWithDefault (popupLaneId, -1);
        editor->removeChildComponent (open);
        open->setVisible (false);

        // A second press on the same box only closes its pop-up. (The arpeggiator's pop-up
        // carries 0, so on lane C, row 0, a press closes it and opens nothing.)
        if (openLane == laneRow)
        {
            dirSelWindow.setVisible (false);
            return;
        }
    }

    // Converted into editor coordinates because the pop-up becomes a child of the editor, not of
    // this strip.
    const auto area = editor->getLocalArea (&directionBox, directionBox.getLocalBounds());

    dirSelWindow.setComponentID (popupId);
    dirSelWindow.getProperties().set (popupLaneId, laneRow);
    dirSelWindow.laneRow = laneRow;
    dirSelWindow.setLaneColour (laneColour);
    // The pop-up shows the box's value, limited to its last mode index.
    dirSelWindow.showMode (clampedIndex (directionBox.getValue(), DirSelWindow::numModes - 1));

    // Placed in window pixels, below the box, at a size that follows the window's zoom.
    const double w = editor->getWidth();
    const double h = editor->getHeight();
    // Sizes are fractions of the editor's size. At 1000 x 600 the pop-up is 239 x 39 px, placed 94
    // px left of the box and 2 px below it.
    const double width = 0.239006 * w;
    dirSelWindow.setVisible (true);
    // As a child of the editor it can extend past the strip; the destructor takes it out of there.
    editor->addChildComponent (dirSelWindow);
    dirSelWindow.toFront (false);
    dirSelWindow.setBounds (area.getX() - (int) (0.094 * w), area.getBottom() + (int) (0.004 * h), (int) width,
                            (int) (width * 0.1666666));
}

void LeftCtrlPanel::closeDirSelWindow()
{
    // Closes whichever strip's pop-up is open in the editor, not only this strip's. Without an
    // editor it only hides its own.
    auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>();
    if (editor == nullptr)
    {
        dirSelWindow.setVisible (false);
        return;
    }

    if (auto* open = editor->findChildWithID (popupId))
    {
        editor->removeChildComponent (open);
        open->setVisible (false);
        dirSelWindow.setVisible (false);
    }
}

void LeftCtrlPanel::playModeChosen (int mode)
{
    // sendNotification lets the box's listeners see the chosen mode before the pop-up closes.
    directionBox.setValue (mode, juce::sendNotification);
    closeDirSelWindow();
}

//==============================================================================
void LeftCtrlPanel::resized()
{
    const int w = juce::jmax (0, getWidth());
    const int h = juce::jmax (0, getHeight());

    if (ccFlag)
    {
        // For a 160 x 60 strip: the CC box is at (8, 19), 91 wide and 24 high, and the 32 px
        // direction box at x 116 is centred on it with its top at y 15.
        const int x0 = juce::jmin (w, 8);
        const int y0 = juce::jmin (h, 19);
        const int boxHeight = (h - y0) - juce::jmin (h - y0, 17);
        ccNumberBox.setBounds (x0, y0, juce::jmax (0, juce::jmin (w - x0, 91)), boxHeight);
        // The name gives way to the CC box; a strip laid out before it became a CC strip
        // must not keep the name under the box.
        nameLabel.setBounds ({});
        directionBox.setBounds (116, y0 - 16 + boxHeight / 2, 32, 32);
        return;
    }

    const int x0 = juce::jmin (w, 16);
    // For a strip 60 px high, the label is 30 px high from y 15, and the direction box's top is at
    // y 14, centred on the label.
    const int labelHeight = juce::jmax (h - 30, 0);
    nameLabel.setBounds (x0, 15, juce::jmax (0, juce::jmin (w - x0, 90)), labelHeight);
    directionBox.setBounds (116, -1 + labelHeight / 2, 32, 32);
}

// Any resize of the parent closes the open pop-up, because its position in editor pixels was fixed
// only when it opened.
void LeftCtrlPanel::parentSizeChanged()
{
    closeDirSelWindow();
}
