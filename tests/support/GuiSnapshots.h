#pragma once

#include <juce_graphics/juce_graphics.h>

namespace testsupport
{
/** Writes the image, enlarged four times, as a PNG into the folder named by $TRELVO_GUI_SNAPSHOTS,
    when that is set, for a person to look at. Does nothing otherwise. */
inline void saveForViewing (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("TRELVO_GUI_SNAPSHOTS", {});
    if (folder.isEmpty())
        return;

    const auto file = juce::File (folder).getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (
        image.rescaled (image.getWidth() * 4, image.getHeight() * 4, juce::Graphics::lowResamplingQuality), out);
}

/** The largest red value of the pixels inside an area of an image. */
inline int brightestRed (const juce::Image& image, juce::Rectangle<int> area)
{
    int brightest = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
    return brightest;
}
} // namespace testsupport
