/*
 * Checks the clock-type, clock/gate and scale-order selectors, each a set of radio toggles backed
 * by a hidden value slider. The tests cover how toggle bounds are split from the selector's size
 * and how each toggle is built. A click writes its index into the slider. The slider reaches the
 * toggles only when a timer polls it, so tests pump the message loop before checking toggle
 * states. The two pure rules, toggleToShow and clickedIndex, are also checked as tables of inputs
 * and results.
 */
#include "gui/editor/ClockSelectors.h"
#include "gui/editor/TpScaleOrderButton.h"

#include "support/GuiFixture.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
// Copies every toggle's state into one array, so a single EXPECT_EQ compares the whole selector
// and its failure message shows all states.
template <size_t N>
std::array<bool, N> toggleStates (const std::array<AniButton, N>& toggles)
{
    std::array<bool, N> states {};
    for (size_t i = 0; i < N; ++i)
        states[i] = toggles[i].getToggleState();
    return states;
}
} // namespace

// The row toggles start 31 pixels apart (3, 34, 65) and are each 31 wide, so they abut with no
// gap. Each is inset one pixel from the top and bottom of the 30-pixel height.
TEST (ClockSelectors, Layouts)
{
    ClockTypeButton row (false);
    row.setSize (100, 30);
    const int xs[] = { 3, 34, 65 };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (row.buttons[i].getBounds(), juce::Rectangle<int> (xs[i], 1, 31, 28)) << i;

    // A column splits the height the same way (0.33 of it per toggle).
    const auto column = clockselectors::clockTypeBounds (30, 100, true);
    // The column toggles are 32 tall and start 64 apart (2 to 66), so each is 32 apart from the
    // next and they touch.
    EXPECT_EQ (column[0], juce::Rectangle<int> (1, 2, 28, 32));
    EXPECT_EQ (column[2], juce::Rectangle<int> (1, 66, 28, 32));
    // A 2 by 2 area is too small to hold any toggle, so every rectangle comes out empty rather
    // than negative.
    for (const auto& r : clockselectors::clockTypeBounds (2, 2, false))
        EXPECT_TRUE (r.isEmpty());

    // Clock takes the top half (0 to 20). Gate starts one pixel lower and gets the 19 pixels that
    // remain.
    ClkGateButton clkGate;
    clkGate.setSize (60, 40);
    EXPECT_EQ (clkGate.buttons[0].getBounds(), juce::Rectangle<int> (0, 0, 60, 20));
    EXPECT_EQ (clkGate.buttons[1].getBounds(), juce::Rectangle<int> (0, 21, 60, 19));
    // At 15 pixels high the clock toggle takes all of it, and the gate toggle collapses to zero
    // height at y 15.
    const auto low = clockselectors::clkGateBounds (60, 15);
    EXPECT_EQ (low[0].getHeight(), 15);
    EXPECT_EQ (low[1], juce::Rectangle<int> (0, 15, 60, 0));
}

// Checks the texts, tooltips, connected edges, radio group and "index" property that each toggle
// is given at construction.
TEST (ClockSelectors, TogglesAsBuilt)
{
    ClkGateButton clkGate;
    EXPECT_EQ (clkGate.buttons[0].getButtonText(), "Clock");
    EXPECT_EQ (clkGate.buttons[1].getButtonText(), "Gate");
    EXPECT_EQ (clkGate.buttons[1].getTooltip(), "Gate step advances according to the clock division setting. Other "
                                                "steps increase with every active gate step. ");
    EXPECT_EQ (clkGate.valueSlider.getName(), "ClockType");
    // The value slider is never added as a child, so it holds state but is never shown.
    EXPECT_EQ (clkGate.valueSlider.getParentComponent(), nullptr);

    ClockTypeButton row (false);
    using Edge = juce::Button::ConnectedEdgeFlags;
    // Only inner edges are flagged as connected, so the outer corners of the row stay rounded.
    EXPECT_EQ (row.buttons[0].getConnectedEdgeFlags(), Edge::ConnectedOnRight);
    EXPECT_EQ (row.buttons[1].getConnectedEdgeFlags(), Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    EXPECT_EQ (row.buttons[2].getConnectedEdgeFlags(), Edge::ConnectedOnLeft);
    ClockTypeButton column (true);
    EXPECT_EQ (column.buttons[1].getConnectedEdgeFlags(), Edge::ConnectedOnTop | Edge::ConnectedOnBottom);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (row.buttons[i].getButtonText(), row.texts[(int) i]);
        // The "index" property is what clickedIndex reads to map a clicked toggle back to a slider
        // value.
        EXPECT_EQ ((int) row.buttons[i].getProperties()["index"], (int) i);
        EXPECT_EQ (row.buttons[i].getRadioGroupId(), 1000);
    }
}

