// The scale editor's rules apart from the window: the built-in scales, recognition, the rewrite
// of pitch steps to chromatic values and the user scale file rules.

#include "engine/NoteAssembly.h"
#include "gui/scales/BuiltInScales.h"
#include "gui/scales/ChromaticRewrite.h"
#include "gui/scales/ScaleFiles.h"
#include "model/PropertyIds.h"

#include "support/TempPresetFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

using namespace testsupport;

namespace
{
// Every one of the twelve switch properties is written, 1 for a listed degree and 0 for the rest,
// so no switch falls back to its missing-property reading; degrees outside 0..11 are simply never
// matched.
juce::ValueTree scaleTreeWith (const std::vector<int>& degrees)
{
    juce::ValueTree tree ("scaletree");
    for (int d = 0; d < 12; ++d)
        tree.setProperty (trelvo::ids::noteSwitchOfSemitone[(size_t) d],
                          std::find (degrees.begin(), degrees.end(), d) != degrees.end() ? 1 : 0, nullptr);
    return tree;
}

// Degrees index the array directly, so each must lie in 0..11.
std::array<bool, 12> switchesOf (const std::vector<int>& degrees)
{
    std::array<bool, 12> on {};
    for (const int d : degrees)
        on[(size_t) d] = true;
    return on;
}
} // namespace

// The spot checks pin the menu order, and the loop checks that every list starts at 0 and ascends,
// and that index 0 is the only list with all twelve degrees.
TEST (BuiltInScales, AreThirtySixDistinctAscendingScalesInMenuOrder)
{
    const auto& names = scales::builtInNames();
    const auto& degrees = scales::builtInDegrees();
    EXPECT_EQ (names[0], "Chromatic");
    EXPECT_EQ (names[1], "Major");
    EXPECT_EQ (names[12], "Minor Pentatonic");
    EXPECT_EQ (names[22], "8-Tone Spanish");
    EXPECT_EQ (names[35], "Messiaen 7");
    EXPECT_EQ (degrees[1], (std::vector<int> { 0, 2, 4, 5, 7, 9, 11 }));
    EXPECT_EQ (degrees[12], (std::vector<int> { 0, 3, 5, 7, 10 }));
    EXPECT_EQ (degrees[35], (std::vector<int> { 0, 1, 2, 3, 5, 6, 7, 8, 9, 11 }));

    // Copying into sets removes duplicates, so a size of 36 shows that no two scales share a
    // degree list or a name.
    std::set<std::vector<int>> distinct (degrees.begin(), degrees.end());
    std::set<juce::String> distinctNames (names.begin(), names.end());
    EXPECT_EQ (distinct.size(), 36u);
    EXPECT_EQ (distinctNames.size(), 36u);
    for (size_t i = 0; i < degrees.size(); ++i)
    {
        EXPECT_TRUE (std::is_sorted (degrees[i].begin(), degrees[i].end())) << names[i];
        EXPECT_EQ (degrees[i].front(), 0) << names[i];
        EXPECT_EQ (degrees[i].size() == 12, i == 0) << names[i];
    }
}

TEST (ScaleRecognition, NamesEachNoteSet)
{
    // There are three user lists but only two names, so the third list has no name and is expected
    // to stay unrecognised.
    const std::vector<std::vector<int>> userLists { { 0, 2, 3, 5, 7, 9, 10 }, { 0, 5 }, { 0, 6 } };
    const std::vector<juce::String> userNames { "My Dorian", "Fourths" }; // the third has no name

    // A tree with no properties at all is expected to read as Chromatic, which shows that a
    // missing switch counts as on.
    juce::ValueTree allOn ("scaletree");
    // The check after the loop expects only degree 0 to remain on, so these three properties
    // overwrite the switches of semitones 0, 4 and 7 that the helper set.
    juce::ValueTree odd = scaleTreeWith ({ 0, 4, 7 });
    odd.setProperty ("Z_e1", 1.0, nullptr);  // 1.0 reads as on
    odd.setProperty ("Z_e3", 2, nullptr);    // 2 is off
    odd.setProperty ("Z_e5", "10", nullptr); // "10" is off

    struct Case
    {
        const char* what;
        juce::ValueTree tree;
        juce::String name;
        int userIndex;
    };
    // A built-in match reports userIndex -1 and a user match reports its index into userLists. An
    // empty set and degree 0 alone both fall to "Custom Scale". The Dorian case equals user list 0
    // and still gets the built-in name.
    const Case cases[] = {
        { "all twelve", scaleTreeWith ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }), "Chromatic", -1 },
        { "missing switches read as on", allOn, "Chromatic", -1 },
        { "invalid tree", juce::ValueTree(), "Chromatic", -1 },
        { "none", scaleTreeWith ({}), "Custom Scale", -1 },
        { "degree 0 alone", scaleTreeWith ({ 0 }), "Custom Scale", -1 },
        { "major", scaleTreeWith ({ 0, 2, 4, 5, 7, 9, 11 }), "Major", -1 },
        { "a built-in wins over an equal user scale", scaleTreeWith ({ 0, 2, 3, 5, 7, 9, 10 }), "Dorian", -1 },
        { "a user scale", scaleTreeWith ({ 0, 5 }), "Fourths", 1 },
        { "a user list without a name", scaleTreeWith ({ 0, 6 }), "Custom Scale", -1 },
        { "1.0 on, 2 and \"10\" off", odd, "Custom Scale", -1 },
        { "no match", scaleTreeWith ({ 0, 1, 2 }), "Custom Scale", -1 },
    };
    for (const auto& c : cases)
    {
        // Recognition goes through degreesOf, so the tree's switch readings and the name lookup
        // are tested together.
        const auto found = scales::recognise (scales::degreesOf (c.tree), userLists, userNames);
        EXPECT_EQ (found.name, c.name) << c.what;
        EXPECT_EQ (found.userIndex, c.userIndex) << c.what;
    }
    EXPECT_EQ (scales::degreesOf (odd), (std::vector<int> { 0 }));
}

