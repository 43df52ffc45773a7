#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/TextButtonStyles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/**
    Two small selectors of one design: radio toggles that show a choice, and a hidden slider
    that carries the same choice as a number, so that a slider attachment can bind it to a
    parameter. A click on a toggle writes its position into the slider; a change of the slider
    reaches the toggles through a 100 ms timer. Message thread only.
*/

/** Clock (0, upper) or Gate (1, lower): how the steps advance. Once its timer has started it
    keeps checking the slider every 100 ms, so even a change made without notification shows. */
class ClkGateButton : public juce::Component,
                      public juce::MultiTimer,
                      public juce::Slider::Listener,
                      public juce::Button::Listener
{
public:
    static constexpr int timerSync = 0;
    static constexpr int syncMs = 100;

    ClkGateButton();
    ~ClkGateButton() override;

    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback (int id) override;

    juce::SharedResourcePointer<ZuCLAF_ClkGateButton> style;
    int lastIndex = 0;
    juce::Slider valueSlider;
    std::array<AniButton, 2> buttons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment; // left empty

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClkGateButton)
};

/** Normal (0), triplet (1) or dotted (2) note values, as three touching toggles in a row or a
    column. Its timer stops once the toggles show the slider. */
class ClockTypeButton : public juce::Component,
                        public juce::Slider::Listener,
                        public juce::Button::Listener,
                        public juce::Value::Listener,
                        public juce::MultiTimer
{
public:
    static constexpr int timerSync = 0;
    static constexpr int syncMs = 100;

    /** true: the toggles stacked in a column; false: side by side. */
    explicit ClockTypeButton (bool verticalLayout);
    ~ClockTypeButton() override;

    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback (int id) override;
    void valueChanged (juce::Value&) override;

    juce::SharedResourcePointer<ZuCLAF_DirButton> style;
    const bool vertical;
    int lastIndex = 0;
    juce::Slider valueSlider;
    std::array<juce::TextButton, 3> buttons;
    const juce::Array<juce::String> texts { "-", "T", "D" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment; // left empty

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton)
};

namespace clockselectors
{
/** The hidden slider both selectors carry their choice in: named "ClockType", no text box. */
void configureValueSlider (juce::Slider&);

/** The position a clicked toggle writes, or -1 when the click changes nothing: the toggle is
    off, or its "index" (0 when missing) is negative or already the last index. */
int clickedIndex (const juce::Button* button, int lastIndex);

/** The toggle a slider value switches on, or -1 when none does: the value (cut to a whole
    number) is the last index, negative, or has no toggle. */
int toggleToShow (double sliderValue, int lastIndex, int numToggles);

/** The bounds of ClkGateButton's two toggles for a selector of w x h. */
std::array<juce::Rectangle<int>, 2> clkGateBounds (int w, int h);

/** The bounds of ClockTypeButton's three touching toggles, centred in a row or a column. */
std::array<juce::Rectangle<int>, 3> clockTypeBounds (int w, int h, bool vertical);
} // namespace clockselectors
