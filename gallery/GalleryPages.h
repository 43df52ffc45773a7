#pragma once

// Gallery pages and live checks kept in their own files.

#include "GallerySheet.h"

struct GalleryPage
{
    juce::String fileName;
    gallery::Sheet sheet;
};

/** The button styles' pages (text and state, header, preset and pattern, icon buttons), each also
    at zoom 0.55 as the smallest window shows them. */
std::vector<GalleryPage> buttonGalleryPages();

/** Opens the rename dialog on screen and drives it by real keys and clicks; 0 when every result is right. */
int runLiveRenameCheck (const juce::File& folder);
