/*
 * Builds and drives the scale panel: twelve note keys laid out as a one-octave keyboard, the root
 * key box, Root Shift, the scale lock, the edit toggle and the name button that opens the scale
 * list. The note switches live in a scale child of the main value tree. Key clicks write them back
 * through the undo manager after a short timer, and loads write degrees directly. Timers then
 * redraw the keys from the model's newest tables and recognise the scale by name. Most follow-up
 * work runs from timerCallback keyed by timer id, so a burst of changes restarts one timer and
 * runs once. ScalePanel only frames the inner panel with a rounded background.
 */
#include "gui/scales/ScalePanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/lanes/MousePosition.h"
#include "gui/scales/BuiltInScales.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/TextOutlines.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"
#include "model/ZuData.h"

#include <algorithm>

namespace
{
// Pitch names by semitone from C; both the note keys and the root box items take them in this
// order.
const char* const scalePitchNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const juce::Identifier scaleTreeType { trelvo::ids::scaleTree };
const juce::Identifier scaleNameId { "sc_presetname" };
const juce::Identifier scaleLockId { trelvo::ids::scaleLock };

// Delays in ms before the deferred work in timerCallback; restarting a timer before it fires moves
// the work later rather than repeating it.
constexpr int scaleRefreshMs = 100;
constexpr int scaleLoadRefreshMs = 350;
constexpr int scaleInitRefreshMs = 200;
constexpr int scaleKeyWriteMs = 10;
constexpr int scaleChromaticRefreshMs = 300;

// The six colours go, in order, to the on and off fills, the off and on text and the two fade
// colours; the two floats are the on and off brightness.
struct ScaleButtonLook
{
    juce::uint32 on, off, textOff, textOn, fadeOn, fadeOff;
    float brightOn, brightOff;
};

void styleScaleButton (AniButton& button, juce::LookAndFeel& style, const ScaleButtonLook& look)
{
    button.setLookAndFeel (&style);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (look.on));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (look.off));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (look.textOff));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (look.textOn));
    button.onColour = juce::Colour (look.fadeOn);
    button.offColour = juce::Colour (look.fadeOff);
    button.onBrightness = look.brightOn;
    button.offBrightness = look.brightOff;
}

/** The word "SCALE" as an outline of the embedded font, made once. */
const juce::String& scaleTitleOutline()
{
    // Static, so the outline is built on the first call and shared; resized restores the path from
    // this string each time.
    static const auto outline = zu::outlines::makeTextOutline (zu::fonts::getRegFont(), "SCALE").toString();
    return outline;
}
} // namespace

// Slots 0 to 6 are the white keys, left to right 42 px apart on the lower row at y 62, and slots 7
// to 11 the black keys on the upper row at y 28. Rects are indexed by slot, not pitch:
// updateDrawable places the key of pitch keyLayout[k] in slot k.
std::array<juce::Rectangle<int>, 12> scalelayout::keyRects()
{
    constexpr int size = 34;
    std::array<juce::Rectangle<int>, 12> rects {};
    for (int k = 0; k < 7; ++k)
        rects[(size_t) k] = { 46 + 42 * k, 62, size, size };
    // Each black key from the white key at its left: C#, D# 5 px right of its middle, the others 4.
    const int whiteOf[] = { 0, 1, 3, 4, 5 };
    // Worked: slot 7 from white slot 0 at x 46 gives 46 + 17 + 5 = 68; slot 9 from white slot 3 at
    // x 172 gives 172 + 17 + 4 = 193.
    for (int n = 0; n < 5; ++n)
        rects[(size_t) (7 + n)] = { rects[(size_t) whiteOf[n]].getX() + size / 2 + (n < 2 ? 5 : 4), 28, size, size };
    return rects;
}

