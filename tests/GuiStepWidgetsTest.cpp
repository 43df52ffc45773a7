/*
 * Drives the two step widgets through scripted hover, fade, flash and disable actions and checks
 * the properties they publish, then checks how the step panel base lays out its cells and polls
 * the model for play positions. Each widget case builds a fresh widget under a parent, replays its
 * actions in order through apply, and compares the "fade" and "bgc" properties and the timer state
 * against one shared table; value steps also have their bar alpha checked. Fades are advanced by
 * calling timerCallback directly rather than waiting on the message loop. The mark and poll tests
 * instead pump messages through the support helpers until a condition holds.
 */
#include "gui/lanes/StepPanelBase.h"
#include "gui/lanes/StepWidgets.h"
#include "model/ZuData.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace testsupport;

namespace
{
const juce::Colour stepBackground { 0xff27282c };
const juce::Colour laneColour { 0xffedaf91 };
constexpr float endOfFadeIn = 0.99999988f; // ten ticks of 0.1, just below 1

// Builds an event whose event and origin components are both c, with zero positions and the
// current time; it is only handed to the widgets' enter and exit handlers.
juce::MouseEvent mouseAt (juce::Component& c)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, {}, now, 1, false);
}

double fadeOf (const juce::Component& c)
{
    // A widget that never set "fade" yields a void var here, which converts to 0.
    return (double) c.getProperties()["fade"];
}

juce::String bgcOf (const juce::Component& c)
{
    return c.getProperties()["bgc"].toString();
}

/** Runs fade ticks until the widget's timer stops; returns how many ran. */
template <typename Widget>
int runFade (Widget& w)
{
    int ticks = 0;
    // The cap of 100 keeps a timer that never stops from hanging the test; a full fade needs 11
    // ticks, as the ten-tick test below shows.
    while (w.isTimerRunning() && ticks < 100)
    {
        w.timerCallback();
        ++ticks;
    }
    return ticks;
}

/** A value step set up as the value strip sets it: the bar at alpha 0x80, the lane colour as bar colour. */
struct ValueStep
{
    juce::Component parent;
    MsliderSlider step;

    ValueStep()
    {
        parent.addAndMakeVisible (step);
        step.barColour = laneColour;
        // Alpha 0x80 is the idle bar alpha the table expects in every case that neither hovers to
        // the end nor flashes.
        step.setColour (juce::Slider::thumbColourId, laneColour.withAlpha ((juce::uint8) 0x80));
    }

    // The bar alpha is read back from the thumb colour, so fades and flashes are seen through what
    // the step wrote into that colour.
    juce::uint8 barAlpha() const { return step.findColour (juce::Slider::thumbColourId).getAlpha(); }
};

enum class Action
{
    enter,
    exit,
    fade, // every tick until the timer stops
    flashOn,
    flashOff,
    disable
};

struct WidgetCase
{
    const char* name;
    std::vector<Action> actions;
    double fade;
    float bgcBrightening; // of 0xff27282c
    int barAlpha;         // -1 where the case does not say
    bool timerRunning;
};

template <typename Widget>
void apply (Widget& w, juce::Component& parent, Action a)
{
    switch (a)
    {
        case Action::enter: w.mouseEnter (mouseAt (w)); break;
        case Action::exit: w.mouseExit (mouseAt (w)); break;
        case Action::fade: runFade (w); break;
        case Action::flashOn: w.setTrigState (true); break;
        case Action::flashOff: w.setTrigState (false); break;
        // The step is disabled only through its parent's enabled state, as it would be inside a
        // disabled panel.
        case Action::disable: parent.setEnabled (false); break;
    }
}

// clang-format off
const std::vector<WidgetCase> widgetCases {
    { "idle",                         {},                                                  0.0,             0.0f,                    0x80, false },
    { "fading in",                    { Action::enter },                                   0.0,             0.0f,                    0x80, true },
    { "full hover",                   { Action::enter, Action::fade },                     endOfFadeIn,     endOfFadeIn * 0.045f,    0xb2, false },
    { "faded out",                    { Action::enter, Action::fade, Action::exit, Action::fade },
                                                                                           1.0 - endOfFadeIn, (1.0f - endOfFadeIn) * 0.045f, 0x80, false },
    { "flashing",                     { Action::flashOn },                                 1.0,             0.133f,                  0xff, false },
    { "entered while flashing",       { Action::flashOn, Action::enter },                  1.0,             0.133f,                  0xff, false },
    { "flash ends while hovered",     { Action::flashOn, Action::enter, Action::flashOff }, 1.0,            0.048f,                  0xb2, false },
    { "flash ends, not hovered",      { Action::flashOn, Action::flashOff, Action::fade },  1.0 - endOfFadeIn, (1.0f - endOfFadeIn) * 0.048f, 0x80, false },
    { "flash off on an idle step",    { Action::flashOff },                                0.0,             0.0f,                    0x80, true },
    { "hover after a flash",          { Action::flashOn, Action::flashOff, Action::fade, Action::enter, Action::fade },
                                                                                           endOfFadeIn,     endOfFadeIn * 0.048f,    0xb2, false },
    { "disabled: no hover fade",      { Action::disable, Action::enter },                  0.0,             0.0f,                    0x80, false },
    { "disabled: still flashes",      { Action::disable, Action::flashOn },                1.0,             0.133f,                  0xff, false },
};
// clang-format on

