/*
 * Builds the preset bar's seven buttons and sends their clicks to the editor, which is looked up
 * as an ancestor at click time. Two values are bound: the step-lock switch to the main tree's
 * "A_x" property in setMainTree, and the name button to the processor's preset name once a
 * one-shot timer finds the editor. A second timer delays the lock switch's effect, so stepLockOff
 * runs once after the last click. Undo and redo go through the processor's undo manager and then
 * start the editor's refresh timers.
 */
#include "gui/panels/MenuPanel.h"

#include "gui/editor/PluginEditor.h"
#include "model/LaneKeys.h"
#include "model/PropertyIds.h"

namespace
{
// Delay before the editor's scale and undo-button timers fire after an undo or a redo.
constexpr int presetBarUndoRefreshMs = 20;

/** What all seven buttons share. */
void stylePresetBarButton (AniButton& b, juce::LookAndFeel& style, const juce::String& text, bool icon)
{
    // Font size and the icon flag go into the button's properties for the look and feel to read;
    // icon buttons get "svg" 1, text buttons 0.
    b.getProperties().set ("fontsize", 0.63);
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0d0d0d));
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00d0d0d0));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff282828));
    b.setLookAndFeel (&style);
    b.setButtonText (text);
    b.getProperties().set ("svg", icon ? 1 : 0);
}

void givePresetBarHoverFade (AniButton& b)
{
    // The hover fade is given only to menu, undo, redo and lock; prev, next and the name keep the
    // plain colours.
    b.onColour = juce::Colour (0xffd0d0d0);
    b.offColour = juce::Colour (0xff0d0d0d);
    b.onBrightness = 0.0f;
    b.offBrightness = 0.09f;
}
} // namespace

MenuPanel::MenuPanel()
{
    struct Entry
    {
        AniButton& button;
        const char* text;
        bool icon;
        const char* tooltip;
    };
    // Each Entry holds a reference, so the loop styles the members themselves, not copies.
    for (const auto& e :
         { Entry { prevButton, "<", true, "Previous preset." }, Entry { nextButton, ">", true, "Next preset." },
           Entry { presetNameButton, "Preset Sequence", false, "Select preset." },
           Entry { menuButton, "menu", true, "Open preset menu." } })
    {
        stylePresetBarButton (e.button, *presetStyle, e.text, e.icon);
        addAndMakeVisible (e.button);
        e.button.setTooltip (e.tooltip);
    }
    givePresetBarHoverFade (menuButton);

    // Each click finds the editor anew; before the bar sits in a window the lookup gives nullptr
    // and the click does nothing.
    prevButton.onClick = [this] {
        if (auto* editor = findEditor())
            editor->presetArrow (0);
    };
    nextButton.onClick = [this] {
        if (auto* editor = findEditor())
            editor->presetArrow (1);
    };
    presetNameButton.onClick = [this] {
        if (auto* editor = findEditor())
            editor->openPresetMenu (&presetNameButton);
    };
    menuButton.onClick = [this] {
        if (auto* editor = findEditor())
            editor->openGlobalMenu (&menuButton);
    };

    for (auto* b : { &undoButton, &redoButton })
    {
        // redo is captured by value, so each button calls undoOrRedo with its own direction.
        const bool redo = b == &redoButton;
        stylePresetBarButton (*b, *presetStyle, redo ? "redo" : "undo", true);
        addAndMakeVisible (*b);
        b->setTooltip (redo ? "Redo" : "Undo");
        givePresetBarHoverFade (*b);
        b->setEnabled (false); // until the editor's timer 7 has asked the undo manager
        b->onClick = [this, redo] { undoOrRedo (redo); };
    }

    stylePresetBarButton (lockButton, *lockStyle, "lock", true);
    addAndMakeVisible (lockButton);
    lockButton.setClickingTogglesState (true);
    givePresetBarHoverFade (lockButton);
    // The lock's text colours replace the shared ones: dark while off, light while on.
    lockButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff282828));
    lockButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffb0b0b0));
    lockButton.setTooltip ("Enable Step Locks. A locked step won't be affected by Random or Reset.");

    // The name follows the processor once the bar sits in a window. An own timer rather than a
    // detached delayed call: it dies with the bar.
    startTimer (timerBindName, bindNameDelayMs);
}