//==============================================================================
ScaleType1Panel::ScaleType1Panel (juce::AudioProcessorValueTreeState& parameters, GlobalData& modelToUse,
                                  juce::ValueTree mainTree, juce::UndoManager& undoManagerToUse,
                                  ZuParamAttacher& binderToUse)
    : binder (binderToUse), model (modelToUse), undoManager (undoManagerToUse)
{
    // A main tree without a scale child gets one with every note on; an invalid main tree leaves
    // scaleTree invalid, which the writers below test for.
    scaleTree = mainTree.getChildWithName (scaleTreeType);
    if (! scaleTree.isValid() && mainTree.isValid())
        scaleTree = createScaleTree (mainTree);

    titleOutline.setFill (juce::Colour (0x99cccccc));
    addAndMakeVisible (titleOutline);

    for (size_t p = 0; p < noteButtons.size(); ++p)
    {
        auto& key = noteButtons[p];
        key.setButtonText (scalePitchNames[p]);
        key.setClickingTogglesState (true);
        styleScaleButton (key, *noteStyle,
                          { 0xff737fbc, 0xff37393c, 0xff909090, 0xff1a1c1f, 0xff737fbc, 0xff37393c, 0.2f, 0.07f });
        // A click does not write the tree itself: it restarts the write timer, and writeKeysBack
        // reads every key's toggle state when it fires.
        key.onClick = [this] { startTimer (timerWriteKeys, scaleKeyWriteMs); };
        addAndMakeVisible (key);
    }

    editButton.setButtonText ("pen");
    editButton.setClickingTogglesState (true);
    editButton.setTooltip ("Enter the scale edit mode.");
    styleScaleButton (editButton, *iconStyle,
                      { 0xff737fbc, 0xff1a1b1e, 0x80cccccc, 0xff737fbc, 0xff1a1b1e, 0xff1a1b1e, 0.001f, 0.045f });
    editButton.onClick = [this] { editButtonClicked(); };
    addAndMakeVisible (editButton);

    rootShiftToggle.setButtonText ("Root Shift");
    rootShiftToggle.setTooltip ("Root SHift");
    rootShiftToggle.setClickingTogglesState (true);
    rootShiftToggle.setLookAndFeel (dirButtonStyle);
    // Listening to the toggle's value means a change from the host or a load reaches valueChanged,
    // not only a click.
    rootShiftToggle.getToggleStateValue().addListener (this);
    addAndMakeVisible (rootShiftToggle); // never given a size: the scale menu flips it

    scaleNameButton.setName ("Preset");
    scaleNameButton.setButtonText ("Preset");
    scaleNameButton.setTooltip ("Select the scale.");
    styleScaleButton (scaleNameButton, *nameStyle,
                      { 0xff737fbc, 0xff27282c, 0xb2ffffff, 0xb2ffffff, 0xff737fbc, 0xff27282c, 0.19f, 0.05f });
    scaleNameButton.onClick = [this] { showScaleListMenu(); };
    addAndMakeVisible (scaleNameButton);

    rootShiftAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "Z_e", rootShiftToggle);

    scaleMenuButton.setButtonText ("menu");
    scaleMenuButton.setTooltip ("Click to open the scale menu.");
    styleScaleButton (scaleMenuButton, *iconStyle,
                      { 0xff737fbc, 0xff1a1b1e, 0x80cccccc, 0x80cccccc, 0xff1a1b1e, 0xff1a1b1e, 0.001f, 0.05f });
    scaleMenuButton.onClick = [this] { showScaleMenu(); };
    addAndMakeVisible (scaleMenuButton);
    // The style draws the menu's background itself.
    menuBoxStyle.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x0040434a));

    rootKeyBox.setLookAndFeel (&menuBoxStyle);
    rootKeyBox.setEditableText (false);
    rootKeyBox.setJustificationType (juce::Justification::centred);
    rootKeyBox.setScrollWheelEnabled (true);
    rootKeyBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff27282c));
    rootKeyBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xb2ffffff));
    rootKeyBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xb2ffffff));
    rootKeyBox.bgColour = juce::Colour (0xff27282c);
    rootKeyBox.brightness = 0.065f;
    // Item ids run 1 to 12, because a ComboBox id cannot be 0; the code reads the selected index,
    // 0 to 11.
    for (int p = 0; p < 12; ++p)
        rootKeyBox.addItem (scalePitchNames[p], p + 1);
    rootKeyBox.setTooltip ("Select the root key.");
    // The box's label child gets the tooltip too, so it shows over the text as well.
    for (auto* child : rootKeyBox.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setTooltip ("Select the root key.");
    addAndMakeVisible (rootKeyBox);
    rootKeyAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameters, "Z_d", rootKeyBox);
    // A root change restarts the refresh timer rather than redrawing at once.
    rootKeyBox.onChange = [this] { startTimer (timerRefresh, scaleRefreshMs); };

    scaleLockButton.setButtonText ("Scale Lock");
    scaleLockButton.setClickingTogglesState (true);
    scaleLockButton.setTooltip (
        "Lock scale. When enabled, loading a new preset won't affect the current key and scale selection.");
    styleScaleButton (scaleLockButton, *lockStyle,
                      { 0xff737fbc, 0xff27282c, 0x99ffffff, 0xff1a1b1e, 0xff737fbc, 0xff27282c, 0.19f, 0.05f });
    addAndMakeVisible (scaleLockButton);
    bindLock();

    titleOutline.toBack();

    // The default launchers show the menu and the chooser asynchronously; the menu code calls them
    // only through these members.
    launchMenu = [] (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                     std::function<void (int)> onResult) { menu.showMenuAsync (options, std::move (onResult)); };
    launchChooser = [] (juce::FileChooser& chooser, int chooserFlags,
                        std::function<void (const juce::FileChooser&)> onResult) {
        chooser.launchAsync (chooserFlags, std::move (onResult));
    };

    // Follows the handle: setValueTree moves the listener to the new tree.
    scaleTree.addListener (this);

    // An own timer rather than a detached delayed call: it dies with the panel.
    startTimer (timerStartUp, startUpDelayMs);
}

