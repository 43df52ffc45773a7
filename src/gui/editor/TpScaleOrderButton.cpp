/*
 * Builds two toggles in radio group 1000, captioned before and after scale, each tagged with its
 * index. The component's width is split between them.
 */
#include "gui/editor/TpScaleOrderButton.h"

#include "gui/toolkit/StyleProperties.h"

TpScaleOrderButton::TpScaleOrderButton()
{
    static const char* const captions[] = { "Before Scale", "After Scale" };
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& toggle = buttons[i];
        toggle.setButtonText (captions[i]);
        toggle.setRadioGroupId (1000);
        toggle.setClickingTogglesState (true);
        // Stores 0 or 1 under zu::props::indexId, the same key the play-mode buttons use.
        toggle.getProperties().set (zu::props::indexId, (int) i);
        addAndMakeVisible (toggle);
    }
}

void TpScaleOrderButton::resized()
{
    auto area = getLocalBounds();
    // The left half is rounded down, so with an odd width the spare pixel goes right: a width of
    // 101 gives 50 and 51.
    buttons[0].setBounds (area.removeFromLeft (getWidth() / 2));
    buttons[1].setBounds (area);
}
