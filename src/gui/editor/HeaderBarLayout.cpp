/*
 * Computes header-bar geometry from a width and height alone. placeSwitches gives each switch its
 * fixed x and a width drawn from a shared budget. gate then fits its buttons and knob into what
 * the budget leaves. The other bars use placeRow to copy the placed switches into a fixed-size
 * array.
 */
#include "gui/editor/HeaderBarLayout.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace headerlayout
{
namespace
{
struct SwitchPlace
{
    // x is fixed; maxWidth is the most the switch takes from the budget.
    float x, maxWidth;
};

// Rounds x, y, width and height to the nearest integer, ties to even.
juce::Rectangle<int> snapToPixels (juce::Rectangle<float> r)
{
    return { (int) std::nearbyint (r.getX()), (int) std::nearbyint (r.getY()), (int) std::nearbyint (r.getWidth()),
             (int) std::nearbyint (r.getHeight()) };
}

float budgetFor (float width)
{
    return juce::jmax (width - 32.0f, 0.0f);
}

/** Hands out the budget in order; returns what is left of it. */
float placeSwitches (float width, float height, std::initializer_list<SwitchPlace> places,
                     std::vector<juce::Rectangle<int>>& out)
{
    auto budget = budgetFor (width);
    const auto h = juce::jmax (height - 4.0f, 0.0f);
    for (const auto& place : places)
    {
        // Gate at width 200 has a budget of 168: Hold takes 49 (119 left), Ratchet 69 (50 left),
        // Length only 50 (0 left) and Chance 0.
        const auto w = juce::jmin (place.maxWidth, budget);
        budget -= w;
        out.push_back (snapToPixels ({ place.x, 2.0f, w, h }));
    }
    return budget;
}

template <size_t n>
std::array<juce::Rectangle<int>, n> placeRow (float width, float height, std::initializer_list<SwitchPlace> places)
{
    std::vector<juce::Rectangle<int>> placed;
    placeSwitches (width, height, places, placed);
    std::array<juce::Rectangle<int>, n> result {};
    // Places beyond the list stay empty rectangles.
    for (size_t i = 0; i < n && i < placed.size(); ++i)
        result[i] = placed[i];
    return result;
}
} // namespace

GateLayout gate (float width, float height)
{
    std::vector<juce::Rectangle<int>> placed;
    const auto rest = placeSwitches (
        width, height, { { 24.0f, 49.0f }, { 104.0f, 69.0f }, { 206.0f, 63.0f }, { 301.0f, 69.0f } }, placed);

    GateLayout layout;
    layout.hold = placed[0];
    layout.ratchet = placed[1];
    layout.length = placed[2];
    layout.chance = placed[3];

    float used = 0.0f;
    for (const auto& r : placed)
        used += (float) r.getWidth();

    // The rest of the budget, from the right end: each cut takes at most what is left.
    juce::Rectangle<float> free (24.0f + used, 0.0f, rest, juce::jmax (height, 0.0f));
    free.removeFromRight (8.0f);
    const auto buttonHeight = juce::jmax (height - 8.0f, 0.0f);
    const auto right = free.removeFromRight (24.0f);
    layout.shiftRight = snapToPixels ({ right.getX(), 4.0f, right.getWidth(), buttonHeight });
    const auto left = free.removeFromRight (24.0f);
    layout.shiftLeft = snapToPixels ({ left.getX(), 4.0f, left.getWidth(), buttonHeight });
    free.removeFromRight (6.0f);
    const auto knob = free.removeFromRight (64.0f);
    layout.knob = snapToPixels ({ knob.getX(), 3.0f, knob.getWidth(), juce::jmax (height - 6.0f, 0.0f) });
    return layout;
}

std::array<juce::Rectangle<int>, 3> octave (float width, float height)
{
    return placeRow<3> (width, height, { { 24.0f, 66.0f }, { 122.0f, 79.0f }, { 231.0f, 69.0f } });
}

std::array<juce::Rectangle<int>, 3> cc (float width, float height)
{
    return placeRow<3> (width, height, { { 24.0f, 90.0f }, { 146.0f, 90.0f }, { 265.0f, 90.0f } });
}

std::array<juce::Rectangle<int>, 2> pitchModes (float width, float height)
{
    return placeRow<2> (width, height, { { 24.0f, 130.0f }, { 186.0f, 110.0f } });
}

juce::Path outline (float width, float height, bool roundBottom)
{
    juce::Path path;
    // Negative sizes are clamped to 0. The four flags round top-left and top-right, then
    // bottom-left and bottom-right.
    path.addRoundedRectangle (8.0f, 0.0f, juce::jmax (width - 16.0f, 0.0f), juce::jmax (height, 0.0f), 2.0f, 2.0f, true,
                              true, roundBottom, roundBottom);
    return path;
}
} // namespace headerlayout
