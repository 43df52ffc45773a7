#include <gtest/gtest.h>

#include "engine/NoteAssembly.h"
#include "gui/scales/BuiltInScales.h"
#include "model/ZuData.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace
{
/** A model whose engine tables hold a scale given as degrees above the root. */
struct LiveScale
{
    explicit LiveScale (const std::vector<int>& degrees)
    {
        juce::ValueTree tree ("scaletree");
        for (size_t k = 0; k < 12; ++k)
            tree.setProperty (model.scaleData.noteSwitchIds[k], 0, nullptr);
        for (int d : degrees)
            tree.setProperty (model.scaleData.noteSwitchIds[(size_t) d], 1, nullptr);
        model.scaleData.setScaleTree (tree);
        model.scaleData.stopTimer (ScaleData::timerRebuildScale);
        model.scaleData.updateType1ScaleList();
        model.scaleData.adoptStagedTables();
    }

    /** The engine's arpeggiator note of key a. */
    int note (int root, bool rootShift, int a, int transpose) const
    {
        const auto& scale = model.scaleData;
        return trelvo::notes::arpNote (scale.getLiveTables(), { root, rootShift, 0 }, a, 0, transpose,
                                       [&scale] (int& v, int steps) { scale.processTp (v, steps); });
    }

    GlobalData model;
};

/** The notes root + degree + 12k over the MIDI range and well beyond, ascending. */
std::vector<int> scaleNotes (const std::vector<int>& degrees, int root)
{
    std::vector<int> notes;
    for (int octave = -12; octave <= 24; ++octave)
        for (int d : degrees)
            notes.push_back (root + d + 12 * octave);
    std::sort (notes.begin(), notes.end());
    return notes;
}

/** The note steps scale steps from n along those notes (n must be one of them), or -1000. */
int stepsAlong (const std::vector<int>& notes, int n, int steps)
{
    const auto at = std::find (notes.begin(), notes.end(), n);
    if (at == notes.end())
        return -1000;
    return notes[(size_t) ((at - notes.begin()) + steps)];
}
} // namespace

TEST (ArpTransposition, AKeyFoldedToTheNextOctavesRootMovesWithTheOthers)
{
    // C minor pentatonic has no B: key 71 folds up to 72 and must step on from there.
    const LiveScale minorPentatonic ({ 0, 3, 5, 7, 10 });
    for (bool rootShift : { false, true })
    {
        EXPECT_EQ (minorPentatonic.note (0, rootShift, 60, 0), 60);
        EXPECT_EQ (minorPentatonic.note (0, rootShift, 71, 0), 72);
        EXPECT_EQ (minorPentatonic.note (0, rootShift, 60, 1), 63);
        EXPECT_EQ (minorPentatonic.note (0, rootShift, 71, 1), 75);
        EXPECT_EQ (minorPentatonic.note (0, rootShift, 71, -1), 70);
    }
}

TEST (ArpTransposition, EveryKeyStepsThroughTheScaleFromTheNoteItFoldsTo)
{
    // The built-in scales, and user scales without the root (their first entry folds down to -1).
    auto scaleList = std::vector<std::vector<int>> (scales::builtInDegrees().begin(), scales::builtInDegrees().end());
    scaleList.push_back ({ 3, 7, 11 });
    scaleList.push_back ({ 11 });
    scaleList.push_back ({ 1, 6 });

    int checked = 0;
    std::vector<std::string> wrong;
    for (const auto& degrees : scaleList)
    {
        const LiveScale scale (degrees);
        for (int root : { 0, 5, 11 })
        {
            const auto notes = scaleNotes (degrees, root);
            for (bool rootShift : { false, true })
                for (int key = 36; key <= 84; ++key)
                {
                    const int folded = scale.note (root, rootShift, key, 0);
                    for (int transpose : { -9, -1, 1, 2, 12 })
                    {
                        const int expected = std::clamp (stepsAlong (notes, folded, transpose), 0, 127);
                        const int got = scale.note (root, rootShift, key, transpose);
                        ++checked;
                        if (got != expected && wrong.size() < 10)
                        {
                            std::ostringstream os;
                            os << "degrees";
                            for (int d : degrees)
                                os << " " << d;
                            os << ", root " << root << (rootShift ? " shifted" : "") << ", key " << key << " ("
                               << folded << ") by " << transpose << ": " << got << ", not " << expected;
                            wrong.push_back (os.str());
                        }
                    }
                }
        }
    }

    EXPECT_GT (checked, 50000);
    EXPECT_TRUE (wrong.empty()) << ::testing::PrintToString (wrong);
}