TEST (ChromaticRewrite, GivesTheChromaticValueOfEachStep)
{
    const std::vector<int> major { 0, 2, 4, 5, 7, 9, 11 };
    const std::vector<int> one { 0 };
    struct Case
    {
        const std::vector<int>* list;
        float in, out;
    };
    const Case cases[] = {
        { &major, 0.0f, 0.0f },       { &major, 0.26f, 0.2708333f }, { &major, 0.5f, 0.49999994f },
        { &major, 1.0f, 0.9999998f }, { &one, 0.3f, 0.2708333f },    { &one, 1.0f, 0.7708332f },
        { &major, -0.5f, 0.0f },      { &major, 1.5f, 0.9999998f }, // clamped to 0..1 first
    };
    for (const auto& c : cases)
    {
        const float got = chromaticrewrite::rewriteValue (c.in, *c.list);
        EXPECT_LE (std::abs (got - c.out), 4 * std::numeric_limits<float>::epsilon()) << c.in << " -> " << got;
    }
}

// This is a round trip over every built-in except Chromatic at index 0, each root, both root-shift
// settings and both order settings. The engine note picked from the scale's own tables must equal
// the note picked from the chromatic tables after the value is rewritten.
TEST (ChromaticRewrite, KeepsTheEngineNoteOfEveryStepForEveryScaleRootAndRootShift)
{
    const auto chromatic = ScaleTables::chromatic();
    for (size_t s = 1; s < scales::numBuiltIn; ++s)
    {
        const auto tables = ScaleTables::fromSwitches (switchesOf (scales::builtInDegrees()[s]));
        const int n = tables.numNotes;
        // Besides the ends 0 and 1 there are 4n midpoints. For major, n = 7 and the divisor is
        // 27.5, so k = 0 gives about 0.018 and k = 27 gives exactly 1.0.
        std::vector<double> values { 0.0, 1.0 };
        for (int k = 0; k < 4 * n; ++k)
            values.push_back ((k + 0.5) / (4.0 * n - 0.5)); // the middle of each step

        for (int root = 0; root < 12; ++root)
            for (const bool rootShift : { false, true })
            {
                // The rewrite list depends on the root and the root shift, and it must have one
                // entry per scale note.
                const auto list = chromaticrewrite::engineList (tables, root, rootShift);
                ASSERT_EQ ((int) list.size(), n);
                for (const int order : { 0, 1 })
                {
                    const trelvo::notes::ScaleSettings settings { root, rootShift, order };
                    for (const double v : values)
                    {
                        // Both calls get identical settings and trailing arguments, so only the
                        // tables and the value differ between them.
                        const int before = trelvo::notes::scaleNote (tables, settings, v, 0, order == 1 ? 5 : 0);
                        const float rewritten = chromaticrewrite::rewriteValue ((float) v, list);
                        const int after =
                            trelvo::notes::scaleNote (chromatic, settings, rewritten, 0, order == 1 ? 5 : 0);
                        ASSERT_EQ (before, after) << scales::builtInNames()[s] << " root " << root << " shift "
                                                  << rootShift << " value " << v;
                    }
                }
            }
    }
}