ScaleType1Panel::~ScaleType1Panel()
{
    // Stops every id from timerRefresh to timerStartUp, so those two must stay the lowest and
    // highest timer ids with the rest between them.
    for (int id = timerRefresh; id <= timerStartUp; ++id)
        stopTimer (id);
    rootShiftToggle.getToggleStateValue().removeListener (this);
    scaleTree.removeListener (this);

    // The dialog and the chooser go first; the attachments before their controls.
    renameWindow.reset();
    fileChooser.reset();
    rootKeyAttachment.reset();
    rootShiftAttachment.reset();

    // Every control is detached from its look and feel before those objects go, as JUCE requires
    // of a LookAndFeel still in use.
    for (auto& key : noteButtons)
        key.setLookAndFeel (nullptr);
    for (auto* button : { &scaleMenuButton, &editButton, &scaleLockButton, &scaleNameButton })
        button->setLookAndFeel (nullptr);
    rootShiftToggle.setLookAndFeel (nullptr);
    rootKeyBox.setLookAndFeel (nullptr);
}

DormikAudioProcessorEditor* ScaleType1Panel::findEditor() const
{
    return findParentComponentOfClass<DormikAudioProcessorEditor>();
}

// An editor of zero width or height counts as not shown; the popup menus and the rename dialog
// open only for a shown editor.
DormikAudioProcessorEditor* ScaleType1Panel::findShownEditor() const
{
    auto* editor = findEditor();
    return editor != nullptr && editor->getWidth() > 0 && editor->getHeight() > 0 ? editor : nullptr;
}

juce::ValueTree ScaleType1Panel::createScaleTree (juce::ValueTree mainTree)
{
    // Made without undo: undoing it would leave the model with a tree the document no longer has.
    juce::ValueTree tree (scaleTreeType);
    for (const auto* id : trelvo::ids::noteSwitches)
        tree.setProperty (id, 1, nullptr);
    mainTree.appendChild (tree, nullptr);
    // The model is pointed at the new tree at once, so its scale data reads the switches the panel
    // writes.
    model.scaleData.setScaleTree (tree);
    return tree;
}

