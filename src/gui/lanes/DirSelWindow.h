#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class LeftCtrlPanel;

/**
    The play-mode pop-up of a lane: six buttons side by side, one per play mode (0 forward,
    1 backward, 2 and 3 pendulum, 4 and 5 random). Its lane's left strip owns it; while open it
    is a child of the editor with the component ID "dirwndw" and the property "prmindex" (the
    lane row), so that one pop-up at a time is open in the whole window.
*/
class DirSelWindow : public juce::Component
{
public:
    static constexpr int numModes = 6;
    static constexpr int radioGroup = 1000;
    static constexpr juce::uint32 backgroundArgb = 0xff40434a;

    explicit DirSelWindow (LeftCtrlPanel& owner);
    ~DirSelWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Colours the six buttons for a lane: symbol and "on" fill in the lane colour over the
        pop-up's grey. */
    void setLaneColour (juce::Colour laneColour);

    /** Turns on, without notification, the button of a play mode (clamped to 0..5). */
    void showMode (int mode);

    AniButton& getButton (int mode) noexcept { return buttons[(size_t) juce::jlimit (0, numModes - 1, mode)]; }

    /** The tooltip of a play mode's button (empty outside 0..5). */
    static juce::String tooltipForMode (int mode);

    /** The lane row of the lane that opened the pop-up last. */
    int laneRow = 0;

private:
    LeftCtrlPanel& owner;
    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    juce::SharedResourcePointer<ZuCLAF_DirSvgButton> buttonStyle;
    std::array<AniButton, numModes> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirSelWindow)
};
