#include "gui/panels/PatternSlotButton.h"

#include "gui/editor/PluginEditor.h"
#include "gui/lanes/MousePosition.h"
#include "gui/lanes/StepStripCommon.h"

namespace
{
SnapButtonBase::MenuShower& slotMenuShower()
{
    static SnapButtonBase::MenuShower instance;
    return instance;
}
} // namespace

SnapButtonBase::SnapButtonBase (int slotIndex) : slot (slotIndex)
{}

void SnapButtonBase::setMenuShowerForTests (MenuShower shower)
{
    slotMenuShower() = std::move (shower);
}

void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    // Headless JUCE drops the buttons from the real-time modifiers; the event still has them.
    if (stepstrip::isRightOrCtrl (e))
        openSlotMenu();
    else
        AniButton::mouseDown (e);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& e)
{
    // The release of a menu press must not complete a click (which would select the slot).
    if (stepstrip::isRightOrCtrl (e))
        setState (buttonNormal);
    else
        AniButton::mouseUp (e);
}

void SnapButtonBase::openSlotMenu()
{
    auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>();
    if (editor == nullptr)
    {
        setState (buttonNormal);
        return;
    }

    juce::PopupMenu menu;
    menu.addItem (itemCopy, "Copy");
    menu.addItem (itemPaste, "Paste");
    menu.addItem (itemClear, "Clear");

    // The target component first: it would overwrite the point given before it.
    const auto mouse = mouseposition::onScreen().roundToInt();
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 })
                             .withMinimumWidth (menuMinimumWidth)
                             .withStandardItemHeight (menuItemHeight);

    // The strip may be gone when the menu closes (folded, also by the host's "A_z").
    juce::Component::SafePointer<DormikAudioProcessorEditor> safeEditor (editor);
    juce::Component::SafePointer<SnapButtonBase> safeButton (this);
    auto handler = [safeEditor, safeButton] (int result) {
        if (safeEditor != nullptr && safeButton != nullptr)
            safeButton->applyMenuResult (safeEditor->processor, result);
    };

    if (auto& shower = slotMenuShower())
        shower (menu, options, std::move (handler));
    else
        menu.showMenuAsync (options, std::move (handler));

    // A menu press neither presses nor toggles the slot.
    setState (buttonNormal);
}

void SnapButtonBase::applyMenuResult (DormikAudioProcessor& processor, int result) const
{
    switch (result)
    {
        case itemCopy: processor.copySourcePattern = slot; break;
        case itemPaste:
        {
            // The source stays remembered, so it can be pasted again.
            const int source = processor.copySourcePattern;
            if (source != slot && source >= 0 && slot >= 0)
                processor.copyPasteSnapshot (source, slot);
            break;
        }
        case itemClear: processor.clearPtrn (slot); break;
        default: break;
    }
}
