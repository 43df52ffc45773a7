// The lane names as identifiers, and the one-pass snapshot reader the state loader uses: it must
// load exactly what GlobalData::loadSinglePatternDataFromVt loads from the same snapshot tree.

#include <gtest/gtest.h>

#include "model/LaneKeys.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
#include "model/SnapshotReader.h"

#include <cstring>

namespace ids = trelvo::ids;
using Field = ids::LaneField::Field;

namespace
{
/** Every lane value of one pattern, as a text that compares float steps bit for bit. */
juce::String patternData (const GlobalData& m, int pattern)
{
    // Builds one line per lane, in table order, with the letter, length and direction, then each
    // step's raw bits and its lock, so float steps match only when they are bit for bit equal.
    juce::String s;
    for (const auto& lane : trelvo::lanes::table)
    {
        const auto letter = (juce::juce_wchar) lane.letter;
        // Generic over the record type, because a letter names either an int lane or a float lane.
        const auto dump = [&] (const auto& record) {
            s << lane.letter << record.length[(size_t) pattern].load() << "/"
              << record.direction[(size_t) pattern].load();
            for (int k = 0; k < trelvo::numSteps; ++k)
            {
                const auto v = record.step[(size_t) pattern][(size_t) k].load();
                // The value is copied into a zeroed integer, so a four-byte value fills the same
                // part of it for both models.
                juce::int64 bits = 0;
                std::memcpy (&bits, &v, sizeof (v));
                s << " " << bits << ":" << record.stepLock[(size_t) pattern][(size_t) k].load();
            }
            s << "\n";
        };
        // Letters that have neither kind of lane add no line.
        if (auto* i = m.intLaneForLetter (letter))
            dump (*i);
        else if (auto* f = m.floatLaneForLetter (letter))
            dump (*f);
    }
    return s;
}

/** A model whose pattern holds values no snapshot below writes, so every default shows. */
void scramble (GlobalData& m, int pattern)
{
    for (int snapRow = 0; snapRow < trelvo::numLanes; ++snapRow)
    {
        const auto letter = (juce::juce_wchar) trelvo::lanes::forSnapRow (snapRow)->letter;
        // Every setParamVal kind from 0 to 31 gets 77. Both models are scrambled the same way, so
        // a field that only one loader resets shows up as a difference.
        for (int kind = 0; kind < 32; ++kind)
        {
            if (auto* i = m.intLaneForLetter (letter))
                i->setParamVal (kind, 77.0f, pattern);
            else if (auto* f = m.floatLaneForLetter (letter))
                f->setParamVal (kind, 77.0f, pattern);
        }
        // 'a' and 'b' are the kinds whose live names the key table maps to length and direction.
        for (auto kind : { 'a', 'b' })
            if (auto* i = m.intLaneForLetter (letter))
                i->setParamVal (kind, 77.0f, pattern);
            else if (auto* f = m.floatLaneForLetter (letter))
                f->setParamVal (kind, 77.0f, pattern);
    }
}
} // namespace

