#pragma once

#include "gui/panels/PatternSlotButton.h"
#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/PresetButtonStyles.h"

#include <array>

class ZuParamAttacher;

/**
    Twelve pattern slots bound to "Y_a" (pattern number - 1) through a hidden slider. A click on
    a slot writes "Y_a" (undoable) and asks the main panel for its lane-length check; any other
    change of "Y_a" (MIDI, undo, a load, the other selector) is followed 100 ms later without
    writing anything back. The grid and the key layout differ only in their look and places.
*/
class PatternSelector : public juce::Component,
                        public juce::Button::Listener,
                        public juce::Value::Listener,
                        public juce::MultiTimer
{
public:
    static constexpr int timerFollow = 0;
    static constexpr int followDelayMs = 100;
    static constexpr int radioGroup = 1000;
    static constexpr int numSlots = 12;

    ~PatternSelector() override;

    /** A slot's click: selects its pattern when it is on and not already shown. */
    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override;
    void timerCallback (int id) override;

    int getShownIndex() const noexcept { return shownIndex; }

    std::array<SnapButtonBase, numSlots> slots;
    juce::Slider hiddenSlider; // never a child: the link to "Y_a"

protected:
    PatternSelector (juce::ValueTree mainTree, ZuParamAttacher& binder);
    /** The slots' style (nullptr before the derived style goes). */
    void setSlotStyle (juce::LookAndFeel* slotStyle);

private:
    int shownIndex = 0;

    JUCE_DECLARE_NON_COPYABLE (PatternSelector)
};

/** The 2 x 6 block of slots, rounded only at its outer corners. */
class PatternButton : public PatternSelector
{
public:
    PatternButton (juce::ValueTree mainTree, ZuParamAttacher& binder);
    ~PatternButton() override;
    void resized() override;

    /** Slot k's place in a grid: 52 x 32, 1 px apart, 1 to 6 above 7 to 12. */
    static juce::Rectangle<int> slotBounds (int slot) noexcept;

private:
    juce::SharedResourcePointer<ZuCLAF_PatternButton> style;
};

/** One octave of keys: slot i is the input note 24 + i that selects pattern i + 1. */
class PatternButton2 : public PatternSelector
{
public:
    PatternButton2 (juce::ValueTree mainTree, ZuParamAttacher& binder);
    ~PatternButton2() override;
    void resized() override;

    /** Slot i's place: 34 x 34, white keys below, black keys above and 22 px right of theirs. */
    static juce::Rectangle<int> slotBounds (int slot) noexcept;

private:
    juce::SharedResourcePointer<ZuCLAF_PatternButton2> style;
};
