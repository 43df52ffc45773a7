#pragma once

#include "gui/panels/MidiFileDragItem.h"
#include "gui/panels/PatternSelectors.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/HeaderButtonStyles.h"
#include "gui/toolkit/NoteDispHandler.h"
#include "gui/toolkit/ValueBoxStyles.h"

class GlobalData;
class ZuParamAttacher;

/** Where the pattern panel's parts go, in its own design pixels (the main panel's zoom scales it). */
namespace patternlayout
{
const juce::Rectangle<float> titleBox { 16.0f, 7.0f, 48.0f, 10.0f };
const juce::Rectangle<int> grid { 16, 29, 317, 65 };
const juce::Rectangle<int> keys { 31, 28, 286, 68 };
const juce::Rectangle<int> midiToggle { 16, 116, 82, 24 };
const juce::Rectangle<int> barBox { 216, 116, 80, 24 };
const juce::Rectangle<int> generateButton { 220, 116, 20, 24 }; // over the left end of the box
const juce::Rectangle<int> dragItem { 297, 116, 36, 24 };
} // namespace patternlayout

/**
    The right-hand part of the bottom strip: the twelve patterns (a grid, or one octave of keys
    while MIDI selects patterns), the MIDI-select toggle, the export length, Generate and the
    drag handle of the rendered MIDI file. Built when the strip unfolds and deleted when it
    folds, so everything it shows lives in "maintree": "Y_a" (bound here), "Y_b" and "Y_c"
    (bound by the strip, with the binder of the processor). "Y_b" mirrors the host parameter of
    the same name (the processor keeps the two as one setting); the selector shown follows the
    toggle whoever sets it.

    Generate starts a render on the processor (which goes on in slices, so the window stays
    responsive) and greys the handle; timer 0 waits for the render to end, timer 3 then shows
    the handle as the render left it.
*/
class PatternPanel : public juce::Component, public juce::MultiTimer
{
public:
    static constexpr int timerWaitForRender = 0;
    static constexpr int timerShowHandle = 3;
    static constexpr int waitForRenderMs = 300;
    static constexpr int showHandleMs = 100;
    static constexpr int lastExportLength = 7;

    PatternPanel (juce::ValueTree mainTree, GlobalData& model, ZuParamAttacher& binder);
    ~PatternPanel() override;

    void resized() override;
    void timerCallback (int id) override;

    /** Generate: greys the handle, renders 2^length bars on the editor's processor (when there
        is one) and starts waiting for the render. */
    void generateClicked();

    /** The export-length box's text: 2^v bars, "1" to "128". */
    static juce::String barsText (double lengthIndex);
    /** The bars of an export length as the box holds it (0..7 gives 1..128). */
    static int barsFor (double lengthIndex) noexcept;

    juce::SharedResourcePointer<ZuCLAF_MidiKeyButton> midiKeyStyle;
    juce::SharedResourcePointer<ZuCLAF_Barbox> barStyle;
    juce::SharedResourcePointer<ZuCLAF_GenButton> generateStyle;
    juce::SharedResourcePointer<NoteDispHandler> noteNames;

    juce::DrawablePath background, title;
    PatternButton grid;
    PatternButton2 keys;
    AniButton midiToggle;
    AniSlider barBox;
    AniButton generateButton;
    DdMidiFileItem dragItem;

private:
    /** The keys while MIDI selects patterns, else the grid. */
    void showSelectorOfToggle();

    juce::ValueTree mainTree;
    GlobalData& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternPanel)
};
