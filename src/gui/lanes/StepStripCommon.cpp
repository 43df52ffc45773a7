/*
 * Helpers that the value strip and the toggle strip share: step and lock geometry, building and
 * binding the per-step lock toggles, reading the step-lock property, reading a lane's init value
 * through the editor's processor, and small mouse, random and rotate helpers. buildLockButton runs
 * once per toggle when a strip is built. bindLockButtons runs when the lane binds; it recolours
 * and hides the toggles, and only showLocks makes them visible again.
 */
#include "gui/lanes/StepStripCommon.h"

#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"

#include <algorithm>
#include <cmath>

namespace stepstrip
{
juce::Rectangle<int> stepBounds (juce::Rectangle<int> column)
{
    // Example: a 57-pixel column at x 114 gives a step at x 115, 56 wide; a zero-width column
    // gives width 0, not -1.
    return { column.getX() + 1, 0, std::max (column.getWidth() - 1, 0), column.getHeight() };
}

juce::Rectangle<int> lockBounds (juce::Rectangle<int> column)
{
    const int w = std::max (column.getWidth() - 1, 0);
    const int h = column.getHeight();
    const int side = std::min (w, 10);
    const int height = std::min (h, 10);
    // Example: a 57 x 40 column at x 0 gives w 56 and side 10, so the lock sits at (47, 30) and is
    // 8 x 8. A column 1 pixel wide gives a lock of width 0.
    return { column.getX() + 1 + w - side, h - height, std::max (side, 2) - 2, std::max (height, 2) - 2 };
}

void buildLockButton (AniButton& lock, juce::LookAndFeel& style, juce::Component& parent)
{
    // Added after all steps, so the locks lie on top.
    parent.addAndMakeVisible (lock);
    lock.setButtonText ({});
    lock.setLookAndFeel (&style);
    lock.setClickingTogglesState (true);
    lock.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff37393c));
    // Kept by a change of enablement before binding gives the lane's colours.
    lock.offColour = juce::Colour (0xff37393c);
    lock.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    lock.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1a1c1f));
    lock.setTooltip ("Step Lock");
}

void bindLockButtons (std::array<AniButton, numSteps>& locks, ZuParamAttacher& binder, juce::ValueTree& tree,
                      const juce::String& stepPrefix, juce::Colour onColour, juce::Colour offColour)
{
    // Example: step prefix "B_c" becomes "B_d", so step 3's lock binds to "B_d3"; a prefix shorter
    // than two characters leaves just "d".
    const auto lockPrefix = (stepPrefix.length() >= 2 ? stepPrefix.dropLastCharacters (1) : juce::String()) + "d";
    for (int i = 0; i < numSteps; ++i)
    {
        auto& lock = locks[(size_t) i];
        lock.setColour (juce::TextButton::buttonOnColourId, onColour);
        lock.setColour (juce::TextButton::buttonColourId, offColour);
        lock.onColour = onColour;
        lock.onBrightness = 0.2f;
        lock.offColour = offColour;
        lock.offBrightness = 0.07f;
        lock.setVisible (false);
        const juce::Identifier id (lockPrefix + juce::String (i));
        // The repair runs before attachToButton, so the attachment reads the tree after it.
        replaceUnshowableToggle (tree, id);
        binder.attachToButton (tree, id, false, lock);
    }
}

void showLocks (std::array<AniButton, numSteps>& locks, bool show)
{
    for (auto& lock : locks)
        lock.setVisible (show);
}

bool stepLocksOn (const juce::ValueTree& tree)
{
    // Read as its text's leading integer: stored as text, a number, a bool or not at all.
    return tree.getProperty (trelvo::ids::stepLocks).toString().getIntValue() >= 1;
}

int initValueParamIndex (int laneRow) noexcept
{
    static constexpr int indices[] { 12, 16, 20, 10, 33, 39, 45, 47, 51, 54, 61, 68, 74, 85 };
    // A row outside the table gives -1, and initValue then leaves the value at 0.
    return laneRow >= 0 && laneRow < (int) std::size (indices) ? indices[laneRow] : -1;
}

std::optional<float> initValue (const juce::Component& strip, int laneRow)
{
    // Without an editor above the strip there is no processor to ask, which the empty optional
    // tells apart from a real 0.
    auto* editor = strip.findParentComponentOfClass<DormikAudioProcessorEditor>();
    if (editor == nullptr)
        return std::nullopt;

    float value = 0.0f;
    const int index = initValueParamIndex (laneRow);
    if (index >= 0)
        editor->processor.getValueFromValueTree (value, index);
    return value;
}

bool isRightOrCtrl (const juce::MouseEvent& e)
{
    const auto now = juce::ModifierKeys::getCurrentModifiersRealtime();
    // Both the live modifier state and the event's are checked, so a key that goes down after the
    // event still counts.
    return now.isRightButtonDown() || now.isCtrlDown() || e.mods.isRightButtonDown() || e.mods.isCtrlDown();
}

float nextChance (juce::Random& random)
{
    // The cap keeps the result below 1 whatever nextFloat returns.
    return std::min (random.nextFloat(), 0.99999988f);
}

void rotateByOne (std::vector<double>& values, bool right)
{
    if (values.size() < 2)
        return;
    if (right)
        std::rotate (values.rbegin(), values.rbegin() + 1, values.rend());
    else
        std::rotate (values.begin(), values.begin() + 1, values.end());
}
} // namespace stepstrip
