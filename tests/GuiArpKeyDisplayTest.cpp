/*
 * Tests the arpeggiator key display. Each case sets a base note on an ArpKeyPanel, publishes a
 * note list into the model's arpDisplay buffer and runs one display tick, then reads the marks,
 * arrow colours and labels of the panel's three octaves. Every check needs that order: a panel
 * shows nothing from a publish until it has been ticked. Other tests cover the dot geometry from
 * arplayout, painted pixels, the arrows storing "A_q" without undo, a state load, and reads while
 * another thread keeps publishing.
 */
#include "gui/panels/ArpKeyPanel.h"
#include "gui/panels/ArpPanel.h"
#include "gui/panels/ArpPanelLayout.h"
#include "gui/toolkit/NoteDispHandler.h"

#include "support/ButtonProbes.h"
#include "support/EditorRig.h"
#include "support/GuiFixture.h"
#include "support/GuiSnapshots.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testsupport;

namespace
{
using KeyList = std::vector<ArpDisplayEntry>;

// Copies the list into the fixed Entries array and publishes its length as the count. The list
// must not hold more entries than Entries has room for; unused slots stay value-initialised.
void publishKeys (GlobalData& model, const KeyList& list)
{
    ArpDisplayBuffer::Entries entries {};
    for (size_t i = 0; i < list.size(); ++i)
        entries[i] = list[i];
    model.arpDisplay.publish (entries, (int) list.size());
}

/** An octave's marks by pitch class: '.' none, 'h' held, 'p' playing, 'b' both. */
std::string marksText (const arpkeys::OctaveMarks& m)
{
    // Builds one character per pitch class, C first. For example, held C and playing E give
    // "h...p.......".
    std::string s;
    for (size_t k = 0; k < 12; ++k)
        s += m.held[k] ? (m.playing[k] ? 'b' : 'h') : (m.playing[k] ? 'p' : '.');
    return s;
}

/** What one tick of every timer of the display shows. */
void tickKeys (ArpKeyPanel& keys)
{
    // Runs the panel's own update, which sets the arrow colours, and then each octave's update, so
    // one call stands for a timer tick of every part.
    keys.updateButtonDisp();
    for (int i = 0; i < ArpKeyPanel::numOctaves; ++i)
        keys.getOctave (i).updateButtonDisp();
}

// The arrows' off-state text colour is how the panel signals notes that lie outside the shown
// octaves.
juce::uint32 arrowTextArgb (AniButton& arrow)
{
    return arrow.findColour (juce::TextButton::textColourOffId).getARGB();
}
} // namespace

/** A real processor's model under the display, drawn with the editor's default style. */
struct ArpKeyDisplay : GuiFixture
{
    // Declared before model, so the processor exists when the reference to its GlobalData is
    // bound.
    DormikAudioProcessor processor;
    GlobalData& model = processor.getGlobalData();

    std::unique_ptr<ArpKeyPanel> makeKeys()
    {
        auto keys = std::make_unique<ArpKeyPanel> (model);
        // 544 by 50 is the key display's size in the panel layout, which gives three octaves of
        // 168 px between the arrows.
        keys->setSize (544, 50);
        return keys;
    }
};

