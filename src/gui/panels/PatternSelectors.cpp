/*
 * Builds the twelve-slot pattern selectors. The base class ties the slots to the main tree's
 * pattern-select property through a hidden slider; the two subclasses only style and place the
 * slots, as a 2 x 6 grid or as one octave of keys. A slot click sets the slider synchronously and
 * asks an enclosing MainPanel for its lane-length check. Any change of the slider's value restarts
 * a follow timer, and the timer turns the matching slot on without notification. Each subclass
 * sets its shared style when built and clears it in its destructor, before that style member is
 * destroyed.
 */
#include "gui/panels/PatternSelectors.h"

#include "gui/editor/MainPanel.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/PropertyIds.h"

#include <cmath>
#include <utility>

namespace
{
// One step per slot. The same range repairs the stored value and attaches the slider, so any
// stored index the slider keeps maps to a slot.
const juce::NormalisableRange<double> patternIndexRange { 0.0, 11.0, 1.0 };
constexpr int slotLaneCheckDelayMs = 300;

// The slots cannot be copied, so the pack expands into one constructor call per index and each
// array element is built in place from its prvalue. For example, indices 0..11 give slots 0..11.
template <size_t... Index>
std::array<SnapButtonBase, sizeof...(Index)> makeSnapButtons (std::index_sequence<Index...>)
{
    return { { SnapButtonBase ((int) Index)... } };
}

/** Grid slots join their neighbours, so only the four outer corners of the block are rounded:
    sideways within a row, and the end slots of each row also towards the other row. */
int gridConnectedEdges (int slot) noexcept
{
    using B = juce::Button;
    // Slot 0 gives ConnectedOnRight | ConnectedOnBottom and slot 11 gives ConnectedOnLeft |
    // ConnectedOnTop, while slots 1..4 and 7..10 join only sideways.
    const int column = slot % 6;
    const int towardsOtherRow = slot < 6 ? B::ConnectedOnBottom : B::ConnectedOnTop;
    if (column == 0)
        return B::ConnectedOnRight | towardsOtherRow;
    if (column == 5)
        return B::ConnectedOnLeft | towardsOtherRow;
    return B::ConnectedOnLeft | B::ConnectedOnRight;
}
} // namespace

PatternSelector::PatternSelector (juce::ValueTree mainTree, ZuParamAttacher& binder)
    : slots (makeSnapButtons (std::make_index_sequence<numSlots>()))
{
    for (auto& slot : slots)
    {
        addAndMakeVisible (slot);
        // Within the radio group, turning one slot on turns the others off. Clicking only toggles
        // a slot on because of setClickingTogglesState.
        slot.setRadioGroupId (radioGroup);
        slot.setClickingTogglesState (true);
        slot.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff737fbc));
        slot.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
        slot.setColour (juce::TextButton::textColourOffId, juce::Colour (0xb2ffffff));
        slot.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1a1b1e));
        slot.setTooltip ("Select active pattern. Right click to access editing features.");
        slot.onColour = juce::Colour (0xff737fbc);
        slot.onBrightness = 0.19f;
        slot.offColour = juce::Colour (0xff27282c);
        slot.offBrightness = 0.07f;
        // Slot 0 is labelled "1", matching pattern numbers.
        slot.setButtonText (juce::String (slot.slot + 1));
        // buttonClicked receives a plain Button pointer and reads the slot's index back from this
        // property.
        slot.getProperties().set ("index", slot.slot);
        // The array never moves, so the captured slot reference stays valid for the selector's
        // lifetime.
        slot.onClick = [this, &slot] { buttonClicked (&slot); };
    }

    hiddenSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    hiddenSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // A stored index the slider cannot show would come back as an undoable edit.
    replaceUnshowableValue (mainTree, trelvo::ids::patternSelect, patternIndexRange);
    binder.attachToSlider (mainTree, trelvo::ids::patternSelect, 0.0f, patternIndexRange, hiddenSlider);
    // Listening to the slider's Value catches every change, whether it comes from a click here or
    // from anywhere else.
    hiddenSlider.getValueObject().addListener (this);

    // The slot comes from the value the binder has just set, and it is switched on without
    // notification so that building writes nothing back.
    shownIndex = clampedIndex (hiddenSlider.getValue(), numSlots - 1);
    slots[(size_t) shownIndex].setToggleState (true, juce::dontSendNotification);
}

