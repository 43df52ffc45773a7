/*
 * Draws an arpeggiator key button: a dot for each pitch class the layout places, a text label, and
 * two overlays marking the held pitch classes and the playing ones. A timer polls the model's arp
 * display buffer; updateButtonDisp turns its entries into octave marks for the button's note range
 * and rebuilds the overlay paths only when the marks change or the dots have moved. setRange only
 * stores the range and text: the marks follow at the next poll, and the label only at the next
 * resized.
 */
#include "gui/panels/ArpKeyButton.h"

#include "gui/panels/ArpPanelLayout.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "model/ZuData.h"

ArpKeyButton::ArpKeyButton (GlobalData& modelToUse) : model (modelToUse)
{
    allDots.setFill (juce::Colour (dotArgb));
    label.setFill (juce::Colour (labelArgb));
    heldDots.setFill (juce::Colour (heldArgb));
    playingDots.setFill (juce::Colour (playingArgb));
    for (auto* path : { &allDots, &label, &heldDots, &playingDots })
    {
        // The paths take no clicks, so presses reach the button itself.
        path->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*path);
    }
    startTimer (timerPoll, pollMs);
}

ArpKeyButton::~ArpKeyButton()
{
    stopTimer (timerPoll);
}

void ArpKeyButton::setRange (int low, int high, const juce::String& text)
{
    lowNote = low;
    highNote = high;
    labelText = text;
}

void ArpKeyButton::resized()
{
    const auto layout = arplayout::keyDots (getWidth(), getHeight());
    dotRects.clear();
    // Kept by pitch class, empty rectangles included, so rebuildMarkPaths can index it 0..11;
    // dotRects holds only the dots to draw.
    dotByPitchClass = layout.dots;
    for (const auto& dot : layout.dots)
        if (! dot.isEmpty())
            dotRects.addWithoutMerging (dot);

    juce::Path dots;
    for (const auto& dot : dotRects)
        dots.addEllipse (dot);
    allDots.setPath (dots);

    marksDrawn = false; // the dots moved even when the marks do not change
    updateButtonDisp();

    juce::GlyphArrangement glyphs;
    const auto area = layout.label;
    glyphs.addFittedText (zu::fonts::fontForPoints ("Regular", 11.0f), labelText, area.getX(), area.getY(),
                          area.getWidth(), area.getHeight(), juce::Justification::centred, 1, 0.8f);
    juce::Path outline;
    glyphs.createPath (outline);
    label.setPath (outline);
}

void ArpKeyButton::updateButtonDisp()
{
    ArpDisplayBuffer::Entries entries;
    const int count = model.arpDisplay.read (entries);
    const auto now = arpkeys::octaveMarks (entries, count, lowNote, highNote);
    // When the marks are unchanged and already drawn, the poll rebuilds no paths.
    if (marksDrawn && now == marks)
        return;
    marks = now;
    rebuildMarkPaths();
    marksDrawn = true;
}

void ArpKeyButton::rebuildMarkPaths()
{
    juce::Path held, playing;
    for (size_t k = 0; k < 12; ++k)
    {
        const auto& dot = dotByPitchClass[k];
        if (dot.isEmpty())
            continue; // a pitch class without a dot draws nothing
        if (marks.held[k])
            held.addEllipse (dot);
        if (marks.playing[k])
            playing.addEllipse (dot);
    }
    heldDots.setPath (held);
    playingDots.setPath (playing);
}

void ArpKeyButton::timerCallback (int id)
{
    // Its own flag only: a hidden section hides the panel, not each button.
    if (id == timerPoll && isVisible())
        updateButtonDisp();
}
