/*
 * Lays out one line of glyphs for the base look-and-feel's two text routines and returns the font
 * together with the arrangement. Both routes share layoutLine and differ only in how the point
 * size is chosen and in how far a too-wide line may be squeezed.
 */
#include "gui/toolkit/TextRoutines.h"

#include "gui/toolkit/EmbeddedFonts.h"

namespace zu::text
{
namespace
{
Line layoutLine (juce::Font font, const juce::String& text, juce::Rectangle<float> area,
                 juce::Justification justification, float minimumHorizontalScale)
{
    Line line { font, {} };
    // A negative area height is clamped to 0, and at most one line is laid out.
    line.glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), std::max (area.getHeight(), 0.0f),
                               justification, 1, minimumHorizontalScale);
    return line;
}
} // namespace

Line layoutDrawText (const juce::String& text, const juce::String& faceWord, juce::Rectangle<float> area,
                     float heightFactor, juce::Justification justification)
{
    auto font = fonts::fontForPoints (faceWord, heightFactor * area.getHeight());
    font.setExtraKerningFactor (0.0f);
    return layoutLine (font, text, area, justification, 0.6f);
}

Line layoutDrawText3 (const juce::String& text, const juce::String& faceWord, juce::Rectangle<float> area,
                      float pointHeight, juce::Justification justification)
{
    return layoutLine (fonts::fontForPoints (faceWord, pointHeight), text, area, justification, 0.9f);
}
} // namespace zu::text
