#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

#include <array>

/**
    The preset bar's buttons and the pattern panel's twelve slots. The preset bar draws a 32-px
    band with the preset name or, with "svg" 1, an icon named by the text; the slots show their
    number as a pre-drawn outline, in a block of rounded boxes or as round keys.
*/

/** A preset-bar button: a band, then its text at 16 pt or ("svg" 1) the icon its text names. */
class ZuCLAF_PresetButton : public ZuCLAF_Base
{
public:
    ZuCLAF_PresetButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    /** The icon colour of a toggled button: "svgoncolor", or 0xff616263 when it is missing. */
    static juce::Colour toggledIconColour (const juce::Button&);

    /** An icon with the area it is fitted into, stroked (the chevrons) or filled. */
    struct PlacedIcon
    {
        const juce::Path* path = nullptr;
        juce::Rectangle<float> area;
        bool stroked = false;
    };
    /** The icon a text names on a w x h button; no path for any other text. */
    PlacedIcon placeIcon (const juce::String& text, float w, float h) const;

    const juce::Path leftChevron, rightChevron, dots, floppy, heart, undo, redo, padlock;
};

/** The outlines of the slot numbers 0 to 12, shared by both pattern styles. */
struct PatternNumbers
{
    PatternNumbers();

    /** The outline for a slot text: its leading integer, clamped to 0..12. */
    const juce::Path& forText (const juce::String& text) const;
    /** The clamped slot number of a text. */
    static int slotNumber (const juce::String& text);

    std::array<juce::Path, 13> outlines;
};

/** A pattern slot in the 2 x 6 block: rounded only at corners whose two edges are free. */
class ZuCLAF_PatternButton : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** The rounded box over the bounds, square at connected edges; empty for no area. */
    static juce::Path slotShape (float w, float h, int connectedEdges);

    const PatternNumbers numbers;
};

/** A pattern slot as a round key, for selection by MIDI notes. */
class ZuCLAF_PatternButton2 : public ZuCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

    /** Where the number of a slot goes: the bounds 12 px in (11 px for 10 and 12, whose two digits
        are wide), 2 px less at the right for 1 and 11. */
    static juce::Rectangle<float> numberArea (float w, float h, int slot);

    const PatternNumbers numbers;
};
