/*
 * Builds and runs the arpeggiator section: it styles the hold button, two combo boxes, the
 * octave-range slider, the label and the direction selector, binds them to the tree's arpeggiator
 * properties in setAttachment and lays them out with captions drawn as one path. The key display's
 * lowest note lives in baseNote, read from the tree on construction, again by a one-shot timer and
 * by reloadBaseNote, and changed only by shiftBaseNote, which writes it back and forwards it to
 * the key panel. The direction pop-up is added to the editor, not to this panel, and tagged with
 * an ID and an index so one press opens it and the next closes it or any other open pop-up.
 */
#include "gui/panels/ArpPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/panels/ArpPanelLayout.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"

namespace
{
// ID and index property are shared by the editor's pop-ups: findChildWithID finds whichever one is
// open, and the index tells whose it is.
const juce::String arpPopupId { "dirwndw" };
const juce::Identifier arpPopupIndexId { "prmindex" };
// Three steps 0, 1, 2 with interval 1, used both to repair stored values and to bind the direction
// and octave range sliders.
const juce::NormalisableRange<double> arpThreeStepRange { 0.0, 2.0, 1.0 };

constexpr juce::uint32 arpOrange = 0xffedaf91;
constexpr juce::uint32 arpBoxGrey = 0xff27282c;

// Items get IDs from 1 upward, so "Played" is 1 and "Down" is 3, matching the item-ID ranges
// repaired in setAttachment.
void setUpArpComboBox (AniCombo& box, ZuCLAF_Base& style, const juce::StringArray& items)
{
    box.setLookAndFeel (&style);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
    box.setScrollWheelEnabled (true);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (arpBoxGrey));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (arpOrange));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (arpOrange));
    box.bgColour = juce::Colour (arpBoxGrey);
    box.brightness = 0.065f;
    box.setTooltip ({});
    box.addItemList (items, 1);
}
} // namespace

//==============================================================================
ArpPanel::PopupSlider::PopupSlider (ArpPanel& ownerPanel) : owner (ownerPanel)
{}

void ArpPanel::PopupSlider::mouseDown (const juce::MouseEvent&)
{
    // The slider's own press handling is left out on purpose: a press never drags the value.
    owner.toggleDirSelWindow();
}

//==============================================================================
ArpPanel::ArpPanel (GlobalData& model, juce::ValueTree tree)
    : mainTree (tree), keyPanel (model), directionSelector (*this), dirSelWindow (*this)
{
    background.setFill (juce::Colour (arpBoxGrey));
    captions.setFill (juce::Colour (0x99cccccc));
    for (juce::Component* c : { (juce::Component*) &background, (juce::Component*) &captions })
    {
        // Background and captions are decoration only: with clicks off for them and their
        // children, every press goes to the controls.
        c->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*c);
    }
    addAndMakeVisible (keyPanel);

    // Missing values give 60; others are clamped to 0..96 and brought down to a C, so the range is
    // valid before setAttachment shows it.
    baseNote = arpkeys::shownBaseNote (mainTree);

    addAndMakeVisible (holdButton);
    holdButton.setLookAndFeel (&holdStyle.get());
    holdButton.setClickingTogglesState (true);
    holdButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (arpOrange));
    holdButton.setColour (juce::TextButton::buttonColourId, juce::Colour (arpBoxGrey));
    holdButton.setColour (juce::TextButton::textColourOnId, juce::Colour (arpBoxGrey));
    holdButton.setColour (juce::TextButton::textColourOffId, juce::Colour (arpOrange));
    holdButton.onColour = juce::Colour (arpOrange);
    holdButton.onBrightness = 0.19f;
    holdButton.offColour = juce::Colour (arpBoxGrey);
    holdButton.offBrightness = 0.065f;
    holdButton.setTooltip ({});
    holdButton.setButtonText ("OFF");
    // Clicks, pattern switches, loads and undo all change the toggle state.
    holdButton.onStateChange = [this] { updateHoldText(); };

    addAndMakeVisible (noteOrderBox);
    setUpArpComboBox (noteOrderBox, boxStyle.get(), { "Played", "Up", "Down" });
    addAndMakeVisible (advanceBox);
    setUpArpComboBox (advanceBox, boxStyle.get(), { "Clock", "Gate" });

    addAndMakeVisible (octaveRangeBox);
    octaveRangeBox.setName ("Oct Range");
    octaveRangeBox.setLookAndFeel (&rangeStyle.get());
    octaveRangeBox.setTooltip ({});
    octaveRangeBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    octaveRangeBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    octaveRangeBox.setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
    octaveRangeBox.setColour (juce::Slider::backgroundColourId, juce::Colour (arpBoxGrey));
    octaveRangeBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (arpOrange));
    octaveRangeBox.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (arpBoxGrey));
    octaveRangeBox.setColour (juce::Slider::thumbColourId, juce::Colour (0x00000000));
    octaveRangeBox.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
    octaveRangeBox.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
    octaveRangeBox.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
    octaveRangeBox.bgColour = juce::Colour (arpBoxGrey);
    octaveRangeBox.brightness = 0.06f;

    addAndMakeVisible (label);
    label.setLookAndFeel (&labelStyle.get());
    label.setText ("Arpeggio", juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (arpOrange));

    addAndMakeVisible (directionSelector);
    directionSelector.setName ("Directions");
    directionSelector.setLookAndFeel (&selectorStyle.get());
    directionSelector.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    directionSelector.setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
    directionSelector.setColour (juce::Slider::textBoxTextColourId, juce::Colour (arpOrange));
    directionSelector.bgColour = juce::Colour (arpBoxGrey);
    directionSelector.brightness = 0.06f;
    directionSelector.setTooltip ("Play direction. Click to open the play mode menu.");

    // The stored range is read again once the window has settled. An own timer rather than a
    // detached delayed call: it dies with the panel.
    startTimer (reloadDelayMs);
}