MenuPanel::~MenuPanel()
{
    // Stops both timers first, so no callback runs on a bar half taken apart.
    stopTimer (timerStepLockOff);
    stopTimer (timerBindName);
    presetNameValue.removeListener (this);
    for (auto* b : { &prevButton, &nextButton, &presetNameButton, &menuButton, &undoButton, &redoButton, &lockButton })
        b->setLookAndFeel (nullptr);
}

DormikAudioProcessorEditor* MenuPanel::findEditor() const
{
    return findParentComponentOfClass<DormikAudioProcessorEditor>();
}

void MenuPanel::setMainTree (juce::ValueTree tree)
{
    mainTree = tree;
    // The tree is stored even when invalid; stepLockOff then sees it invalid and does nothing.
    if (! tree.isValid())
        return;

    const juce::Identifier stepLocks (trelvo::ids::stepLocks);
    if (! tree.hasProperty (stepLocks))
        tree.setProperty (stepLocks, 0, nullptr);
    // referTo makes the switch's state and the property one shared value: a click writes "A_x",
    // and a change of "A_x" from elsewhere turns the switch.
    lockButton.getToggleStateValue().referTo (tree.getPropertyAsValue (stepLocks, nullptr));
    // Every click has flipped the switch (and "A_x") before this runs; a second click within the
    // delay restarts it, so only the final state counts.
    lockButton.onClick = [this] { startTimer (timerStepLockOff, stepLockOffDelayMs); };
}

//==============================================================================
void MenuPanel::resized()
{
    // From the left: prev, next, 4 px gap, name 210 px, 6 px gap, menu. From the right: a 70 px
    // margin, redo, 16 px gap, undo. With a width of 800 redo spans 698..730, undo 650..682, and
    // the lock sits at 752..784, inside the right margin, centred vertically.
    auto r = getLocalBounds();
    prevButton.setBounds (r.removeFromLeft (32));
    nextButton.setBounds (r.removeFromLeft (32));
    r.removeFromLeft (4);
    presetNameButton.setBounds (r.removeFromLeft (210));
    r.removeFromLeft (6);
    menuButton.setBounds (r.removeFromLeft (32));

    r.removeFromRight (70);
    redoButton.setBounds (r.removeFromRight (32));
    r.removeFromRight (16);
    undoButton.setBounds (r.removeFromRight (32));

    lockButton.setBounds (redoButton.getRight() + 22, getHeight() / 2 - 16, 32, 32);
}

void MenuPanel::timerCallback (int id)
{
    if (id == timerStepLockOff)
    {
        // The debounce fires only once per run of clicks.
        stopTimer (timerStepLockOff);
        stepLockOff();
        return;
    }

    if (id != timerBindName)
        return;

    // Binding is tried once; when no editor is found the timer is not started again.
    stopTimer (timerBindName);
    auto* editor = findEditor();
    if (editor == nullptr)
        return; // outside a window the bar stays unbound
    // The name button now shares the processor's presetName value, and the listener refreshes the
    // text on each change.
    presetNameValue.referTo (editor->processor.presetName);
    presetNameValue.addListener (this);
    nameBound = true;
    updatePresetName();
}

void MenuPanel::valueChanged (juce::Value&)
{
    updatePresetName();
}

void MenuPanel::updatePresetName()
{
    const auto name = presetNameValue.toString();
    presetNameButton.setButtonText (name.isEmpty() ? juce::String ("Preset Sequence") : name);
}

//==============================================================================
void MenuPanel::undoOrRedo (bool redo)
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    auto& undoManager = editor->processor.getUndoManager();
    // The can-check comes first, so performed is true only when a step was actually undone or
    // redone.
    const bool performed =
        redo ? (undoManager.canRedo() && undoManager.redo()) : (undoManager.canUndo() && undoManager.undo());
    // The scale refresh follows only a real change; the button refresh always runs, so their
    // enablement follows the manager's state.
    if (performed)
        editor->startTimer (DormikAudioProcessorEditor::timerScaleRefresh, presetBarUndoRefreshMs);
    editor->startTimer (DormikAudioProcessorEditor::timerUndoButtons, presetBarUndoRefreshMs);
}

void MenuPanel::stepLockOff()
{
    // A switch turned back on within the delay, or a bar without a valid tree, clears nothing.
    if (lockButton.getToggleState() || ! mainTree.isValid())
        return;

    // B to O; setProperty tells the tree's listeners only about locks that actually change.
    for (const auto& lane : trelvo::ids::keyTable().lanes)
        for (const auto& lock : lane.lock)
            mainTree.setProperty (lock, 0, nullptr);
}