void ScaleType1Panel::bindLock()
{
    // Also called from setValueTree, so the lock button follows the scale tree of a newly loaded
    // document.
    if (! scaleTree.isValid())
        return;
    // A lock the toggle cannot show (0.7) becomes what it shows, or a click would write it back.
    replaceUnshowableToggle (scaleTree, scaleLockId);
    binder.attachToButton (scaleTree, scaleLockId, scaleLockButton);
}

//==============================================================================
void ScaleType1Panel::enablementChanged()
{
    // updateDrawable does nothing while the panel is disabled, so the keys catch up here when it
    // is enabled again.
    updateDrawable();
}

void ScaleType1Panel::resized()
{
    // The title path is rebuilt from the stored outline string on each resize and scaled to fit
    // titleBox, keeping its proportions and centred.
    auto title = juce::Path();
    title.restoreFromString (scaleTitleOutline());
    title.applyTransform (title.getTransformToScaleToFit (scalelayout::titleBox, true, juce::Justification::centred));
    titleOutline.setPath (title);

    editButton.setBounds (scalelayout::editButton);
    scaleMenuButton.setBounds (scalelayout::menuButton);
    scaleLockButton.setBounds (scalelayout::lockButton);
    rootKeyBox.setBounds (scalelayout::rootBox);
    scaleNameButton.setBounds (scalelayout::nameButton);

    // Key bounds are computed here but applied to the keys in updateDrawable.
    keyRects = scalelayout::keyRects();
    updateDrawable();
}

void ScaleType1Panel::valueChanged (juce::Value&)
{
    // Root Shift moved (the scale menu, the host, a load): the keyboard follows.
    if (auto* editor = findEditor())
        if (editor->mainPanel != nullptr && editor->mainPanel->bottomStrip != nullptr)
            editor->mainPanel->bottomStrip->scalePanel.scaleType1Panel.startTimer (timerRedraw, scaleRefreshMs);
}

void ScaleType1Panel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // An undo or redo that puts other notes into the scale leaves no user file on show.
    if (! undoManager.isPerformingUndoRedo() || tree != scaleTree)
        return;
    const auto& switches = trelvo::ids::noteSwitches;
    // Only note switch properties clear the path; a root or name change by undo keeps the file.
    if (std::any_of (std::begin (switches), std::end (switches),
                     [&] (const char* id) { return property.toString() == id; }))
        curUserScalePath.clear();
}

void ScaleType1Panel::timerCallback (int id)
{
    switch (id)
    {
        case timerRefresh:
            // Each case stops its own timer first, so each fires once per start; timerRefresh also
            // schedules one more redraw 100 ms later while inside an editor.
            stopTimer (timerRefresh);
            updateRootNote();
            updateDrawable();
            if (findEditor() != nullptr)
                startTimer (timerRedraw, scaleRefreshMs);
            scaleRecognition();
            break;

        case timerRedraw:
            stopTimer (timerRedraw);
            updateDrawable();
            scaleRecognition();
            break;

        case timerWriteKeys:
            stopTimer (timerWriteKeys);
            writeKeysBack();
            break;

        case timerChromaticRefresh:
            // Chromatic is loaded already (with the rewrite); this only brings the view up to date.
            stopTimer (timerChromaticRefresh);
            updateRootNote();
            updateDrawable();
            scaleRecognition();
            break;

        case timerRescan:
            stopTimer (timerRescan);
            updateUserScaleMap();
            break;

        case timerMenuHover:
        {
            // The hover check keeps running while the mouse is over the menu button and ends once
            // it leaves, putting the button back to normal.
            const auto mouse = mouseposition::onScreen().roundToInt();
            if (scaleMenuButton.getScreenBounds().contains (mouse))
                break;
            scaleMenuButton.setState (juce::Button::buttonNormal);
            scaleMenuButton.repaint();
            stopTimer (timerMenuHover);
            break;
        }

        case timerStartUp:
            // After the start-up delay: scan the user scales, set the keys for the edit state,
            // then draw and name the scale.
            stopTimer (timerStartUp);
            updateUserScaleMap();
            editButtonClicked();
            updateDrawable();
            scaleRecognition();
            break;

        default: break;
    }
}

