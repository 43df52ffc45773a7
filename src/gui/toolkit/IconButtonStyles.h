#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

#include <array>

/**
    Buttons that show an icon named by their text (never the text itself): the play-mode
    pop-ups' segments, the lanes' dice and menu, the scale panel's and global controls' icon
    buttons, the nudge arrows and the arpeggiator's arrows. Icons are built once and copied per paint.
*/

/** How a play-mode segment draws its icon: inset of the icon area, filled or stroked. */
struct SegmentIcon
{
    juce::Path path;
    float insetX = 0.0f, insetY = 0.0f;
    bool filled = false;
};

/** A segment of the lane play-mode pop-up: text "0".."5" picks the mode's icon, "index" the
    segment's place (0 rounds the left end, 5 the right); a lighter veil while on. */
class ZuCLAF_DirSvgButton : public ZuCLAF_Base
{
public:
    ZuCLAF_DirSvgButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** The segment's shape: rounded (corner 4) at the left for index 0, at the right for the last. */
    static juce::Path segmentShape (float w, float h, int index, int lastIndex);
    /** The area the icon is fitted into before its own inset: 0.28 h in from every side. */
    static juce::Rectangle<float> iconArea (float w, float h);
    /** The whole segment face, shared with the arpeggiator's pop-up. */
    static void drawSegment (juce::Graphics&, juce::Button&, int lastIndex, const SegmentIcon* icon);

    /** Forward, backward, the two pendulums, the two randoms. */
    const std::array<SegmentIcon, 6> modeIcons;
};

/** A segment of the arpeggiator's play-mode pop-up: "0" forward, "1" pendulum, "2" random. */
class ZuCLAF_DirSvgButton2 : public ZuCLAF_Base
{
public:
    ZuCLAF_DirSvgButton2();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const std::array<SegmentIcon, 3> modeIcons;
};

/** An icon by name ("dice", "menu", "pen", "close", "lock"); "dice" and "menu" sit on a square
    that shows the hover tint, or a grey while toggled. */
class ZuCLAF_IconButton : public ZuCLAF_Base
{
public:
    ZuCLAF_IconButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path die, dots, pen, cross, padlock;
};

/** A square in the button colour with a hover tint; "menu" and "pen" draw their icon in the text
    colours (on while toggled). */
class ZuCLAF_IconMenuButton : public ZuCLAF_Base
{
public:
    ZuCLAF_IconMenuButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    const juce::Path dots, pen;
};

/** A nudge arrow: "0" left, "1" right, on a box half a pixel in; during a fade the off colour
    brightens instead. */
class ZuCLAF_NudgeButton : public ZuCLAF_Base
{
public:
    ZuCLAF_NudgeButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** The arrow colour for a fade level, the on look and the mouse over the button. */
    static juce::Colour arrowColour (const juce::Button&, double fade, bool on, bool mouseOver);

    const juce::Path leftArrow, rightArrow;
};

/** An arpeggiator arrow, "<" or ">": a 32-px band (none while disabled), a chevron lit under the mouse. */
class ZuCLAF_ArpArwButton : public ZuCLAF_Base
{
public:
    ZuCLAF_ArpArwButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool) override;

    const juce::Path leftChevron, rightChevron;
};