void expectState (const juce::Component& w, const WidgetCase& c, bool timerRunning)
{
    // SCOPED_TRACE labels every failure below with the case name, since one loop runs all the
    // cases.
    SCOPED_TRACE (c.name);
    // A widget that never ran a tick has no "fade" (value steps) or 0 (toggle steps).
    EXPECT_DOUBLE_EQ (fadeOf (w), c.fade);
    // Comparing the colours' string forms makes the ARGB match exact.
    EXPECT_EQ (bgcOf (w), stepBackground.brighter (c.bgcBrightening).toString());
    // The caller passes the timer state in because a const juce::Component gives no timer query.
    EXPECT_EQ (timerRunning, c.timerRunning);
}
} // namespace

TEST (GuiStepWidgets, ValueStepStates)
{
    for (const auto& c : widgetCases)
    {
        // A fresh step per case, so no hover or fade state carries over from one case to the next.
        ValueStep v;
        for (auto a : c.actions)
            apply (v.step, v.parent, a);
        expectState (v.step, c, v.step.isTimerRunning());
        EXPECT_EQ ((int) v.barAlpha(), c.barAlpha) << c.name;
    }
}

// The toggle step runs the same table but has no bar, so barAlpha is not checked here.
TEST (GuiStepWidgets, ToggleStepStates)
{
    for (const auto& c : widgetCases)
    {
        juce::Component parent;
        AniStepButton step;
        parent.addAndMakeVisible (step);
        for (auto a : c.actions)
            apply (step, parent, a);
        expectState (step, c, step.isTimerRunning());
    }
}

TEST (GuiStepWidgets, AFadeIsTenTicksAndTheBarPassesThroughItsAlphas)
{
    ValueStep v;
    v.step.mouseEnter (mouseAt (v.step));
    std::vector<int> alphas;
    while (v.step.isTimerRunning())
    {
        v.step.timerCallback();
        alphas.push_back (v.barAlpha());
    }
    // Ten ticks write, the eleventh stops the timer.
    ASSERT_EQ (alphas.size(), 11u);
    EXPECT_EQ (alphas[0], 133); // 0.52 of 255
    EXPECT_EQ (alphas[9], 0xb2);
    EXPECT_EQ (alphas[10], 0xb2);

    // Leaving half-way through a fade-in restarts the fade-out from full.
    v.step.mouseEnter (mouseAt (v.step)); // already hovered: nothing restarts
    // The first enter left the step hovered at the end of its fade, so this second enter leaves
    // the timer stopped.
    EXPECT_FALSE (v.step.isTimerRunning());
    v.step.mouseExit (mouseAt (v.step));
    v.step.timerCallback();
    // One tick after leaving gives 1.0 - 0.1 = 0.9.
    EXPECT_NEAR (fadeOf (v.step), 0.9, 1e-6);
}

TEST (GuiStepWidgets, AValueChangeMarksTheStepUnderTheMouseAsEdited)
{
    struct Case
    {
        juce::var mouseover;
        int mousedown;
    };
    // mouseover 1 or "1" gives mousedown 1; 0 or an absent property gives 0.
    for (const auto& c : { Case { 1, 1 }, Case { 0, 0 }, Case { {}, 0 }, Case { "1", 1 } })
    {
        MsliderSlider step;
        step.setRange (0.0, 1.0);
        // 7 is a sentinel outside both possible results, so the test can tell when the
        // asynchronous write has landed.
        step.getProperties().set ("mousedown", 7);
        if (! c.mouseover.isVoid())
            step.getProperties().set ("mouseover", c.mouseover);
        step.setValue (0.5);
        // The mark follows asynchronously.
        EXPECT_EQ ((int) step.getProperties()["mousedown"], 7);
        EXPECT_TRUE (pumpUntil ([&] { return (int) step.getProperties()["mousedown"] != 7; }));
        EXPECT_EQ ((int) step.getProperties()["mousedown"], c.mousedown) << c.mouseover.toString();
    }
}

TEST (GuiStepWidgets, AStepDeletedWithAPendingMarkUpdateIsNeverReached)
{
    auto step = std::make_unique<MsliderSlider>();
    step->setRange (0.0, 1.0);
    step->getProperties().set ("mouseover", 1);
    step->setValue (0.5);
    // The step is destroyed before any messages are pumped, so a pending update would have to find
    // it gone.
    step.reset();
    pump (30);
    // The test passes by getting through pump (30) without a crash; SUCCEED only records that.
    SUCCEED();
}

