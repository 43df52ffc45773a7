#pragma once

#include <juce_graphics/juce_graphics.h>

/** The layouts behind ZuCLAF_Base::drawText and drawText3, apart so their geometry is testable. */
namespace zu::text
{
struct Line
{
    juce::Font font;
    juce::GlyphArrangement glyphs;
};

/** drawText's layout: the face word at heightFactor x the area's height in points, no extra
    kerning, one line squeezed down to 0.6 of its width, then cut. */
Line layoutDrawText (const juce::String& text, const juce::String& faceWord, juce::Rectangle<float> area,
                     float heightFactor, juce::Justification justification);

/** drawText3's layout: the face word at the given point height, one line squeezed down to 0.9
    of its width, then cut. */
Line layoutDrawText3 (const juce::String& text, const juce::String& faceWord, juce::Rectangle<float> area,
                      float pointHeight, juce::Justification justification);
} // namespace zu::text