// The folder "a, b" holds a comma and a space, and it must come back unchanged. The cases show
// that only the chosen name is cleaned: leading dots and spaces are stripped and ':' is dropped.
// The extension matches case-insensitively, so ".TRELVOSCL" is kept, while any other extension
// gets ".trelvoscl" appended. A name made only of dots is refused as a default File.
TEST (ScaleFileNames, SaveAsKeepsTheFolderAndCleansTheName)
{
    const juce::File folder ("/tmp/a, b");
    struct Case
    {
        const char* chosen;
        const char* target; // empty: refused
    };
    const Case cases[] = {
        { "Blues A", "Blues A.trelvoscl" },
        { "Blues A.TRELVOSCL", "Blues A.TRELVOSCL" },
        { "Blues.txt", "Blues.txt.trelvoscl" },
        { "..hidden", "hidden.trelvoscl" },
        { " . x", "x.trelvoscl" },
        { "...", "" },
        { "a:b", "ab.trelvoscl" },
    };
    for (const auto& c : cases)
    {
        const auto target = scalefiles::saveAsTarget (folder.getChildFile (c.chosen));
        if (juce::String (c.target).isEmpty())
            EXPECT_EQ (target, juce::File()) << c.chosen;
        else
            EXPECT_EQ (target.getFullPathName(), folder.getChildFile (c.target).getFullPathName()) << c.chosen;
    }
}

// The result stays in the current file's folder. Surrounding spaces are trimmed and '/' is
// removed. Unlike save-as, a name starting with a dot is refused rather than stripped. Retyping
// the current name gives back the same path.
TEST (ScaleFileNames, RenameGivesALegalSiblingOrNothing)
{
    const juce::File current ("/tmp/Dorian/Dorian.trelvoscl");
    struct Case
    {
        const char* typed;
        const char* target;
    };
    const Case cases[] = {
        { "Mine", "/tmp/Dorian/Mine.trelvoscl" },
        { "  Mine ", "/tmp/Dorian/Mine.trelvoscl" },
        { "a/b", "/tmp/Dorian/ab.trelvoscl" },
        { "Dorian", "/tmp/Dorian/Dorian.trelvoscl" },
        { ".x", "" },
        { "..", "" },
        { "", "" },
        { "   ", "" },
    };
    for (const auto& c : cases)
    {
        const auto target = scalefiles::renameTarget (current, c.typed);
        EXPECT_EQ (target.getFullPathName(), juce::String (c.target)) << "'" << c.typed << "'";
    }
}

// The listing expects names without extension, files in sub-folders before top-level files, and
// path order within each group. Hidden files and folders, other extensions, malformed XML, a
// DOCTYPE and a 5000-character attribute are all skipped, with no error.
TEST (ScaleFileScan, ListsSubFoldersFirstThenFilesInPathOrderAndSkipsWhatItCannotRead)
{
    TempPresetFolder temp;
    const juce::String major = "<?xml version=\"1.0\"?><Preset Z_e1=\"1\" Z_e2=\"1\" Z_e3=\"1\" Z_e4=\"1\" Z_e5=\"1\" "
                               "Z_e6=\"1\" Z_e7=\"1\" Z_f1=\"0\" Z_f2=\"0\" Z_f3=\"0\" Z_f4=\"0\" Z_f5=\"0\"/>";
    temp.write ("b.trelvoscl", major);
    temp.write ("a.trelvoscl", "<Preset Z_e2=\"0\" root=\"5\"/>"); // missing flags read as on
    temp.write ("Sub/c.trelvoscl", major);
    // The upper-case extension is still listed, so the extension test ignores case.
    temp.write ("Sub/Blues A.TRELVOSCL", major);
    temp.write (".hidden.trelvoscl", major);
    temp.write (".Hidden/d.trelvoscl", major);
    temp.write ("e.txt", major);
    temp.write ("Sub/broken.trelvoscl", "not xml");
    temp.write ("Sub/dtd.trelvoscl", "<?xml version=\"1.0\"?><!DOCTYPE x SYSTEM \"/dev/zero\"><Preset/>");
    temp.write ("big.trelvoscl", "<Preset a=\"" + juce::String::repeatedString ("x", 5000) + "\"/>");

    const auto found = scalefiles::scanFolder (temp.root);
    juce::StringArray names;
    for (const auto& s : found)
        names.add (s.name);
    EXPECT_EQ (names.joinIntoString (","), "Blues A,c,a,b");
    ASSERT_EQ (found.size(), 4u);
    // found[2] is "a", where only the degree-2 switch is off; its root attribute does not change
    // the degrees.
    EXPECT_EQ (found[2].degrees, (std::vector<int> { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (found[3].degrees, (std::vector<int> { 0, 2, 4, 5, 7, 9, 11 }));
    EXPECT_EQ (found[1].path, temp.root.getChildFile ("Sub/c.trelvoscl").getFullPathName());

    // A folder that does not exist and a default File both give an empty list.
    EXPECT_TRUE (scalefiles::scanFolder (temp.root.getChildFile ("missing")).empty());
    EXPECT_TRUE (scalefiles::scanFolder (juce::File()).empty());
}