//==============================================================================
TEST_F (ArpKeyDisplay, MarksArrowsAndLabels)
{
    // idle is the grey shown with nothing outside the range; half and opaque are the accent colour
    // at half and full alpha.
    constexpr juce::uint32 idle = 0xff5c5c5c, half = 0x80edaf91, opaque = 0xffedaf91;
    const char* const none = "............";
    struct Case
    {
        const char* name;
        int base;
        // Each entry reads as note, playing flag, shift. Cases 2 and 6 show the shift: a playing
        // entry marks its own key as held and marks note plus shift as playing. So 64 with shift
        // 12 gives 'h' at E of the first octave and 'p' at E of the second.
        KeyList list;
        std::array<const char*, 3> octaves;
        juce::uint32 left, right;
        std::array<const char*, 3> labels;
    };
    // With base 60 the octaves span 60 to 95. Note 40 lies below and note 100 above, so only the
    // arrows react to them. The two mixed cases differ only in entry order, and the expected right
    // arrow differs with it. An empty labels array skips the label check.
    const Case cases[] {
        { "empty list", 60, {}, { none, none, none }, idle, idle, { "C-3", "C-4", "C-5" } },
        { "64 playing, shift 12", 60, { { 64, 1, 12 } }, { "....h.......", "....p.......", none }, idle, idle, {} },
        { "64 playing, shift 0, with 60 and 67 held",
          60,
          { { 60, 0, 0 }, { 64, 1, 0 }, { 67, 0, 0 } },
          { "h...p..h....", none, none },
          idle,
          idle,
          {} },
        { "40 held", 60, { { 40, 0, 0 } }, { none, none, none }, half, idle, {} },
        { "40 playing, shift 0", 60, { { 40, 1, 0 } }, { none, none, none }, opaque, idle, {} },
        { "40 playing, shift 24: sounds at 64", 60, { { 40, 1, 24 } }, { "....p.......", none, none }, idle, idle, {} },
        { "40 playing, then 100 held", 60, { { 40, 1, 0 }, { 100, 0, 0 } }, { none, none, none }, opaque, opaque, {} },
        { "100 held, then 40 playing", 60, { { 100, 0, 0 }, { 40, 1, 0 } }, { none, none, none }, opaque, half, {} },
        { "96 and up",
          96,
          { { 100, 0, 0 }, { 127, 1, 0 } },
          { "....h.......", none, ".......p...." },
          idle,
          idle,
          { "C-6", "C-7", "C-8" } },
        { "base 0",
          0,
          { { 0, 0, 0 }, { 35, 1, 0 } },
          { "h...........", none, "...........p" },
          idle,
          idle,
          { "C--2", "C--1", "C-0" } },
    };

    for (const auto& c : cases)
    {
        auto keys = makeKeys();
        // setBaseNote comes before the publish and the tick, matching the order the panel needs.
        keys->setBaseNote (c.base);
        publishKeys (model, c.list);
        tickKeys (*keys);

        for (int i = 0; i < 3; ++i)
        {
            auto& octave = keys->getOctave (i);
            EXPECT_EQ (marksText (octave.getMarks()), c.octaves[(size_t) i]) << c.name << ", octave " << i;
            // Each octave starts 12 above the last; base 96 gives 96, 108 and 120, so 127 lands at
            // pitch class 7 of the third octave.
            EXPECT_EQ (octave.getLowNote(), c.base + 12 * i) << c.name;
            if (c.labels[0] != nullptr)
            {
                EXPECT_EQ (octave.getLabel(), c.labels[(size_t) i]) << c.name;
            }
        }
        EXPECT_EQ (arrowTextArgb (keys->leftArrow), c.left) << c.name;
        EXPECT_EQ (arrowTextArgb (keys->rightArrow), c.right) << c.name;
        // The on-state colour equals the off-state one except when idle, where a darker grey is
        // expected.
        EXPECT_EQ (keys->leftArrow.findColour (juce::TextButton::textColourOnId).getARGB(),
                   c.left == idle ? 0xff282828 : c.left)
            << c.name;
    }
}

TEST_F (ArpKeyDisplay, TheOctaveLabelsFollowTheHostsNumbering)
{
    // Labels are "C-" followed by the octave number, so octave -2 reads "C--2". Note 60 is at
    // index 5, labelled C-3.
    EXPECT_EQ (NoteDispHandler::hostBaseOctave(), -2); // no host around the tests
    auto keys = makeKeys();
    const auto& labels = keys->getOctaveLabels();
    EXPECT_EQ (labels.front(), "C--2");
    EXPECT_EQ (labels[5], "C-3");
    EXPECT_EQ (labels.back(), "C-8");
    // The first argument is an octave index and the second the lowest octave number, so 10 with -1
    // gives C-9.
    EXPECT_EQ (arpkeys::octaveLabel (0, -1), "C--1");
    EXPECT_EQ (arpkeys::octaveLabel (10, -1), "C-9");
    EXPECT_EQ (arpkeys::octaveLabel (0, 0), "C-0");

    // Before a range is set nothing is marked and the labels read C-2.
    publishKeys (model, { { 0, 1, 0 }, { 5, 0, 0 } });
    tickKeys (*keys);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (keys->getOctave (i).getLabel(), "C-2");
        EXPECT_EQ (marksText (keys->getOctave (i).getMarks()), "............");
    }
}

