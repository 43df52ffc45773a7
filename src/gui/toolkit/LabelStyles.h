#pragma once

#include "gui/toolkit/ZuCLAF_Base.h"

/**
    Label styles. Each draws the label's whole face itself: no background or outline from the
    label's colours, and not the label's own font or border (the text is drawn while the label
    is being edited too).
*/
namespace zu::labels
{
/** The parts of a tooltip split at "_" outside double quotes (empty parts count). */
juce::StringArray tooltipParts (const juce::String& text);

/** Where a two-part tooltip lays its parts: the first in a column of up to 138 px, the second
    16 px to its right (each cut to what the width leaves). */
struct TooltipColumns
{
    juce::Rectangle<float> first, second;
};
TooltipColumns tooltipColumns (float width, float height);

/** The band of ZuCLAF_Label2: "size" high (12 when missing, 0 when negative), centred. */
juce::Rectangle<float> label2Band (const juce::Label&);

/** The band of ZuCLAF_NameLabel: 18 px high from y = h / 2 - 9 (whole pixels). */
juce::Rectangle<float> nameBand (int width, int height);

/** The text colour of ZuCLAF_NameLabel: opaque (0.38 when disabled), then slightly darker. */
juce::Colour nameColour (const juce::Label&);
} // namespace zu::labels

/** Plain text in "fontface" at "fontsize" of the label's height; dimmed to 0.38 when disabled. */
class ZuCLAF_Label : public ZuCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** Plain text at 13 points in the face "font", laid out in a band "size" high; never dimmed. */
class ZuCLAF_Label2 : public ZuCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** The MIDI map window's labels: thin light lines down both edges and the text between. */
class ZuCLAF_MidiMapLabel : public ZuCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** The information icon in the label's text colour at alpha 0xe6; the text is not drawn. */
class ZuCLAF_InfoSvgLabel : public ZuCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

/** The tooltip bar's text: "title_description" in two columns; a tip with more parts shows nothing. */
class ZuCLAF_TooltipLabel : public ZuCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
};

/** A lane's name: 18 points in an 18 px band at the label's middle, dimmed when disabled. */
class ZuCLAF_NameLabel : public ZuCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};
