/*
 * These tests check the pure layout functions mainlayout::compute and mainlayout::computeBottom
 * without building any components. Helpers build an Input from a row list or a lane bitmask and
 * flatten a Layout into named integer rectangles. Another helper lists the lanes that exist with
 * their sections, so the position flags can be checked. The tests pin exact worked layouts and
 * logo fractions, sweep all lane sets at windowsize::designHeight, and check clamping on short
 * panels. They also check behaviour at zero width and how the bottom strip is split.
 */
#include <gtest/gtest.h>

#include "gui/editor/MainPanelLayout.h"
#include "gui/editor/WindowSizing.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
using mainlayout::flagLast;
using mainlayout::flagMiddle;
using Rect = juce::Rectangle<int>;

// Every expected rectangle string below assumes this width.
constexpr float panelWidth = 1205.0f;

// Optional lanes by row - 4, as named in the tables below.
const char* const optionalNames[mainlayout::numOptionalRows] = {
    "velocity", "stepLength", "octave", "transpose", "slide", "cc1", "cc2", "cc3", "chance", "ratchet",
};

// Compares rectangles as "x y w h" text, so a failure prints both sides readably.
std::string str (Rect r)
{
    return r.toString().toStdString();
}

// Bit i stands for row i + firstOptionalRow. For example, mask 0x210 has bits 4 and 9 set, which
// gives rows 8 and 13: the slide and ratchet lanes.
std::vector<int> rowsOf (unsigned laneMask)
{
    std::vector<int> rows;
    for (int i = 0; i < mainlayout::numOptionalRows; ++i)
        if ((laneMask >> i) & 1u)
            rows.push_back (i + mainlayout::firstOptionalRow);
    return rows;
}

// Rows must lie from firstOptionalRow up to the last optional row, since they index the lanes
// array directly. Rows not listed stay at the Input's defaults.
mainlayout::Input makeInput (int mode, const std::vector<int>& rows, bool strip, float height)
{
    mainlayout::Input in;
    in.mode = mode;
    for (const int row : rows)
        in.lanes[(size_t) (row - mainlayout::firstOptionalRow)] = true;
    in.bottomStrip = strip;
    in.width = panelWidth;
    in.height = height;
    return in;
}

mainlayout::Input makeInput (int mode, unsigned laneMask, bool strip, float height)
{
    // Converts the bitmask to rows so both overloads fill the Input the same way.
    return makeInput (mode, rowsOf (laneMask), strip, height);
}

// Every rounded rectangle of a layout by name; the logos are float and checked on their own.
std::map<std::string, Rect> rectsOf (const mainlayout::Layout& l)
{
    // Flattens the fixed parts, then adds one entry per optional lane; lanes that are off appear
    // with empty bounds.
    std::map<std::string, Rect> m {
        { "presetBar", l.presetBar },      { "midiMap", l.midiMapWindow },
        { "tooltipBar", l.tooltipBar },    { "gateHeader", l.gateHeader },
        { "gateLane", l.gateLane.bounds }, { "pitchHeader", l.pitchHeader },
        { "pitchA", l.pitchA.bounds },     { "probability", l.probability.bounds },
        { "pitchB", l.pitchB.bounds },     { "arpPanel", l.arpPanel },
        { "octHeader", l.octHeader },      { "ccHeader", l.ccHeader },
        { "bottomStrip", l.bottomStrip },
    };
    for (size_t i = 0; i < l.optional.size(); ++i)
        m[optionalNames[i]] = l.optional[i].bounds;
    return m;
}

struct PlacedLane
{
    std::string name;
    int section; // 0 gate, 1 pitch, 2 octave, 3 CC
    mainlayout::LanePlace place;
};

// The lanes that exist for the input, with their sections.
std::vector<PlacedLane> lanesOf (const mainlayout::Input& in, const mainlayout::Layout& l)
{
    // The gate lane always exists; the three pitch lanes exist only in mode 0.
    std::vector<PlacedLane> lanes { { "gateLane", 0, l.gateLane } };
    if (in.mode == 0)
    {
        lanes.push_back ({ "pitchA", 1, l.pitchA });
        lanes.push_back ({ "probability", 1, l.probability });
        lanes.push_back ({ "pitchB", 1, l.pitchB });
    }
    // Indexed like optionalNames. Velocity, octave and transpose sit in the octave section; step
    // length, slide, chance and ratchet sit in the gate section; and cc1 to cc3 sit in the CC
    // section.
    const int sectionOfRow[mainlayout::numOptionalRows] = { 2, 0, 2, 2, 0, 3, 3, 3, 0, 0 };
    for (size_t i = 0; i < l.optional.size(); ++i)
        if (in.lanes[i])
            lanes.push_back ({ optionalNames[i], sectionOfRow[i], l.optional[i] });
    return lanes;
}
} // namespace

