#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    The drag handle beside Generate. A press writes the last render as "file.mid" (see
    midiexport) and starts an external drag of it, so the file can be dropped on a host's MIDI
    track or into a file manager. It only does so once both the write and the rename worked.
    Greyed until its pattern panel has seen a render finish.
*/
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient,
                       private juce::Timer
{
public:
    static constexpr int fadeIntervalMs = 20;

    DdMidiFileItem();
    ~DdMidiFileItem() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void enablementChanged() override;
    void resized() override;

    /** Writes the file and starts the drag: what a press on an enabled item does. */
    void exportAndDrag();

    /** Starts the external drag of the URIs with this item as its source; tests put their own
        in its place (an empty function restores JUCE's). */
    using DragStarter = std::function<void (const juce::StringArray& uris, juce::Component& source)>;
    static void setDragStarterForTests (DragStarter starter);

    /** The background's colour during a hover fade at level f (0 .. 1). */
    static juce::Colour fadedBackground (float f) noexcept;

    juce::DrawablePath background, icon;

private:
    void timerCallback() override;
    void showEnablement();

    bool fadingOut = false;
    float fadeLevel = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};
