#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The shared palette: eleven theme colours and the hover-fade tick rate. One instance is
    shared through juce::SharedResourcePointer<Dormik_ColorTheme>; it never changes.
*/
struct Dormik_ColorTheme
{
    juce::Colour editorBackground { 0xff0d0d0d };
    juce::Colour frameGrey { 0xff3d4147 };
    juce::Colour panelBackground { 0xff121212 };
    juce::Colour lanePink { 0xffffafe4 };
    juce::Colour laneSalmon { 0xffedaf91 };
    juce::Colour laneYellow { 0xffffe484 };
    juce::Colour laneApricot { 0xfff6c481 };
    juce::Colour laneGreen { 0xff9be198 };
    juce::Colour laneCyan { 0xff8dd0db };
    juce::Colour highlight { 0xff737fbc };
    juce::Colour stepLockOff { 0x734e5257 };

    /** Timer frequency of every hover fade, in Hz. */
    int animRate = 45;

    /** The colour of a lane by its lane row (0 pitch A ... 13 ratchet); unknown rows get pink. */
    juce::Colour getLaneColour (int laneRow) const noexcept;
};
