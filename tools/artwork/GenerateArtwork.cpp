// Writes the product's artwork from the embedded font's outlines:
//   resources/artwork/Wordmark.svg   "Trelvo", white, fitted into a 140 x 20 view box
//   resources/artwork/ImageLogo.png  "Oruk", white on transparent, 251 x 96 pixels
// Usage: GenerateArtwork <repository root>

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
// Paths are relative to the repository root given on the command line, and the font is read from
// this file, not from the installed fonts.
constexpr auto fontFile = "resources/fonts/Roboto-Regular.ttf";
constexpr auto wordmarkFile = "resources/artwork/Wordmark.svg";
constexpr auto imageLogoFile = "resources/artwork/ImageLogo.png";

// These must match the literal width, height and viewBox written into the SVG header.
constexpr float wordmarkWidth = 140.0f, wordmarkHeight = 20.0f;
constexpr int logoWidth = 251, logoHeight = 96;
constexpr float logoMargin = 8.0f; // keeps the ink clear of the edges when the image is scaled down

/** The filled outline of a text, at a large size so the fit below loses nothing. */
juce::Path textOutline (const juce::Typeface::Ptr& typeface, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    // The baseline sits at the origin, so the glyphs lie mostly at negative y; fittedInto moves
    // them into place anyway.
    glyphs.addLineOfText (juce::Font (typeface).withHeight (1000.0f), text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

/** The outline scaled uniformly so its ink fills the area's height or width, centred. */
juce::Path fittedInto (juce::Path path, juce::Rectangle<float> area)
{
    // Keeping proportions, the smaller of the two scale ratios wins: an outline 4000 by 1000
    // fitted into 140 by 20 scales by 0.02 (not 0.035), giving ink 80 by 20 that is centred
    // horizontally with 30 on each side.
    path.applyTransform (path.getTransformToScaleToFit (area, true, juce::Justification::centred));
    return path;
}

/** A coordinate with at most three decimals and no trailing zeros. */
juce::String number (float value)
{
    // The value is rounded to thousandths and then formatted with three decimals, so 12.34567
    // becomes "12.346", and "12.500" is trimmed to "12.5" while "3.000" becomes "3".
    auto text = juce::String (juce::roundToInt (value * 1000.0f) / 1000.0, 3);
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text == "-0" ? juce::String ("0") : text;
}

juce::String svgPathData (const juce::Path& path)
{
    juce::StringArray parts;
    auto point = [] (float x, float y) { return number (x) + " " + number (y); };

    // Each path element is written as an absolute SVG command, and the commands are joined with no
    // separator because every command letter starts a new command.
    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: parts.add ("M" + point (it.x1, it.y1)); break;
            case juce::Path::Iterator::lineTo: parts.add ("L" + point (it.x1, it.y1)); break;
            case juce::Path::Iterator::quadraticTo:
                parts.add ("Q" + point (it.x1, it.y1) + " " + point (it.x2, it.y2));
                break;
            case juce::Path::Iterator::cubicTo:
                parts.add ("C" + point (it.x1, it.y1) + " " + point (it.x2, it.y2) + " " + point (it.x3, it.y3));
                break;
            case juce::Path::Iterator::closePath: parts.add ("Z"); break;
            default: break;
        }
    }
    return parts.joinIntoString ("");
}

juce::String wordmarkSvg (const juce::Typeface::Ptr& typeface)
{
    const auto outline = fittedInto (textOutline (typeface, "Trelvo"), { 0.0f, 0.0f, wordmarkWidth, wordmarkHeight });
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"140\" height=\"20\" viewBox=\"0 0 140 20\">\n"
           "  <path fill=\"#ffffff\" d=\""
           + svgPathData (outline) + "\"/>\n</svg>\n";
}

juce::Image imageLogo (const juce::Typeface::Ptr& typeface)
{
    // The true argument clears the image, so everything outside the glyphs stays transparent.
    juce::Image image (juce::Image::ARGB, logoWidth, logoHeight, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillPath (
        fittedInto (textOutline (typeface, "Oruk"),
                    juce::Rectangle<float> (0.0f, 0.0f, (float) logoWidth, (float) logoHeight).reduced (logoMargin)));
    return image;
}

bool write (const juce::File& file, const void* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    if (file.replaceWithData (data, size))
        return true;
    std::cerr << "cannot write " << file.getFullPathName() << "\n";
    return false;
}
} // namespace

int main (int argc, char* argv[])
{
    // The exit code is 2 for wrong usage and 1 when reading or writing fails.
    if (argc != 2)
    {
        std::cerr << "usage: GenerateArtwork <repository root>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File root (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    juce::MemoryBlock font;
    if (! root.getChildFile (fontFile).loadFileAsData (font))
    {
        std::cerr << "cannot read " << root.getChildFile (fontFile).getFullPathName() << "\n";
        return 1;
    }
    // The typeface is built from the font bytes in memory.
    const auto typeface = juce::Typeface::createSystemTypefaceFor (font.getData(), font.getSize());

    const auto svg = wordmarkSvg (typeface).toStdString();
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (imageLogo (typeface), png);

    // The && stops at the first failure, so the logo is not written if writing the wordmark fails.
    const bool written = write (root.getChildFile (wordmarkFile), svg.data(), svg.size())
                         && write (root.getChildFile (imageLogoFile), png.getData(), png.getDataSize());
    return written ? 0 : 1;
}
