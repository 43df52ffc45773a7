#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_gui_basics/juce_gui_basics.h>

class DormikAudioProcessor;

/**
    The Standalone's Play/Stop toggle and tempo box, which drive the processor's own transport
    (plug-ins follow their host and have neither). The owner adds both widgets to a parent of its
    own, places them and passes its key presses on. Message thread only.
*/
class StandaloneTransportControls : private juce::MouseListener
{
public:
    static constexpr double defaultTempo = 120.0;
    /** Tempo change per pixel of vertical drag and per notch of the mouse wheel. */
    static constexpr double tempoStep = 1.0;

    explicit StandaloneTransportControls (DormikAudioProcessor& processor);
    ~StandaloneTransportControls() override;

    /** Adds both widgets to the parent as visible children. */
    void addTo (juce::Component& parent);
    void setBounds (juce::Rectangle<int> play, juce::Rectangle<int> tempo);

    /** Space (without ctrl, alt or command) starts or stops the transport; true when handled. */
    bool keyPressed (const juce::KeyPress& key);

    /** Shows the processor's transport state and tempo without writing them back. */
    void refreshFromProcessor();

    /** The tempo box's text, "120 BPM": whole beats per minute within 20..300. */
    static juce::String tempoText (double bpm);

    /** One tempo step per wheel notch (JUCE's own slider wheel moves by 15 % of the range). */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void setPlaying (bool shouldPlay);
    void showPlaying (bool playing);

    DormikAudioProcessor& processor;
    juce::SharedResourcePointer<ZuCLAF_DirButton> buttonStyle;
    juce::SharedResourcePointer<ZuCLAF_Barbox> boxStyle;
    float pendingWheel = 0.0f; // wheel movement short of a whole notch

public:
    // After the styles, which must outlive the widgets that use them.
    AniButton playButton;
    AniSlider tempoBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneTransportControls)
};
