/*
 * Provides three overlay components for the editor: a flat, opaque backdrop, a black panel that
 * stretches a snapshot image over itself, and the about box. The about box rebuilds its rounded
 * background and all of its text as paths in resized, turning fixed-position lines into glyph
 * outlines. It also fits the wordmark drawable into a fixed rectangle. A mouse press on the box
 * asks the enclosing editor to close it.
 */
#include "gui/toolkit/Overlays.h"

#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/Artwork.h"
#include "gui/toolkit/EmbeddedFonts.h"

namespace
{
constexpr float overlayCornerSize = 6.0f;
const juce::Rectangle<float> logoArea { 91.0f, 32.0f, 191.0f, 26.0f };

constexpr float textPoints = 13.0f;
// A line too long for its area is squeezed down to 80% of its width before addFittedText cuts it.
constexpr float minimumHorizontalScale = 0.8f;
constexpr auto aboutVersionText = "1.5.61";
const juce::Rectangle<float> versionArea { 172.0f, 62.0f, 32.0f, 16.0f };

struct CreditLine
{
    const char* text;
    juce::Rectangle<float> area;
};

// The empty third line adds no glyphs but keeps its place in the list.
const CreditLine creditLines[] = {
    { "Trelvo 1.5.61", { 88.5f, 106.0f, 199.0f, 20.0f } },
    { "Oruk", { 88.5f, 126.0f, 199.0f, 20.0f } },
    { "", { 88.5f, 146.0f, 199.0f, 20.0f } },
};

// Each credit is laid out as exactly one line, centred in its own area.
void addCentredLine (juce::GlyphArrangement& glyphs, const juce::Font& font, const juce::String& text,
                     juce::Rectangle<float> area)
{
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          juce::Justification::centred, 1, minimumHorizontalScale);
}
} // namespace

//==============================================================================
ZuBgComp::ZuBgComp (juce::Colour colourToUse) : colour (colourToUse)
{
    setOpaque (true);
    // Not buffered to an image: a fill of one colour costs less than copying a cached image back.
}

ZuBgComp::~ZuBgComp() = default;

void ZuBgComp::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}

//==============================================================================
BlurComp::BlurComp()
{
    setOpaque (true); // black under the image: nothing behind it needs painting
}

BlurComp::~BlurComp() = default;

void BlurComp::paint (juce::Graphics& g)
{
    // The black fill comes first, so an invalid image still leaves the panel black. A 200 x 100
    // snapshot in a 400 x 300 panel is drawn with scales of 2 in x and 3 in y.
    g.fillAll (juce::Colours::black);
    if (! image.isValid())
        return;

    // The snapshot may come at any size: stretch it over the bounds, x and y apart.
    if (image.getWidth() > 0 && image.getHeight() > 0)
        g.drawImageTransformed (image, juce::AffineTransform::scale ((float) getWidth() / (float) image.getWidth(),
                                                                     (float) getHeight() / (float) image.getHeight()));
    else
        g.drawImageAt (image, 0, 0);
}

//==============================================================================
ZuMessageWindow::ZuMessageWindow()
{
    backgroundPath.setFill (juce::Colour (0xff000000));
    addAndMakeVisible (backgroundPath);

    textPath.setFill (juce::Colour (0xffffffff));
    addAndMakeVisible (textPath);

    // The wordmark may be null; every later use checks it first.
    logo = trelvo::artwork::createWordmark();
    if (logo != nullptr)
        addAndMakeVisible (*logo);
}

ZuMessageWindow::~ZuMessageWindow() = default;

void ZuMessageWindow::mouseDown (const juce::MouseEvent&)
{
    // Closing deletes this window: nothing may follow the call.
    if (auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>())
        editor->closeAboutBox();
}

void ZuMessageWindow::resized()
{
    juce::Path background;
    // The background path follows the current bounds, so it is rebuilt on every resize.
    background.addRoundedRectangle (getLocalBounds().toFloat(), overlayCornerSize);
    backgroundPath.setPath (background);

    if (logo != nullptr)
        logo->setTransformToFit (logoArea, juce::RectanglePlacement::centred);

    // Laid out in the box's own design coordinates, whatever its size.
    const auto font = zu::fonts::fontForPoints ("Regular", textPoints);
    juce::GlyphArrangement glyphs;
    addCentredLine (glyphs, font, aboutVersionText, versionArea);
    for (const auto& line : creditLines)
        addCentredLine (glyphs, font, line.text, line.area);

    juce::Path text;
    // All text lines become one path, so the credits show as a single DrawablePath filled in the
    // text colour rather than as painted text.
    glyphs.createPath (text);
    textPath.setPath (text);
}
