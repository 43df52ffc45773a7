/*
 * Tests how the processor saves and loads its host state. The checks cover the byte layout of the
 * saved block, round trips that must reproduce both the bytes and the played notes, loading across
 * document versions and partial documents, rejection of malformed input, the scale lock, state
 * calls from another thread, and start-up from a default preset file. The document helper builds a
 * state text from a version, a maintree body, a parameter section and a root tag; the other
 * helpers come from the shared support header. Many checks wait with pump or pumpUntil, because
 * pattern switches and scale updates finish on timers or async notices after a load has returned.
 */
#include "ProcessorTestSupport.h"
#include "processor/StateDocument.h"

#include <thread>

using namespace testsupport;

namespace
{
// maintreeBody must complete the maintree start tag. E.g. " Y_a=\"3\"/>" closes the tag at once,
// while a body with children ends with its own </maintree>.
juce::String document (const juce::String& version, const juce::String& maintreeBody,
                       const juce::String& params = "<mainparams/>", const juce::String& tag = "TRELVO")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + tag + " pluginVersion=\"" + version
           + "\" pname=\"Loaded\">" + params + "<maintree" + maintreeBody + "</" + tag + ">";
}
} // namespace

TEST (HostState, LoadingAnotherPatternKeepsEverySnapshotAsSaved)
{
    // Pattern 3 on show in the document; snap1 holds arpeggiator settings of its own.
    const auto doc = blockFromText (document ("1.561", " Y_a=\"3\" P_a=\"1\"><snapmain><snap1 P_dir=\"2\" P_hld=\"1\" "
                                                       "P_ntodr=\"3\" P_octrng=\"2\" P_adv=\"2\" C_stp1=\"0.9\"/>"
                                                       "<snap4 P_dir=\"1\" C_stp1=\"0.4\"/></snapmain></maintree>"));
    DormikAudioProcessor p;
    restore (p, doc);
    auto& m = p.getGlobalData();
    // Pattern 3 is on show, so arp[3] takes the live P_a value, while snap1 keeps its own P_dir of
    // 2.
    EXPECT_EQ (m.getCurPattern(), 3);
    EXPECT_EQ (m.arp[3].direction.load(), 1);
    // The test first waits for the pattern-switch timer and then lets the async notice run, so the
    // snapshots are read after the switch has settled.
    ASSERT_TRUE (pumpUntil ([&] { return ! m.isTimerRunning (GlobalData::timerPatternSwitch); }));
    pump (50); // the switch itself runs from an async notice

    // getSnapshot (0) is snap1: snapshots are indexed from 0, while the XML names count from 1.
    const auto snap1 = p.getSnapshot (0);
    EXPECT_EQ ((int) snap1.getProperty ("P_dir"), 2);
    EXPECT_EQ ((int) snap1.getProperty ("P_ntodr"), 3);
    EXPECT_EQ ((int) snap1.getProperty ("P_adv"), 2);

    // Switching to pattern 0 must recall snap1's arpeggiator settings and lane steps, which shows
    // the load did not overwrite them with pattern 3's live values.
    p.getMainTree().setProperty ("Y_a", 0, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return m.getShownPattern() == 0; }));
    EXPECT_EQ (m.arp[0].direction.load(), 2);
    EXPECT_TRUE (m.arp[0].hold.load());
    EXPECT_EQ (m.arp[0].octaveRange.load(), 2);
    // C_stp1 of snap1 and of snap4 lands in laneC step 0 of patterns 0 and 3, because step names
    // count from 1.
    EXPECT_FLOAT_EQ (m.laneC.getStep (0, 0), 0.9f);
    EXPECT_FLOAT_EQ (m.laneC.getStep (3, 0), 0.4f);
    EXPECT_EQ ((int) p.getSnapshot (3).getProperty ("P_dir"), 1);
}