// A click writes the toggle's index into the slider and lastIndex. The toggles keep the state the
// click gave them, even after several timer periods.
TEST (ClockSelectors, AClickWritesTheSliderAndChangesNoToggle)
{
    ClkGateButton clkGate;
    clkGate.setSize (60, 40);

    clkGate.buttons[1].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return clkGate.valueSlider.getValue() == 1.0; }));
    EXPECT_EQ (clkGate.lastIndex, 1);
    pumpPast (3 * ClkGateButton::syncMs);
    EXPECT_EQ (toggleStates (clkGate.buttons), (std::array<bool, 2> { false, true }));

    // A click on the toggle that is already on writes nothing.
    clkGate.valueSlider.setValue (7.0, juce::dontSendNotification);
    // lastIndex is already 1, so clickedIndex returns -1 and the slider keeps 7 instead of being
    // reset to 1.
    clkGate.buttons[1].triggerClick();
    pumpPast (50);
    EXPECT_EQ (clkGate.valueSlider.getValue(), 7.0);
}

// A slider change is not shown right away, even with a synchronous notification. It appears only
// after the sync timer fires.
TEST (ClockSelectors, TheSliderReachesTheTogglesAfterTheTimer)
{
    ClkGateButton clkGate;
    clkGate.valueSlider.setValue (1.0, juce::sendNotificationSync);
    EXPECT_FALSE (clkGate.buttons[1].getToggleState());
    ASSERT_TRUE (pumpUntil ([&] { return clkGate.buttons[1].getToggleState(); }));
    EXPECT_FALSE (clkGate.buttons[0].getToggleState());

    // A value without a toggle changes nothing, and the timer keeps watching: a change made
    // without notification still shows.
    clkGate.valueSlider.setValue (5.0, juce::sendNotificationSync);
    pumpPast (3 * ClkGateButton::syncMs);
    EXPECT_EQ (toggleStates (clkGate.buttons), (std::array<bool, 2> { false, true }));
    EXPECT_EQ (clkGate.lastIndex, 1);
    clkGate.valueSlider.setValue (2.0, juce::sendNotificationSync);
    pumpPast (3 * ClkGateButton::syncMs);
    EXPECT_EQ (clkGate.lastIndex, 1);
    // This change has no notification, yet it still shows, which proves the timer polls the slider
    // rather than waiting for a listener.
    clkGate.valueSlider.setValue (0.0, juce::dontSendNotification);
    EXPECT_TRUE (pumpUntil ([&] { return clkGate.buttons[0].getToggleState(); }));

    // The clock-type selector stops its timer once it has shown a change.
    ClockTypeButton row (false);
    // ClockTypeButton stops its sync timer after its first shown change. A later value is
    // therefore never picked up and lastIndex stays 2.
    row.valueSlider.setValue (2.0, juce::sendNotificationSync);
    ASSERT_TRUE (pumpUntil ([&] { return row.buttons[2].getToggleState(); }));
    EXPECT_FALSE (row.isTimerRunning (ClockTypeButton::timerSync));
    row.valueSlider.setValue (5.0, juce::sendNotificationSync);
    pumpPast (3 * ClockTypeButton::syncMs);
    EXPECT_TRUE (row.buttons[2].getToggleState());
    EXPECT_EQ (row.lastIndex, 2);
}

// toggleToShow truncates the value to an index (1.9 gives 1). It returns -1 when that index equals
// last, is negative, is not below the toggle count, or comes from NaN.
TEST (ClockSelectors, RulesAsTables)
{
    struct ShowCase
    {
        double value;
        int last, toggles, expected;
    };
    const ShowCase shows[] {
        { 1.0, 0, 2, 1 },   { 1.9, 0, 2, 1 },  { 0.0, 0, 2, -1 }, { 2.0, 0, 2, -1 },
        { -1.0, 1, 2, -1 }, { 5.0, 0, 3, -1 }, { 2.0, 0, 3, 2 },  { std::nan (""), 0, 3, -1 },
    };
    for (const auto& c : shows)
        EXPECT_EQ (clockselectors::toggleToShow (c.value, c.last, c.toggles), c.expected) << c.value << " " << c.last;

    // The second argument of clickedIndex acts as the index already shown. A result equal to it
    // gives -1, as do null, an off toggle and a negative index. A toggle without "index" counts as
    // 0.
    juce::TextButton toggle;
    EXPECT_EQ (clockselectors::clickedIndex (nullptr, 0), -1);
    EXPECT_EQ (clockselectors::clickedIndex (&toggle, 1), -1); // off
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (clockselectors::clickedIndex (&toggle, 1), 0); // no "index": 0
    toggle.getProperties().set ("index", -2);
    EXPECT_EQ (clockselectors::clickedIndex (&toggle, 1), -1);
    toggle.getProperties().set ("index", 2);
    EXPECT_EQ (clockselectors::clickedIndex (&toggle, 2), -1);
    EXPECT_EQ (clockselectors::clickedIndex (&toggle, 0), 2);
}

// Two toggles in a 100-wide selector each get half the width, so the second starts at x 50.
TEST (ClockSelectors, OrderSelectorHoldsTwoToggles)
{
    TpScaleOrderButton order;
    order.setSize (100, 20);
    EXPECT_EQ (order.buttons[0].getButtonText(), "Before Scale");
    EXPECT_EQ (order.buttons[1].getButtonText(), "After Scale");
    EXPECT_EQ (order.buttons[1].getBounds(), juce::Rectangle<int> (50, 0, 50, 20));
}
