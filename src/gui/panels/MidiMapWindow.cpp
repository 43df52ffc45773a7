/*
 * Shows the MIDI map: two labelled menus of the 128 note names above an on-screen keyboard.
 * showSettings loads both bases from the settings while storing is switched off, then stores later
 * menu changes there. menuChanged writes both bases and saves the settings file. MyDocumentWndw's
 * close button takes the map off the main panel.
 */
#include "gui/panels/MidiMapWindow.h"

#include "gui/editor/MainPanel.h"
#include "gui/toolkit/NoteDispHandler.h"
#include "model/PluginSettingState.h"

MidiMapWndw::MidiMapWndw() : keyboard (keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard)
{
    // Note names shared with the rest of the GUI; the pointer's lifetime covers only this
    // constructor.
    juce::SharedResourcePointer<NoteDispHandler> names;

    for (auto* label : { &transposeLabel, &patternLabel })
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (&labelStyle.get());
        label->setColour (juce::Label::textColourId, juce::Colour (0xffffb532));
        label->getProperties().set ("fontsize", 0.37);
        label->getProperties().set ("fontface", "Regular");
        label->setJustificationType (juce::Justification::centred);
    }
    transposeLabel.setText ("MIDI TRANSP", juce::dontSendNotification);
    patternLabel.setText ("MIDI PATTERN", juce::dontSendNotification);

    for (auto* menu : { &transposeMenu, &patternMenu })
    {
        addAndMakeVisible (*menu);
        menu->setLookAndFeel (&menuStyle.get());
        // Item IDs start at 1 because a ComboBox treats ID 0 as no selection; the item index still
        // equals the note number.
        for (int note = 0; note < 128; ++note)
            menu->addItem (names->noteNames[(size_t) note], note + 1);
        menu->onChange = [this] { menuChanged(); };
    }

    addAndMakeVisible (keyboard);
}

MidiMapWndw::~MidiMapWndw()
{
    for (auto* label : { &transposeLabel, &patternLabel })
        label->setLookAndFeel (nullptr);
    for (auto* menu : { &transposeMenu, &patternMenu })
        menu->setLookAndFeel (nullptr);
}

void MidiMapWndw::showSettings (PluginSettingState* settingsToUse)
{
    // Storing is off during the selection below; it is switched back on at the end.
    settings = nullptr; // selecting below must not store half a change
    if (settingsToUse != nullptr)
    {
        // Stored bases are clamped: 200 shows as 127. With nullptr the previous bases stay shown.
        transposeBase = juce::jlimit (0, 127, settingsToUse->midiMapTp);
        patternBase = juce::jlimit (0, 127, settingsToUse->midiMapPtrn);
    }
    transposeMenu.setSelectedItemIndex (transposeBase, juce::dontSendNotification);
    patternMenu.setSelectedItemIndex (patternBase, juce::dontSendNotification);
    settings = settingsToUse;
}

void MidiMapWndw::menuChanged()
{
    // getSelectedItemIndex gives -1 with nothing selected, stored as 0.
    transposeBase = juce::jmax (0, transposeMenu.getSelectedItemIndex());
    patternBase = juce::jmax (0, patternMenu.getSelectedItemIndex());
    if (settings == nullptr)
        return;
    settings->midiMapTp = transposeBase;
    settings->midiMapPtrn = patternBase;
    settings->updateAndSaveSettingFile();
}

void MidiMapWndw::resized()
{
    // An 8 px margin, then a 24 px top row split into halves, each a label and a menu side by
    // side. At a width of 416 each half is 192 px after its 4 px insets: label 96, menu 96.
    auto area = getLocalBounds().reduced (8);
    auto top = area.removeFromTop (24);
    const int half = top.getWidth() / 2;
    auto left = top.removeFromLeft (half).reduced (4, 0);
    auto right = top.reduced (4, 0);
    transposeLabel.setBounds (left.removeFromLeft (left.getWidth() / 2));
    transposeMenu.setBounds (left);
    patternLabel.setBounds (right.removeFromLeft (right.getWidth() / 2));
    patternMenu.setBounds (right);
    area.removeFromTop (8);
    keyboard.setBounds (area);
}

//==============================================================================
MyDocumentWndw::MyDocumentWndw (const juce::String& title, juce::Colour background, int buttons, bool addToDesktop)
    : juce::DocumentWindow (title, background, buttons, addToDesktop)
{
    setResizeLimits (128, 128, 32768, 32768);
}

void MyDocumentWndw::closeButtonPressed()
{
    // Without a MainPanel ancestor the close button does nothing.
    if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        mainPanel->removeChildComponent (mainPanel->midiMapWindow.get());
}