TEST (GuiMainPanelLayout, WorkedLayouts)
{
    // Worked numbers for the first case at height 643: headers are 32 high, lanes are 1 px apart
    // and sections are 8 px apart (gate lane ends at 133, pitch header starts at 141). The bottom
    // strip runs from 451 to 604, leaving 7 px above the tooltip bar at 611, which is 643 - 32.
    // Only the names listed in each case are compared.
    const struct
    {
        const char* label;
        int mode;
        std::vector<int> rows;
        bool strip;
        float height;
        std::vector<std::pair<const char*, const char*>> rects;
        std::vector<const char*> lastLanes; // every other existing lane has the middle flag
        bool octNoLanes, ccNoLanes;
    } cases[] = {
        { "sequencer with strip",
          0,
          {},
          true,
          643.0f,
          {
              { "presetBar", "414 0 487 48" },
              { "gateHeader", "0 48 1205 32" },
              { "gateLane", "0 81 1205 52" },
              { "pitchHeader", "0 141 1205 32" },
              { "pitchA", "0 174 1205 68" },
              { "probability", "0 243 1205 51" },
              { "pitchB", "0 295 1205 68" },
              { "octHeader", "0 371 1205 32" },
              { "ccHeader", "0 411 1205 32" },
              { "bottomStrip", "0 451 1205 153" },
              { "tooltipBar", "0 611 1205 32" },
              { "midiMap", "120 199 964 244" },
              { "arpPanel", "0 0 0 0" },
          },
          { "gateLane", "pitchB" },
          true,
          true },
        { "sequencer folded",
          0,
          {},
          false,
          482.0f,
          {
              { "presetBar", "414 0 487 48" },
              { "gateHeader", "0 48 1205 32" },
              { "gateLane", "0 81 1205 52" },
              { "pitchHeader", "0 141 1205 32" },
              { "pitchA", "0 174 1205 68" },
              { "probability", "0 243 1205 51" },
              { "pitchB", "0 295 1205 68" },
              { "octHeader", "0 371 1205 32" },
              { "ccHeader", "0 411 1205 32" },
              { "bottomStrip", "0 0 0 0" },
              { "tooltipBar", "0 450 1205 32" },
              { "midiMap", "120 149 964 183" },
          },
          { "gateLane", "pitchB" },
          true,
          true },
        { "all ten lanes",
          0,
          { 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 },
          true,
          1301.0f,
          {
              { "gateHeader", "0 48 1205 32" },
              { "gateLane", "0 81 1205 52" },
              { "slide", "0 134 1205 52" },
              { "ratchet", "0 187 1205 52" },
              { "stepLength", "0 240 1205 68" },
              { "chance", "0 309 1205 68" },
              { "pitchHeader", "0 385 1205 32" },
              { "octHeader", "0 615 1205 32" },
              { "octave", "0 648 1205 68" },
              { "transpose", "0 717 1205 68" },
              { "velocity", "0 786 1205 68" },
              { "ccHeader", "0 862 1205 32" },
              { "cc1", "0 895 1205 68" },
              { "cc2", "0 964 1205 68" },
              { "cc3", "0 1033 1205 68" },
              { "bottomStrip", "0 1109 1205 153" },
              { "tooltipBar", "0 1269 1205 32" },
          },
          { "chance", "pitchB", "velocity", "cc3" },
          false,
          false },
        { "arpeggiator folded",
          1,
          {},
          false,
          368.0f,
          {
              { "gateHeader", "0 48 1205 32" },
              { "gateLane", "0 81 1205 52" },
              { "pitchHeader", "0 141 1205 32" },
              { "arpPanel", "0 174 1205 68" },
              { "octHeader", "0 250 1205 32" },
              { "ccHeader", "0 290 1205 32" },
              { "tooltipBar", "0 336 1205 32" },
              { "midiMap", "120 114 964 140" },
              { "pitchA", "0 0 0 0" },
              { "probability", "0 0 0 0" },
              { "pitchB", "0 0 0 0" },
          },
          { "gateLane" },
          true,
          true },
        { "only the ratchet lane",
          0,
          { 13 },
          false,
          535.0f,
          {
              { "gateLane", "0 81 1205 52" },
              { "ratchet", "0 134 1205 52" },
              { "pitchHeader", "0 194 1205 32" },
              { "tooltipBar", "0 503 1205 32" },
          },
          { "ratchet", "pitchB" },
          true,
          true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto in = makeInput (c.mode, c.rows, c.strip, c.height);
        const auto layout = mainlayout::compute (in);
        const auto rects = rectsOf (layout);
        for (const auto& [name, expected] : c.rects)
            EXPECT_EQ (str (rects.at (name)), expected) << name;

        // An optional lane's bounds are empty exactly when it is off.
        for (size_t i = 0; i < in.lanes.size(); ++i)
            EXPECT_EQ (layout.optional[i].bounds.isEmpty(), ! in.lanes[i]) << optionalNames[i];

        // Lanes named in lastLanes must carry flagLast and all other existing lanes flagMiddle.
        for (const auto& lane : lanesOf (in, layout))
        {
            bool last = false;
            for (const auto* name : c.lastLanes)
                last = last || lane.name == name;
            EXPECT_EQ (lane.place.positionFlag, last ? flagLast : flagMiddle) << lane.name;
        }
        EXPECT_EQ (layout.octNoLanes, c.octNoLanes);
        EXPECT_EQ (layout.ccNoLanes, c.ccNoLanes);
        // The arpeggiator panel and the three pitch lanes are shown in opposite modes.
        EXPECT_EQ (layout.arpVisible, c.mode == 1);
        EXPECT_EQ (layout.pitchLanesVisible, c.mode == 0);
    }
}

// The logos do not depend on height. The text logo has fractional y and width that must round to
// 18 15 120 18.
TEST (GuiMainPanelLayout, LogosKeepTheirFractionsAndRoundToTheWindowPlaces)
{
    for (const float height : { 368.0f, 482.0f, 1301.0f })
    {
        const auto layout = mainlayout::compute (makeInput (0, std::vector<int> {}, false, height));
        EXPECT_FLOAT_EQ (layout.textLogo.getX(), 18.0f);
        EXPECT_NEAR (layout.textLogo.getY(), 14.855f, 1.0e-4f);
        EXPECT_NEAR (layout.textLogo.getWidth(), 119.74f, 1.0e-4f);
        EXPECT_FLOAT_EQ (layout.textLogo.getHeight(), 18.0f);
        EXPECT_EQ (str (layout.textLogo.toNearestInt()), "18 15 120 18");

        EXPECT_NEAR (layout.imageLogo.getX(), 1126.43f, 1.0e-3f);
        EXPECT_FLOAT_EQ (layout.imageLogo.getY(), 12.0f);
        EXPECT_NEAR (layout.imageLogo.getWidth(), 62.57f, 1.0e-3f);
        EXPECT_FLOAT_EQ (layout.imageLogo.getHeight(), 24.0f);
    }
}

// At the window's design height for every lane set, mode and fold state, the sections stack
// without overlap, each lane has its height, the lowest lane of each section (only that one)
// rounds its corners, and exactly 7 px (14 in arpeggiator mode) stay empty above the tooltip bar.
TEST (GuiMainPanelLayout, EveryLaneSetFitsTheDesignHeight)
{
    // Indexed like optionalNames: slide and ratchet are 52 high and all other lanes 68.
    const int laneHeights[mainlayout::numOptionalRows] = { 68, 68, 68, 68, 52, 68, 68, 68, 68, 52 };

    for (int mode = 0; mode <= 1; ++mode)
        for (const bool strip : { false, true })
            for (unsigned mask = 0; mask < (1u << mainlayout::numOptionalRows); ++mask)
            {
                // The last argument is the folded state, which is the opposite of showing the
                // bottom strip.
                const auto height = (float) windowsize::designHeight (mode, rowsOf (mask), ! strip);
                const auto in = makeInput (mode, mask, strip, height);
                const auto l = mainlayout::compute (in);
                const auto where = "mode " + std::to_string (mode) + ", strip " + std::to_string (strip) + ", lanes 0x"
                                   + juce::String::toHexString ((int) mask).toStdString();

                // The tooltip bar takes the bottom 32 px of the window in every combination.
                ASSERT_EQ (str (l.tooltipBar), str ({ 0, (int) height - 32, 1205, 32 })) << where;

                // Collects every part that must be visible in this combination, so the parts can
                // be walked top to bottom.
                std::vector<Rect> stack { l.gateHeader, l.gateLane.bounds, l.pitchHeader, l.octHeader, l.ccHeader };
                if (mode == 0)
                    stack.insert (stack.end(), { l.pitchA.bounds, l.probability.bounds, l.pitchB.bounds });
                else
                    stack.push_back (l.arpPanel);
                if (strip)
                    stack.push_back (l.bottomStrip);
                for (size_t i = 0; i < l.optional.size(); ++i)
                {
                    if (in.lanes[i])
                    {
                        ASSERT_EQ (l.optional[i].bounds.getHeight(), laneHeights[i])
                            << where << ", " << optionalNames[i];
                        stack.push_back (l.optional[i].bounds);
                    }
                    else
                    {
                        ASSERT_TRUE (l.optional[i].bounds.isEmpty()) << where << ", " << optionalNames[i];
                    }
                }
                // After sorting by y, each part must start at or below the previous part's bottom.
                // The walk starts at 48, under the preset bar.
                std::sort (stack.begin(), stack.end(), [] (Rect a, Rect b) { return a.getY() < b.getY(); });
                int bottom = 48;
                for (const auto r : stack)
                {
                    ASSERT_FALSE (r.isEmpty()) << where;
                    ASSERT_EQ (r.getX(), 0) << where;
                    ASSERT_EQ (r.getWidth(), 1205) << where;
                    ASSERT_GE (r.getY(), bottom) << where << ": overlap at " << str (r);
                    bottom = r.getBottom();
                }
                ASSERT_EQ (l.tooltipBar.getY() - bottom, mode == 1 ? 14 : 7) << where;
                ASSERT_EQ (l.bottomStrip.getHeight(), strip ? 153 : 0) << where;

                const auto lanes = lanesOf (in, l);
                // Within each section, only the lane with the greatest y counts as lowest and gets
                // flagLast. A section with no lanes asks for nothing.
                for (int section = 0; section < 4; ++section)
                {
                    int lowest = -1;
                    for (const auto& lane : lanes)
                        if (lane.section == section)
                            lowest = std::max (lowest, lane.place.bounds.getY());
                    for (const auto& lane : lanes)
                    {
                        if (lane.section == section)
                        {
                            ASSERT_EQ (lane.place.positionFlag,
                                       lane.place.bounds.getY() == lowest ? flagLast : flagMiddle)
                                << where << ", " << lane.name;
                        }
                    }
                }
                // The octave header is marked empty when velocity, octave and transpose (indices
                // 0, 2 and 3) are all off. The CC header is marked empty when indices 5 to 7 are
                // off.
                ASSERT_EQ (l.octNoLanes, ! (in.lanes[0] || in.lanes[2] || in.lanes[3])) << where;
                ASSERT_EQ (l.ccNoLanes, ! (in.lanes[5] || in.lanes[6] || in.lanes[7])) << where;
            }
}

// Too little height for the sections: every cut is clamped, so nothing is negative or leaves
// the panel, nothing overlaps, and the tooltip bar keeps the bottom edge.
TEST (GuiMainPanelLayout, ShortPanelsClampEveryCut)
{
    // The heights straddle the preset bar (48) and the preset bar plus tooltip bar (80), where the
    // clamps start and stop cutting.
    for (const float height :
         { 0.0f, 5.0f, 20.0f, 47.0f, 48.0f, 60.0f, 79.0f, 80.0f, 100.0f, 133.0f, 200.0f, 300.0f, 400.0f, 600.0f })
        for (int mode = 0; mode <= 1; ++mode)
            for (const bool strip : { false, true })
                for (const unsigned mask : { 0u, 0x3ffu, 0x210u })
                {
                    const auto in = makeInput (mode, mask, strip, height);
                    const auto l = mainlayout::compute (in);
                    const auto where = "height " + std::to_string (height) + ", mode " + std::to_string (mode)
                                       + ", strip " + std::to_string (strip) + ", lanes " + std::to_string (mask);
                    const auto rects = rectsOf (l);
                    for (const auto& [name, r] : rects)
                    {
                        EXPECT_GE (r.getWidth(), 0) << where << ", " << name;
                        EXPECT_GE (r.getHeight(), 0) << where << ", " << name;
                        EXPECT_GE (r.getX(), 0) << where << ", " << name;
                        EXPECT_GE (r.getY(), 0) << where << ", " << name;
                        EXPECT_LE (r.getRight(), 1205) << where << ", " << name;
                        EXPECT_LE (r.getBottom(), (int) height) << where << ", " << name;
                    }
                    // midiMap is left out of the overlap check because, even at full size, it lies
                    // over the lanes (for example 120 199 964 244 over pitchA at 174).
                    std::vector<std::pair<std::string, Rect>> placed;
                    for (const auto& [name, r] : rects)
                        if (name != "midiMap" && ! r.isEmpty())
                            placed.emplace_back (name, r);
                    for (size_t i = 0; i < placed.size(); ++i)
                        for (size_t j = i + 1; j < placed.size(); ++j)
                            EXPECT_FALSE (placed[i].second.intersects (placed[j].second))
                                << where << ": " << placed[i].first << " and " << placed[j].first;

                    EXPECT_EQ (l.tooltipBar.getBottom(), (int) height) << where;
                    // Tooltip height is height - 48 clamped to 0 to 32. For example, height 60
                    // gives 12, and any height up to 48 gives 0.
                    EXPECT_EQ (l.tooltipBar.getHeight(), (int) juce::jlimit (0.0f, 32.0f, height - 48.0f)) << where;
                    // The preset bar takes at most 48 px and shrinks to the whole height when the
                    // panel is shorter.
                    EXPECT_EQ (l.presetBar.getHeight(), (int) juce::jmin (height, 48.0f)) << where;
                }
}

// Without width the vertical layout is unchanged and every section collapses to x 0, width 0.
TEST (GuiMainPanelLayout, ZeroWidthKeepsTheVerticalLayout)
{
    for (int mode = 0; mode <= 1; ++mode)
    {
        // All ten lanes and the strip, so every part has a height to compare.
        const auto wide = mainlayout::compute (makeInput (mode, 0x3ffu, true, 1301.0f));
        auto narrowInput = makeInput (mode, 0x3ffu, true, 1301.0f);
        narrowInput.width = 0.0f;
        const auto narrow = mainlayout::compute (narrowInput);

        const auto wideRects = rectsOf (wide);
        for (const auto& [name, r] : rectsOf (narrow))
        {
            if (name == "presetBar") // a fixed place, not cut from the panel's width
                continue;
            const auto& w = wideRects.at (name);
            EXPECT_EQ (r.getX(), 0) << name;
            // Only the horizontal cut depends on width; every y and height must match the wide
            // layout.
            EXPECT_EQ (r.getWidth(), 0) << name;
            EXPECT_EQ (r.getY(), w.getY()) << name;
            EXPECT_EQ (r.getHeight(), w.getHeight()) << name;
        }
        // The logos are scaled by width as well, so they collapse to nothing.
        EXPECT_FLOAT_EQ (narrow.textLogo.getWidth(), 0.0f);
        EXPECT_FLOAT_EQ (narrow.imageLogo.getWidth(), 0.0f);
    }
}

// The cases trace the split. At width 1205, global controls take 8 to 462, a 4 px gap follows, the
// scale editor takes 466 to 844, another gap follows, and the pattern panel takes 848 to 1197,
// leaving an 8 px right margin. Narrower strips trim the pattern panel first (900 gives 44, 856
// gives 0), then pull its x back to width - 8 (852 gives 844). After that the scale editor is
// trimmed (700 gives 226), then global controls (100 gives 84). A negative height clamps to 0.
TEST (GuiMainPanelLayout, BottomStripParts)
{
    const struct
    {
        float width, height;
        const char *global, *scale, *pattern;
    } cases[] = {
        { 1205.0f, 153.0f, "8 0 454 153", "466 0 378 153", "848 0 349 153" },
        { 900.0f, 153.0f, "8 0 454 153", "466 0 378 153", "848 0 44 153" },
        { 856.0f, 153.0f, "8 0 454 153", "466 0 378 153", "848 0 0 153" },
        { 852.0f, 153.0f, "8 0 454 153", "466 0 378 153", "844 0 0 153" },
        { 700.0f, 153.0f, "8 0 454 153", "466 0 226 153", "692 0 0 153" },
        { 472.0f, 153.0f, "8 0 454 153", "464 0 0 153", "464 0 0 153" },
        { 100.0f, 80.0f, "8 0 84 80", "92 0 0 80", "92 0 0 80" },
        { 10.0f, 153.0f, "8 0 0 153", "8 0 0 153", "8 0 0 153" },
        { 1205.0f, -4.0f, "8 0 454 0", "466 0 378 0", "848 0 349 0" },
    };
    for (const auto& c : cases)
    {
        // Results are in strip-local coordinates, so every part starts at y 0 and takes the
        // strip's whole height.
        const auto b = mainlayout::computeBottom (c.width, c.height);
        EXPECT_EQ (str (b.globalControls), c.global) << c.width << " x " << c.height;
        EXPECT_EQ (str (b.scaleEditor), c.scale) << c.width << " x " << c.height;
        EXPECT_EQ (str (b.patternPanel), c.pattern) << c.width << " x " << c.height;
    }
}