ArpPanel::~ArpPanel()
{
    stopTimer();

    // An open pop-up lives in the editor: take it out before it goes.
    if (auto* parent = dirSelWindow.getParentComponent())
        parent->removeChildComponent (&dirSelWindow);

    // Each of these widgets was given a shared style; clearing it here keeps none pointing at a
    // style while members are torn down.
    for (juce::Component* c :
         { (juce::Component*) &holdButton, (juce::Component*) &noteOrderBox, (juce::Component*) &advanceBox,
           (juce::Component*) &octaveRangeBox, (juce::Component*) &label, (juce::Component*) &directionSelector })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
void ArpPanel::setAttachment (ZuParamAttacher& binder, juce::ValueTree tree)
{
    // Replaces the tree given to the constructor; later reloads and shiftBaseNote read and write
    // this one.
    mainTree = tree;
    namespace ids = trelvo::ids;
    const juce::Identifier direction (ids::arpDirection.live), hold (ids::arpHold.live),
        noteOrder (ids::arpNoteOrder.live), octaveRange (ids::arpOctaveRange.live), advance (ids::arpAdvance.live);

    // What the controls would show, stored before binding so that binding writes nothing back.
    replaceUnshowableValue (tree, direction, arpThreeStepRange);
    replaceUnshowableValue (tree, octaveRange, arpThreeStepRange);
    replaceUnshowableToggle (tree, hold);
    // Item IDs 1..3 for note order and 1..2 for advance match the items added by setUpArpComboBox.
    replaceUnshowableItemId (tree, noteOrder, 1, 3);
    replaceUnshowableItemId (tree, advance, 1, 2);

    binder.attachToButton (tree, hold, false, holdButton);
    binder.attachToComboBox (tree, noteOrder, 1, noteOrderBox);
    binder.attachToComboBox (tree, advance, 1, advanceBox);
    binder.attachToSlider (tree, octaveRange, 0.0f, arpThreeStepRange, octaveRangeBox);
    binder.attachToSlider (tree, direction, 0.0f, arpThreeStepRange, directionSelector);

    // Makes the text match whatever toggle state binding left.
    updateHoldText();
    // Shows the range read in the constructor or by the last reload.
    keyPanel.setBaseNote (baseNote);
}

void ArpPanel::updateHoldText()
{
    const juce::String text (holdButton.getToggleState() ? "ON" : "OFF");
    // onStateChange can fire often, so the text is set only when it differs.
    if (holdButton.getButtonText() != text)
        holdButton.setButtonText (text);
}

//==============================================================================
void ArpPanel::reloadBaseNote()
{
    // Nothing is written back, so a missing or out-of-range value is only corrected on screen
    // until an arrow stores a new one.
    baseNote = arpkeys::shownBaseNote (mainTree);
    keyPanel.setBaseNote (baseNote);
}

void ArpPanel::timerCallback()
{
    // Stopped first so the timer started in the constructor fires once.
    stopTimer();
    reloadBaseNote();
}

void ArpPanel::shiftBaseNote (int step)
{
    // baseNote is always a C and both bounds are Cs, so the result stays a C: from 96, +12 stays
    // 96; from 0, -12 stays 0.
    const int note = juce::jlimit (0, arpkeys::highestBaseNote, baseNote + step);
    baseNote = note;
    // No undo manager is passed, so arrow moves are not undoable.
    mainTree.setProperty (trelvo::ids::arpBaseNote, note, nullptr);
    keyPanel.setBaseNote (note);
}

//==============================================================================
void ArpPanel::toggleDirSelWindow()
{
    auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    // Any pop-up with this ID is closed first, whichever panel opened it.
    if (auto* open = editor->findChildWithID (arpPopupId))
    {
        // A missing index gives -1, which never equals selectorIndex, so an untagged pop-up is
        // replaced by this one.
        const int openIndex = open->getProperties().getWithDefault (arpPopupIndexId, -1);
        editor->removeChildComponent (open);
        open->setVisible (false);

        // A second press only closes the pop-up (as does a press while lane C's is open: its
        // lane row is 0 too).
        if (openIndex == selectorIndex)
        {
            dirSelWindow.setVisible (false);
            return;
        }
    }

    // Tagged so the next press here or elsewhere can find this pop-up and tell it is this
    // selector's.
    dirSelWindow.setComponentID (arpPopupId);
    dirSelWindow.getProperties().set (arpPopupIndexId, selectorIndex);
    // Opens showing the selector's current mode, limited to the pop-up's last mode.
    dirSelWindow.showMode (clampedIndex (directionSelector.getValue(), DirSelWindow2::numModes - 1));

    // The selector's bounds converted to editor coordinates, since the pop-up is the editor's
    // child, not this panel's.
    const auto area = editor->getLocalArea (&directionSelector, directionSelector.getLocalBounds());
    dirSelWindow.setVisible (true);
    // Made visible before it is added, brought to the front without taking focus, and sized last
    // from the editor's size and the selector's area.
    editor->addChildComponent (dirSelWindow);
    dirSelWindow.toFront (false);
    dirSelWindow.setBounds (arplayout::popupBounds (editor->getWidth(), editor->getHeight(), area));
}

void ArpPanel::playModeChosen (int mode)
{
    // sendNotification lets the slider's listeners, its binding among them, see the new mode.
    directionSelector.setValue (mode, juce::sendNotification);

    auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>();
    // Removed by ID, so whichever pop-up is open goes; the own window is hidden even when it was
    // not added.
    if (editor != nullptr)
        if (auto* open = editor->findChildWithID (arpPopupId))
            editor->removeChildComponent (open);
    dirSelWindow.setVisible (false);
}

//==============================================================================
void ArpPanel::resized()
{
    // All rectangles come from arplayout::panel, which clamps every size to zero or more.
    const auto layout = arplayout::panel (getWidth(), getHeight());

    juce::Path boxes;
    // Only the outer bottom corners are rounded: bottom-left of the left box, bottom-right of the
    // right box.
    boxes.addRoundedRectangle ((float) layout.leftBox.getX(), (float) layout.leftBox.getY(),
                               (float) layout.leftBox.getWidth(), (float) layout.leftBox.getHeight(), 2.0f, 2.0f, false,
                               false, true, false);
    boxes.addRoundedRectangle ((float) layout.rightBox.getX(), (float) layout.rightBox.getY(),
                               (float) layout.rightBox.getWidth(), (float) layout.rightBox.getHeight(), 2.0f, 2.0f,
                               false, false, false, true);
    background.setPath (boxes);

    // Same order as layout.captions and the controls: hold, note order, octave range, advance.
    static const char* const captionTexts[] = { "HOLD", "NOTE ORDER", "OCTAVE RNG.", "ADV. MODE" };
    juce::GlyphArrangement glyphs;
    const auto font = zu::fonts::fontForPoints ("Regular", 12.0f);
    for (size_t i = 0; i < layout.captions.size(); ++i)
    {
        const auto area = layout.captions[i].toFloat();
        // One line per caption with a minimum horizontal scale of 1, so text too wide is shortened
        // rather than squeezed.
        glyphs.addFittedText (font, captionTexts[i], area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centred, 1, 1.0f);
    }
    juce::Path captionOutlines;
    // The captions become outlines in one path, filled with the captions colour set in the
    // constructor.
    glyphs.createPath (captionOutlines);
    captions.setPath (captionOutlines);

    label.setBounds (layout.label);
    directionSelector.setBounds (layout.selector);
    holdButton.setBounds (layout.hold);
    noteOrderBox.setBounds (layout.noteOrder);
    octaveRangeBox.setBounds (layout.octaveRange);
    advanceBox.setBounds (layout.advance);
    keyPanel.setBounds (layout.keyDisplay);
}
