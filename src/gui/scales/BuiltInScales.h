#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <vector>

/**
    The scale tables of the scale editor. A scale is a set of degrees, semitones above the root
    (0..11); the twelve note switches of "scaletree" hold one flag per degree, so a scale never
    depends on the root, which only moves it over the keyboard.
*/
namespace scales
{
constexpr int numBuiltIn = 36;

/** Key slots of the keyboard and switch order: slots 0..6 the white keys C..B ("Z_e1".."Z_e7"),
    7..11 the black keys C#..A# ("Z_f1".."Z_f5"); each entry is that slot's degree. */
inline constexpr std::array<int, 12> keyLayout { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

/** The names of the built-in scales in menu order ("Chromatic", "Major", ...). */
const std::array<juce::String, numBuiltIn>& builtInNames();
/** Their degrees, ascending; all differ. */
const std::array<std::vector<int>, numBuiltIn>& builtInDegrees();

/** The shown name when nothing matches (and for no degree at all). */
inline const char* const customName = "Custom Scale";

/** x mod 12 in 0..11, also for negative x. */
constexpr int wrap12 (int x) noexcept
{
    return ((x % 12) + 12) % 12;
}

/** The degrees whose switch reads as on, ascending; an invalid tree reads all twelve as on. */
std::vector<int> degreesOf (const juce::ValueTree& scaleTree);

/** What recognition found: the name, and the user entry that matched (-1: none or a built-in). */
struct Recognised
{
    juce::String name;
    int userIndex = -1;
};

/** Names a degree list: the first equal built-in scale, else the first equal user list (named
    when a name stands at its index), else "Custom Scale"; an empty list is "Custom Scale". */
Recognised recognise (const std::vector<int>& degrees, const std::vector<std::vector<int>>& userLists,
                      const std::vector<juce::String>& userNames);
} // namespace scales
