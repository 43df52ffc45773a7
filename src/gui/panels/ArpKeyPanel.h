#pragma once

#include "gui/panels/ArpKeyButton.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <array>

class GlobalData;

/**
    The arpeggiator's held-note display: three one-octave keyboards between the arrows "<" and
    ">", which move the shown range by an octave and light up while notes sound outside it (half
    transparent for held notes, opaque once the playing one is among them). The panel polls the
    display list every 100 ms while it is visible; each keyboard polls on its own. The lowest shown
    note belongs to the arpeggiator panel, which stores it in "A_q". Message thread only.
*/
class ArpKeyPanel : public juce::Component, public juce::MultiTimer
{
public:
    static constexpr int timerPoll = 0;
    static constexpr int pollMs = 100;
    static constexpr int numOctaves = 3;

    explicit ArpKeyPanel (GlobalData& model);
    ~ArpKeyPanel() override;

    /** Shows the three octaves from note on, with their labels, and lays the keyboards out again. */
    void setBaseNote (int note);

    /** Reads the display list once and lights the arrows. */
    void updateButtonDisp();

    void resized() override;
    void timerCallback (int id) override;

    int getBaseNote() const noexcept { return baseNote; }
    ArpKeyButton& getOctave (int i) noexcept { return *octaves[(size_t) juce::jlimit (0, numOctaves - 1, i)]; }
    /** The labels of the octaves starting at notes 0, 12, ... 120, for the host's octave numbering. */
    const std::array<juce::String, arpkeys::numOctaveLabels>& getOctaveLabels() const noexcept { return labels; }

private:
    void arrowClicked (int step);

    GlobalData& model;
    int baseNote = 0, lowNote = 0, highNote = 0;
    std::array<juce::String, arpkeys::numOctaveLabels> labels;

    juce::SharedResourcePointer<ZuCLAF_ArpArwButton> arrowStyle;
    std::array<std::unique_ptr<ArpKeyButton>, numOctaves> octaves;

public:
    AniButton leftArrow, rightArrow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpKeyPanel)
};
