#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The one embedded font (Roboto Regular, with Roboto Light for the pre-drawn number outlines)
    and the typefaces that the face words resolve to.
*/
namespace zu::fonts
{
/** JUCE 7 on Linux sizes a font by its hhea ascent plus descent, not by its em: for Roboto
    1900 + 500 of 2048 units per em. A font of n points (n px per em) therefore needs the JUCE
    height n x 2400 / 2048; JUCE's own point conversion reads other metrics and gives other sizes. */
constexpr float juceHeightPerPoint = 2400.0f / 2048.0f;

/** The JUCE font height that sets the embedded font at the given point size (px per em). */
constexpr float heightForPoints (float points) noexcept
{
    return points * juceHeightPerPoint;
}

/** A plain font of the face word at the given point size. */
juce::Font fontForPoints (const juce::String& faceWord, float points);

struct FontFile
{
    const void* data;
    size_t size;
};

/** The embedded font files, as compiled into the program. */
FontFile regularFontFile() noexcept;
FontFile lightFontFile() noexcept;

/** The shared typefaces behind the face words, each made once from the regular file and kept
    until the process ends ("Thin"/"Light", "Regular", "Medium", "SemiBold", "Bold"/"Black",
    "Numb"). They are all the same design; the word only picks the shared object. */
juce::Typeface::Ptr getLightFont();
juce::Typeface::Ptr getRegFont();
juce::Typeface::Ptr getMedFont();
juce::Typeface::Ptr getSemiBoldFont();
juce::Typeface::Ptr getBoldFont();
juce::Typeface::Ptr getNumbFont();

/** The typeface for a face word (exact, case-sensitive); any other word gives Regular. */
juce::Typeface::Ptr typefaceForFaceWord (const juce::String& faceWord);

/** A new typeface of the light file, for building outlines; not cached. */
juce::Typeface::Ptr makeLightOutlineTypeface();
} // namespace zu::fonts