//==============================================================================
void ScaleType1Panel::setShownName (const juce::String& name)
{
    if (scaleNameButton.getButtonText() != name)
    {
        scaleNameButton.setButtonText (name);
        scaleNameButton.repaint();
    }
}

void ScaleType1Panel::scaleRecognition()
{
    // The found name is shown, and the user index is kept for renamePreset, which trusts it only
    // while it still names the shown scale.
    const auto found = scales::recognise (scales::degreesOf (scaleTree), userScaleLists, userScaleNames);
    recognisedUserIndex = found.userIndex;
    setShownName (found.name);
}

void ScaleType1Panel::writeDegrees (const std::vector<int>& degrees)
{
    if (! scaleTree.isValid())
        return;
    for (int d = 0; d < 12; ++d)
    {
        // Each of the 12 semitones is on exactly when it is in degrees, e.g. {0, 4, 7} turns on 0,
        // 4 and 7 and all others off; values outside 0 to 11 never match, and each write goes
        // through the undo manager.
        const bool on = std::find (degrees.begin(), degrees.end(), d) != degrees.end();
        scaleTree.setProperty (trelvo::ids::noteSwitchOfSemitone[(size_t) d], on ? 1 : 0, &undoManager);
    }
}

void ScaleType1Panel::loadScalePreset (int row, bool user)
{
    // The unsigned cast makes a negative row fail the built-in range test; the refresh timer
    // starts even when the row matches no list.
    if (! user && (unsigned) row < (unsigned) scales::numBuiltIn)
        writeDegrees (scales::builtInDegrees()[(size_t) row]);
    else if (user && row >= 0 && row < (int) userScaleLists.size())
        writeDegrees (userScaleLists[(size_t) row]);

    startTimer (timerRefresh, scaleLoadRefreshMs);
}

void ScaleType1Panel::updateRootNote()
{
    const bool editing = editButton.getToggleState();
    for (auto& key : noteButtons)
    {
        // Every key takes "istext" equal to the edit state and is clickable only while editing;
        // the root key then takes the opposite flag and is never clickable.
        key.getProperties().set ("istext", (int) editing);
        key.setEnabled (editing);
        key.repaint();
    }

    // An unselected box (-1) counts as root 0.
    const int root = juce::jlimit (0, 11, rootKeyBox.getSelectedItemIndex());
    auto& rootKey = noteButtons[(size_t) root];
    rootKey.getProperties().set ("istext", (int) ! editing);
    rootKey.setEnabled (false);
    rootKey.repaint();
}

void ScaleType1Panel::updateDrawable()
{
    // A disabled panel keeps its old drawing; enablementChanged redraws on enable.
    if (! isEnabled())
        return;

    const auto tables = model.scaleData.getNewestTables();
    const int root = scales::wrap12 (model.scaleData.scaleRoot.load());

    std::array<bool, 12> lit {};
    for (int k = 0; k < 12; ++k)
        lit[(size_t) scales::wrap12 (tables.nearestNote[(size_t) scales::wrap12 (k - root)] + root)] = true;

    curNoteList.clear();
    for (int p = 0; p < 12; ++p)
        if (lit[(size_t) p])
            curNoteList.push_back (p);
    // The root these keys were drawn for; writeKeysBack rotates by it.
    drawnRoot = root;

    for (size_t k = 0; k < 12; ++k)
    {
        auto& key = noteButtons[(size_t) scales::keyLayout[k]];
        key.setToggleState (lit[(size_t) scales::keyLayout[k]], juce::dontSendNotification);
        // Slot k holds the key of pitch keyLayout[k], lit as that pitch is.
        key.setBounds (keyRects[k]);
    }
}

