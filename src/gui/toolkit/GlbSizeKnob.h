#pragma once

#include "gui/toolkit/AniWidgets.h"

/**
    The gate header's lane-count knob ("General lane length"). While the lanes' lengths differ
    (confirmFlag, set and cleared by the main panel's length check, cleared by "Yes" in the
    confirmation) it does not turn: a press opens the confirmation pop-up in the editor, and the
    wheel and a double-click do nothing. The double-click matters: the binder's return to the
    default bypasses mouseDown and would set every lane to 16 steps unasked. Message thread only.
*/
class GlbSizeKnob : public AniSlider
{
public:
    GlbSizeKnob() = default;
    ~GlbSizeKnob() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Opens the confirmation as the editor's only one, replacing an open one; nothing without
        an editor ancestor. */
    void openConfirmation();

    bool confirmFlag = false;

private:
    // The press that opened the confirmation drags nothing when the mouse moves on.
    bool pressAsked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlbSizeKnob)
};
