/*
 * Builds the pitch section's header bar from two switch buttons bound to the same mode property,
 * so they always toggle together. After each change, setClickInterception lets only the inactive
 * mode's button take clicks, so any click flips the mode. A click also asks the enclosing editor
 * to resize the window for the new mode. followMode repairs an unshowable stored mode before
 * refreshing which button listens.
 */
#include "gui/editor/PanelPitchSec.h"

#include "gui/editor/HeaderBarLayout.h"
#include "gui/editor/HeaderBarParts.h"
#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"

PanelPitchSec::PanelPitchSec (ZuParamAttacher& binder, juce::ValueTree tree) : mainTree (tree)
{
    headerbars::addBackground (*this, background);

    // "Ptch" is bright while off (sequencer mode), "Arp" while on.
    headerbars::addSwitch (*this, pitchButton, style.get(), { 0x69edaf91, 0xffedaf91, 0.43f, 0.8f }, "Ptch");
    headerbars::addSwitch (*this, arpButton, style.get(), { 0xffedaf91, 0x69edaf91, 0.43f, 0.8f }, "Arp");

    const juce::Identifier modeId (trelvo::ids::seqArpMode);
    // The repair runs before binding, so neither button ever attaches to a value it cannot show.
    replaceUnshowableModeToggle (mainTree, modeId);
    binder.attachToButton (mainTree, modeId, false, pitchButton);
    binder.attachToButton (mainTree, modeId, false, arpButton);
    setClickInterception (currentMode());

    pitchButton.onClick = [this] { modeClicked(); };
    arpButton.onClick = [this] { modeClicked(); };
}

PanelPitchSec::~PanelPitchSec()
{
    pitchButton.setLookAndFeel (nullptr);
    arpButton.setLookAndFeel (nullptr);
}

void PanelPitchSec::resized()
{
    background.setPath (headerlayout::outline ((float) getWidth(), (float) getHeight(), false));
    const auto places = headerlayout::pitchModes ((float) getWidth(), (float) getHeight());
    pitchButton.setBounds (places[0]);
    arpButton.setBounds (places[1]);
}

int PanelPitchSec::currentMode() const
{
    // A missing property reads as 0, sequencer mode.
    return modeToggleReading (mainTree.getProperty (trelvo::ids::seqArpMode, 0));
}

void PanelPitchSec::followMode()
{
    replaceUnshowableModeToggle (mainTree, juce::Identifier (trelvo::ids::seqArpMode));
    setClickInterception (currentMode());
}

void PanelPitchSec::modeClicked()
{
    // The window's height and the main panel's layout depend on the mode.
    if (auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>())
        editor->prmLaneSizeChanged();
    setClickInterception (currentMode());
}

void PanelPitchSec::setClickInterception (int mode)
{
    // Mode 1 lets only pitchButton take clicks and mode 0 only arpButton; any other reading counts
    // as sequencer.
    const bool arpeggiator = mode == 1;
    pitchButton.setInterceptsMouseClicks (arpeggiator, arpeggiator);
    arpButton.setInterceptsMouseClicks (! arpeggiator, ! arpeggiator);
}
