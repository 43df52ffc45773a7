/*
 * Tests `standalone::placeWithin`, which moves a window and its frame into a user area only as far
 * as needed and never resizes it. Also checks that only a Standalone wrapper's editor gets a
 * `windowKeeper`, and that the keeper leaves an editor off the desktop where it is.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/editor/StandaloneWindowPlacement.h"

#include "support/EditorRig.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
using Rect = juce::Rectangle<int>;
using Frame = juce::BorderSize<int>;

// Comparing rectangles as strings makes a failing case print readable coordinates.
juce::String text (Rect r)
{
    return r.toString();
}
} // namespace

TEST (StandalonePlacement, MovesAWindowIntoTheUserAreaOnlyAsFarAsItMust)
{
    struct Case
    {
        const char* what;
        Rect window;
        Frame frame;
        Rect area;
        Rect placed;
    };
    const Rect screen (0, 0, 1366, 768);
    const Frame none;
    const Frame decorated (24, 2, 3, 2); // top, left, bottom, right
    // Windows move by just their overhang: 129 + 671 = 800 overshoots 768 by 32, so y becomes 97.
    // With the frame, 256 + 510 + 3 = 769 gives y 255, and a 24 px title bar pushes y 10 down to
    // 24. A window larger than the area is pinned to its top or left edge. An empty area or a
    // zero-size window leaves the window unchanged.
    const Case cases[] {
        { "fits", { 80, 129, 1205, 510 }, none, screen, { 80, 129, 1205, 510 } },
        { "fills the area exactly", { 0, 0, 1366, 768 }, none, screen, { 0, 0, 1366, 768 } },
        { "touches the bottom edge", { 80, 4, 1205, 764 }, none, screen, { 80, 4, 1205, 764 } },
        { "overhangs the bottom", { 80, 129, 1205, 671 }, none, screen, { 80, 97, 1205, 671 } },
        { "overhangs the bottom, grown by lanes", { 80, 129, 1205, 764 }, none, screen, { 80, 4, 1205, 764 } },
        { "overhangs the top", { 80, -40, 1205, 510 }, none, screen, { 80, 0, 1205, 510 } },
        { "overhangs the right", { 300, 100, 1205, 510 }, none, screen, { 161, 100, 1205, 510 } },
        { "overhangs the left", { -50, 100, 1205, 510 }, none, screen, { 0, 100, 1205, 510 } },
        { "overhangs bottom and right", { 400, 500, 1205, 510 }, none, screen, { 161, 258, 1205, 510 } },
        { "taller than the area", { 80, 129, 1205, 900 }, none, screen, { 80, 0, 1205, 900 } },
        { "wider than the area", { 200, 100, 1500, 510 }, none, screen, { 0, 100, 1500, 510 } },
        { "larger than the area", { 300, 300, 1500, 900 }, none, screen, { 0, 0, 1500, 900 } },
        { "frame fits", { 80, 124, 1205, 510 }, decorated, screen, { 80, 124, 1205, 510 } },
        { "title bar above the top", { 80, 10, 1205, 510 }, decorated, screen, { 80, 24, 1205, 510 } },
        { "frame below the bottom", { 80, 256, 1205, 510 }, decorated, screen, { 80, 255, 1205, 510 } },
        { "frame right of the area", { 160, 100, 1205, 510 }, decorated, screen, { 159, 100, 1205, 510 } },
        { "taller with its frame", { 80, 100, 1205, 760 }, decorated, screen, { 80, 24, 1205, 760 } },
        { "zoom 2 on a large screen", { 144, 254, 2312, 1496 }, none, { 0, 0, 2600, 1500 }, { 144, 4, 2312, 1496 } },
        { "panel at the top", { 80, 10, 1205, 671 }, none, { 0, 30, 1366, 738 }, { 80, 30, 1205, 671 } },
        { "second display", { 1500, 600, 1205, 671 }, none, { 1366, 0, 1920, 1080 }, { 1500, 409, 1205, 671 } },
        { "no user area", { 80, 129, 1205, 671 }, none, {}, { 80, 129, 1205, 671 } },
        { "empty window", { 80, 900, 0, 0 }, none, screen, { 80, 900, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto placed = standalone::placeWithin (c.window, c.frame, c.area);
        EXPECT_EQ (text (placed), text (c.placed));
        // Placement only moves: width and height always come through unchanged.
        EXPECT_EQ (placed.getWidth(), c.window.getWidth());
        EXPECT_EQ (placed.getHeight(), c.window.getHeight());
    }
}

TEST (StandalonePlacement, OnlyTheStandaloneKeepsItsWindowOnTheScreen)
{
    for (const auto type : { juce::AudioProcessor::wrapperType_Standalone, juce::AudioProcessor::wrapperType_VST3,
                             juce::AudioProcessor::wrapperType_LV2 })
    {
        // The wrapper type applies to the processor the rig builds next and is reset straight
        // after, so later tests get an undefined wrapper type.
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        EditorRig rig;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        auto& editor = rig.openAndStart();
        // Only the Standalone wrapper's editor gets a `windowKeeper`; VST3 and LV2 editors get
        // none.
        EXPECT_EQ (editor.windowKeeper != nullptr, type == juce::AudioProcessor::wrapperType_Standalone);
    }
}

TEST (StandalonePlacement, AnEditorOffTheDesktopIsLeftWhereItIs)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    EditorRig rig;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    auto& editor = rig.openAndStart();
    ASSERT_NE (editor.windowKeeper, nullptr);
    // (-500, 5000) lies far outside every area used above, yet `keepWindowOnScreen` leaves the
    // editor's position as it was.
    editor.setTopLeftPosition (-500, 5000);
    editor.windowKeeper->keepWindowOnScreen();
    EXPECT_EQ (editor.getPosition(), juce::Point<int> (-500, 5000));
}
