/*
 * Builds the pattern panel: a title outline, the pattern grid and the MIDI key selector, the
 * toggle that picks between them, the bar-size slider, Generate and the drag handle. Generate asks
 * the processor for a render of barsFor bars and then runs two timers in turn: the first polls
 * until the model stops rendering, and the second then enables the drag handle only if the render
 * is ready. The toggle's state decides which selector is visible. Layout comes from fixed
 * patternlayout rectangles.
 */
#include "gui/panels/PatternPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/TextOutlines.h"

#include <cmath>

namespace
{
// The first of the twelve notes named on the toggle: the text runs from note 24 to note 35.
constexpr int firstPatternNote = 24;

/** "PATTERN" as an outline of the embedded font, made once per panel. */
juce::Path patternTitleOutline()
{
    return zu::outlines::makeTextOutline (zu::fonts::getRegFont(), "PATTERN");
}
} // namespace

PatternPanel::PatternPanel (juce::ValueTree tree, GlobalData& modelToUse, ZuParamAttacher& binder)
    : grid (tree, binder), keys (tree, binder), mainTree (tree), model (modelToUse)
{
    background.setFill (juce::Colour (0xff1a1b1e));
    title.setFill (juce::Colour (0x99cccccc));
    title.setPath (patternTitleOutline());
    background.setInterceptsMouseClicks (false, false);
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
    addAndMakeVisible (title);

    // Greyed until a render made in this panel has finished.
    addAndMakeVisible (dragItem);
    // Only timerShowHandle enables it, after a finished render.
    dragItem.setEnabled (false);

    addAndMakeVisible (grid);
    addAndMakeVisible (keys);

    addAndMakeVisible (midiToggle);
    midiToggle.setLookAndFeel (&midiKeyStyle.get());
    midiToggle.setClickingTogglesState (true);
    midiToggle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff737fbc));
    midiToggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
    midiToggle.setColour (juce::TextButton::textColourOffId, juce::Colour (0x99ffffff));
    midiToggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1a1b1e));
    midiToggle.onColour = juce::Colour (0xff737fbc);
    midiToggle.onBrightness = 0.19f;
    midiToggle.offColour = juce::Colour (0xff27282c);
    midiToggle.offBrightness = 0.065f;
    midiToggle.setTooltip ("Select patterns via Midi when enabled.");
    midiToggle.setButtonText (noteNames->noteNames[firstPatternNote] + "~"
                              + noteNames->noteNames[firstPatternNote + 11]);
    // Whatever sets "Y_b" (a click, undo, a load, New preset, the host) turns the toggle: the
    // selector follows its state.
    midiToggle.onStateChange = [this] { showSelectorOfToggle(); };

    addAndMakeVisible (barBox);
    barBox.setName ("Bar Size");
    barBox.setLookAndFeel (&barStyle.get());
    barBox.setTooltip ("Set the export length.");
    barBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    barBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    barBox.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    barBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xb2ffffff));
    barBox.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff27282c));
    barBox.bgColour = juce::Colour (0xff27282c);
    barBox.brightness = 0.06f;
    // The slider holds a length index 0 .. lastExportLength in whole steps; the bar count is two
    // to that power.
    barBox.setRange (0.0, (double) lastExportLength, 1.0);
    barBox.textFromValueFunction = [] (double v) { return barsText (v); };

    addAndMakeVisible (generateButton);
    generateButton.setLookAndFeel (&generateStyle.get());
    generateButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xb2ffffff));
    generateButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xb2ffffff));
    generateButton.onColour = juce::Colour (0xb2ffffff);
    generateButton.offColour = juce::Colour (0xb2ffffff);
    generateButton.onBrightness = 0.7f;
    generateButton.offBrightness = 0.7f;
    generateButton.setTooltip ("Generate the sequence as a Midi file according to the export length.");
    generateButton.onClick = [this] { generateClicked(); };
}

PatternPanel::~PatternPanel()
{
    stopTimer (timerWaitForRender);
    stopTimer (timerShowHandle);
    midiToggle.setLookAndFeel (nullptr);
    barBox.setLookAndFeel (nullptr);
    generateButton.setLookAndFeel (nullptr);
}

int PatternPanel::barsFor (double lengthIndex) noexcept
{
    // The index, clamped by clampedIndex against lastExportLength, as a power of two: index 3
    // gives 1 << 3 = 8 bars.
    return 1 << clampedIndex (lengthIndex, lastExportLength);
}

juce::String PatternPanel::barsText (double lengthIndex)
{
    // NaN or infinity shows "1"; otherwise the clamped index is raised as a power of two and
    // floored, so 2.0 shows "4" and 2.5 shows "5".
    if (! std::isfinite (lengthIndex))
        return "1";
    return juce::String ((int) std::floor (std::pow (2.0, juce::jlimit (0.0, (double) lastExportLength, lengthIndex))));
}

void PatternPanel::showSelectorOfToggle()
{
    const bool on = midiToggle.getToggleState();
    // Exactly one of the two selectors is visible at a time.
    grid.setVisible (! on);
    keys.setVisible (on);
}

void PatternPanel::generateClicked()
{
    // A new render: the wait starts over, also when the last one was about to show the handle.
    stopTimer (timerShowHandle);
    // The handle stays greyed until the new render is found finished.
    dragItem.setEnabled (false);
    // Without an editor no render starts, but the wait still runs and then shows whatever
    // renderReady says.
    if (auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>())
        editor->processor.startMidiFileRender (barsFor (barBox.getValue()));
    startTimer (timerWaitForRender, waitForRenderMs);
}

void PatternPanel::timerCallback (int id)
{
    if (id == timerWaitForRender)
    {
        // While rendering, the timer keeps polling.
        if (model.rendering.load())
            return;
        stopTimer (timerWaitForRender);
        // Once the render is done, a second one-shot wait follows before the handle is judged.
        startTimer (timerShowHandle, showHandleMs);
    }
    else if (id == timerShowHandle)
    {
        stopTimer (timerShowHandle);
        // A render that did not end ready leaves the handle greyed.
        dragItem.setEnabled (model.renderReady.load());
    }
}

void PatternPanel::resized()
{
    juce::Path box;
    box.addRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    background.setPath (box);

    // Uniformly scaled and centred into its box.
    title.setTransformToFit (patternlayout::titleBox, juce::RectanglePlacement::centred);

    // Fixed design-pixel rectangles: children do not follow the panel's size, only the background
    // does.
    grid.setBounds (patternlayout::grid);
    keys.setBounds (patternlayout::keys);
    midiToggle.setBounds (patternlayout::midiToggle);
    barBox.setBounds (patternlayout::barBox);
    generateButton.setBounds (patternlayout::generateButton);
    dragItem.setBounds (patternlayout::dragItem);
}
