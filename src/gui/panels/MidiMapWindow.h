#pragma once

#include "gui/toolkit/LabelStyles.h"
#include "gui/toolkit/MenuStyles.h"

#include <juce_audio_utils/juce_audio_utils.h>

class PluginSettingState;

/**
    The MIDI map: which input notes start the transpose window and the pattern window. Two
    menus of the 128 note names; a change of either stores both in the user settings and saves
    them. Nothing in the window opens it yet; the main panel builds it on first use.
*/
class MidiMapWndw : public juce::Component
{
public:
    MidiMapWndw();
    ~MidiMapWndw() override;

    void resized() override;

    /** Shows the settings' note bases and stores later choices there (nullptr: stores nothing). */
    void showSettings (PluginSettingState* settingsToUse);

    int transposeBase = 0;
    int patternBase = 0;

    juce::Label transposeLabel, patternLabel;
    juce::ComboBox transposeMenu, patternMenu;
    juce::MidiKeyboardState keyboardState;
    juce::MidiKeyboardComponent keyboard;

private:
    void menuChanged();

    juce::SharedResourcePointer<ZuCLAF_MidiMapLabel> labelStyle;
    juce::SharedResourcePointer<ZuCLAF_NoteMenu> menuStyle;
    PluginSettingState* settings = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMapWndw)
};

/** A document window inside the main panel; its close button takes the MIDI map off the panel. */
class MyDocumentWndw : public juce::DocumentWindow
{
public:
    MyDocumentWndw (const juce::String& title, juce::Colour background, int buttons, bool addToDesktop);

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWndw)
};