TEST (HostState, ASaveInsideAPatternSwitchKeepsTheEditsOfThePatternOnShow)
{
    // The host saves in the 10 ms between a change of "Y_a" and the switch, while the live
    // properties still show pattern 0.
    DormikAudioProcessor a;
    // The edit goes to the live C_c3 of pattern 0 just before Y_a changes; the switch has not run
    // yet, as the assert confirms.
    a.getMainTree().setProperty ("C_c3", 0.9, &a.getUndoManager());
    a.getMainTree().setProperty ("Y_a", 2, nullptr);
    ASSERT_EQ (a.getGlobalData().getShownPattern(), 0);
    // The save must still credit C_c3 to pattern 0's snapshot as C_stp4, since live C_cN maps to
    // snapshot step N + 1.
    const auto saved = stateOf (a);

    DormikAudioProcessor b;
    restore (b, saved);
    EXPECT_EQ (b.getGlobalData().getCurPattern(), 2);
    EXPECT_FLOAT_EQ (b.getGlobalData().laneC.getStep (0, 3), 0.9f);
    EXPECT_FLOAT_EQ ((float) (double) b.getSnapshot (0).getProperty ("C_stp4"), 0.9f);

    // Switching b back to pattern 0 recalls the edit from its snapshot into the live tree.
    b.getMainTree().setProperty ("Y_a", 0, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return b.getGlobalData().getShownPattern() == 0; }));
    EXPECT_FLOAT_EQ ((float) (double) b.getMainTree().getProperty ("C_c3"), 0.9f);

    // The saving instance finishes its switch with the edit in place too.
    ASSERT_TRUE (pumpUntil ([&] { return a.getGlobalData().getShownPattern() == 2; }));
    EXPECT_FLOAT_EQ ((float) (double) a.getSnapshot (0).getProperty ("C_stp4"), 0.9f);
}

TEST (HostState, BlockLayout)
{
    DormikAudioProcessor p;
    const auto block = stateOf (p);
    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    ASSERT_GT (block.getSize(), 9u);
    // Four fixed header bytes come first, then a little-endian length. The length counts only the
    // text: the block size minus the 8 header bytes and the final zero byte, so size − 9.
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The text starts right after the 8-byte header and leaves out the trailing zero; it is
    // written on one line, with the XML declaration first.
    const juce::String text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) block.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsChar ('\n'));
    EXPECT_TRUE (text.contains ("<TRELVO pluginVersion=\"1.561\" pname=\"\">"));
    EXPECT_DOUBLE_EQ (DormikAudioProcessor::getVersionNumber(), 1.561);
}

TEST (HostState, SaveLoadSaveGivesTheSameBytesAndTheSameMusic)
{
    auto a = std::make_unique<ProcessorRig>();
    auto tree = a->processor.getMainTree();
    // Lane B steps, a live lane-C value, a scale switch, parameter 1, the preset name and a step
    // in snapshot 7 together touch each part of the saved state.
    for (int s = 0; s < 16; s += 2)
        tree.setProperty ("B_c" + juce::String (s), 1, nullptr);
    tree.setProperty ("C_c2", 0.7, nullptr);
    tree.getChildWithName ("scaletree").setProperty ("Z_f2", 0, nullptr);
    a->processor.setValueToValueTree (1, 5.0f);
    a->processor.setPresetName ("Groove");
    a->processor.getSnapshot (7).setProperty ("D_stp3", 0.4, nullptr);
    // pump lets pending timer work run before the save reads the state.
    pump (100);
    const auto saved = stateOf (a->processor);

    // A restored instance writes its live lanes too; from then on the document is stable.
    auto b = std::make_unique<ProcessorRig>();
    restore (b->processor, saved);
    pump (100);
    const auto second = stateOf (b->processor);
    DormikAudioProcessor c;
    restore (c, second);
    pump (100);
    // The match must be byte for byte over the whole block.
    EXPECT_EQ (second, stateOf (c));
    for (int i = 0; i < b->processor.getParameters().size(); ++i)
        EXPECT_EQ (b->processor.getParameters()[i]->getValue(), a->processor.getParameters()[i]->getValue()) << i;
    EXPECT_EQ (b->processor.getPresetName(), "Groove");
    EXPECT_FLOAT_EQ (b->processor.getGlobalData().laneD.getStep (7, 2), 0.4f);

    // Both rigs play 40 blocks; equal note-on sample positions and note numbers show that the
    // restored state plays the same music.
    for (auto* rig : { a.get(), b.get() })
    {
        rig->play();
        for (int i = 0; i < 40; ++i)
            rig->block();
    }
    const auto onsA = a->noteOns(), onsB = b->noteOns();
    ASSERT_FALSE (onsA.empty());
    ASSERT_EQ (onsA.size(), onsB.size());
    for (size_t i = 0; i < onsA.size(); ++i)
    {
        EXPECT_EQ (onsA[i].sample, onsB[i].sample);
        EXPECT_EQ (onsA[i].message.getNoteNumber(), onsB[i].message.getNoteNumber());
    }
}