PatternSelector::~PatternSelector()
{
    // Without this, a pending follow or a late value change could call into a selector that is
    // being destroyed.
    stopTimer (timerFollow);
    hiddenSlider.getValueObject().removeListener (this);
}

void PatternSelector::setSlotStyle (juce::LookAndFeel* slotStyle)
{
    for (auto& slot : slots)
        slot.setLookAndFeel (slotStyle);
}

void PatternSelector::buttonClicked (juce::Button* button)
{
    // Slots that the radio group switches off report a click too.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int index = (int) button->getProperties().getWithDefault ("index", 0);
    // Clicking the slot already shown writes nothing, and neither does a missing property, which
    // reads as 0 when slot 0 is shown.
    if (index < 0 || index == shownIndex)
        return;

    // Set before the write, so the follow timer started by the synchronous valueChanged finds
    // nothing left to change.
    shownIndex = index;
    // With sendNotificationSync, the slider's listeners run before setValue returns.
    hiddenSlider.setValue ((double) index, juce::sendNotificationSync);

    // Outside a MainPanel, no lane-length check is requested.
    if (auto* mainPanel = findParentComponentOfClass<MainPanel>())
        mainPanel->startTimer (MainPanel::timerLaneLengthCheck, slotLaneCheckDelayMs);
}

void PatternSelector::valueChanged (juce::Value&)
{
    // Each change restarts the timer, so a burst of changes shows only the last one, 100 ms after
    // it.
    startTimer (timerFollow, followDelayMs);
}

void PatternSelector::timerCallback (int id)
{
    if (id != timerFollow)
        return;
    // The timer is used once per change.
    stopTimer (timerFollow);

    // Only shows the slot: no click, so nothing is written back.
    const double value = hiddenSlider.getValue();
    // NaN or infinity becomes -1, which is rejected. A value of 3.0 shows slot 3, labelled "4".
    const int index = std::isfinite (value) ? (int) value : -1;
    if (index != shownIndex && index >= 0 && index < numSlots)
    {
        shownIndex = index;
        // The radio group switches the previously shown slot off.
        slots[(size_t) index].setToggleState (true, juce::dontSendNotification);
    }
}

//==============================================================================
PatternButton::PatternButton (juce::ValueTree mainTree, ZuParamAttacher& binder)
    : PatternSelector (std::move (mainTree), binder)
{
    setSlotStyle (&style.get());
    for (auto& slot : slots)
        slot.setConnectedEdges (gridConnectedEdges (slot.slot));
}

PatternButton::~PatternButton()
{
    // The slots are destroyed later, with the base class, so they must not keep pointing at the
    // style member, which goes first.
    setSlotStyle (nullptr);
}

juce::Rectangle<int> PatternButton::slotBounds (int slot) noexcept
{
    // Cells are 53 px apart: 52 px wide plus a 1 px gap. For example, slot 7 lands at (53, 33).
    return { 53 * (slot % 6), slot < 6 ? 0 : 33, 52, 32 };
}

void PatternButton::resized()
{
    for (auto& slot : slots)
        slot.setBounds (slotBounds (slot.slot));
}

//==============================================================================
PatternButton2::PatternButton2 (juce::ValueTree mainTree, ZuParamAttacher& binder)
    : PatternSelector (std::move (mainTree), binder)
{
    setSlotStyle (&style.get());
}

PatternButton2::~PatternButton2()
{
    setSlotStyle (nullptr);
}

juce::Rectangle<int> PatternButton2::slotBounds (int slot) noexcept
{
    // White keys C D E F G A B in the lower row; each black key 22 px right of the white key to its left.
    constexpr int keyX[] = { 0, 22, 42, 64, 84, 126, 148, 168, 190, 210, 232, 252 };
    constexpr bool black[] = { false, true, false, true, false, false, true, false, true, false, true, false };
    // An out-of-range slot is clamped into the table. For example, slot 1 (a black key) lands at
    // (22, 0) and slot 2 at (42, 34).
    const int i = juce::jlimit (0, 11, slot);
    return { keyX[i], black[i] ? 0 : 34, 34, 34 };
}

void PatternButton2::resized()
{
    for (auto& slot : slots)
        slot.setBounds (slotBounds (slot.slot));
}
