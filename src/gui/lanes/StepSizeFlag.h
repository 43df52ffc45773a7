#pragma once

#include "gui/lanes/MyConstrainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LaneBasePanel;

/**
    The lane-length flag: a small triangle in the top-right corner of the lane's last step. It
    fades in while the mouse is over the steps and out once it has left; dragging it sideways
    (through its lane frame) sets the lane's length. Presses and drags go to the frame.
*/
class StepSizeFlag : public juce::Component, public juce::Timer, public juce::SettableTooltipClient
{
public:
    static constexpr int size = MyConstrainer::flagSize;
    static constexpr int fadeIntervalMs = 20;
    /** The hypotenuse's colour at full alpha. */
    static inline const juce::Colour hypotenuseColour { 0xff0d0d0d };

    explicit StepSizeFlag (LaneBasePanel& owner);
    ~StepSizeFlag() override;

    /** Starts a fade from the current look: in (fadingOut 0) or out (1). Fading in shows the flag. */
    void startFade (bool out);

    /** The triangle's fill (flagColour with the fade alpha) and the hypotenuse's, for tests. */
    juce::Colour getTriangleColour() const;
    juce::Colour getHypotenuseColour() const;

    void timerCallback() override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    int cellIndex = 0;
    bool pressed = false;
    int fadingOut = 0;
    float fadeLevel = 0.0f;
    juce::Colour flagColour { 0x00000000 };
    juce::DrawablePath triangle;
    juce::DrawablePath hypotenuse;
    MyConstrainer constrainer;
    LaneBasePanel& owner;

    /** Alpha byte of a fade value: 0 at or below 0, 255 at or above 1, else value x 255 rounded. */
    static juce::uint8 alphaByte (float alpha) noexcept;

private:
    /** The fade value of the current state, clamped to [1e-7, 0.99999988]. */
    float currentFade() const noexcept;
    void applyFade (float fade);
    void setTriangleAlpha (float alpha);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSizeFlag)
};
