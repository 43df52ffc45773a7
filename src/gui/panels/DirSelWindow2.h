#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ArpPanel;

/**
    The arpeggiator's play-mode pop-up: three buttons side by side (0 forward, 1 pendulum without
    step repeat, 2 random). The arpeggiator panel owns it; while open it is a child of the editor
    with the component ID "dirwndw", like the lanes' pop-ups, so one pop-up at a time is open.
*/
class DirSelWindow2 : public juce::Component
{
public:
    static constexpr int numModes = 3;
    static constexpr int radioGroup = 1000;
    static constexpr juce::uint32 backgroundArgb = 0xff40434a;

    explicit DirSelWindow2 (ArpPanel& owner);
    ~DirSelWindow2() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Turns on, without notification, the button of a play mode (clamped to 0..2). */
    void showMode (int mode);

    AniButton& getButton (int mode) noexcept { return buttons[(size_t) juce::jlimit (0, numModes - 1, mode)]; }

    /** The tooltip of a play mode's button (empty outside 0..2). */
    static juce::String tooltipForMode (int mode);

private:
    ArpPanel& owner;
    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::SharedResourcePointer<ZuCLAF_DirSvgButton2> buttonStyle;
    std::array<AniButton, numModes> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirSelWindow2)
};