TEST (SnapshotReader, KeyTableHoldsEveryLaneNameOnce)
{
    const auto& table = ids::keyTable();
    ASSERT_EQ ((int) table.lanes.size(), trelvo::numLanes);
    // Equal addresses show that keyTable returns one shared table.
    EXPECT_EQ (&table, &ids::keyTable());

    for (int snapRow = 0; snapRow < trelvo::numLanes; ++snapRow)
    {
        const auto letter = ids::letterText (trelvo::lanes::forSnapRow (snapRow)->letter);
        const auto& keys = table.lanes[(size_t) snapRow];
        EXPECT_EQ (table.forLetter (letter[0]), &keys);
        const auto row = (juce::uint8) snapRow;

        // For snapshot names it also looks up with position hints from -1 to 10000, and every hint
        // must give the same result.
        const auto expectKey = [&] (const juce::Identifier& name, const juce::String& text, bool live, Field field,
                                    int step) {
            EXPECT_EQ (name.toString(), text);
            const auto found = live ? table.findLiveKey (text) : table.findSnapshotKey (text);
            EXPECT_TRUE (found.field == field && found.snapRow == row && found.step == step) << text;
            if (! live)
                for (int position : { -1, 0, 5, 475, 476, 10000 }) // right or wrong guesses alike
                {
                    const auto atPosition = table.findSnapshotKey (text, position);
                    EXPECT_TRUE (atPosition.field == field && atPosition.snapRow == row && atPosition.step == step)
                        << text << " " << position;
                }
            // A live name is no snapshot key, and the other way round.
            EXPECT_TRUE ((live ? table.findSnapshotKey (text) : table.findLiveKey (text)).field == Field::none) << text;
        };
        // Live names are zero-based (C_c0 is step 0), while snapshot names are one-based, so step
        // 0 is C_stp1 and C_stpl1.
        expectKey (keys.length, letter + "_a", true, Field::length, 0);
        expectKey (keys.direction, letter + "_b", true, Field::direction, 0);
        expectKey (keys.snapLength, letter + "_size", false, Field::length, 0);
        expectKey (keys.snapDirection, letter + "_dir", false, Field::direction, 0);
        for (int s = 0; s < trelvo::numSteps; ++s)
        {
            expectKey (keys.step[(size_t) s], letter + "_c" + juce::String (s), true, Field::step, s);
            expectKey (keys.lock[(size_t) s], letter + "_d" + juce::String (s), true, Field::lock, s);
            expectKey (keys.snapStep[(size_t) s], letter + "_stp" + juce::String (s + 1), false, Field::step, s);
            expectKey (keys.snapLock[(size_t) s], letter + "_stpl" + juce::String (s + 1), false, Field::lock, s);
        }
    }

    // Near misses name nothing.
    for (auto* name : { "C_stp0", "C_stp17", "C_stp01", "C_stpl0", "C_c16", "C_c01", "C_d", "A_a", "P_dir", "c_stp1",
                        "C_size ", "Z_e1", "C_stp" })
    {
        EXPECT_TRUE (table.findSnapshotKey (juce::Identifier (name)).field == Field::none) << name;
        EXPECT_TRUE (table.findLiveKey (juce::Identifier (name)).field == Field::none) << name;
    }
    EXPECT_EQ (table.forLetter ('A'), nullptr);
    EXPECT_EQ (table.forLetter ('P'), nullptr);
}

