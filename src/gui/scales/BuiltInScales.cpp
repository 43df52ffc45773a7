/*
 * Keeps the built-in scale table, exposes its names and degree lists as arrays built on first use,
 * reads a scale tree's note switches as degrees, and names a degree list. Naming compares whole
 * vectors, so it relies on degreesOf and every table entry listing degrees in ascending order.
 */
#include "gui/scales/BuiltInScales.h"

#include "model/PropertyIds.h"
#include "model/ScaleData.h"

namespace scales
{
namespace
{
// One table row: its menu name and its ascending degrees.
struct BuiltInScale
{
    const char* name;
    std::vector<int> degrees;
};

const std::vector<BuiltInScale>& builtInTable()
{
    // Built once on the first call. Its 36 rows are read by index 0..numBuiltIn-1, so the row
    // order is the menu order and the row count must stay at least numBuiltIn.
    static const std::vector<BuiltInScale> table {
        { "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "Major", { 0, 2, 4, 5, 7, 9, 11 } },
        { "Minor", { 0, 2, 3, 5, 7, 8, 10 } },
        { "Dorian", { 0, 2, 3, 5, 7, 9, 10 } },
        { "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } },
        { "Lydian", { 0, 2, 4, 6, 7, 9, 11 } },
        { "Phrygian", { 0, 1, 3, 5, 7, 8, 10 } },
        { "Locrian", { 0, 1, 3, 5, 6, 8, 10 } },
        { "Whole Tone", { 0, 2, 4, 6, 8, 10 } },
        { "Half-whole Dim", { 0, 1, 3, 4, 6, 7, 9, 10 } },
        { "Whole-half Dim", { 0, 2, 3, 5, 6, 8, 9, 11 } },
        { "Minor Blues", { 0, 3, 5, 6, 7, 10 } },
        { "Minor Pentatonic", { 0, 3, 5, 7, 10 } },
        { "Major Pentatonic", { 0, 2, 4, 7, 9 } },
        { "Harmonic Minor", { 0, 2, 3, 5, 7, 8, 11 } },
        { "Harmonic Major", { 0, 2, 4, 5, 7, 8, 11 } },
        { "Dorian #4", { 0, 2, 3, 6, 7, 9, 10 } },
        { "Phrygian Dominant", { 0, 1, 4, 5, 7, 8, 10 } },
        { "Melodic Minor", { 0, 2, 3, 5, 7, 9, 11 } },
        { "Lydian Augmented", { 0, 2, 4, 6, 8, 9, 11 } },
        { "Lydian Dominant", { 0, 2, 4, 6, 7, 9, 10 } },
        { "Super Locrian", { 0, 1, 3, 4, 6, 8, 10 } },
        { "8-Tone Spanish", { 0, 1, 3, 4, 5, 6, 8, 10 } },
        { "Bhairav", { 0, 1, 4, 5, 7, 8, 11 } },
        { "Hungarian Minor", { 0, 2, 3, 6, 7, 8, 11 } },
        { "Hirajoshi", { 0, 2, 3, 7, 8 } },
        { "In-Sen", { 0, 1, 5, 7, 10 } },
        { "Iwato", { 0, 1, 5, 6, 10 } },
        { "Kumoi", { 0, 2, 3, 7, 9 } },
        { "Pelog Selisir", { 0, 1, 3, 7, 8 } },
        { "Pelog Tembung", { 0, 1, 5, 7, 8 } },
        { "Messiaen 3", { 0, 2, 3, 4, 6, 7, 8, 10, 11 } },
        { "Messiaen 4", { 0, 1, 2, 5, 6, 7, 8, 11 } },
        { "Messiaen 5", { 0, 1, 5, 6, 7, 11 } },
        { "Messiaen 6", { 0, 2, 4, 5, 6, 8, 10, 11 } },
        { "Messiaen 7", { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 } },
    };
    return table;
}
} // namespace

const std::array<juce::String, numBuiltIn>& builtInNames()
{
    // Copied from the table once and then returned by reference, so callers share one array.
    static const auto names = [] {
        std::array<juce::String, numBuiltIn> result;
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = builtInTable()[i].name;
        return result;
    }();
    return names;
}

const std::array<std::vector<int>, numBuiltIn>& builtInDegrees()
{
    // The same is done for the degrees, which lets recognise compare each list directly.
    static const auto degrees = [] {
        std::array<std::vector<int>, numBuiltIn> result;
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = builtInTable()[i].degrees;
        return result;
    }();
    return degrees;
}

std::vector<int> degreesOf (const juce::ValueTree& scaleTree)
{
    std::vector<int> degrees;
    // Counting d upward keeps the result ascending, the order the table uses.
    for (int d = 0; d < 12; ++d)
    {
        const auto* id = trelvo::ids::noteSwitchOfSemitone[(size_t) d];
        // An invalid tree yields all twelve degrees, which recognise names "Chromatic". Switches
        // on for semitones 0, 4 and 7 give {0, 4, 7}.
        if (! scaleTree.isValid() || ScaleData::isSwitchOn (scaleTree.getProperty (id)))
            degrees.push_back (d);
    }
    return degrees;
}

Recognised recognise (const std::vector<int>& degrees, const std::vector<std::vector<int>>& userLists,
                      const std::vector<juce::String>& userNames)
{
    // An empty list matches nothing and is named as custom.
    if (degrees.empty())
        return { customName, -1 };

    const auto& builtIn = builtInDegrees();
    // Built-ins are checked first, so a user list equal to one of them is named as the built-in
    // with userIndex -1. For example, {0, 2, 4, 5, 7, 9, 11} is "Major".
    for (size_t i = 0; i < builtIn.size(); ++i)
        if (builtIn[i] == degrees)
            return { builtInNames()[i], -1 };

    // The first equal user list wins. If no name stands at its index, the result is custom with
    // -1, and later user lists are not tried.
    for (size_t i = 0; i < userLists.size(); ++i)
        if (userLists[i] == degrees)
            return i < userNames.size() ? Recognised { userNames[i], (int) i } : Recognised { customName, -1 };

    return { customName, -1 };
}
} // namespace scales
