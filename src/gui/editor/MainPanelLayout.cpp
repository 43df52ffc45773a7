/*
 * Computes every child rectangle of the main panel and of its bottom strip from plain numbers,
 * without touching components. compute cuts sections off a shrinking float area, taking the
 * tooltip bar off the bottom first and then going top down. placeStack places each section's
 * optional lanes in a fixed order and marks the lowest one that exists. Every cut is snapped to
 * integers, and cuts clamp to what is left, so a short height yields empty rectangles, never
 * negative ones.
 */
#include "gui/editor/MainPanelLayout.h"

#include <cmath>
#include <initializer_list>

namespace mainlayout
{
// Rounding the edges instead would make the MIDI map window one pixel taller (at 643 high its
// bottom edge 443.67 would round up while its top 199.33 rounds down).
juce::Rectangle<int> snap (juce::Rectangle<float> r)
{
    // nearbyint uses the current rounding mode, which by default rounds ties to even: 120.5
    // becomes 120 and 121.5 becomes 122.
    return { (int) std::nearbyint (r.getX()), (int) std::nearbyint (r.getY()), (int) std::nearbyint (r.getWidth()),
             (int) std::nearbyint (r.getHeight()) };
}

namespace
{
// Optional lanes by row - 4.
constexpr size_t velocity = 0, stepLength = 1, octave = 2, transpose = 3, slide = 4, cc1 = 5, cc2 = 6, cc3 = 7,
                 trigChance = 8, ratchet = 9;

constexpr float topStripHeight = 48.0f;
constexpr float tooltipHeight = 32.0f;
constexpr float headerHeight = 32.0f;
constexpr float laneGap = 1.0f;
constexpr float sectionGap = 8.0f;
constexpr float shortLaneHeight = 52.0f; // gate, slide, ratchet
constexpr float laneHeight = 68.0f;
constexpr float gateSectionHeight = 85.0f; // header, gap, gate lane
constexpr float seqPitchSectionHeight = 222.0f;
constexpr float arpPitchSectionHeight = 101.0f;
constexpr float probLaneHeight = 51.0f;
constexpr float bottomStripHeight = 153.0f;

// juce::Rectangle::removeFromTop/Bottom already clamp the cut to what is left.
juce::Rectangle<int> takeTop (juce::Rectangle<float>& area, float amount)
{
    return snap (area.removeFromTop (amount));
}

juce::Rectangle<int> takeLane (juce::Rectangle<float>& area, float height)
{
    area.removeFromTop (laneGap);
    return takeTop (area, height);
}

struct StackedLane
{
    size_t index; // row - 4
    float height;
};

/** Stacks the optional lanes that exist, in the order given, below the area's top; the lowest
    gets the rounded lower corners. False when none exists. */
bool placeStack (Layout& layout, const Input& input, juce::Rectangle<float>& area,
                 std::initializer_list<StackedLane> lanes)
{
    // The first pass finds the last existing lane in list order. For example, with slide and step
    // length on but ratchet and trigger chance off, step length is the lowest.
    const StackedLane* lowest = nullptr;
    for (const auto& lane : lanes)
        if (input.lanes[lane.index])
            lowest = &lane;

    for (const auto& lane : lanes)
    {
        if (! input.lanes[lane.index])
            continue;
        auto& place = layout.optional[lane.index];
        // Both loops walk the same initializer_list, so comparing addresses identifies the lowest
        // lane.
        place.positionFlag = &lane == lowest ? flagLast : flagMiddle;
        place.bounds = takeLane (area, lane.height);
    }
    // False tells the caller that the section has no lanes, so its header or gate lane takes the
    // closed outline.
    return lowest != nullptr;
}
} // namespace

Layout compute (const Input& input)
{
    Layout layout;
    // Negative sizes are clamped to 0 before any cut.
    const auto w = juce::jmax (0.0f, input.width);
    const auto h = juce::jmax (0.0f, input.height);

    // The MIDI map window sits inside margins of 10% on each side and 31% at the top and bottom.
    layout.midiMapWindow = snap ({ 0.1f * w, 0.31f * h, w - 0.2f * w, h - 0.62f * h });

    juce::Rectangle<float> free (0.0f, 0.0f, w, h);

    const auto top = free.removeFromTop (topStripHeight).getHeight();
    const auto textLogoWidth = juce::jmin (w, 139.74f);
    const auto textLogoInset = juce::jmin (textLogoWidth, 20.0f);
    // At full width the wordmark box is x 18, width 119.74 and height 18, centred on the 48-high
    // strip.
    layout.textLogo = { textLogoInset - 2.0f, top / 2.0f - 9.145f, textLogoWidth - textLogoInset, 18.0f };
    // At width 1205 the image logo is 82.57 wide and starts at 1126.43; its drawn width loses 20.
    const auto imageLogoWidth = juce::jmin (w - textLogoWidth, 82.57f);
    layout.imageLogo = { w - imageLogoWidth + 4.0f, top / 2.0f - 12.0f,
                         imageLogoWidth - juce::jmin (imageLogoWidth, 20.0f), 24.0f };
    layout.presetBar = snap ({ 414.0f, 0.0f, 487.0f, top });

    // The tooltip bar comes off the bottom first, so the sections never cover it.
    layout.tooltipBar = snap (free.removeFromBottom (tooltipHeight));

    // Gate section.
    {
        // 85 = header 32 + gap 1 + gate lane 52.
        auto section = free.removeFromTop (gateSectionHeight);
        layout.gateHeader = takeTop (section, headerHeight);
        section.removeFromTop (laneGap);
        layout.gateLane.bounds = snap (section);
        // The gate section's optional lanes are cut from free, below the gate lane, so they stack
        // under it.
        const bool gateLanes = placeStack (layout, input, free,
                                           { { slide, shortLaneHeight },
                                             { ratchet, shortLaneHeight },
                                             { stepLength, laneHeight },
                                             { trigChance, laneHeight } });
        layout.gateLane.positionFlag = gateLanes ? flagMiddle : flagLast;
    }

    // Pitch section: three lanes in sequencer mode, the arpeggiator panel otherwise.
    layout.arpVisible = input.mode == 1;
    layout.pitchLanesVisible = input.mode == 0;
    free.removeFromTop (sectionGap);
    if (input.mode != 0)
    {
        auto section = free.removeFromTop (arpPitchSectionHeight);
        layout.pitchHeader = takeTop (section, headerHeight);
        section.removeFromTop (laneGap);
        layout.arpPanel = snap (section);
    }
    else
    {
        // 222 = header 32 + (1 + 68) + (1 + 51) + 1 + pitch B 68.
        auto section = free.removeFromTop (seqPitchSectionHeight);
        layout.pitchHeader = takeTop (section, headerHeight);
        layout.pitchA = { takeLane (section, laneHeight), flagMiddle };
        layout.probability = { takeLane (section, probLaneHeight), flagMiddle };
        section.removeFromTop (laneGap);
        layout.pitchB = { snap (section), flagLast };
    }

    // Octave section.
    free.removeFromTop (sectionGap);
    layout.octHeader = takeTop (free, headerHeight);
    layout.octNoLanes = ! placeStack (layout, input, free,
                                      { { octave, laneHeight }, { transpose, laneHeight }, { velocity, laneHeight } });

    // CC section.
    free.removeFromTop (sectionGap);
    layout.ccHeader = takeTop (free, headerHeight);
    layout.ccNoLanes =
        ! placeStack (layout, input, free, { { cc1, laneHeight }, { cc2, laneHeight }, { cc3, laneHeight } });

    // The strip is cut last, so on a short panel it gets only the height that is left.
    if (input.bottomStrip)
    {
        free.removeFromTop (sectionGap);
        layout.bottomStrip = takeTop (free, bottomStripHeight);
    }

    return layout;
}

BottomLayout computeBottom (float width, float height)
{
    constexpr float margin = 8.0f, gap = 4.0f;
    // At width 1205 the usable width is 1189. The pattern panel then starts at x 848 and is 349
    // wide.
    juce::Rectangle<float> area (margin, 0.0f, juce::jmax (width - 2.0f * margin, 0.0f), juce::jmax (height, 0.0f));

    BottomLayout layout;
    layout.globalControls = snap (area.removeFromLeft (454.0f));
    area.removeFromLeft (gap);
    layout.scaleEditor = snap (area.removeFromLeft (378.0f));
    area.removeFromLeft (gap);
    layout.patternPanel = snap (area);
    return layout;
}
} // namespace mainlayout
