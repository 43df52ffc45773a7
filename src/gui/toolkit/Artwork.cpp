/*
 * Builds drawables from the artwork bytes held in TrelvoArtwork, decoding again on each call so
 * that every caller owns a separate copy.
 */
#include "gui/toolkit/Artwork.h"

#include "TrelvoArtwork.h"

namespace trelvo::artwork
{
std::unique_ptr<juce::Drawable> createWordmark()
{
    return juce::Drawable::createFromImageData (TrelvoArtwork::Wordmark_svg, (size_t) TrelvoArtwork::Wordmark_svgSize);
}

std::unique_ptr<juce::Drawable> createImageLogo()
{
    return juce::Drawable::createFromImageData (TrelvoArtwork::ImageLogo_png,
                                                (size_t) TrelvoArtwork::ImageLogo_pngSize);
}
} // namespace trelvo::artwork