//==============================================================================
void ScaleType1Panel::writeKeysBack()
{
    // Rotated back by the root the keys show: a root chosen since then has not moved them yet.
    const int root = drawnRoot;
    if (root >= 0 && root < 12 && scaleTree.isValid())
    {
        for (size_t k = 0; k < 12; ++k)
        {
            const int degree = scales::keyLayout[k];
            // Worked: with root 2, a slot whose degree is 1 reads the key at wrap12(3) = 3 (D#)
            // and writes switch k. Recognition below runs even when nothing was written.
            const bool on = noteButtons[(size_t) scales::wrap12 (degree + root)].getToggleState();
            scaleTree.setProperty (trelvo::ids::noteSwitches[k], on ? 1 : 0, &undoManager);
        }
    }
    scaleRecognition();
}

void ScaleType1Panel::editButtonClicked()
{
    updateRootNote();
}

void ScaleType1Panel::initialize()
{
    // Every switch on, the name "Preset", root C and Root Shift on; the path is cleared so Save
    // Scale asks for a new file.
    curUserScalePath.clear();
    if (scaleTree.isValid())
        for (const auto* id : trelvo::ids::noteSwitches)
            scaleTree.setProperty (id, 1, &undoManager);

    setShownName ("Preset");
    if (scaleTree.isValid())
        scaleTree.setProperty (scaleNameId, scaleNameButton.getButtonText(), &undoManager);

    // Synchronously: the parameters follow before anything else reads them.
    rootKeyBox.setSelectedItemIndex (0, juce::sendNotificationSync);
    rootShiftToggle.setToggleState (true, juce::sendNotificationSync);
    startTimer (timerRefresh, scaleInitRefreshMs);
}

void ScaleType1Panel::setValueTree (juce::ValueTree mainTree)
{
    // A loaded document brings its own scale, which is no user file.
    curUserScalePath.clear();
    auto child = mainTree.getChildWithName (scaleTreeType);
    if (! child.isValid() && mainTree.isValid())
        child = createScaleTree (mainTree);
    scaleTree = child;
    updateDrawable();
    bindLock();
}

void ScaleType1Panel::preLoadPreset (int index, bool user)
{
    // The file a user scale came from is what "Save Scale" offers to overwrite.
    curUserScalePath =
        user && index >= 0 && index < (int) userScalePaths.size() ? userScalePaths[(size_t) index] : juce::String();
    // The built-in list is looked up with the index clamped into range even for a user entry, but
    // it counts only for a factory entry: a 12-note factory scale while the model's tables hold
    // another count goes through switchToChromatic.
    const auto& list = scales::builtInDegrees()[(size_t) juce::jlimit (0, scales::numBuiltIn - 1, index)];
    if (! user && model.scaleData.getNewestTables().numNotes != 12 && list.size() == 12)
        switchToChromatic();
    else
        loadScalePreset (index, user);
}

void ScaleType1Panel::switchToChromatic()
{
    // One undo step: the steps rewritten under the scale in use, then Chromatic itself, its
    // tables built at once, so nothing (a fold, a close) can come between the two.
    if (auto* editor = findEditor())
        editor->switchToChromatic();
    // Built-in row 0 is loaded, the model's scale list rebuilt and the keys redrawn at once;
    // loadScalePreset's own refresh still runs later.
    loadScalePreset (0, false);
    model.scaleData.updateType1ScaleList();
    updateDrawable();
    scaleRecognition();
    startTimer (timerChromaticRefresh, scaleChromaticRefreshMs);
}

//==============================================================================
ScalePanel::ScalePanel (juce::AudioProcessorValueTreeState& parameters, GlobalData& model, juce::ValueTree tree,
                        juce::UndoManager& undoManager, ZuParamAttacher& binder)
    : mainTree (tree), scaleType1Panel (parameters, model, tree, undoManager, binder)
{
    background.setFill (juce::Colour (0xff1a1b1e));
    addAndMakeVisible (background);
    addAndMakeVisible (scaleType1Panel);
    background.toBack();
}

void ScalePanel::resized()
{
    juce::Path frame;
    // A rounded rectangle with 2 px corners fills the whole panel behind the inner panel, which
    // takes the full bounds.
    frame.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 2.0f);
    background.setPath (frame);
    scaleType1Panel.setBounds (getLocalBounds());
}
