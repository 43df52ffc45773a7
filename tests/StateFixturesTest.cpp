// Saved documents are a contract: songs and presets written by earlier builds must keep loading
// to the same music. The files in tests/fixtures were written once and are never rewritten by
// the tests; a change that alters what they load to, or what a save writes, fails here.
//
//   current-state.bin    a host state block from this version: every lane on, four patterns with
//                        data, a scale, arpeggiator settings (written by WriteFixtures below)
//   NightDrive.trelvo    a preset file as the editor writes it (written by WriteFixtures below)
//   old-v0.84.trelvo     a document from before the live lanes existed (written by hand)
//   nonfinite-steps.trelvo  step values "nan", "inf" and "-inf" (written by hand)
//   long-digits.trelvo   step values of 12 and 17 significant digits, more than a float holds,
//                        optional lanes on (written by hand, see its test below)
//
// To write the first two again after a deliberate change of the document:
//   TrelvoTests --gtest_also_run_disabled_tests --gtest_filter='StateFixtures.DISABLED_WriteFixtures'

#include "ProcessorTestSupport.h"
#include "processor/StateDocument.h"

#include <cmath>

using namespace testsupport;

namespace
{
juce::File fixture (const char* name)
{
    return juce::File (TRELVO_FIXTURES_DIR).getChildFile (name);
}

struct Lane
{
    char letter;
    bool isInt;
    int maxValue; // int lanes only
};

// Alphabetical, as in the snapshots.
constexpr Lane lanes[] = { { 'B', true, 1 },  { 'C', false, 0 },  { 'D', false, 0 },  { 'E', false, 0 },
                           { 'F', false, 0 }, { 'G', false, 0 },  { 'H', true, 4 },   { 'I', true, 24 },
                           { 'J', true, 1 },  { 'K', true, 127 }, { 'L', true, 127 }, { 'M', true, 127 },
                           { 'N', false, 0 }, { 'O', true, 3 } };
constexpr int numLanes = (int) std::size (lanes);

// The music of current-state.bin: every lane of these patterns holds values of its own.
constexpr int patternsWithData[] = { 0, 3, 7, 11 };
constexpr int patternOnShow = 3;

double stepValue (int lane, int pattern, int step)
{
    const int n = step * 7 + pattern * 3 + lane;
    return lanes[lane].isInt ? n % (lanes[lane].maxValue + 1) : (n % 97) / 100.0;
}
int lastStep (int lane, int pattern)
{
    return 15 - (lane + pattern) % 8;
}
int direction (int lane, int pattern)
{
    return (lane + pattern) % 6;
}
int stepLock (int lane, int pattern, int step)
{
    return (step + lane + pattern) % 5 == 0 ? 1 : 0;
}

struct Arp
{
    int direction, hold, noteOrder, octaveRange, advance;
};
Arp arpOf (int pattern)
{
    return { pattern % 3, pattern % 2, 1 + pattern % 3, pattern % 3, 1 + pattern % 2 };
}

juce::String laneId (int lane, const char* kind, int step = -1)
{
    return juce::String::charToString ((juce::juce_wchar) lanes[lane].letter) + "_" + kind
           + (step >= 0 ? juce::String (step) : juce::String());
}

/** Edits the pattern on show as the window would, through the live properties. */
void fillPatternOnShow (DormikAudioProcessor& p, int pattern, std::initializer_list<int> laneIndices)
{
    auto tree = p.getMainTree();
    for (int lane : laneIndices)
    {
        tree.setProperty (laneId (lane, "a"), lastStep (lane, pattern), nullptr);
        tree.setProperty (laneId (lane, "b"), direction (lane, pattern), nullptr);
        for (int s = 0; s < 16; ++s)
        {
            const auto v = stepValue (lane, pattern, s);
            tree.setProperty (laneId (lane, "c", s), lanes[lane].isInt ? juce::var ((int) v) : juce::var (v), nullptr);
            tree.setProperty (laneId (lane, "d", s), stepLock (lane, pattern, s), nullptr);
        }
    }
    const auto arp = arpOf (pattern);
    tree.setProperty ("P_a", arp.direction, nullptr);
    tree.setProperty ("P_b", arp.hold, nullptr);
    tree.setProperty ("P_c", arp.noteOrder, nullptr);
    tree.setProperty ("P_d", arp.octaveRange, nullptr);
    tree.setProperty ("P_e", arp.advance, nullptr);
}

juce::MemoryBlock readFixture (const char* name)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (fixture (name).loadFileAsData (bytes)) << name;
    return bytes;
}

