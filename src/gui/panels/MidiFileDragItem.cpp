/*
 * Draws the MIDI drag handle as a rounded box with a stroked arrow icon. While enabled, it fades
 * the background on hover with its own timer. A press writes the last finished render through
 * midiexport and starts an external drag of the file's URL. The drag starter is a static function
 * shared by every item; tests may replace it, and an empty one falls back to JUCE's
 * performExternalDragDropOfFiles. Enablement switches both fills to their greyed colours.
 */
#include "gui/panels/MidiFileDragItem.h"

#include "gui/editor/PluginEditor.h"
#include "gui/panels/MidiFileExport.h"
#include "gui/toolkit/AniWidgets.h"

namespace
{
const juce::Colour dragItemBox { 0xff27282c };
const juce::Colour dragItemIcon { 0xffcccccc };
const juce::Colour dragItemBoxDisabled { 0x0affffff };
const juce::Colour dragItemIconDisabled { 0x1acccccc };
const juce::Colour dragItemBoxPressed { 0xff737fbc };
const juce::Colour dragItemIconPressed { 0xff1a1b1e };
constexpr float dragItemFadeBrightness = 0.05f;

// A function-local static, made on first use and shared by every item.
DdMidiFileItem::DragStarter& dragStarter()
{
    static DdMidiFileItem::DragStarter instance;
    return instance;
}

/** A download arrow over a tray, in a 16-unit square. */
juce::Path makeDragIcon()
{
    juce::Path strokes;
    strokes.startNewSubPath (8.0f, 1.5f);
    strokes.lineTo (8.0f, 10.0f);
    strokes.startNewSubPath (4.0f, 6.5f);
    strokes.lineTo (8.0f, 10.5f);
    strokes.lineTo (12.0f, 6.5f);
    strokes.startNewSubPath (1.5f, 10.5f);
    strokes.lineTo (1.5f, 14.5f);
    strokes.lineTo (14.5f, 14.5f);
    strokes.lineTo (14.5f, 10.5f);

    juce::Path filled;
    // Stroking turns the lines into a filled outline 1.6 units wide, so the icon's fill colour
    // draws it.
    juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (filled, strokes);
    return filled;
}
} // namespace

DdMidiFileItem::DdMidiFileItem()
{
    addAndMakeVisible (background);
    addAndMakeVisible (icon);
    // Both drawables let clicks through, so the item itself gets the mouse.
    background.setInterceptsMouseClicks (false, false);
    icon.setInterceptsMouseClicks (false, false);
    icon.setPath (makeDragIcon());
    setTooltip ("Drag the generated Midi file into a Midi channel in any DAW.");
    background.setFill (dragItemBox);
    icon.setFill (dragItemIcon);
}

DdMidiFileItem::~DdMidiFileItem()
{
    stopTimer();
}

void DdMidiFileItem::setDragStarterForTests (DragStarter starter)
{
    dragStarter() = std::move (starter);
}

juce::Colour DdMidiFileItem::fadedBackground (float f) noexcept
{
    // f is clamped below 1, so the background brightens by at most 0.05; f = 0.5 gives brighter
    // (0.025).
    return dragItemBox.brighter (juce::jlimit (0.0f, 0.9999999f, f) * dragItemFadeBrightness);
}

void DdMidiFileItem::resized()
{
    juce::Path box;
    box.addRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    background.setPath (box);

    // A fixed 16-unit square centred in the item: at 32 x 24 it starts at (8, 4).
    const juce::Rectangle<float> square ((float) getWidth() / 2.0f - 8.0f, (float) getHeight() / 2.0f - 8.0f, 16.0f,
                                         16.0f);
    icon.setTransformToFit (square, juce::RectanglePlacement::centred);
}

void DdMidiFileItem::showEnablement()
{
    const bool enabled = isEnabled();
    background.setFill (enabled ? dragItemBox : dragItemBoxDisabled);
    icon.setFill (enabled ? dragItemIcon : dragItemIconDisabled);
}

void DdMidiFileItem::enablementChanged()
{
    showEnablement();
}

void DdMidiFileItem::mouseEnter (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;
    // Each enter restarts the fade from level 0.
    fadingOut = false;
    fadeLevel = 0.0f;
    startTimer (fadeIntervalMs);
}

void DdMidiFileItem::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
    {
        fadingOut = true;
        fadeLevel = 0.0f;
        startTimer (fadeIntervalMs);
    }
    // The icon goes back to its normal or greyed colour on exit, which also ends the pressed
    // colour.
    icon.setFill (isEnabled() ? dragItemIcon : dragItemIconDisabled);
}

void DdMidiFileItem::timerCallback()
{
    // Its own fade: the background only, and it goes on when the item is greyed meanwhile.
    float f = 0.0f;
    // When advanceHoverFade returns false the timer stops; otherwise f is the level drawn.
    if (! advanceHoverFade (fadeLevel, fadingOut, f))
    {
        stopTimer();
        return;
    }
    background.setFill (fadedBackground (f));
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    // The pressed colours stay until the mouse leaves or the enablement changes.
    background.setFill (dragItemBoxPressed);
    icon.setFill (dragItemIconPressed);
    exportAndDrag();
}

void DdMidiFileItem::exportAndDrag()
{
    // A copy of the last render's result; without the editor only the track name goes out.
    juce::MidiMessageSequence sequence;
    if (auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>())
        sequence = editor->processor.midiFileGenerator.getFinishedSequence();

    const auto file = midiexport::writeFile (sequence, midiexport::privateFolder());
    // An invalid file means the write failed: no drag starts.
    if (file == juce::File())
        return;

    // Encoded: JUCE 7 on Linux sends a plain path as "file://" + path, and a space or a "#"
    // in it would break the drop.
    const juce::StringArray uris { juce::URL (file).toString (false) };
    // An empty std::function tests false, so the JUCE drag runs.
    if (auto& starter = dragStarter())
        starter (uris, *this);
    else
        performExternalDragDropOfFiles (uris, false, this, [] {});
}
