#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

/**
    Buttons whose whole face, text included, is one filled shape drawn by the style: small text
    toggles, the lane menu's buttons, dialog buttons, scale-note circles, step-lock dots and the
    two-part Clock/Gate switch. The framework's own button text is never drawn. Texts are
    "Regular" at 13 pt.
*/

/** A small text toggle: rounded box in the on or off colour; its text is dark when on and pale
    when off, whatever the text colour ids say. */
class ZuCLAF_ClkGateButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** As ZuCLAF_ClkGateButton, with its text in the button's text colours. */
class ZuCLAF_ArpLaneButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** Randomize and Reset: a box half a pixel in; an off text turns grey while disabled. */
class ZuCLAF_RndRstButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** "Reset Locks": the lane menu's box with a round dot before the text, both 38 px in from the sides. */
class ZuCLAF_RstLocksButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** The dot's centre x for a button w wide (38 + half of at most 8 px of the inner strip). */
    static float dotCentreX (float w);
    /** What is left for the text after the 38-px sides, the dot and the gap after it. */
    static juce::Rectangle<float> textArea (float w, float h);
};

/** A dialog button: on only while pressed; "Cancel" sits at the left, any other text in the middle. */
class ZuCLAF_OkButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** A scale note: a circle 1 px in, brighter under the mouse, with the note name when "istext" is 1. */
class ZuCLAF_ScaleNoteButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** A step's lock: a dot over the whole button, brighter under the mouse; nothing while disabled. */
class ZuCLAF_StpLckButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** One toggle shown as two stacked halves: "Clock" above (toggle off), "Gate" below (toggle on). */
class ZuCLAF_StepGateButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    enum class Half
    {
        none,
        upper,
        lower
    };

    /** The upper and lower halves of a w x h button, in whole pixels, 1 px apart. */
    static std::pair<juce::Rectangle<int>, juce::Rectangle<int>> halves (int w, int h);
    /** Which half the mouse at row y lights; the exact middle row lights neither. */
    static Half hoveredHalf (bool mouseOver, int y, int h);
    /** The face with the given half lit; drawButtonBackground passes the live mouse. */
    static void drawSwitch (juce::Graphics&, juce::Button&, Half hovered);
};