/** Loads a fixture the way the editor loads a preset file. */
void loadPresetFile (DormikAudioProcessor& p, const char* name)
{
    const auto document = trelvo::state::parseFile (fixture (name));
    ASSERT_NE (document, nullptr) << name;
    p.loadStateFromXML (document.get());
}

/** The preset file the editor would write from this processor. */
juce::String presetFileText (DormikAudioProcessor& p)
{
    const auto file = juce::File::createTempFile (".trelvo");
    EXPECT_TRUE (p.getXmlStateForSaveingPreset().writeTo (file));
    const auto text = file.loadFileAsString();
    file.deleteFile();
    return text;
}

double treeNumber (const juce::ValueTree& tree, const char* id)
{
    return tree.getProperty (id).toString().getDoubleValue();
}

/** Lets the jobs a load starts (pattern switch, scale rebuild) finish. */
void settle (DormikAudioProcessor& p)
{
    ASSERT_TRUE (pumpUntil ([&] {
        return ! p.getGlobalData().isTimerRunning (GlobalData::timerPatternSwitch)
               && ! p.getGlobalData().scaleData.isTimerRunning (ScaleData::timerRebuildScale);
    }));
    pump (30); // the switch itself runs from an async notice
}
} // namespace

TEST (StateFixtures, CurrentStateLoadsEveryLanePatternScaleAndArpeggiatorSetting)
{
    DormikAudioProcessor p;
    restore (p, readFixture ("current-state.bin"));
    settle (p);
    auto& m = p.getGlobalData();
    const auto tree = p.getMainTree();

    EXPECT_EQ (p.getPresetName(), "Fixture Song");
    EXPECT_EQ (m.getCurPattern(), patternOnShow);
    EXPECT_EQ (m.getShownPattern(), patternOnShow);

    // Parameters.
    EXPECT_EQ (m.masterClock.load(), 9);
    EXPECT_FLOAT_EQ (m.swingAmount.load(), 0.25f);
    EXPECT_EQ (m.laneK.ccNumber.load(), 75);
    for (int row = 4; row < 14; ++row)
        EXPECT_TRUE (m.isLaneEnabled (row)) << row;
    std::vector<int> rows;
    p.getCurActivePrmRowList (rows);
    EXPECT_EQ (rows, (std::vector<int> { 13, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));

    // Global properties.
    EXPECT_EQ (m.seqMode.load(), 1);
    EXPECT_EQ (m.globalTranspose.load(), 14);
    EXPECT_EQ (treeNumber (tree, "A_y"), 11.0);
    EXPECT_EQ (treeNumber (tree, "A_x"), 1.0);
    EXPECT_EQ (treeNumber (tree, "Y_c"), 3.0);

    // The scale: D natural minor, order after the scale, no lock.
    EXPECT_EQ (m.scaleData.scaleRoot.load(), 2);
    EXPECT_EQ (m.scaleData.processOrder.load(), 1);
    EXPECT_EQ (m.scaleData.getNewestTables().numNotes, 7);
    const auto scale = tree.getChildWithName ("scaletree");
    EXPECT_EQ (treeNumber (scale, "Z_e3"), 0.0);
    EXPECT_EQ (treeNumber (scale, "Z_f2"), 1.0);
    EXPECT_EQ (treeNumber (scale, "Z_g"), 0.0);

    // A few values spelt out, then every lane of every pattern.
    EXPECT_FLOAT_EQ (m.laneC.getStep (3, 2), 0.24f);
    EXPECT_EQ (m.laneO.getStep (7, 5), 1);
    EXPECT_EQ (m.laneI.getLastStep (11), 13);
    EXPECT_FLOAT_EQ (m.laneC.getStep (5, 2), 0.26f); // a pattern never edited keeps the defaults
    EXPECT_EQ (m.laneH.getStep (5, 0), 2);
    EXPECT_EQ (m.laneB.getLastStep (5), 15);

    for (int pattern : patternsWithData)
        for (int lane = 0; lane < numLanes; ++lane)
        {
            const auto letter = (juce::juce_wchar) lanes[lane].letter;
            SCOPED_TRACE (juce::String::charToString (letter) + " pattern " + juce::String (pattern));
            if (auto* l = m.intLaneForLetter (letter))
            {
                EXPECT_EQ (l->getLastStep (pattern), lastStep (lane, pattern));
                EXPECT_EQ (l->getDirection (pattern), direction (lane, pattern));
                for (int s = 0; s < 16; ++s)
                {
                    EXPECT_EQ (l->getStep (pattern, s), (int) stepValue (lane, pattern, s)) << s;
                    EXPECT_EQ (l->stepLock[(size_t) pattern][(size_t) s].load(), stepLock (lane, pattern, s)) << s;
                }
            }
            else if (auto* f = m.floatLaneForLetter (letter))
            {
                EXPECT_EQ (f->getLastStep (pattern), lastStep (lane, pattern));
                EXPECT_EQ (f->getDirection (pattern), direction (lane, pattern));
                for (int s = 0; s < 16; ++s)
                {
                    EXPECT_FLOAT_EQ (f->getStep (pattern, s), (float) stepValue (lane, pattern, s)) << s;
                    EXPECT_EQ (f->stepLock[(size_t) pattern][(size_t) s].load(), stepLock (lane, pattern, s)) << s;
                }
            }
        }

    // The pattern on show is also in the live properties, for the window.
    EXPECT_FLOAT_EQ ((float) treeNumber (tree, "C_c2"), 0.24f);
    EXPECT_EQ (treeNumber (tree, "O_a"), (double) lastStep (13, patternOnShow));

    // Arpeggiator settings: the pattern on show in the model, the others in their snapshots.
    const auto arp3 = arpOf (3);
    EXPECT_EQ (m.arp[3].direction.load(), arp3.direction);
    EXPECT_EQ (m.arp[3].hold.load(), arp3.hold != 0);
    EXPECT_EQ (m.arp[3].noteOrder.load(), arp3.noteOrder);
    EXPECT_EQ (m.arp[3].octaveRange.load(), arp3.octaveRange);
    EXPECT_EQ (m.arp[3].advance.load(), arp3.advance);
    const auto snap12 = p.getSnapshot (11);
    EXPECT_EQ (treeNumber (snap12, "P_dir"), 2.0);
    EXPECT_EQ (treeNumber (snap12, "P_ntodr"), 3.0);
    EXPECT_EQ (treeNumber (snap12, "P_octrng"), 2.0);
    EXPECT_EQ (treeNumber (snap12, "P_adv"), 2.0);

    selectPattern (p, 11);
    EXPECT_EQ (m.arp[11].direction.load(), 2);
    EXPECT_TRUE (m.arp[11].hold.load());
    EXPECT_EQ (m.arp[11].octaveRange.load(), 2);
}

TEST (StateFixtures, CurrentStateSavesBackByteIdentical)
{
    const auto saved = readFixture ("current-state.bin");
    ASSERT_GT (saved.getSize(), 9u);

    DormikAudioProcessor p;
    restore (p, saved);
    settle (p);
    const auto again = stateOf (p);
    EXPECT_EQ (again.getSize(), saved.getSize());
    EXPECT_TRUE (again == saved)
        << "the saved document changed; if on purpose, write the fixtures again (see the top of this file)";
}

TEST (StateFixtures, EverySaveOfARestoredSaveIsTheSameBytes)
{
    // Hosts compare saved states to tell whether a project changed, so restoring a save into a
    // fresh instance and saving again must give the same bytes, whatever the first document held.
    for (const char* name : { "current-state.bin", "NightDrive.trelvo", "old-v0.84.trelvo", "nonfinite-steps.trelvo",
                              "long-digits.trelvo" })
    {
        SCOPED_TRACE (name);
        const auto document = juce::String (name).endsWith (".bin") ? readFixture (name)
                                                                    : blockFromText (fixture (name).loadFileAsString());
        DormikAudioProcessor first;
        restore (first, document);
        settle (first);
        const auto saved = stateOf (first);

        DormikAudioProcessor second;
        restore (second, saved);
        settle (second);
        EXPECT_TRUE (stateOf (second) == saved);
    }
}

TEST (StateFixtures, LongDigitsAreSavedAsTheDocumentSpeltThem)
{
    DormikAudioProcessor p;
    restore (p, blockFromText (fixture ("long-digits.trelvo").loadFileAsString()));
    settle (p);
    auto& m = p.getGlobalData();
    EXPECT_EQ (m.getShownPattern(), 0);
    for (int row : { 4, 5, 8, 13 }) // F, G, J, O
        EXPECT_TRUE (m.isLaneEnabled (row)) << row;
    EXPECT_FLOAT_EQ (m.swingAmount.load(), 0.3f);
    EXPECT_EQ (m.globalOctave.load(), 3);
    EXPECT_FLOAT_EQ (m.masterVelocity.load(), 0.6f);
    EXPECT_EQ (m.laneC.getStep (0, 0), (float) (5.0 / 19.0));
    EXPECT_EQ (m.laneF.getStep (0, 1), (float) (4.0 / 23.0));
    EXPECT_EQ (m.laneC.getStep (2, 0), (float) (16.0 / 29.0));

    // The pattern on show, live and in its snapshot, keeps the document's digits (where the two
    // spell one float differently, each its own); so do the other snapshots.
    const auto block = stateOf (p);
    const auto text = juce::String::fromUTF8 ((const char*) block.getData() + 8, (int) block.getSize() - 9);
    for (auto attribute : { "C_c0=\"0.263157894737\"", "C_c1=\"0.315789473684\"", "F_c0=\"0.13043478260869565\"",
                            "F_c1=\"0.17391304347826086\"", "G_c0=\"0.0588235294118\"", "G_c1=\"0.11764705882352941\"",
                            "C_stp1=\"0.26315789473684209\"", "C_stp2=\"0.315789473684\"", "F_stp2=\"0.173913043478\"",
                            "C_stp1=\"0.55172413793103448\"" })
        EXPECT_TRUE (text.contains (attribute)) << attribute;
}

TEST (StateFixtures, EditorPresetLoadsAndSavesBackTheSameText)
{
    DormikAudioProcessor p;
    loadPresetFile (p, "NightDrive.trelvo");
    settle (p);
    auto& m = p.getGlobalData();

    EXPECT_EQ (p.getPresetName(), "NightDrive");
    EXPECT_EQ (m.getCurPattern(), 5);
    EXPECT_EQ (m.seqMode.load(), 0);
    EXPECT_EQ (m.masterClock.load(), 6);
    EXPECT_FLOAT_EQ (m.masterVelocity.load(), 0.6f);
    EXPECT_TRUE (m.isLaneEnabled (4));   // velocity
    EXPECT_TRUE (m.isLaneEnabled (13));  // ratchet
    EXPECT_FALSE (m.isLaneEnabled (5));  // step length
    EXPECT_FALSE (m.isLaneEnabled (12)); // trigger chance

    // Its scale is taken as saved, lock included, when it is the first load of an instance.
    EXPECT_EQ (m.scaleData.scaleRoot.load(), 7);
    EXPECT_EQ (m.scaleData.getNewestTables().numNotes, 5);
    EXPECT_EQ (treeNumber (p.getMainTree().getChildWithName ("scaletree"), "Z_g"), 1.0);

    for (int lane : { 0, 1, 4, 13 })
        for (int s = 0; s < 16; ++s)
        {
            const auto letter = (juce::juce_wchar) lanes[lane].letter;
            const double value = lanes[lane].isInt ? m.intLaneForLetter (letter)->getStep (5, s)
                                                   : m.floatLaneForLetter (letter)->getStep (5, s);
            EXPECT_FLOAT_EQ ((float) value, (float) stepValue (lane, 5, s)) << lanes[lane].letter << s;
        }
    EXPECT_FLOAT_EQ (m.laneD.getStep (5, 0), 0.26f); // lanes it did not edit keep their defaults
    EXPECT_EQ (m.arp[5].noteOrder.load(), arpOf (5).noteOrder);
    EXPECT_EQ (m.arp[5].advance.load(), arpOf (5).advance);

    // The editor's text format: declaration, CR LF line ends, indented children.
    const auto fileText = fixture ("NightDrive.trelvo").loadFileAsString();
    EXPECT_TRUE (fileText.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (fileText.contains ("\r\n  <maintree"));
    EXPECT_EQ (presetFileText (p), fileText);
}

TEST (StateFixtures, OldDocumentFillsTheLiveLanesFromItsSnapshot)
{
    // The same document arrives as a preset file and as a host's saved state.
    const auto text = fixture ("old-v0.84.trelvo").loadFileAsString();
    ASSERT_TRUE (text.contains ("pluginVersion=\"0.84\""));

    for (bool asPreset : { true, false })
    {
        SCOPED_TRACE (asPreset ? "preset file" : "host state");
        DormikAudioProcessor p;
        if (asPreset)
            loadPresetFile (p, "old-v0.84.trelvo");
        else
            restore (p, blockFromText (text));
        settle (p);
        auto& m = p.getGlobalData();
        const auto tree = p.getMainTree();

        EXPECT_EQ (p.getPresetName(), "Old Song");
        EXPECT_EQ (m.getCurPattern(), 2);
        EXPECT_EQ (m.masterClock.load(), 5);
        EXPECT_TRUE (m.isLaneEnabled (4));
        EXPECT_EQ (m.globalTranspose.load(), 15);

        // The live lanes come from "snap3", the pattern on show; missing keys are the defaults.
        EXPECT_EQ (treeNumber (tree, "B_a"), 7.0);
        EXPECT_EQ (treeNumber (tree, "B_b"), 1.0);
        EXPECT_EQ (treeNumber (tree, "B_c0"), 1.0);
        EXPECT_EQ (treeNumber (tree, "B_c4"), 1.0);
        EXPECT_EQ (treeNumber (tree, "B_c1"), 0.0);
        EXPECT_EQ (treeNumber (tree, "B_d1"), 1.0);
        EXPECT_FLOAT_EQ ((float) treeNumber (tree, "C_c0"), 0.61f);
        EXPECT_FLOAT_EQ ((float) treeNumber (tree, "C_c1"), 0.35f);
        EXPECT_FLOAT_EQ ((float) treeNumber (tree, "C_c2"), 0.26f);
        EXPECT_FLOAT_EQ ((float) treeNumber (tree, "D_c3"), 0.9f);
        EXPECT_EQ (treeNumber (tree, "H_c0"), 2.0);
        EXPECT_EQ (treeNumber (tree, "A_y"), 15.0); // added: older documents lack it

        // The model of every pattern.
        EXPECT_EQ (m.laneB.getLastStep (2), 7);
        EXPECT_EQ (m.laneB.getStep (2, 4), 1);
        EXPECT_EQ (m.laneB.stepLock[2][1].load(), 1);
        EXPECT_FLOAT_EQ (m.laneC.getStep (2, 0), 0.61f);
        EXPECT_FLOAT_EQ (m.laneF.getStep (2, 0), 0.5f);
        EXPECT_FLOAT_EQ (m.laneC.getStep (0, 0), 0.4f);
        EXPECT_EQ (m.laneH.getStep (0, 3), 3);
        EXPECT_FLOAT_EQ (m.laneC.getStep (1, 0), 0.26f);
        EXPECT_EQ (m.arp[2].direction.load(), 1);
        EXPECT_EQ (m.arp[2].noteOrder.load(), 3);

        // Its scale: C major pentatonic.
        EXPECT_EQ (m.scaleData.getNewestTables().numNotes, 5);
    }
}

TEST (StateFixtures, NonFiniteStepsLoadAsFiniteNumbers)
{
    ProcessorRig rig;
    auto& p = rig.processor;
    // Pattern 0 is on show before and after: the load runs no pattern switch, so nothing but the
    // load itself puts values into the live properties.
    p.getMainTree().setProperty ("Y_a", 0, nullptr);
    settle (p);
    loadPresetFile (p, "nonfinite-steps.trelvo");
    settle (p);
    auto& m = p.getGlobalData();

    // "nan", "inf" and "-inf" read as 0 in the model, float and int lanes alike.
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 0), 0.0f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 1), 0.0f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 2), 0.0f);
    EXPECT_FLOAT_EQ (m.laneD.getStep (0, 0), 0.0f);
    EXPECT_FLOAT_EQ (m.laneF.getStep (0, 0), 0.0f);
    EXPECT_EQ (m.laneB.getStep (0, 0), 0);
    EXPECT_EQ (m.laneH.getStep (0, 0), 0);
    EXPECT_EQ (m.laneO.getStep (0, 0), 0);
    EXPECT_FLOAT_EQ (m.laneC.getStep (1, 0), 0.0f);
    EXPECT_FLOAT_EQ (m.laneG.getStep (1, 4), 0.0f);
    EXPECT_FLOAT_EQ (m.laneN.getStep (1, 15), 0.0f);
    // Finite neighbours load as written.
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 3), 0.5f);
    EXPECT_EQ (m.laneB.getStep (0, 1), 1);

    for (int pattern = 0; pattern < 12; ++pattern)
        for (int s = 0; s < 16; ++s)
            for (auto letter : juce::String ("CDEFGN"))
                EXPECT_TRUE (std::isfinite (m.floatLaneForLetter (letter)->getStep (pattern, s)));

    // The window binds its step controls to the live properties, and a control bound to NaN
    // writes it back for ever: they read 0 as well.
    const auto tree = p.getMainTree();
    for (auto id : { "C_c0", "C_c1", "C_c2", "D_c0", "F_c0", "B_c0", "H_c0", "O_c0" })
        EXPECT_EQ (tree.getProperty (id).toString(), "0") << id;

    // And it plays: every note the engine sends is a real note.
    rig.play();
    for (int i = 0; i < 100; ++i)
        rig.block();
    ASSERT_FALSE (rig.noteOns().empty());
    for (const auto& e : rig.output)
        if (e.message.isNoteOn())
        {
            EXPECT_GE (e.message.getNoteNumber(), 0);
            EXPECT_LE (e.message.getNoteNumber(), 127);
            EXPECT_GT (e.message.getVelocity(), 0);
        }
}

