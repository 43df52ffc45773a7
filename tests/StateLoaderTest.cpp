// How a load brings the pattern on show into the live lane properties: they take the values of
// its snapshot (the recall), written once, in the order the recall writes them.

#include "ProcessorTestSupport.h"
#include "processor/StateDocument.h"

#include <map>

using namespace testsupport;

namespace
{
/** Counts the changes of each "maintree" property. */
struct ChangeCounter : juce::ValueTree::Listener
{
    explicit ChangeCounter (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~ChangeCounter() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& id) override
    {
        if (changed == tree)
            ++changes[id.toString()];
    }

    juce::ValueTree tree;
    std::map<juce::String, int> changes;
};

void load (DormikAudioProcessor& p, const juce::String& maintree)
{
    const auto text = "<TRELVO pluginVersion=\"1.561\" pname=\"x\"><mainparams/>" + maintree + "</TRELVO>";
    const auto document = trelvo::state::parseText (text);
    ASSERT_NE (document, nullptr);
    p.loadStateFromXML (document.get());
}
} // namespace

TEST (StateLoader, LiveLanesTakeTheShownSnapshotWrittenOnce)
{
    DormikAudioProcessor p;
    // A few live properties first, so that the load changes and removes some.
    auto tree = p.getMainTree();
    tree.setProperty ("C_c0", 0.5, nullptr);
    tree.setProperty ("A_q", 48, nullptr);

    ChangeCounter counter (tree);
    load (p, "<maintree Y_a=\"2\" C_c0=\"0.9\" C_a=\"3\" B_c5=\"1\">"
             "<snapmain><snap3 C_stp1=\"0.1\" C_size=\"7\" B_stp6=\"0\" H_stp2=\"4\"/></snapmain></maintree>");

    // The snapshot's values (as text, the way the document holds them), the lane defaults where
    // it has none.
    EXPECT_EQ (tree["C_c0"], juce::var ("0.1"));
    EXPECT_EQ (tree["C_a"], juce::var ("7"));
    EXPECT_EQ (tree["B_c5"], juce::var ("0"));
    EXPECT_EQ (tree["H_c1"], juce::var ("4"));
    EXPECT_TRUE (tree["H_c0"].isDouble());
    EXPECT_DOUBLE_EQ ((double) tree["H_c0"], 2.0);
    EXPECT_EQ (tree["H_a"], juce::var (15));
    EXPECT_EQ (tree["O_d15"], juce::var (0));
    EXPECT_FALSE (tree.hasProperty ("A_q")); // the document does not hold it
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (2, 0), 0.1f);
    EXPECT_EQ (p.getGlobalData().laneH.getStep (2, 1), 4);

    // Each live lane property heard once, with its final value.
    for (const auto& [name, count] : counter.changes)
        EXPECT_EQ (count, 1) << name;
    EXPECT_EQ (counter.changes["C_c0"], 1);
    EXPECT_EQ (counter.changes["A_q"], 1); // its removal

    // What stays keeps its place; then the document's properties, then what the load adds:
    // "A_y", "A_i", the live properties the document lacks in the recall's order (lanes B..O;
    // length, direction, then step and lock for each step), the arpeggiator's.
    juce::StringArray order;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        order.add (tree.getPropertyName (i).toString());
    const auto names = order.joinIntoString (" ");
    EXPECT_TRUE (names.startsWith ("C_c0 Y_a C_a B_c5 A_y A_i B_a B_b B_c0 B_d0 B_c1 B_d1 B_c2 ")) << names;
    EXPECT_TRUE (names.endsWith (" O_c15 O_d15 P_a P_b P_c P_d P_e")) << names;
    EXPECT_EQ (order.size(), 4 + 2 + (14 * 34 - 3) + 5);
}

TEST (StateLoader, MissingSnapshotsAreMadeEmptyAndTheShownOneRecallsTheDefaults)
{
    DormikAudioProcessor p;
    load (p, "<maintree Y_a=\"4\" C_c0=\"0.9\"><snapmain><snap1 C_stp1=\"0.1\"/><snap3 C_stp1=\"0.3\"/>"
             "</snapmain></maintree>");
    const auto tree = p.getMainTree();

    // All twelve, in order; those the document held as saved.
    const auto snapMain = tree.getChildWithName ("snapmain");
    ASSERT_EQ (snapMain.getNumChildren(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (snapMain.getChild (i).getType().toString(), "snap" + juce::String (i + 1));
    EXPECT_EQ (snapMain.getChild (2)["C_stp1"], juce::var ("0.3"));
    EXPECT_EQ (snapMain.getChild (4).getNumProperties(), 0);

    // The pattern on show had none: its lanes are the defaults, in the window as in the model.
    EXPECT_DOUBLE_EQ ((double) tree["C_c0"], (double) 0.26f);
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (4, 0), 0.26f);
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 0), 0.1f);
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (2, 0), 0.3f);

    // Without "snapmain" at all, twelve empty snapshots come, and the live lanes their defaults.
    load (p, "<maintree Y_a=\"4\" C_c0=\"0.9\"/>");
    EXPECT_DOUBLE_EQ ((double) tree["C_c0"], (double) 0.26f);
    EXPECT_EQ (tree.getChildWithName ("snapmain").getNumChildren(), 12);
}
