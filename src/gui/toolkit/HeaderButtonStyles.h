#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

/**
    Buttons whose face is an outline icon, alone or before a label: the section headers' lane
    switches and mode switch, the power, generate and step-lock buttons. Each keeps its icons,
    built once, and copies them per paint.
*/

/** A lane's show/hide switch in a section header: an open eye and the lane name while active
    (enabled and toggled or held), a crossed-out eye otherwise. */
class ZuCLAF_SecTopButton : public ZuCLAF_Base
{
public:
    ZuCLAF_SecTopButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path openEye, crossedEye;
};

/** The pitch header's mode switch: "Ptch" shows bars and "Pitch Sequencer", "Arp" rising squares
    and "Arpeggiator"; any other text nothing. */
class ZuCLAF_PtchTopButton : public ZuCLAF_Base
{
public:
    ZuCLAF_PtchTopButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path pitchIcon, arpIcon;
};

/** A filled square with the power symbol (text "power"), scaled by "scale"; framed under the mouse. */
class ZuCLAF_PowerButton : public ZuCLAF_Base
{
public:
    ZuCLAF_PowerButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path powerIcon;
};

/** The generate button: loop arrows in a 15-px square, pale while pressed. */
class ZuCLAF_GenButton : public ZuCLAF_Base
{
public:
    ZuCLAF_GenButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path loopIcon;
};

/** The preset bar's step-lock switch: a 32-px band, then a padlock ("svg" 1) or the text. */
class ZuCLAF_StpLockButton : public ZuCLAF_Base
{
public:
    ZuCLAF_StpLockButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    const juce::Path padlockIcon;
};
