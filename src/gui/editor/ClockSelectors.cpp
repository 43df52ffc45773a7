/*
 * Keeps a row of radio toggles and a hidden slider in step. A click passes through clickedIndex,
 * is stored in lastIndex and is written to the slider. A slider change only starts a timer, whose
 * callback maps the value through toggleToShow and switches the matching toggle on silently.
 * lastIndex is shared by both paths and stops a write from echoing back: after a click, the timer
 * finds the slider already equal to lastIndex and does nothing. The two classes differ only in
 * toggle count, layout and whether the timer stops.
 */
#include "gui/editor/ClockSelectors.h"

#include "gui/toolkit/StyleProperties.h"

#include <cmath>

namespace
{
// Both selectors use the same id. JUCE radio groups only reach sibling buttons of one parent, so
// the toggles of two selectors never switch each other off.
constexpr int selectorRadioGroup = 1000;

/** What every toggle of both selectors shares: a clicking radio toggle that knows its place. */
void configureSelectorToggle (juce::TextButton& toggle, int index, const juce::String& text,
                              const juce::String& tooltip, juce::LookAndFeel& style)
{
    toggle.setRadioGroupId (selectorRadioGroup);
    toggle.setLookAndFeel (&style);
    toggle.setClickingTogglesState (true);
    toggle.setButtonText (text);
    // Read back by clickedIndex to learn which position a clicked toggle stands for.
    toggle.getProperties().set (zu::props::indexId, index);
    toggle.setTooltip (tooltip);
}
} // namespace

namespace clockselectors
{
void configureValueSlider (juce::Slider& slider)
{
    slider.setName ("ClockType");
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

int clickedIndex (const juce::Button* button, int lastIndex)
{
    // An off toggle yields -1, so a click only counts from the toggle that ends up on.
    if (button == nullptr || ! button->getToggleState())
        return -1;
    const int index = zu::props::integer (*button, zu::props::indexId, 0);
    // Clicking the toggle that is already on gives its own index, which equals lastIndex, so the
    // result is -1 and nothing is written again.
    return index >= 0 && index != lastIndex ? index : -1;
}

int toggleToShow (double sliderValue, int lastIndex, int numToggles)
{
    if (! std::isfinite (sliderValue))
        return -1;
    // Cut toward zero: 1.7 shows toggle 1, -0.5 becomes -0 and shows toggle 0, and 3.0 with three
    // toggles shows none.
    const double whole = std::trunc (sliderValue);
    if (whole < 0.0 || whole >= (double) numToggles || (int) whole == lastIndex)
        return -1;
    return (int) whole;
}

std::array<juce::Rectangle<int>, 2> clkGateBounds (int w, int h)
{
    // For h 44: upper (0, 0, w, 20) and lower (0, 21, w, 23), with a 1-px gap between. At 21 or
    // less the lower toggle gets no height.
    return { juce::Rectangle<int> (0, 0, w, juce::jmin (h, 20)),
             juce::Rectangle<int> (0, juce::jmin (h, 21), w, juce::jmax (h - 21, 0)) };
}

std::array<juce::Rectangle<int>, 3> clockTypeBounds (int w, int h, bool vertical)
{
    const int innerW = juce::jmax (w - 2, 0), innerH = juce::jmax (h - 2, 0);
    std::array<juce::Rectangle<int>, 3> bounds;
    if (vertical)
    {
        const int e = (int) (0.33 * innerH);
        const int f = (int) ((innerH - 3 * e) * 0.5);
        for (int i = 0; i < 3; ++i)
            bounds[(size_t) i] = { 1, f + i * e + 1, innerW, e };
    }
    else
    {
        // Each toggle takes 32 % of the inner width, and the leftover is split on both sides. For
        // w 102: inner 100, e 32, f 2, so the toggles sit at x 3, 35 and 67, each 32 wide and
        // touching.
        const int e = (int) (0.32 * innerW);
        const int f = (int) ((innerW - 3 * e) * 0.5);
        for (int i = 0; i < 3; ++i)
            bounds[(size_t) i] = { f + i * e + 1, 1, e, innerH };
    }
    return bounds;
}

} // namespace clockselectors

//==============================================================================
ClkGateButton::ClkGateButton()
{
    static const char* const tooltips[] = {
        "All steps advance according to the clock division setting.",
        "Gate step advances according to the clock division setting. Other steps increase with every active gate "
        "step. ",
    };
    static const char* const captions[] = { "Clock", "Gate" };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& toggle = buttons[i];
        addAndMakeVisible (toggle);
        configureSelectorToggle (toggle, (int) i, captions[i], tooltips[i], *style);
        toggle.onClick = [this, &toggle] { buttonClicked (&toggle); };

        // The same pair goes to the button colour ids and to the fields the animated button keeps.
        const juce::Colour on { 0xff737fbc }, off { 0xff27282c };
        toggle.setColour (juce::TextButton::buttonOnColourId, on);
        toggle.setColour (juce::TextButton::buttonColourId, off);
        toggle.onColour = on;
        toggle.offColour = off;
        toggle.onBrightness = 0.19f;
        toggle.offBrightness = 0.05f;
    }

