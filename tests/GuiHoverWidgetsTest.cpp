/*
 * Tests the hover fades of AniButton, AniSlider and AniCombo without a message loop. Each test
 * calls mouseEnter or mouseExit directly, then drives timerCallback by hand and reads what each
 * tick leaves behind. For buttons and sliders that is the fade property under fadeId; for combos
 * it is only their colours and the timer state. Colours are checked as each base colour brightened
 * by the fade times a brightness factor. Repaints are counted through a CachedComponentImage stub
 * installed on the widget.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/StyleProperties.h"

#include <vector>

namespace
{
using zu::props::fadeId;

// Builds a synthetic event on the main mouse source at the origin, with zero pressure,
// orientation, rotation and tilt. Both the event component and the originator are c, both times
// are now, and it has no clicks and no drag.
juce::MouseEvent mouseEventFor (juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             {},
             {},
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &c,
             &c,
             now,
             {},
             now,
             0,
             false };
}

/** Counts repaint requests of a visible component without any display. */
struct RepaintCounter : juce::CachedComponentImage
{
    // Incremented on every invalidation, whole or partial; tests reset it to zero before the step
    // they measure.
    int count = 0;
    // Draws nothing, so no display or real rendering is involved.
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++count;
        return false;
    }
    void releaseResources() override {}
};

// What one tick leaves: whether the fade property exists, its value (-1 when missing) and whether
// the timer is still running.
struct Tick
{
    bool wroteFade;
    double fade;
    bool timerRunning;
};

/** Drives eleven ticks by hand and records what each left behind. */
template <typename Widget>
std::vector<Tick> runTicks (Widget& w, int count = 11)
{
    std::vector<Tick> ticks;
    for (int i = 0; i < count; ++i)
    {
        // The timer callback is called directly, so the number and order of ticks is decided by
        // the test, not by the clock.
        w.timerCallback();
        const auto* v = w.getProperties().getVarPointer (fadeId);
        ticks.push_back ({ v != nullptr, v != nullptr ? (double) *v : -1.0, w.isTimerRunning() });
    }
    return ticks;
}

// The written values of one whole fade, tick 1 to 10; tick 11 writes nothing.
constexpr double fadeInTable[] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.99999988079071045 };
// Both tables step by 0.1; their last entries are the float-rounded ends of ten steps, not exactly
// 1 and 0.
constexpr double fadeOutTable[] = { 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 1.1920928955078125e-07 };

template <typename Widget>
void expectWholeFade (Widget& w, bool out)
{
    const auto* table = out ? fadeOutTable : fadeInTable;
    // Eleven ticks: ten that write the fade and one that only stops the timer.
    const auto ticks = runTicks (w);

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE ("tick " + std::to_string (i + 1));
        // The timer must still be running after each of the ten writing ticks.
        EXPECT_TRUE (ticks[(size_t) i].timerRunning);
        // Nine steps accumulate float rounding; the last value is exact.
        EXPECT_NEAR (ticks[(size_t) i].fade, table[i], i == 9 ? 0.0 : 1e-6);
    }
    EXPECT_FALSE (ticks[10].timerRunning);
    // Tick 11 stops the timer and leaves the property exactly as tick 10 left it.
    EXPECT_EQ (ticks[10].fade, ticks[9].fade) << "the stopping tick writes nothing";
}
} // namespace

TEST (GuiHoverWidgets, ButtonAndSliderStartWithFadeZeroAndComboWithout)
{
    AniButton button;
    AniSlider slider;
    AniCombo combo;

    // Button and slider create the fade property at construction with value 0; the combo never
    // creates it.
    ASSERT_TRUE (button.getProperties().contains (fadeId));
    ASSERT_TRUE (slider.getProperties().contains (fadeId));
    EXPECT_EQ ((double) button.getProperties()[fadeId], 0.0);
    EXPECT_EQ ((double) slider.getProperties()[fadeId], 0.0);
    EXPECT_FALSE (combo.getProperties().contains (fadeId));
}

TEST (GuiHoverWidgets, FadeInAndFadeOutWriteTheTenStepTable)
{
    for (const bool out : { false, true })
    {
        SCOPED_TRACE (out ? "fade-out" : "fade-in");
        AniButton button;
        AniSlider slider;
        // The conditional expression picks enter or exit on each pass of the loop.
        out ? button.mouseExit (mouseEventFor (button)) : button.mouseEnter (mouseEventFor (button));
        out ? slider.mouseExit (mouseEventFor (slider)) : slider.mouseEnter (mouseEventFor (slider));

        // 1000 / 45 is 22 ms in integer arithmetic, about 45 ticks a second.
        EXPECT_EQ (button.getTimerInterval(), 1000 / 45);
        EXPECT_EQ (slider.getTimerInterval(), 1000 / 45);
        expectWholeFade (button, out);
        expectWholeFade (slider, out);
    }
}