//==============================================================================
namespace
{
/** A step panel that records the positions it is told. */
struct RecordingPanel : StepPanelBase
{
    using StepPanelBase::StepPanelBase;
    // Left empty: these tests look only at the positions passed to stepPosChanged.
    void trigRndRst (int, float) override {}
    void shiftStepValues (int) override {}
    void stepPosChanged (int position) override { positions.push_back (position); }
    std::vector<int> positions;
};

// Looks up the row's int lane first, then its float lane; callers pass only rows that belong to a
// lane.
std::atomic<bool>& changedMark (GlobalData& model, int row)
{
    if (auto* i = model.intLaneForRow (row))
        return i->playPosChanged;
    return model.floatLaneForRow (row)->playPosChanged;
}
} // namespace

TEST (GuiStepPanelBase, StepCellsFollowTheHeight)
{
    GlobalData model;
    RecordingPanel panel (model, 0);
    panel.setSize (912, 68);
    panel.prepareStepRect();
    // 912 / 16 = 57, so cell i spans x 57 * i to 57 * i + 57 and takes the panel's full height of
    // 68.
    ASSERT_EQ (panel.stepCells.getNumRectangles(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (panel.stepCells.getRectangle (i), juce::Rectangle<int> (57 * i, 0, 57, 68));

    panel.setSize (912, 0);
    panel.prepareStepRect();
    // A zero-height panel gets no cells at all, not sixteen empty ones.
    EXPECT_EQ (panel.stepCells.getNumRectangles(), 0);
}

// The polls give 0 (the fresh mark), nothing, 5, then -1 for both 16 and -1, then 15: positions
// outside 0..15 are passed on as -1.
TEST (GuiStepPanelBase, PollPassesMarkedPositionsAndOnlyStepIndices)
{
    // Rows of int lanes (gate, octave, CC) and float lanes (pitch, chance).
    for (int row : { 0, 2, 3, 6, 9, 12, 13 })
    {
        SCOPED_TRACE (row);
        GlobalData model;
        RecordingPanel panel (model, row);
        panel.setSize (912, 52);
        panel.prepareStepRect();

        // A fresh model marks position 0, so every lane lights step 1 at open.
        panel.timerCallback();
        panel.timerCallback(); // no new mark: nothing
        model.setStepPos (5, row);
        panel.timerCallback();
        model.setStepPos (16, row);
        panel.timerCallback();
        model.setStepPos (-1, row);
        panel.timerCallback();
        model.setStepPos (15, row);
        panel.timerCallback();
        EXPECT_EQ (panel.positions, (std::vector<int> { 0, 5, -1, -1, 15 }));
        // Each poll consumes the mark, so none is left after the last one.
        EXPECT_FALSE (changedMark (model, row).load());
    }
}

TEST (GuiStepPanelBase, PollWaitsForCellsAndIgnoresRowsOutsideTheLanes)
{
    GlobalData model;
    {
        RecordingPanel panel (model, 4);
        panel.timerCallback(); // no cells yet: the mark stays for later
        EXPECT_TRUE (panel.positions.empty());
        // Without cells the poll returns before reading the mark, so it is still set.
        EXPECT_TRUE (changedMark (model, 4).load());
    }
    // -1, 14 and 99 map to no lane, so the poll records nothing for them.
    for (int row : { -1, 14, 99 })
    {
        RecordingPanel panel (model, row);
        panel.setSize (912, 52);
        panel.prepareStepRect();
        panel.timerCallback();
        EXPECT_TRUE (panel.positions.empty()) << row;
    }
}

// The first panel consumes the fresh model's mark for position 0, so a panel rebuilt on the same
// model has nothing to show until a new position is set.
TEST (GuiStepPanelBase, ARebuiltLaneLightsNothingUntilTheNextMarkedPosition)
{
    GlobalData model;
    {
        RecordingPanel first (model, 7);
        first.setSize (912, 52);
        first.prepareStepRect();
        first.startPoll();
        ASSERT_TRUE (pumpUntil ([&] { return ! first.positions.empty(); }));
        EXPECT_EQ (first.positions, std::vector<int> { 0 });
    }
    RecordingPanel rebuilt (model, 7);
    rebuilt.setSize (912, 52);
    rebuilt.prepareStepRect();
    rebuilt.startPoll();
    // startPoll runs the timer at a 40 ms interval.
    EXPECT_EQ (rebuilt.getTimerInterval(), 40);
    pump (120);
    EXPECT_TRUE (rebuilt.positions.empty());
    model.setStepPos (3, 7);
    ASSERT_TRUE (pumpUntil ([&] { return ! rebuilt.positions.empty(); }));
    EXPECT_EQ (rebuilt.positions, std::vector<int> { 3 });
}
