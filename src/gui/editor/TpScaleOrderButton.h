#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** Transposition before or after scale folding as two radio toggles. The global controls hold
    one but choose the order through their menu; this selector is never shown. */
class TpScaleOrderButton : public juce::Component
{
public:
    TpScaleOrderButton();

    void resized() override;

    std::array<juce::TextButton, 2> buttons; // "Before Scale" (index 0), "After Scale" (index 1)

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TpScaleOrderButton)
};