TEST_F (ArpKeyDisplay, StoredBaseNotesAreBroughtToAShownC)
{
    struct Case
    {
        juce::var stored;
        int shown;
    };
    // The shown base is clamped to 0..96 and rounded down to a C: 61 becomes 60, 35.9 becomes 24,
    // 200 becomes 96. A non-number gives 0 and a missing property gives 60.
    const Case cases[] { { 200, 96 }, { -5, 0 },    { 61, 60 },   { 60, 60 }, { 0, 0 },
                         { 107, 96 }, { 35.9, 24 }, { "abc", 0 }, { {}, 60 } };
    for (const auto& c : cases)
    {
        juce::ValueTree tree ("maintree");
        if (! c.stored.isVoid())
            tree.setProperty ("A_q", c.stored, nullptr);
        const auto before = tree.createCopy();

        ArpPanel panel (model, tree);
        panel.reloadBaseNote();
        EXPECT_EQ (panel.getBaseNote(), c.shown) << c.stored.toString();
        EXPECT_EQ (panel.keyPanel.getBaseNote(), c.shown) << c.stored.toString();
        EXPECT_TRUE (tree.isEquivalentTo (before)) << c.stored.toString(); // reading writes nothing
        // The third octave starts two octaves above the base, so its label is entry shown/12 + 2:
        // base 60 gives index 7, "C-5".
        const int labelIndex = c.shown / 12;
        EXPECT_EQ (panel.keyPanel.getOctave (2).getLabel(), panel.keyPanel.getOctaveLabels()[(size_t) labelIndex + 2]);
    }
}

TEST (ArpKeyLayout, Dots)
{
    // In a 168 by 50 octave, white keys sit on the lower row at y 18, every 24 px from x 4. Black
    // keys sit on the upper row at y 0 over the gaps. Every dot is 16 by 16, and the label takes
    // the lower left corner.
    const auto full = arplayout::keyDots (168, 50);
    const float whites[] { 4, 28, 52, 76, 100, 124, 148 };
    const int whiteClasses[] { 0, 2, 4, 5, 7, 9, 11 };
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ (full.dots[(size_t) whiteClasses[i]], juce::Rectangle<float> (whites[i], 18, 16, 16)) << i;
    const float blacks[] { 16, 40, 88, 112, 136 };
    const int blackClasses[] { 1, 3, 6, 8, 10 };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (full.dots[(size_t) blackClasses[i]], juce::Rectangle<float> (blacks[i], 0, 16, 16)) << i;
    EXPECT_EQ (full.label, juce::Rectangle<float> (0, 37, 24, 13));

    // Narrow: the dots that do not fit are narrowed or missing.
    const auto narrow = arplayout::keyDots (100, 50);
    EXPECT_EQ (narrow.dots[5], juce::Rectangle<float> (76, 18, 16, 16));
    EXPECT_TRUE (narrow.dots[7].isEmpty());
    EXPECT_EQ (narrow.dots[6], juce::Rectangle<float> (88, 0, 8, 16));
    EXPECT_TRUE (narrow.dots[8].isEmpty());

    // Too low for any row.
    for (const auto& dot : arplayout::keyDots (168, 16).dots)
        EXPECT_TRUE (dot.isEmpty());
}

