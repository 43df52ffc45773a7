#pragma once

#include "gui/toolkit/AniWidgets.h"

#include <functional>

class DormikAudioProcessor;

/**
    One pattern slot of a pattern selector (slot i stands for pattern i + 1). A plain click
    selects through the selector; a right or ctrl press opens the slot menu ("Copy", "Paste",
    "Clear"), which acts on the processor's pattern snapshots. The copy source belongs to the
    processor, so a copy survives the strip's folding and the window's closing.

    Built in place with its index (a hover-fading button cannot be copied); the selector sets
    everything else it shows.
*/
class SnapButtonBase : public AniButton
{
public:
    static constexpr int itemCopy = 1;
    static constexpr int itemPaste = 2;
    static constexpr int itemClear = 3;

    /** The menu's size in design pixels: JUCE scales a menu with its target's zoom already. */
    static constexpr int menuMinimumWidth = 90;
    static constexpr int menuItemHeight = 31;

    explicit SnapButtonBase (int slotIndex);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** What a menu choice does to the processor for this slot (0: dismissed, nothing). */
    void applyMenuResult (DormikAudioProcessor& processor, int result) const;

    const int slot;

    /** Shows a slot menu; tests put their own in place of JUCE's asynchronous menu (an empty
        function restores it). */
    using MenuShower =
        std::function<void (juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)>;
    static void setMenuShowerForTests (MenuShower shower);

private:
    void openSlotMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButtonBase)
};