    clockselectors::configureValueSlider (valueSlider);
    valueSlider.addListener (this);
}

ClkGateButton::~ClkGateButton()
{
    stopTimer (timerSync);
    valueSlider.removeListener (this);
    // Each toggle drops the shared style so none holds its pointer after the selector is gone.
    for (auto& toggle : buttons)
        toggle.setLookAndFeel (nullptr);
}

void ClkGateButton::resized()
{
    const auto bounds = clockselectors::clkGateBounds (getWidth(), getHeight());
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (bounds[i]);
}

void ClkGateButton::sliderValueChanged (juce::Slider*)
{
    // Each change restarts the 100 ms timer, so the toggles follow about 100 ms after the last
    // change.
    startTimer (timerSync, syncMs);
}

void ClkGateButton::buttonClicked (juce::Button* button)
{
    const int index = clockselectors::clickedIndex (button, lastIndex);
    if (index < 0)
        return;
    lastIndex = index;
    // Async: the slider's listeners, this one included, hear of it later, and the timer they start
    // finds the value equal to lastIndex.
    valueSlider.setValue (index, juce::sendNotificationAsync);
}

void ClkGateButton::timerCallback (int)
{
    // The timer keeps running: the slider may also change without telling anyone.
    const int index = clockselectors::toggleToShow (valueSlider.getValue(), lastIndex, (int) buttons.size());
    if (index < 0)
        return;
    lastIndex = index;
    // Set without notification, so no click reaches buttonClicked and nothing is written back. The
    // radio group switches the other toggle off.
    buttons[(size_t) index].setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
ClockTypeButton::ClockTypeButton (bool verticalLayout) : vertical (verticalLayout)
{
    static const char* const tooltips[] = { "The clock becomes normal notes", "The clock becomes triplet notes",
                                            "The clock becomes dotted notes" };

    using Edge = juce::Button::ConnectedEdgeFlags;
    // Each toggle marks the sides where a neighbour touches it: the first its right, the middle
    // both, the last its left. Columns use bottom and top the same way.
    const int rowEdges[] = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                             Edge::ConnectedOnLeft };
    const int columnEdges[] = { Edge::ConnectedOnBottom, Edge::ConnectedOnTop | Edge::ConnectedOnBottom,
                                Edge::ConnectedOnTop };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& toggle = buttons[i];
        addAndMakeVisible (toggle);
        configureSelectorToggle (toggle, (int) i, texts[(int) i], tooltips[i], *style);
        toggle.getProperties().set ("fontsize", 1.0);
        toggle.setConnectedEdges (vertical ? columnEdges[i] : rowEdges[i]);
        toggle.onClick = [this, &toggle] { buttonClicked (&toggle); };
    }

    clockselectors::configureValueSlider (valueSlider);
    valueSlider.addListener (this);
}

ClockTypeButton::~ClockTypeButton()
{
    stopTimer (timerSync);
    valueSlider.removeListener (this);
    for (auto& toggle : buttons)
        toggle.setLookAndFeel (nullptr);
}

void ClockTypeButton::resized()
{
    const auto bounds = clockselectors::clockTypeBounds (getWidth(), getHeight(), vertical);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].setBounds (bounds[i]);
}

void ClockTypeButton::sliderValueChanged (juce::Slider*)
{
    startTimer (timerSync, syncMs);
}

// A juce::Value change takes the same path as a slider change.
void ClockTypeButton::valueChanged (juce::Value&)
{
    startTimer (timerSync, syncMs);
}

void ClockTypeButton::buttonClicked (juce::Button* button)
{
    const int index = clockselectors::clickedIndex (button, lastIndex);
    if (index < 0)
        return;
    lastIndex = index;
    valueSlider.setValue (index, juce::sendNotificationAsync);
}

void ClockTypeButton::timerCallback (int)
{
    const int index = clockselectors::toggleToShow (valueSlider.getValue(), lastIndex, (int) buttons.size());
    if (index >= 0)
    {
        lastIndex = index;
        buttons[(size_t) index].setToggleState (true, juce::dontSendNotification);
    }
    // Stops after one check whether or not a toggle changed, so a later silent slider change only
    // shows after the next notification.
    stopTimer (timerSync);
}