TEST (GuiHoverWidgets, ColoursAreTheBasesBrightenedByTheFadeWithTheirAlphaKept)
{
    // Different alphas, 0x80 and 0x40, so the test can check that brightening leaves alpha alone.
    const juce::Colour base { 0x80203040 };
    const juce::Colour faint { 0x40605040 };

    AniButton button;
    button.onColour = base;
    button.offColour = faint;
    button.onBrightness = 0.5f;
    button.offBrightness = 2.0f;
    AniSlider slider;
    slider.bgColour = base;
    slider.brightness = 1.0f;
    AniCombo combo;
    combo.bgColour = faint;
    combo.brightness = 3.0f;

    button.mouseEnter (mouseEventFor (button));
    slider.mouseEnter (mouseEventFor (slider));
    combo.mouseEnter (mouseEventFor (combo));

    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE ("tick " + std::to_string (i + 1));
        button.timerCallback();
        slider.timerCallback();
        combo.timerCallback();
        // The fade is read as a float because the expected colours are computed with float
        // amounts.
        const auto v = (float) (double) button.getProperties()[fadeId];

        const auto on = button.findColour (juce::TextButton::buttonOnColourId);
        const auto off = button.findColour (juce::TextButton::buttonColourId);
        // Each colour's brightening is the fade times its own brightness factor: 0.5 for on, 2.0
        // for off.
        EXPECT_EQ (on, base.brighter (v * 0.5f));
        EXPECT_EQ (off, faint.brighter (v * 2.0f));
        EXPECT_EQ (slider.findColour (juce::Slider::backgroundColourId), base.brighter (v));
        EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId), faint.brighter (v * 3.0f));

        EXPECT_EQ (on.getAlpha(), 0x80);
        EXPECT_EQ (off.getAlpha(), 0x40);
        EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId).getAlpha(), 0x40);
    }
    // At the top of the fade the channels have moved most of the way to white.
    EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId).getRed(), 215); // 255 - 159 / 4, truncated
}

TEST (GuiHoverWidgets, ExitDuringAFadeInRestartsAsAFadeOut)
{
    AniButton button;
    button.mouseEnter (mouseEventFor (button));
    runTicks (button, 4);
    // Four fade-in ticks leave the fade at 0.4.
    ASSERT_NEAR ((double) button.getProperties()[fadeId], 0.4, 1e-6);

    button.mouseExit (mouseEventFor (button));
    // The exit restarts as a whole fade-out from 0.9, not from the 0.4 it had reached, as the
    // table check below shows.
    EXPECT_EQ (button.fadingOut, 1);
    expectWholeFade (button, true);
}

TEST (GuiHoverWidgets, TheEndOfAButtonFadeOutReturnsItToNormal)
{
    for (const bool out : { false, true })
    {
        AniButton button;
        button.setState (juce::Button::buttonOver);
        out ? button.mouseExit (mouseEventFor (button)) : button.mouseEnter (mouseEventFor (button));
        runTicks (button, 10);
        // After ten ticks the state is still buttonOver in both directions.
        EXPECT_EQ (button.getState(), juce::Button::buttonOver) << "not before the last tick";
        button.timerCallback();
        // Only the eleventh, stopping tick of a fade-out sets buttonNormal; a fade-in leaves the
        // hover state.
        EXPECT_EQ (button.getState(), out ? juce::Button::buttonNormal : juce::Button::buttonOver);
    }
}

TEST (GuiHoverWidgets, AWidgetInsideADisabledParentStartsNoFade)
{
    juce::Component parent;
    AniButton button;
    AniSlider slider;
    AniCombo combo;
    for (auto* c : std::initializer_list<juce::Component*> { &button, &slider, &combo })
        parent.addAndMakeVisible (c);
    // The parent is disabled after the children are added, so the widgets are disabled only
    // through it.
    parent.setEnabled (false);

    button.mouseEnter (mouseEventFor (button));
    // The slider gets an exit, not an enter, so both directions are covered.
    slider.mouseExit (mouseEventFor (slider));
    combo.mouseEnter (mouseEventFor (combo));

    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_FALSE (combo.isTimerRunning());

    // Enabled again, the same widgets fade.
    parent.setEnabled (true);
    slider.mouseEnter (mouseEventFor (slider));
    // Once re-enabled, the same slider starts its timer on enter.
    EXPECT_TRUE (slider.isTimerRunning());
}

