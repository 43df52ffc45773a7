/*
 * Tests the play button and tempo box that `StandaloneTransportControls` adds to a panel. Covers
 * the tempo text, where and how the controls are added, Space-key handling, and refreshing from
 * the processor without writing back. Also covers the drag, wheel and double-click tempo gestures
 * and the drawn box. The fixture builds a processor, a bare visible 400×50 panel, and controls
 * added to that panel at fixed bounds, so each test starts from a 120 BPM tempo and a stopped
 * transport.
 */
#include "ProcessorTestSupport.h"
#include "gui/editor/StandaloneTransportControls.h"
#include "support/GuiFixture.h"
#include "support/LaneRig.h"

#include <limits>

using namespace testsupport;

namespace
{
// Builds a wheel event whose vertical delta corresponds to the given number of notches, so
// fractional values model finer wheel steps.
juce::MouseWheelDetails wheelNotches (float notches)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = notches * 50.0f / 256.0f; // what JUCE reports per notch under X11
    return wheel;
}

struct GuiStandaloneControls : GuiFixture
{
    DormikAudioProcessor processor;
    juce::Component panel;
    // Declared after `processor` so that, by member initialisation order, the processor already
    // exists when the controls are built from it.
    StandaloneTransportControls controls { processor };

    GuiStandaloneControls()
    {
        panel.setSize (400, 50);
        panel.setVisible (true); // no window: hit tests only need the flag
        controls.addTo (panel);
        // The first rectangle places the play button and the second the tempo box.
        controls.setBounds ({ 166, 12, 56, 24 }, { 230, 12, 104, 24 });
    }

    /** What the box shows: its style draws the slider's own text. */
    juce::String tempoBoxText() { return controls.tempoBox.getTextFromValue (controls.tempoBox.getValue()); }
};
} // namespace

TEST (GuiStandaloneTempoText, WholeBeatsPerMinuteWithinTheRange)
{
    struct Case
    {
        double bpm;
        const char* text;
    };
    // Tempo text rounds to whole BPM and clamps to 20–300: 59.6 shows 60, 87.4 shows 87, 5 shows
    // 20, 1000 shows 300, and NaN falls back to 120.
    for (auto c : { Case { 120.0, "120 BPM" }, Case { 20.0, "20 BPM" }, Case { 300.0, "300 BPM" },
                    Case { 59.6, "60 BPM" }, Case { 87.4, "87 BPM" }, Case { 5.0, "20 BPM" },
                    Case { 1000.0, "300 BPM" }, Case { std::numeric_limits<double>::quiet_NaN(), "120 BPM" } })
    {
        EXPECT_EQ (StandaloneTransportControls::tempoText (c.bpm), c.text) << c.bpm;
    }
}

