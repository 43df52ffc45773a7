#include "gui/toolkit/GlbSizeKnob.h"

#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/GlbSizePopPanel.h"

namespace
{
// From the editor's right edge to the pop-up's left edge, and its top as a share of the height.
constexpr int popupRightInset = 313;
constexpr float popupTopShare = 0.13f;
} // namespace

GlbSizeKnob::~GlbSizeKnob() = default;

void GlbSizeKnob::mouseDown (const juce::MouseEvent& e)
{
    pressAsked = confirmFlag;
    if (! confirmFlag)
    {
        juce::Slider::mouseDown (e);
        return;
    }
    openConfirmation();
}

void GlbSizeKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! pressAsked)
        juce::Slider::mouseDrag (e);
}

void GlbSizeKnob::mouseUp (const juce::MouseEvent& e)
{
    if (! pressAsked)
        juce::Slider::mouseUp (e);
    pressAsked = false;
}

void GlbSizeKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! confirmFlag)
        juce::Slider::mouseDoubleClick (e);
}

void GlbSizeKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! confirmFlag)
        juce::Slider::mouseWheelMove (e, wheel);
}

void GlbSizeKnob::openConfirmation()
{
    auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    // The new one first: the old one goes when the slot takes the new one.
    auto popup = std::make_unique<GlbSizePopPanel> (*editor);
    editor->sizePopup = std::move (popup);
    auto& panel = *editor->sizePopup;
    editor->addAndMakeVisible (panel);
    panel.setAlwaysOnTop (true);
    panel.setBounds (editor->getWidth() - popupRightInset, (int) ((float) editor->getHeight() * popupTopShare),
                     sizepopup::width, sizepopup::height);
}
