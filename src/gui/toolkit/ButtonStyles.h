#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

#include <array>

/**
    Text-button styles. They take on-ness, enablement and colours from the button itself: a
    button looks on while toggled or held down, counts as enabled only when it and all its
    parents are, and takes its colours from the TextButton colour ids (which the hover fades
    rewrite) or from constants here.
*/

/** A toggle with a small piano-key icon before its text. */
class ZuCLAF_MidiKeyButton : public ZuCLAF_Base
{
public:
    ZuCLAF_MidiKeyButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted,
                               bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** A 14 x 14 key icon for even-odd filling: a 1-unit frame, two black keys, two key gaps that notch the bottom
     * edge. */
    const juce::Path keyIconPath;
};

/** A step of an on/off lane: a 32-px circle (filled when on, a ring when off) with the step number or an arrow. */
class ZuCLAF_StepGateButton2 : public ZuCLAF_Base
{
public:
    ZuCLAF_StepGateButton2();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** A right arrow of open strokes, for the slide lane. */
    const juce::Path arrowPath;
    /** The numerals 1 to 16; entry i holds i + 1. */
    const std::array<juce::Path, 16> numberPaths;
};

/** A menu button of the scale editor: a rounded box, its text and a down chevron at the right. */
class ZuCLAF_ScalePresetButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** The fold button: "Global Settings" and a chevron that points up while on; no box. */
class ZuCLAF_GlobalSettingButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

/** The general text button: a box rounded only at corners whose edges are free ("cornerfactor"),
    its text in "fontface" at "fontsize" of its height; a disabled button shows its box only. */
class ZuCLAF_DirButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};