TEST_F (GuiStandaloneControls, AddedAsVisibleChildrenWhereTheyArePlaced)
{
    for (juce::Component* c : { (juce::Component*) &controls.playButton, (juce::Component*) &controls.tempoBox })
    {
        EXPECT_EQ (c->getParentComponent(), &panel);
        EXPECT_TRUE (c->isVisible());
    }
    EXPECT_EQ (controls.playButton.getBounds(), juce::Rectangle<int> (166, 12, 56, 24));
    EXPECT_EQ (controls.tempoBox.getBounds(), juce::Rectangle<int> (230, 12, 104, 24));
    EXPECT_EQ (controls.playButton.getButtonText(), "Play");
    EXPECT_FALSE (controls.playButton.getToggleState());
    EXPECT_EQ (tempoBoxText(), "120 BPM");
    EXPECT_EQ (controls.tempoBox.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (controls.tempoBox.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_TRUE (controls.tempoBox.getChildren().isEmpty()) << "the style draws the text, no text box covers it";

    // The tooltip bar asks whatever is under the mouse: over the tempo box that is the box itself.
    EXPECT_TRUE (controls.playButton.getTooltip().contains ("(Space)"));
    // The point (282, 24) lies inside the tempo box's bounds of x 230–334 and y 12–36.
    auto* underMouse = panel.getComponentAt (282, 24);
    auto* client = dynamic_cast<juce::TooltipClient*> (underMouse);
    ASSERT_NE (client, nullptr);
    EXPECT_EQ (client->getTooltip(), "Tempo of the Standalone's transport. Double-click: 120 BPM.");
}

TEST_F (GuiStandaloneControls, SpaceAndClicksStartAndStop)
{
    struct Case
    {
        juce::KeyPress key;
        bool handled;
    };
    const auto space = juce::KeyPress::spaceKey;
    // Space and Shift+Space start and stop playback; Space with Ctrl or Alt, 'p' and Return are
    // not handled and change nothing.
    for (auto c : { Case { juce::KeyPress (space), true },
                    Case { juce::KeyPress (space, juce::ModifierKeys::shiftModifier, ' '), true },
                    Case { juce::KeyPress (space, juce::ModifierKeys::ctrlModifier, 0), false },
                    Case { juce::KeyPress (space, juce::ModifierKeys::altModifier, 0), false },
                    Case { juce::KeyPress ('p'), false }, Case { juce::KeyPress (juce::KeyPress::returnKey), false } })
    {
        // Each key is pressed twice, so a handled key is checked turning playback both on and off,
        // and every case ends in the state it began with.
        for (int press = 1; press <= 2; ++press)
        {
            const bool wasPlaying = processor.isStandalonePlaying();
            EXPECT_EQ (controls.keyPressed (c.key), c.handled) << c.key.getTextDescription();
            const bool playing = processor.isStandalonePlaying();
            EXPECT_EQ (playing, c.handled ? ! wasPlaying : wasPlaying) << c.key.getTextDescription();
            EXPECT_EQ (controls.playButton.getToggleState(), playing);
            EXPECT_EQ (controls.playButton.getButtonText(), playing ? "Stop" : "Play");
        }
    }

    for (bool expectPlaying : { true, false })
    {
        // Clicks reach the processor asynchronously, so the test waits before checking the label.
        controls.playButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return processor.isStandalonePlaying() == expectPlaying; }));
        EXPECT_EQ (controls.playButton.getButtonText(), expectPlaying ? "Stop" : "Play");
    }
}

TEST_F (GuiStandaloneControls, RefreshShowsTheProcessorWithoutWritingBack)
{
    processor.setStandalonePlaying (true);
    processor.setStandaloneTempo (90.4);
    controls.refreshFromProcessor();

    EXPECT_TRUE (controls.playButton.getToggleState());
    EXPECT_EQ (controls.playButton.getButtonText(), "Stop");
    // The box shows 90.4 as the whole number 90, but refreshing does not write that 90 back into
    // the processor.
    EXPECT_EQ (controls.tempoBox.getValue(), 90.0);
    EXPECT_EQ (tempoBoxText(), "90 BPM");
    EXPECT_EQ (processor.getStandaloneTempo(), 90.4) << "the box's whole number went nowhere";
    EXPECT_TRUE (processor.isStandalonePlaying());
}