TEST (GuiHoverWidgets, DisablingAButtonMidFadeStopsItAndRestoresItsColoursAndRepaints)
{
    // Directly and through a parent: JUCE passes a parent's enablement change on to the children.
    for (const bool throughParent : { false, true })
    {
        SCOPED_TRACE (throughParent ? "parent disabled" : "button disabled");
        juce::Component parent;
        parent.setBounds (0, 0, 100, 40);
        AniButton button;
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, 100, 40);
        button.onColour = juce::Colour (0xff336699);
        button.offColour = juce::Colour (0x80112233);
        button.onBrightness = 1.0f;
        button.offBrightness = 1.0f;
        // The component takes ownership of the cached image; the raw pointer is kept only to read
        // the count.
        RepaintCounter* counter = new RepaintCounter();
        button.setCachedComponentImage (counter);

        button.mouseEnter (mouseEventFor (button));
        runTicks (button, 5);
        // Five ticks in, the on colour differs from its base, so restoring it is observable.
        ASSERT_NE (button.findColour (juce::TextButton::buttonOnColourId), button.onColour);

        // Counting starts here, so only repaints caused by disabling are counted.
        counter->count = 0;
        (throughParent ? static_cast<juce::Component&> (parent) : button).setEnabled (false);

        EXPECT_FALSE (button.isTimerRunning());
        // Disabling zeroes both the internal level and the published property.
        EXPECT_EQ (button.fadeLevel, 0.0f);
        EXPECT_EQ ((double) button.getProperties()[fadeId], 0.0);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), button.onColour);
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), button.offColour);
        EXPECT_GE (counter->count, 1);

        // A button whose colours were at their bases already still repaints to show it is greyed.
        counter->count = 0;
        (throughParent ? static_cast<juce::Component&> (parent) : button).setEnabled (true);
        // Re-enabling also repaints, even though the colours are already at their bases.
        EXPECT_GE (counter->count, 1);
    }
}

TEST (GuiHoverWidgets, ComboFadesNeverWriteFade)
{
    AniCombo combo;
    combo.bgColour = juce::Colour (0xff222222);
    combo.brightness = 1.0f;
    combo.mouseEnter (mouseEventFor (combo));
    const auto in = runTicks (combo);
    combo.mouseExit (mouseEventFor (combo));
    const auto out = runTicks (combo);

    for (const auto& t : in)
        EXPECT_FALSE (t.wroteFade);
    for (const auto& t : out)
        EXPECT_FALSE (t.wroteFade);
    EXPECT_FALSE (in.back().timerRunning);
    EXPECT_FALSE (out.back().timerRunning);
    // The combo ends the fade-out with the float residue of its last step, 1 - 0.99999988, as the
    // brightening amount at brightness 1.
    EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId), combo.bgColour.brighter (1.0f - 0.99999988f));
}

TEST (GuiHoverWidgets, EveryTickRepaintsEvenAtBrightnessZero)
{
    // With brightness 0 no colour changes, so only an explicit repaint shows the fade.
    AniButton button;
    AniSlider slider;
    AniCombo combo;
    for (auto* c : std::initializer_list<juce::Component*> { &button, &slider, &combo })
    {
        // Bounds and visibility are set because repaint requests of an empty or hidden component
        // would not reach the counter.
        c->setBounds (0, 0, 40, 40);
        c->setVisible (true);
    }

    const auto countRepaints = [] (auto& w) {
        auto* counter = new RepaintCounter();
        w.setCachedComponentImage (counter);
        w.mouseEnter (mouseEventFor (w));
        std::vector<int> perTick;
        for (int i = 0; i < 10; ++i)
        {
            counter->count = 0;
            w.timerCallback();
            // Each entry is the number of repaint requests made by one tick.
            perTick.push_back (counter->count);
        }
        return perTick;
    };

    for (const auto& [name, perTick] :
         { std::pair { "button", countRepaints (button) }, std::pair { "slider", countRepaints (slider) },
           std::pair { "combo", countRepaints (combo) } })
        for (size_t i = 0; i < perTick.size(); ++i)
            EXPECT_GE (perTick[i], 1) << name << " tick " << i + 1;

    // At brightness zero the off colour stays at its transparent-black default through the whole
    // fade.
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0x00000000));
}
