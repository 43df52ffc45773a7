#pragma once

#include "gui/toolkit/AniWidgets.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <vector>

class ZuParamAttacher;

/** What the value strip and the toggle strip share: layout, locks, lock rule and binding repair. */
namespace stepstrip
{
constexpr int numSteps = 16;

/** A step fills its column but the column's first pixel. */
juce::Rectangle<int> stepBounds (juce::Rectangle<int> column);
/** The lock toggle: an 8 x 8 square in the step's bottom-right corner at normal sizes. */
juce::Rectangle<int> lockBounds (juce::Rectangle<int> column);

/** Builds one step-lock toggle (style, colours, tooltip) and adds it to parent, visible. */
void buildLockButton (AniButton& lock, juce::LookAndFeel& style, juce::Component& parent);

/** Colours, hides and binds the locks to stepPrefix without its last character + "d" + i. */
void bindLockButtons (std::array<AniButton, numSteps>& locks, ZuParamAttacher& binder, juce::ValueTree& tree,
                      const juce::String& stepPrefix, juce::Colour onColour, juce::Colour offColour);

/** Step locks are on: "A_x" of the tree read as an integer (absent or not a number: 0) is 1 or more. */
bool stepLocksOn (const juce::ValueTree& tree);

/** Enables the steps and their locks up to the last step (0..15) and disables the rest. */
template <typename Steps>
void enableUpTo (Steps& steps, std::array<AniButton, numSteps>& locks, int last)
{
    for (int i = 0; i < numSteps; ++i)
    {
        steps[(size_t) i].setEnabled (i <= last);
        locks[(size_t) i].setEnabled (i <= last);
    }
}

/** Shows or hides every lock toggle. */
void showLocks (std::array<AniButton, numSteps>& locks, bool show);

/** Parameter table index of a lane row's Init Value "<L>_e"; -1 outside 0..13. */
int initValueParamIndex (int laneRow) noexcept;

/** The plain value of a lane row's Init Value, read through the processor of the editor that
    holds strip (0 for a row outside 0..13); nothing when no editor holds it. */
std::optional<float> initValue (const juce::Component& strip, int laneRow);

/** The right button or the ctrl key is down, now or in the event. */
bool isRightOrCtrl (const juce::MouseEvent& e);

/** A value in [0, 1) for the density test of a randomize. */
float nextChance (juce::Random& random);

/** Rotates by one place: to the right (the last value wraps to the front) or to the left. */
void rotateByOne (std::vector<double>& values, bool right);
} // namespace stepstrip