TEST (SnapshotReader, OnePassLoadsWhatTheTreeLoaderLoads)
{
    struct Case
    {
        const char* what;
        juce::String xml;
    };
    juce::String full ("<snap1");
    // The fixed seed makes the same snapshot text on every run.
    juce::Random random (3);
    for (int snapRow = 0; snapRow < trelvo::numLanes; ++snapRow)
    {
        const auto l = ids::letterText (trelvo::lanes::forSnapRow (snapRow)->letter);
        full << " " << l << "_size=\"" << random.nextInt (16) << "\" " << l << "_dir=\"" << random.nextInt (6) << "\"";
        for (int k = 1; k <= 16; ++k)
            full << " " << l << "_stp" << k << "=\"" << juce::String (random.nextFloat() * 30.0f) << "\" " << l
                 << "_stpl" << k << "=\"" << random.nextInt (2) << "\"";
    }
    // Adds attributes for P, which names no lane, and for X; the one-pass reader must treat them
    // as the tree loader does.
    full << " P_dir=\"2\" X_stp1=\"9\"/>";

    const Case cases[] = {
        { "every key", full },
        { "empty", "<snap1/>" },
        { "a few keys, any order",
          "<snap1 H_stp16=\"3\" C_size=\"4\" C_stpl3=\"1\" O_dir=\"2\" D_stp1=\"0.75\" B_stp2=\"1\"/>" },
        { "text that is no number", "<snap1 C_stp1=\"abc\" H_stp1=\"x\" C_size=\"\" C_stpl1=\"?\"/>" },
        { "numbers as JUCE reads them", "<snap1 C_stp1=\" 0.5\" C_stp2=\"1e-2\" C_stp3=\"-0\" H_stp1=\"3.99\" "
                                        "H_stp2=\"-2.5\" C_stp4=\"1.5junk\" K_stp1=\"99999999999\"/>" },
        { "not finite", "<snap1 C_stp1=\"nan\" C_stp2=\"inf\" H_stp1=\"-inf\" C_size=\"1e999\"/>" },
        { "near misses only", "<snap1 C_stp0=\"0.9\" C_stp17=\"0.9\" C_stp01=\"0.9\" c_stp1=\"0.9\" C_c1=\"0.9\"/>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto xml = juce::parseXML (c.xml);
        ASSERT_NE (xml, nullptr);
        // The same XML feeds both loaders: as a ValueTree for loadSinglePatternDataFromVt and as a
        // NamedValueSet for the one-pass reader.
        const auto tree = juce::ValueTree::fromXml (*xml);
        juce::NamedValueSet properties;
        properties.setFromXmlAttributes (*xml);

        // Patterns 0 and 7; the checks below also look at pattern 11 and pattern 4, which scramble
        // left untouched.
        for (int pattern : { 0, 7 })
        {
            GlobalData byTree, byPass;
            scramble (byTree, pattern);
            scramble (byPass, pattern);
            byTree.loadSinglePatternDataFromVt (tree, pattern);
            trelvo::snapshots::loadPattern (byPass, trelvo::snapshots::LaneValues (properties), pattern);
            // The dumps compare bit for bit, so even non-finite or negative-zero steps must match.
            EXPECT_EQ (patternData (byPass, pattern), patternData (byTree, pattern));
            // Other patterns are left alone.
            EXPECT_EQ (patternData (byPass, 11 - pattern), patternData (GlobalData(), 11 - pattern));
        }
    }
}

TEST (SnapshotReader, TypedValuesAndTheFirstOfTwoNames)
{
    // Values the program itself stores (numbers, flags) read as their text reads.
    juce::ValueTree tree ("snap1");
    juce::NamedValueSet properties;
    // Values held as vars of different types (double, int, bool, int64) instead of text, which the
    // reader must convert the same way the tree loader does.
    const std::pair<const char*, juce::var> values[] = {
        { "C_stp1", 0.2599999904632568 },
        { "C_stp2", 3 },
        { "H_stp1", 2.75 },
        { "H_stp2", true },
        { "C_size", 4.9 },
        { "C_stpl1", false },
        { "N_stp16", 1.0e-7 },
        { "O_dir", (juce::int64) 5 },
    };
    for (const auto& [name, value] : values)
    {
        tree.setProperty (name, value, nullptr);
        properties.set (name, value);
    }
    GlobalData byTree, byPass;
    byTree.loadSinglePatternDataFromVt (tree, 2);
    trelvo::snapshots::loadPattern (byPass, trelvo::snapshots::LaneValues (properties), 2);
    EXPECT_EQ (patternData (byPass, 2), patternData (byTree, 2));
    // H_stp2 holds true, and this int lane stores it as 1 in step index 1.
    EXPECT_EQ (byPass.laneH.getStep (2, 1), 1);
    // C_size 4.9 becomes length 4.
    EXPECT_EQ (byPass.laneC.length[2].load(), 4);

    // A name held twice (only a set read from XML can): the first counts, as a tree lookup finds it.
    const auto xml = juce::parseXML ("<snap1 C_stp1=\"0.5\" C_stp1=\"0.9\"/>");
    ASSERT_NE (xml, nullptr);
    juce::NamedValueSet twice;
    twice.setFromXmlAttributes (*xml);
    // A NamedValueSet read from XML keeps both copies of the attribute, unlike a tree.
    ASSERT_EQ (twice.size(), 2);
    GlobalData m;
    trelvo::snapshots::loadPattern (m, trelvo::snapshots::LaneValues (twice), 0);
    // The reader takes the first value, 0.5, just as a tree lookup finds it.
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 0), 0.5f);
}