TEST_F (ArpKeyDisplay, ANarrowKeyButtonDrawsTheMarksItHas)
{
    ArpKeyButton button (model);
    // An octave from 60 to 72; at width 100 only pitch classes 0 to 6 have dots.
    button.setRange (60, 72, "C-3");
    button.setSize (100, 50);
    EXPECT_EQ (button.numDots(), 7);

    publishKeys (model, { { 60, 0, 0 }, { 66, 1, 0 }, { 71, 0, 0 } }); // B has no dot here
    button.updateButtonDisp();
    // Marks come from the published notes and do not depend on whether a dot exists, so B is still
    // 'h'.
    EXPECT_EQ (marksText (button.getMarks()), "h.....p....h");

    const juce::Colour background (0xff27282c);
    const auto image = GuiFixture::paintComponent (button, background);
    // Point 92,8 falls inside the narrowed F# dot from 88 to 96, and a playing note is drawn in
    // the full accent.
    EXPECT_TRUE (near (image.getPixelAt (92, 8), juce::Colour (0xffedaf91))); // the narrowed F#
    const auto heldOverDot = juce::Colour (0xff37393c).overlaidWith (juce::Colour (0x80edaf91));
    // Point 12,26 is the centre of the C dot (4 + 8, 18 + 8); a held note lays the half-alpha
    // accent over the dot grey.
    EXPECT_TRUE (near (image.getPixelAt (12, 26), heldOverDot)); // C
    // The strip right of 96 stays background in the dot rows.
    EXPECT_EQ (GuiFixture::inkBounds (image.getClippedImage ({ 96, 0, 4, 34 }), background), juce::Rectangle<int>());
}

TEST_F (ArpKeyDisplay, SnapshotWithAChordHeldAndOneNotePlaying)
{
    auto keys = makeKeys();
    keys->setBaseNote (60);
    // With shift 12 the chord C, E, G of 60 to 67 shows as held in the first octave, and E plays
    // at 76 in the second.
    publishKeys (model, { { 60, 0, 12 }, { 64, 1, 12 }, { 67, 0, 12 } });
    tickKeys (*keys);

    const juce::Colour background (0xff27282c);
    const auto image = paintComponent (*keys, background);
    saveForViewing (image, "arp-key-display");

    const auto dotGrey = juce::Colour (0xff37393c);
    const auto held = dotGrey.overlaidWith (juce::Colour (0x80edaf91));
    // Octave 1 (x 20): C, E, G held. Octave 2 (x 188): E playing, opaque. Dot centres at y 26.
    EXPECT_TRUE (near (image.getPixelAt (20 + 12, 26), held));
    EXPECT_TRUE (near (image.getPixelAt (20 + 60, 26), held));
    EXPECT_TRUE (near (image.getPixelAt (20 + 108, 26), held));
    EXPECT_TRUE (near (image.getPixelAt (188 + 60, 26), juce::Colour (0xffedaf91)));
    EXPECT_TRUE (near (image.getPixelAt (188 + 12, 26), dotGrey));
    // C# is the upper-row dot at 16, so its centre is x 24, y 8.
    EXPECT_TRUE (near (image.getPixelAt (20 + 24, 8), dotGrey)); // C#
    // The label sits under the first dots.
    EXPECT_NE (GuiFixture::inkBounds (image.getClippedImage ({ 20, 36, 24, 14 }), background), juce::Rectangle<int>());
}

//==============================================================================
TEST (ArpKeyArrows, MoveTheRangeByAnOctaveAndStoreItWithoutUndo)
{
    struct Case
    {
        int start;
        bool up;
        int expected;
    };
    // A click moves the base by 12, clamped to 0..96: 84 up gives 96, 96 up stays 96, 0 down stays
    // 0.
    for (const auto& c : { Case { 60, true, 72 }, Case { 60, false, 48 }, Case { 0, false, 0 }, Case { 96, true, 96 },
                           Case { 84, true, 96 } })
    {
        EditorRig rig;
        auto tree = rig.processor.getMainTree();
        // Set before the editor opens; the wait confirms the panel picked it up.
        tree.setProperty ("A_q", c.start, nullptr);
        auto& panel = *rig.openPanel().arpPanel;
        ASSERT_TRUE (pumpUntil ([&] { return panel.getBaseNote() == c.start; }));
        // Pumping and then clearing the history keeps the setup's own undo steps out of the final
        // canUndo check.
        pump (150);
        rig.processor.getUndoManager().clearUndoHistory();

        (c.up ? panel.keyPanel.rightArrow : panel.keyPanel.leftArrow).triggerClick();
        pumpPast (10); // the click arrives first
        EXPECT_EQ (panel.getBaseNote(), c.expected);
        // The stored value must be an integer, not a double.
        EXPECT_TRUE (tree["A_q"].isInt()) << c.start;
        EXPECT_EQ ((int) tree["A_q"], c.expected);
        // Lets any deferred undo transaction close before checking that the click left none.
        pump (150);
        EXPECT_FALSE (rig.processor.getUndoManager().canUndo()) << c.start;
    }
}