// Writes current-state.bin and NightDrive.trelvo into tests/fixtures with the real code, as a
// host and the editor would. Run by hand only (see the top of this file).
TEST (StateFixtures, DISABLED_WriteFixtures)
{
    {
        DormikAudioProcessor song;
        song.setPresetName ("Fixture Song");
        for (int row = 23; row <= 31; ++row) // lane powers "F_z".."N_z"
            song.setValueToValueTree (row, 1.0f);
        song.setValueToValueTree (83, 1.0f);  // "O_z"
        song.setValueToValueTree (1, 9.0f);   // master clock
        song.setValueToValueTree (5, 0.25f);  // swing
        song.setValueToValueTree (52, 75.0f); // CC 1 number
        song.setValueToValueTree (59, 12.0f); // CC 2 number
        song.setValueToValueTree (79, 2.0f);  // scale root D
        song.setValueToValueTree (78, 1.0f);  // scale order: after the scale

        auto tree = song.getMainTree();
        tree.setProperty ("roworder", "13_4_5", nullptr);
        tree.setProperty ("A_k", 1, nullptr);
        tree.setProperty ("A_i", 14, nullptr);
        tree.setProperty ("A_x", 1, nullptr);
        tree.setProperty ("A_y", 11, nullptr);
        tree.setProperty ("A_q", 48, nullptr);
        tree.setProperty ("Y_c", 3, nullptr);
        tree.setProperty ("Z_b", 2, nullptr);
        auto scale = tree.getChildWithName ("scaletree");
        for (auto id : { "Z_e3", "Z_e6", "Z_e7", "Z_f1", "Z_f3" }) // natural minor
            scale.setProperty (id, 0, nullptr);

        for (int pattern : patternsWithData)
        {
            selectPattern (song, pattern);
            fillPatternOnShow (song, pattern, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 });
        }
        selectPattern (song, patternOnShow);
        settle (song);

        // A restored instance writes its live lanes as well; from then on the document is stable.
        DormikAudioProcessor restored;
        restore (restored, stateOf (song));
        settle (restored);
        const auto block = stateOf (restored);
        ASSERT_TRUE (fixture ("current-state.bin").replaceWithData (block.getData(), block.getSize()));
    }
    {
        DormikAudioProcessor preset;
        preset.setPresetName ("NightDrive");
        preset.setValueToValueTree (23, 1.0f); // velocity lane
        preset.setValueToValueTree (83, 1.0f); // ratchet lane
        preset.setValueToValueTree (1, 6.0f);  // master clock
        preset.setValueToValueTree (4, 0.6f);  // master velocity
        preset.setValueToValueTree (79, 7.0f); // scale root G
        auto tree = preset.getMainTree();
        auto scale = tree.getChildWithName ("scaletree");
        for (auto id : { "Z_e4", "Z_e7", "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" }) // major pentatonic
            scale.setProperty (id, 0, nullptr);
        scale.setProperty ("Z_g", 1, nullptr);
        selectPattern (preset, 5);
        fillPatternOnShow (preset, 5, { 0, 1, 4, 13 });
        settle (preset);

        const auto first = juce::File::createTempFile (".trelvo");
        ASSERT_TRUE (preset.getXmlStateForSaveingPreset().writeTo (first));
        DormikAudioProcessor loaded;
        const auto document = trelvo::state::parseFile (first);
        first.deleteFile();
        ASSERT_NE (document, nullptr);
        loaded.loadStateFromXML (document.get());
        settle (loaded);
        ASSERT_TRUE (loaded.getXmlStateForSaveingPreset().writeTo (fixture ("NightDrive.trelvo")));
    }
}