TEST_F (GuiStandaloneControls, TempoGesturesMoveByOneAndReachTheProcessor)
{
    auto& box = controls.tempoBox;
    const juce::Point<float> centre (52.0f, 12.0f);
    // The point (52, 12) is the middle of the 104×24 box in its own coordinates; each drag is a
    // full press, move and release from there.
    const auto dragBy = [&] (float dx, float dy) {
        box.mouseDown (leftButtonEvent (box, centre, centre, false));
        box.mouseDrag (leftButtonEvent (box, centre.translated (dx, dy), centre, true));
        box.mouseUp (leftButtonEvent (box, centre.translated (dx, dy), centre, true));
    };
    const auto drag = [&] (float dy) { dragBy (0.0f, dy); };

    struct Case
    {
        const char* gesture;
        double from;
        std::function<void()> act;
        double tempo;
    };
    // A vertical drag moves one BPM per pixel, up raising the tempo: 120 dragged down 30 px gives
    // 90. Sideways movement is ignored, and both ends clamp at 20 and 300.
    const std::vector<Case> cases {
        { "drag up 1 px", 120.0, [&] { drag (-1.0f); }, 121.0 },
        { "drag up 10 px", 120.0, [&] { drag (-10.0f); }, 130.0 },
        { "drag down 30 px", 120.0, [&] { drag (30.0f); }, 90.0 },
        { "drag sideways", 120.0, [&] { dragBy (40.0f, 0.0f); }, 120.0 },
        { "drag far up", 280.0, [&] { drag (-500.0f); }, 300.0 },
        { "drag far down", 40.0, [&] { drag (500.0f); }, 20.0 },
        { "one notch up", 120.0,
          [&] { controls.mouseWheelMove (leftButtonEvent (box, centre, centre, false), wheelNotches (1)); }, 121.0 },
        { "three notches down", 120.0,
          [&] {
              for (int i = 0; i < 3; ++i)
                  controls.mouseWheelMove (leftButtonEvent (box, centre, centre, false), wheelNotches (-1));
          },
          117.0 },
        { "half notches add up", 120.0,
          [&] {
              for (int i = 0; i < 4; ++i)
                  controls.mouseWheelMove (leftButtonEvent (box, centre, centre, false), wheelNotches (0.5f));
          },
          122.0 },
        { "notch at the top", 300.0,
          [&] { controls.mouseWheelMove (leftButtonEvent (box, centre, centre, false), wheelNotches (1)); }, 300.0 },
        // JUCE's own wheel handling would jump by 15 % of the range; it is switched off.
        { "the slider's own wheel", 120.0,
          [&] { box.mouseWheelMove (leftButtonEvent (box, centre, centre, false), wheelNotches (1)); }, 120.0 },
        { "double-click", 187.0, [&] { box.mouseDoubleClick (leftButtonEvent (box, centre, centre, false)); }, 120.0 },
    };

    for (const auto& c : cases)
    {
        // Each case sets its starting tempo through the processor and a refresh, so the cases do
        // not depend on one another's results.
        processor.setStandaloneTempo (c.from);
        controls.refreshFromProcessor();
        c.act();
        EXPECT_EQ (box.getValue(), c.tempo) << c.gesture;
        // Every gesture must change the processor's tempo as well as the box.
        EXPECT_EQ (processor.getStandaloneTempo(), c.tempo) << c.gesture;
        EXPECT_EQ (tempoBoxText(), StandaloneTransportControls::tempoText (c.tempo)) << c.gesture;
    }
}

TEST_F (GuiStandaloneControls, TempoBoxDrawsItsTextOnARoundedBox)
{
    // The box is painted onto a dark background, so pixels outside the rounded box keep the
    // background colour.
    const auto image = GuiFixture::paintComponent (controls.tempoBox, juce::Colour (0xff121212));
    EXPECT_EQ (image.getPixelAt (10, 12), juce::Colour (0xff40434a)) << "the box";
    EXPECT_NE (image.getPixelAt (0, 0), juce::Colour (0xff40434a)) << "rounded corner";

    // "120 BPM" between the 24 px margins; no chevrons at rest.
    const auto ink = GuiFixture::inkBounds (image.getClippedImage ({ 2, 0, 100, 24 }), juce::Colour (0xff40434a));
    ASSERT_FALSE (ink.isEmpty());
    // The text stays between the 24 px margins on each side; any chevrons drawn at rest would fall
    // outside that rectangle.
    EXPECT_TRUE (juce::Rectangle<int> (24, 2, 56, 20).contains (ink + juce::Point<int> (2, 0))) << ink.toString();
    EXPECT_GT (ink.getWidth(), 40) << "the whole text";
}