TEST (ArpKeyArrows, AStateLoadShowsItsRangeAfterCommand1002)
{
    EditorRig rig;
    auto& panel = *rig.openPanel().arpPanel;
    auto tree = rig.processor.getMainTree();
    ASSERT_EQ (panel.keyPanel.getOctave (0).getLabel(), "C-3");

    tree.setProperty ("A_q", 36, nullptr);
    juce::MemoryBlock state;
    // The saved state carries 36; setting 60 afterwards makes it visible whether the load really
    // restores it.
    rig.processor.getStateInformation (state);
    tree.setProperty ("A_q", 60, nullptr);

    rig.processor.setStateInformation (state.getData(), (int) state.getSize());
    // 36 / 12 - 2 = 1, so the first octave reads C-1.
    ASSERT_TRUE (pumpUntil ([&] { return panel.keyPanel.getOctave (0).getLabel() == "C-1"; }));
    EXPECT_EQ (panel.keyPanel.getOctave (1).getLabel(), "C-2");
    EXPECT_EQ (panel.keyPanel.getOctave (2).getLabel(), "C-3");

    // The next arrow click starts from the loaded range.
    panel.keyPanel.rightArrow.triggerClick();
    // The arrow steps from the loaded 36 to 48, not from the 60 set earlier.
    ASSERT_TRUE (pumpUntil ([&] { return (int) tree["A_q"] == 48; }));
}

//==============================================================================
TEST_F (ArpKeyDisplay, IsReadWhileTheAudioThreadPublishes)
{
    auto keys = makeKeys();
    // With base 48 the octaves cover 48 to 83.
    keys->setBaseNote (48);

    // Every list holds n entries of note 48 + n, so a torn read would mark two pitch classes.
    std::atomic<bool> stop { false };
    std::thread audio ([&] {
        ArpDisplayBuffer::Entries e {};
        for (int round = 0; ! stop.load(); ++round)
        {
            // n cycles from 1 to capacity. Only the first entry plays; all n entries are note 48 +
            // n, so a consistent list marks one pitch class.
            const int n = 1 + round % ArpDisplayBuffer::capacity;
            for (int i = 0; i < n; ++i)
                e[(size_t) i] = { 48 + n, i == 0 ? 1 : 0, 0 };
            model.arpDisplay.publish (e, n);
        }
    });

    // Each keyboard takes its own copy, so the three may show different lists; within one a
    // torn read would mark two pitch classes. No note ever lies outside, so the arrows stay idle.
    int torn = 0;
    for (int i = 0; i < 2000; ++i)
    {
        tickKeys (*keys);
        for (int o = 0; o < 3; ++o)
        {
            const auto& m = keys->getOctave (o).getMarks();
            int marked = 0;
            for (size_t k = 0; k < 12; ++k)
                marked += (m.held[k] || m.playing[k]) ? 1 : 0;
            torn += marked > 1 ? 1 : 0;
        }
        // A non-idle arrow would mean a note outside the range, which no published list contains.
        torn += arrowTextArgb (keys->leftArrow) != 0xff5c5c5c || arrowTextArgb (keys->rightArrow) != 0xff5c5c5c ? 1 : 0;
    }
    // Stops the writer and joins it before asserting, so the thread never outlives the model it
    // writes into.
    stop = true;
    audio.join();
    EXPECT_EQ (torn, 0);
}