TEST (HostState, VersionTable)
{
    const juce::String body =
        " Y_a=\"0\" C_c0=\"0.9\"><snapmain><snap1 C_stp1=\"0.9\" C_stp2=\"0.55\"/></snapmain></maintree>";
    struct Case
    {
        const char* version;
        bool loads;
        bool migrates;
    };
    // Version 0.55 is refused and leaves the fingerprint unchanged; 0.56, 0.84 and 0.85 load the
    // name and the lane values.
    for (auto c : { Case { "0.55", false, false }, Case { "0.56", true, true }, Case { "0.84", true, true },
                    Case { "0.85", true, false } })
    {
        DormikAudioProcessor p;
        // The fingerprint is taken before the load, so a refused document can be shown to change
        // nothing.
        const auto before = fingerprint (p);
        restore (p, blockFromText (document (c.version, body)));
        if (! c.loads)
        {
            EXPECT_EQ (fingerprint (p), before) << c.version;
            continue;
        }
        EXPECT_EQ (p.getPresetName(), "Loaded") << c.version;
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.9f) << c.version;
        // Older documents keep the live lanes in the snapshot: migration fills "C_c1" from "C_stp2".
        EXPECT_DOUBLE_EQ ((double) p.getMainTree().getProperty ("C_c1"), 0.55) << c.version;
        EXPECT_EQ ((int) p.getMainTree().getProperty ("A_y"), 15);
        EXPECT_EQ ((int) p.getMainTree().getProperty ("A_i"), 12);
    }
}

TEST (HostState, PartialDocumentsLoadWhatTheyHold)
{
    const juce::String params = "<mainparams><PARAM id=\"A_b\" value=\"9\"/></mainparams>";
    const juce::String tree = " Y_a=\"0\" C_c0=\"0.9\"><snapmain><snap1 C_stp1=\"0.9\"/></snapmain></maintree>";
    const auto docWithoutTree =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TRELVO pluginVersion=\"1.561\">" + params + "</TRELVO>";
    const auto docWithoutParams =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<trelvo pluginVersion=\"1.561\"><maintree" + tree + "</trelvo>";

    {
        // Only parameters: the tree, its lanes and the scale stay; the parameters are replaced.
        // (The end of every load recalls the current pattern from its snapshot.)
        DormikAudioProcessor p;
        // Both the snapshot and the live value are set to 0.3; C_c0 still being 0.3 after the load
        // shows that the tree was left alone.
        p.getSnapshot (0).setProperty ("C_stp1", 0.3, nullptr);
        p.getMainTree().setProperty ("C_c0", 0.3, nullptr);
        restore (p, blockFromText (docWithoutTree));
        EXPECT_DOUBLE_EQ ((double) p.getMainTree().getProperty ("C_c0"), 0.3);
        EXPECT_TRUE (p.getMainTree().getChildWithName ("scaletree").isValid());
        // The loaded A_b value of 9 reaches masterClock, replacing what the processor had.
        EXPECT_EQ (p.getGlobalData().masterClock.load(), 9);
    }
    {
        // Only the tree (lower-case root): parameters stay, the tree and lanes load, and a saved
        // tree without "scaletree" leaves the scale model with the scale it had.
        DormikAudioProcessor p;
        p.setValueToValueTree (1, 5.0f);
        // Turning off Z_f1 changes the scale, and the wait for 11 notes confirms the model took it
        // before the load.
        p.getMainTree().getChildWithName ("scaletree").setProperty ("Z_f1", 0, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return p.getGlobalData().scaleData.getNewestTables().numNotes == 11; }));
        restore (p, blockFromText (docWithoutParams));
        EXPECT_EQ (p.getGlobalData().masterClock.load(), 5);
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.9f);
        // The loaded tree has no scaletree child, and even after 150 ms of pumping the model still
        // holds 11 notes.
        EXPECT_FALSE (p.getMainTree().getChildWithName ("scaletree").isValid());
        pump (150);
        EXPECT_EQ (p.getGlobalData().scaleData.getNewestTables().numNotes, 11);
    }
    {
        // An old document whose current pattern has no snapshot migrates from the first one.
        DormikAudioProcessor p;
        // Version 0.7 with Y_a of 4 and only snap1: migration reads snap1, so D_stp3 becomes the
        // live D_c2 and B_size becomes B_a.
        restore (p, blockFromText (document (
                        "0.7", " Y_a=\"4\"><snapmain><snap1 D_stp3=\"0.33\" B_size=\"6\"/></snapmain></maintree>")));
        EXPECT_DOUBLE_EQ ((double) p.getMainTree().getProperty ("D_c2"), 0.33);
        EXPECT_EQ ((int) p.getMainTree().getProperty ("B_a"), 6);
    }
}

