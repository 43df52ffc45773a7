#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The fold-out strip at the bottom of the main panel. It is built when the strip unfolds and
    deleted when it folds; the global controls, the scale editor and the pattern panel take the
    three areas of mainlayout::computeBottom, left to right. */
class BottomPanel : public juce::Component
{
public:
    BottomPanel();
    ~BottomPanel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
