#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class GlobalData;
class RightCtrlPanel;

/**
    The lane menu: nudge, randomise and reset the lane, clear its step locks, and set the lane's
    density, random range, output range and default value. It lives in a call-out box of the
    editor, which deletes it some turns of the message loop after it closes.

    Its value boxes are bound to the lane's host parameters only while it is open. The strip
    that opened it may go first (its lane is rebuilt, the window closes): the strip then calls
    detach(), and the menu reaches the strip only through a safe pointer, so it never touches a
    strip, a parameter or a model that is gone. Message thread only.
*/
class LaneCtrlPanel : public juce::Component
{
public:
    LaneCtrlPanel (RightCtrlPanel& strip, GlobalData& model, juce::Colour laneColour, int laneRow, bool locksEnabled);
    ~LaneCtrlPanel() override;

    /** Opens the menu of the strip's lane in a call-out of the editor, bound and placed; null
        when the strip is in no editor. */
    static LaneCtrlPanel* launch (RightCtrlPanel& strip);

    /** Binds the boxes that the lane's menu shows to the lane's parameters `<L>_d`, `<L>_e`
        and, by kind, `<L>_f`/`<L>_g` and `<L>_h`/`<L>_i`. On the pitch lanes the default and
        random-range boxes then show note names. */
    void bindParameters (juce::AudioProcessorValueTreeState& state, const juce::String& letter);

    /** Called by the strip as it goes: at once lets go of the strip and the parameters and
        closes the call-out. */
    void detach();
    bool isAttached() const noexcept { return strip != nullptr; }

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The menu's actions; each reaches the lane through the strip and does nothing without it. */
    void nudge (int direction);
    void randomizeLane();
    void resetLane();
    /** Clears the lane's 16 step locks, not undoably. */
    void resetLocks();

    static constexpr juce::uint32 menuFill = 0xff40434a;
    static constexpr juce::uint32 buttonFill = 0xff4d5159;
    static constexpr juce::uint32 captionFill = 0xb2ffffff;

private:
    juce::Component::SafePointer<RightCtrlPanel> strip;
    GlobalData& model;
    const juce::Colour laneColour;
    const int laneRow;

    juce::SharedResourcePointer<ZuCLAF_NudgeButton> nudgeStyle;
    juce::SharedResourcePointer<ZuCLAF_RndRstButton> textButtonStyle;
    juce::SharedResourcePointer<ZuCLAF_Numbox2> boxStyle;
    juce::SharedResourcePointer<ZuCLAF_RstLocksButton> resetLocksStyle;

    void setUpButton (AniButton&, juce::LookAndFeel&, const juce::String& text, const juce::String& tooltip);
    void setUpBox (AniSlider&, const juce::String& tooltip);
    void dropAttachments();

public:
    juce::DrawablePath headingPath, captionPath;
    AniButton nudgeLeftButton, nudgeRightButton, randomizeButton, resetButton, resetLocksButton;
    AniSlider densityBox, highBox, lowBox, defaultBox, maximumBox, minimumBox;

    using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    // After the boxes: an attachment goes before the box it holds.
    std::unique_ptr<Attachment> densityAttachment, highAttachment, lowAttachment, defaultAttachment, maximumAttachment,
        minimumAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneCtrlPanel)
};