TEST (HostState, BadInputChangesNothingOrStaysInRange)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };
    std::vector<Case> rejected;
    const auto good = blockFromText (document ("1.561", " Y_a=\"2\"/>"));
    rejected.push_back ({ "empty", {} });
    // Only the 8-byte header, with no text.
    rejected.push_back ({ "eight bytes", juce::MemoryBlock (good.getData(), 8) });
    {
        auto wrongMagic = good;
        // Only the first header byte is changed.
        static_cast<char*> (wrongMagic.getData())[0] = 'X';
        rejected.push_back ({ "wrong magic", wrongMagic });
    }
    {
        auto zeroLength = good;
        juce::ByteOrder::littleEndianInt (static_cast<char*> (zeroLength.getData()) + 4);
        // Zeroes the length field in bytes 4 to 7.
        std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
        rejected.push_back ({ "length 0", zeroLength });
    }
    {
        // Half of the block, so the length field promises more text than is present.
        auto truncated = juce::MemoryBlock (good.getData(), good.getSize() / 2);
        rejected.push_back ({ "truncated", truncated });
    }
    {
        juce::MemoryOutputStream s;
        // writeInt writes little-endian, so this gives the same four header bytes that a saved
        // block has.
        s.writeInt ((int) 0x21324356);
        s.writeInt (12);
        s.write ("not xml at all", 12);
        s.writeByte (0);
        rejected.push_back ({ "not xml", s.getMemoryBlock() });
    }
    {
        // A multi-byte UTF-8 lead at the very end of the text.
        juce::MemoryOutputStream s;
        const char text[] = "<TRELVO pluginVersion=\"1.561\"><maintree Y_a=\"3\"/></TRELVO>\xe2";
        s.writeInt ((int) 0x21324356);
        // The length leaves out the literal's terminating zero; the trailing zero byte is written
        // separately.
        s.writeInt ((int) sizeof (text) - 1);
        s.write (text, sizeof (text) - 1);
        s.writeByte (0);
        rejected.push_back ({ "broken utf-8", s.getMemoryBlock() });
    }
    rejected.push_back ({ "wrong root", blockFromText (document ("1.561", " Y_a=\"2\"/>", "<mainparams/>", "OTHER")) });
    // A root with no pluginVersion attribute.
    rejected.push_back ({ "no version", blockFromText ("<TRELVO pname=\"x\"><maintree Y_a=\"3\"/></TRELVO>") });

    for (const auto& c : rejected)
    {
        DormikAudioProcessor p;
        // The unsaved edit makes the fingerprint differ from a fresh state, so any partial load
        // would show up.
        p.getMainTree().setProperty ("C_c1", 0.33, nullptr); // an unsaved edit
        const auto before = fingerprint (p);
        restore (p, c.block);
        EXPECT_EQ (fingerprint (p), before) << c.name;
    }

    // Accepted, but with absurd values: everything the engine sees stays in range.
    const auto absurd = blockFromText (
        document ("1.561",
                  " Y_a=\"20\" roworder=\"99_4_4\" B_a=\"-1\" C_a=\"99\" O_c0=\"1000\"><snapmain><snap12 B_size=\"-1\" "
                  "C_size=\"99\" O_stp1=\"1000\"/></snapmain></maintree>",
                  "<mainparams><PARAM id=\"O_z\" value=\"1\"/><PARAM id=\"F_z\" value=\"1\"/></mainparams>"));
    ProcessorRig rig;
    restore (rig.processor, absurd);
    pump (60);
    auto& m = rig.processor.getGlobalData();
    // Pattern 20 is clamped to 11, the highest index, and that value is written back to Y_a.
    EXPECT_EQ (m.getCurPattern(), 11);
    EXPECT_EQ ((int) rig.processor.getMainTree().getProperty ("Y_a"), 11);
    // In pattern 11's snap12, a B_size of -1 clamps to a last step of 0, and a C_size of 99 clamps
    // to 15.
    EXPECT_EQ (m.laneB.getLastStep (11), 0);
    EXPECT_EQ (m.laneC.getLastStep (11), 15);
    std::vector<int> rows;
    rig.processor.getCurActivePrmRowList (rows);
    // After the malformed roworder, the active row list holds only rows 4 and 13.
    EXPECT_EQ (rows, (std::vector<int> { 4, 13 }));

    // With one lane-B step switched on, 100 blocks of playback must keep every note number within
    // 0..127.
    rig.processor.getMainTree().setProperty ("B_c0", 1, nullptr);
    rig.play();
    for (int i = 0; i < 100; ++i)
        rig.block();
    for (const auto& e : rig.output)
    {
        if (e.message.isNoteOnOrOff())
        {
            EXPECT_TRUE (e.message.getNoteNumber() >= 0 && e.message.getNoteNumber() <= 127);
        }
    }
}

