#pragma once

#include "gui/panels/ArpKeyMarks.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GlobalData;

/**
    One octave of the arpeggiator's key display: twelve dots laid out like a keyboard and the
    octave's label. Held notes of the octave show half-transparent, the note playing at the
    current step opaque (in the octave where it sounds). It polls the model's display list every
    60 ms while it is visible, and redraws only when the marks change. Message thread only.
*/
class ArpKeyButton : public juce::Component, public juce::MultiTimer
{
public:
    static constexpr int timerPoll = 0;
    static constexpr int pollMs = 60;

    static constexpr juce::uint32 dotArgb = 0xff37393c;
    static constexpr juce::uint32 labelArgb = 0xff8a8a8c;
    static constexpr juce::uint32 heldArgb = 0x80edaf91;
    static constexpr juce::uint32 playingArgb = 0xffedaf91;

    explicit ArpKeyButton (GlobalData& model);
    ~ArpKeyButton() override;

    void resized() override;
    void timerCallback (int id) override;

    /** Reads the display list once and rebuilds the dots, held and playing marks. */
    void updateButtonDisp();

    /** Sets the octave shown (low .. high - 1) and its label; the owner lays the button out again. */
    void setRange (int low, int high, const juce::String& label);

    const juce::String& getLabel() const noexcept { return labelText; }
    int getLowNote() const noexcept { return lowNote; }
    int getHighNote() const noexcept { return highNote; }
    /** How many dots fit at the current size. */
    int numDots() const noexcept { return dotRects.getNumRectangles(); }
    const arpkeys::OctaveMarks& getMarks() const noexcept { return marks; }

private:
    void rebuildMarkPaths();

    GlobalData& model;
    juce::RectangleList<float> dotRects;
    std::array<juce::Rectangle<float>, 12> dotByPitchClass;
    int lowNote = 0, highNote = 0; // nothing is marked before the first range
    juce::String labelText { "C-2" };
    arpkeys::OctaveMarks marks;
    bool marksDrawn = false;

    // Bottom to top.
    juce::DrawablePath allDots, label, heldDots, playingDots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpKeyButton)
};
