#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/TextButtonStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The confirmation's layout, apart from the panel. */
namespace sizepopup
{
constexpr int width = 289;
constexpr int height = 149;

struct Layout
{
    juce::Rectangle<int> title, question1, question2, no, yes;
};

/** 24-px margins; from the top the title, a gap of 8 and the two question lines, 15 high each;
    along the bottom, 24 high, "No" (at most 61 wide) on the left and "Yes" (at most 176) ending
    at the right margin. */
Layout layoutFor (int w, int h);
} // namespace sizepopup

/**
    "CHANGE ALL LANES": asks before the lane-count knob sets lanes of different lengths to one
    length. "Yes" posts the editor's command 1006 (which also unlocks the knob), "No" 1007; the
    editor deletes the panel in both cases, after the click has returned. It sits in the editor
    in unscaled editor pixels, always on top.
*/
class GlbSizePopPanel : public juce::Component
{
public:
    explicit GlbSizePopPanel (juce::Component& editor);
    ~GlbSizePopPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::DrawablePath textPath;

private:
    juce::SharedResourcePointer<ZuCLAF_OkButton> buttonStyle;

public:
    AniButton noButton;
    AniButton yesButton;

private:
    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlbSizePopPanel)
};