TEST (HostState, ScaleLockAfterStartUpKeepsTheScale)
{
    const juce::String presetBody =
        "><scaletree Z_e1=\"1\" Z_e2=\"0\" Z_e3=\"0\" Z_e4=\"0\" Z_e5=\"0\" Z_e6=\"0\" Z_e7=\"0\" "
        "Z_f1=\"0\" Z_f2=\"0\" Z_f3=\"0\" Z_f4=\"0\" Z_f5=\"0\" Z_g=\"1\"/></maintree>";
    // Z_d sets the scale root, which is read back through scaleRoot.
    const auto params = juce::String ("<mainparams><PARAM id=\"Z_d\" value=\"5\"/></mainparams>");

    // First restore right after construction: taken exactly as saved.
    {
        DormikAudioProcessor p;
        // The first restore falls inside the start-up window, so Z_g and the switches load as
        // saved.
        restore (p, blockFromText (document ("1.561", presetBody, params)));
        const auto scale = p.getMainTree().getChildWithName ("scaletree");
        EXPECT_EQ ((int) scale.getProperty ("Z_g"), 1);
        EXPECT_EQ ((int) scale.getProperty ("Z_e2"), 0);
    }
    // Later loads with the lock on keep switches, root and order.
    {
        DormikAudioProcessor p;
        restore (p, stateOf (p)); // ends the start-up window
        // The lock is on (Z_g 1) and the root is 2 before a preset with root 5 and a Z_e2 of 0 is
        // loaded; the lock keeps the current switches and root.
        p.getMainTree().getChildWithName ("scaletree").setProperty ("Z_g", 1, nullptr);
        p.setValueToValueTree (79, 2.0f);
        restore (p, blockFromText (document ("1.561", presetBody, params)));
        const auto scale = p.getMainTree().getChildWithName ("scaletree");
        EXPECT_EQ ((int) scale.getProperty ("Z_g"), 1);
        EXPECT_EQ ((int) scale.getProperty ("Z_e2"), 1);
        EXPECT_EQ (p.getGlobalData().scaleData.scaleRoot.load(), 2);
    }
    // With the lock off a preset saved with the lock on does not switch it on.
    {
        DormikAudioProcessor p;
        restore (p, stateOf (p));
        // With the lock off, the preset's root of 5 and its switches load, but its Z_g of 1 is not
        // taken.
        restore (p, blockFromText (document ("1.561", presetBody, params)));
        const auto scale = p.getMainTree().getChildWithName ("scaletree");
        EXPECT_EQ ((int) scale.getProperty ("Z_g"), 0);
        EXPECT_EQ ((int) scale.getProperty ("Z_e2"), 0);
        EXPECT_EQ (p.getGlobalData().scaleData.scaleRoot.load(), 5);
    }
}

TEST (HostState, StateCallsFromAnotherThreadNeverTouchTheTreeThere)
{
    DormikAudioProcessor source;
    source.getMainTree().setProperty ("C_c5", 0.8, nullptr);
    const auto saved = stateOf (source);

    // The host's thread waits for the message thread, which keeps running its timers meanwhile.
    DormikAudioProcessor p;
    juce::MemoryBlock fromThread;
    std::atomic<bool> done { false };
    // The state calls run on a second thread while this thread pumps the message loop every 5 ms
    // until done, so any wait on the message thread can finish.
    std::thread t ([&] {
        p.setStateInformation (saved.getData(), (int) saved.getSize());
        p.getStateInformation (fromThread);
        done = true;
    });
    while (! done)
        pump (5);
    t.join();
    EXPECT_GT (fromThread.getSize(), 9u);
    // Applied before the call returned, as a host expects.
    EXPECT_FLOAT_EQ ((float) (double) p.getMainTree().getProperty ("C_c5"), 0.8f);
    // The loaded C_c5 also reaches lane C step 5 of pattern 0.
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 5), 0.8f);
}

