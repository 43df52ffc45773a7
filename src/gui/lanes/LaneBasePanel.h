#pragma once

#include "gui/lanes/LeftCtrlPanel.h"
#include "gui/lanes/RightCtrlPanel.h"
#include "gui/lanes/StepSizeFlag.h"
#include "gui/toolkit/Dormik_ColorTheme.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class GlobalData;
class ZuParamAttacher;

/**
    The frame of every parameter lane: the left strip (name, play direction, CC number), the
    lane kind's step panel, the right strip (step count, dice, menu) and, above them, the
    lane-length flag. A lane kind derives from it, adds its step panel as a child after
    construction and supplies the virtual operations.

    Calling order: construct; the owner sets laneRow (optional lanes) and the left strip's name,
    then calls setAttachment once; then bounds, positionFlag and updateDrawpath.
*/
class LaneBasePanel : public juce::Component, public juce::MultiTimer
{
public:
    /** Frame timers. */
    static constexpr int timerHideCheck = 0;   // 100 ms, repeating: fades the flag out once the mouse left
    static constexpr int timerWriteLength = 1; // 10 ms after the last drag of the flag
    static constexpr int hideCheckIntervalMs = 100;
    static constexpr int writeLengthDelayMs = 10;
    /** Lane commands 1000 + step index, posted by the step strips when the mouse enters them. */
    static constexpr int cmdShowFlagBase = 1000;
    static constexpr int cmdShowFlagLast = 1999;

    LaneBasePanel (GlobalData& model, juce::ValueTree laneTree, bool hasRandomRange, bool isPitchLane);
    ~LaneBasePanel() override;

    /** Binds the strips, the host parameters of the right strip and the steps. lengthId is not
        used: the right strip binds laneLetter + "_a", the same name. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, ZuParamAttacher& binder, juce::String lengthId,
                        juce::String directionId, int row);

    /** Puts the flag at the end of cell last (out of sight for an index outside the cells) and
        fades it in when it is hidden. Called by the right strip whenever the length changes. */
    void setStepSize (int last);
    /** Rebuilds the background path behind the strips (rounded outer bottom corners when positionFlag is 2). */
    void updateDrawpath();

    // What each lane kind supplies.
    /** Binds the step strip to the tree and starts the step panel's poll. */
    virtual void setAttachmentForStep (ZuParamAttacher&, juce::ValueTree&, int /*row*/) {}
    /** Gives the step panel its bounds. */
    virtual void resizeChildComps (juce::Rectangle<int> /*stepArea*/) {}
    /** Passes the lane's last step index to the step strip. */
    virtual void stepSizeChanged (int last) = 0;
    /** Randomizes (mode 0) or resets the steps. */
    virtual void trigRndRst (int mode, float amount) = 0;
    /** Rotates the steps: dir != 0 to the right, 0 to the left. */
    virtual void shiftStepValues (int dir) = 0;
    /** The CC lanes rename their strip. */
    virtual void setCcNumber (int) {}
    virtual void showHideLockBtns (bool) {}

    void resized() override;
    void handleCommandMessage (int command) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void timerCallback (int id) override;

    ZuParamAttacher* getBinder() const noexcept { return binderInUse; }
    bool hasRandomRangeParameters() const noexcept { return withRandomRange; }

    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    /** Set by the main panel for optional lanes (4..13), which it finds by it; the frame never reads it. */
    int laneRow = 0;
    /** 2 for the last lane of a section, 0 otherwise; read by updateDrawpath. */
    int positionFlag = 0;
    /** "B".."O", set by the lane kind's constructor. */
    juce::String laneLetter;
    juce::Colour backgroundColour { 0xff27282c };
    juce::Rectangle<float> leftStripArea, rightStripArea;
    LeftCtrlPanel leftStrip;
    RightCtrlPanel rightStrip;
    juce::DrawablePath backgroundPath;
    juce::RectangleList<int> stepCells;
    StepSizeFlag lengthFlag;
    juce::ComponentDragger dragger;
    /** "maintree": the strips are bound to it, "A_x" is read from it. */
    juce::ValueTree laneTree;

private:
    /** Puts the flag at the top-right corner of cell n (out of sight for an n outside the cells). */
    void placeFlag (int cell);
    /** Frame timer 0: fades the flag out once the mouse has left the step band and no button is down. */
    void checkHideFlag();
    /** Frame timer 1: writes the cell the flag last snapped to as the lane's length. */
    void writeSnappedLength();

    const bool withRandomRange;
    ZuParamAttacher* binderInUse = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LaneBasePanel)
};