TEST (DefaultPreset, NewInstancesStartFromTheNewestDefault)
{
    // A default preset file goes into the default folder and a broken file into a sibling folder,
    // to check that a new instance loads only the first match.
    const auto folder = PluginSettingState::getDefaultPresetFolder();
    ASSERT_TRUE (folder.createDirectory());
    const auto sibling = folder.getParentDirectory().getChildFile ("Zother");
    ASSERT_TRUE (sibling.createDirectory());

    DormikAudioProcessor writer;
    writer.getMainTree().setProperty ("C_c0", 0.77, nullptr);
    auto doc = writer.getXmlStateForSaveingPreset();
    doc.setAttribute ("pname", "New Preset");
    const auto file = folder.getChildFile ("Default.trelvotemp");
    ASSERT_TRUE (doc.writeTo (file));
    // A second match sorts after the first and is never tried.
    ASSERT_TRUE (sibling.getChildFile ("zz.trelvotemp").replaceWithText ("not xml"));

    {
        DormikAudioProcessor p;
        EXPECT_EQ (p.getPresetName(), "New Preset");
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.77f);
        // Loading the default during construction must leave no undo history once start-up
        // settles.
        EXPECT_TRUE (pumpUntil ([&] { return ! p.getUndoManager().canUndo(); }));
    }

    // The first match is the only one tried: when it does not parse, nothing is loaded.
    ASSERT_TRUE (file.replaceWithText ("<TRELVO pluginVersion=\"1.561\" pname=\"Broken\"><maintree"));
    ASSERT_TRUE (sibling.getChildFile ("zz.trelvotemp").replaceWithText (doc.toString()));
    {
        DormikAudioProcessor p;
        EXPECT_EQ (p.getPresetName(), "");
        EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.26f);
    }

    // Removes both files, so that fresh starts without any default preset.
    file.deleteFile();
    sibling.deleteRecursively();
    DormikAudioProcessor fresh;
    EXPECT_EQ (fresh.getPresetName(), "");
}

TEST (StateDocument, RefusesTextTheXmlParserCannotReadSafely)
{
    using trelvo::state::isSafeXmlText;
    EXPECT_TRUE (isSafeXmlText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <TRELVO/>"));
    EXPECT_TRUE (isSafeXmlText ("  \n<TRELVO a=\"1\"><maintree/></TRELVO>"));
    // A processing instruction inside an element is refused with or without a declaration, and so
    // is an unclosed declaration.
    EXPECT_FALSE (isSafeXmlText ("<a><?x?>b</a>"));
    EXPECT_FALSE (isSafeXmlText ("<?xml version=\"1.0\"?><a><?x?>b</a>"));
    EXPECT_FALSE (isSafeXmlText ("<?xml version=\"1.0\""));

    // Through the host's door: refused at once, and nothing changes.
    DormikAudioProcessor p;
    const auto before = fingerprint (p);
    juce::MemoryOutputStream s;
    const juce::String text ("<TRELVO pluginVersion=\"1.561\"><maintree Y_a=\"3\"><?x?>b</maintree></TRELVO>");
    // The block is otherwise well formed, so only the processing instruction inside maintree can
    // cause the refusal.
    s.writeInt ((int) 0x21324356);
    s.writeInt ((int) text.getNumBytesAsUTF8());
    s.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    s.writeByte (0);
    restore (p, s.getMemoryBlock());
    EXPECT_EQ (fingerprint (p), before);
}

TEST (HostState, ALoadAfterStartUpSavesTheSameBytes)
{
    // After the start-up window the loader keeps the user's scale lock; it must keep it in the
    // form the document had, or every later save of the same song differs.
    DormikAudioProcessor p;
    juce::MemoryBlock fresh, first, second;
    p.getStateInformation (fresh);
    // The first load falls inside the start-up window and the second after it; the second save
    // must equal the first byte for byte.
    restore (p, fresh); // the first load, inside the start-up window
    p.getStateInformation (first);
    restore (p, first);
    p.getStateInformation (second);
    EXPECT_EQ (second, first);
}
