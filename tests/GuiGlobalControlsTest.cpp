/*
 * Exercises the global controls panel in the editor's bottom strip: its value texts, the layout
 * from seqctrllayout::compute and framePath, its placement, tooltips and parameter and property
 * bindings. It also covers greying by shown lanes and by advance mode, the order menu, and the
 * panel's lifetime across folding. Most tests open a real editor through EditorRig and drive it
 * through parameters, the processor's main value tree and simulated mouse events. They pump the
 * message loop with pumpUntil or pumpPast wherever a change arrives asynchronously. Folding,
 * driven by "A_z", destroys and recreates the strip, so a panel reference goes stale after any
 * fold and tests fetch it again. CapturedMenu replaces the panel's menu launcher, so the menu's
 * items and result handling can be checked without showing a popup.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqCtrlLayout.h"
#include "gui/editor/SeqCtrlTexts.h"

#include "support/EditorRig.h"
#include "support/GuiFixture.h"
#include "support/MessagePump.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testsupport;

namespace
{
/** A window opened and started, with the strip unfolded (the default). */
SeqCtrlPanel& openGlobalControls (EditorRig& rig)
{
    auto& panel = rig.openPanel();
    // EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions returning
    // void; the strip exists by default because it starts unfolded.
    EXPECT_NE (panel.bottomStrip, nullptr);
    return panel.bottomStrip->seqCtrlPanel;
}

// 1 folds and 0 unfolds; the wait ends once the strip's presence matches. A failing ASSERT here
// only returns from this helper, not from the calling test.
void foldStrip (EditorRig& rig, bool folded)
{
    setPlainParameter (rig.processor, "A_z", folded ? 1.0f : 0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return (rig.editor->mainPanel->bottomStrip == nullptr) == folded; }));
}

/** The menu and the result handler that SeqCtrlPanel::showOrderMenu hands to its launcher. */
struct CapturedMenu
{
    // Copy of the last menu the panel asked to show.
    juce::PopupMenu menu;
    // The panel's result handler, kept so tests can call it later with any item id, including 0
    // for a dismissed menu.
    std::function<void (int)> onResult;
    // Counts launch requests, so a test can tell whether the panel tried to open a menu at all.
    int launches = 0;

    // The installed lambda captures this, so the CapturedMenu must outlive every launch the panel
    // makes through it.
    void captureFrom (SeqCtrlPanel& panel)
    {
        panel.launchMenu = [this] (juce::PopupMenu m, const juce::PopupMenu::Options&,
                                   std::function<void (int)> handler) {
            menu = m;
            onResult = std::move (handler);
            ++launches;
        };
    }
};

struct MenuItemSeen
{
    int id;
    juce::String text;
    bool ticked, enabled;
};

// Flattens the menu's items in order into plain records for comparison; the iterator is not asked
// to search submenus.
std::vector<MenuItemSeen> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<MenuItemSeen> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back ({ item.itemID, item.text, item.isTicked, item.isEnabled });
    }
    return items;
}
} // namespace

//==============================================================================
TEST (GlobalControlsTexts, EachBoxReportsTheNumberItDraws)
{
    EditorRig rig;
    auto& controls = openGlobalControls (rig);
    auto& boxes = controls.valueBoxes;

    struct Case
    {
        juce::Slider* box;
        double value;
        const char* text;
    };
    // Swing shows its value times 100 with a sign, and 0.004 rounds to an unsigned "0". Octave
    // shows value minus 2, so 3 gives "+1". Transpose shows value minus 12, so 13 gives "+1". The
    // float 0.7 widens to about 0.69999999 and must round, not truncate, to "70".
    const Case cases[] {
        { &boxes[SeqCtrlPanel::swingBox], -0.25, "-25" },
        { &boxes[SeqCtrlPanel::swingBox], 0.004, "0" },
        { &boxes[SeqCtrlPanel::swingBox], 0.25, "+25" },
        { &boxes[SeqCtrlPanel::velocityBox], 0.0, "1" },
        { &boxes[SeqCtrlPanel::velocityBox], 1.0, "127" },
        { &boxes[SeqCtrlPanel::octaveBox], 0.0, "-2" },
        { &boxes[SeqCtrlPanel::octaveBox], 3.0, "+1" },
        { &boxes[SeqCtrlPanel::transposeBox], 0.0, "-12" },
        { &boxes[SeqCtrlPanel::transposeBox], 12.0, "0" },
        { &boxes[SeqCtrlPanel::transposeBox], 13.0, "+1" },
        { &boxes[SeqCtrlPanel::lengthBox], 0.5, "50" },
        { &boxes[SeqCtrlPanel::lengthBox], (double) 0.7f, "70" },
        { &controls.clockBox, 7.0, "1/16" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.box->getTextFromValue (c.value), c.text) << c.box->getName() << " " << c.value;

    // What the box draws is what it reports, across each box's range.
    EXPECT_EQ (seqctrltexts::valueText (seqctrltexts::clockDivision, 13.0), "1/128");
    EXPECT_EQ (seqctrltexts::valueText (seqctrltexts::midiVelocity, 0.79), "100");
    EXPECT_EQ (seqctrltexts::valueText (6, 1.0), "");
}

//==============================================================================
TEST (GlobalControlsLayout, DesignSizeTable)
{
    using namespace seqctrllayout;
    // At the design size, two 76 px rows sit at y 0 and 77 with a 1 px gap, and the columns start
    // at 0, 114, 228 and 342. The last column gets the remaining 112 px, and the bottom row's
    // third section spans 113 + 1 + 112 = 226.
    const auto layout = compute (454.0f, 153.0f);

    const juce::Rectangle<float> sections[] { { 0, 0, 113, 76 },   { 114, 0, 113, 76 }, { 228, 0, 113, 76 },
                                              { 342, 0, 112, 76 }, { 0, 77, 113, 76 },  { 114, 77, 113, 76 },
                                              { 228, 77, 226, 76 } };
    const juce::Rectangle<float> titles[] { { 8, 8, 41, 9 },  { 122, 8, 41, 9 },  { 236, 8, 46, 9 }, { 350, 8, 63, 9 },
                                            { 8, 85, 57, 9 }, { 122, 85, 47, 9 }, { 236, 85, 69, 9 } };
    for (size_t i = 0; i < numSections; ++i)
    {
        EXPECT_EQ (layout.sections[i], sections[i]) << i;
        EXPECT_EQ (layout.titleAreas[i], titles[i]) << i;
    }

    // Every value box sits 4 px in from its section's left edge and 27 px below its top, at 105 ×
    // 43; the advance-mode section and the bottom-right controls use their own fields below.
    const std::pair<Section, juce::Rectangle<int>> boxes[] {
        { seqctrllayout::clock, { 4, 27, 105, 43 } },
        { swing, { 118, 27, 105, 43 } },
        { length, { 232, 27, 105, 43 } },
        { velocity, { 4, 104, 105, 43 } },
        { octave, { 118, 104, 105, 43 } },
        { transpose, { 232, 104, 105, 43 } },
    };
    for (const auto& [section, bounds] : boxes)
        EXPECT_EQ (layout.valueBoxes[(size_t) section], bounds) << section;

    EXPECT_EQ (layout.advModeBox, juce::Rectangle<int> (355, 34, 86, 24));
    EXPECT_EQ (layout.midiTransposeButton, juce::Rectangle<int> (358, 116, 80, 24));
    EXPECT_EQ (layout.orderMenuButton, juce::Rectangle<int> (430, 83, 20, 20));
}

TEST (GlobalControlsLayout, NarrowAndLowPanels)
{
    using namespace seqctrllayout;

    // Below 113 wide only the CLOCK column has any width.
    const auto narrow = compute (100.0f, 153.0f);
    // With only 100 px, the first column is clipped to 100 and the later columns get nothing; the
    // clock box is 100 − 2 × 4 = 92 wide.
    EXPECT_EQ (narrow.sections[seqctrllayout::clock].getWidth(), 100.0f);
    EXPECT_EQ (narrow.sections[velocity].getWidth(), 100.0f);
    for (const auto s : { swing, length, advMode, octave, transpose })
        EXPECT_EQ (narrow.sections[(size_t) s].getWidth(), 0.0f) << s;
    for (const auto s : { swing, length, octave, transpose })
        EXPECT_EQ (narrow.valueBoxes[(size_t) s].getWidth(), 0) << s;
    EXPECT_EQ (narrow.valueBoxes[seqctrllayout::clock].getWidth(), 92);

    struct Case
    {
        float height;
        int topBoxHeight, bottomRowHeight;
    };
    // A top box keeps 27 px above and 6 px below it, so 33 px leaves a 0-high box. At 77 px the
    // top row is full and the bottom row empty, and at 78 px the bottom row gets 1 px, still too
    // low for any box.
    for (const auto& c : { Case { 33.0f, 0, 0 }, Case { 77.0f, 43, 0 }, Case { 78.0f, 43, 1 } })
    {
        const auto low = compute (454.0f, c.height);
        EXPECT_EQ (low.valueBoxes[seqctrllayout::clock].getHeight(), c.topBoxHeight) << c.height;
        EXPECT_EQ (low.valueBoxes[length].getHeight(), c.topBoxHeight) << c.height;
        for (const auto s : { velocity, octave, transpose })
        {
            EXPECT_EQ (low.sections[(size_t) s].getHeight(), (float) c.bottomRowHeight) << c.height;
            EXPECT_EQ (low.valueBoxes[(size_t) s].getHeight(), 0) << c.height;
        }
    }

    // Negative sizes count as nothing.
    const auto none = compute (-5.0f, -5.0f);
    for (const auto& s : none.sections)
        EXPECT_TRUE (s.isEmpty());
}

TEST (GlobalControlsLayout, OnlyTheGridsOuterCornersAreRounded)
{
    using namespace seqctrllayout;
    const auto layout = compute (454.0f, 153.0f);
    // The frame is one path covering all seven sections, so its containment test tells rounded
    // corners from square ones.
    const auto frame = framePath (layout);

    // A rounded corner leaves its very corner pixel outside the frame; a square one fills it.
    const std::pair<juce::Point<float>, bool> corners[] {
        { { 0.1f, 0.1f }, false },     { { 453.9f, 0.1f }, false }, { { 0.1f, 152.9f }, false },
        { { 453.9f, 152.9f }, false }, { { 112.9f, 0.1f }, true },  { { 114.1f, 0.1f }, true },
        { { 340.9f, 0.1f }, true },    { { 342.1f, 75.9f }, true }, { { 226.9f, 152.9f }, true },
        { { 114.1f, 77.1f }, true },
    };
    for (const auto& [point, inside] : corners)
        EXPECT_EQ (frame.contains (point), inside) << point.toString();
    // The one-pixel gaps between sections stay open.
    EXPECT_FALSE (frame.contains ({ 113.5f, 30.0f }));
    EXPECT_FALSE (frame.contains ({ 50.0f, 76.5f }));
}

//==============================================================================
TEST (GlobalControls, SitInTheStripWithTheirValuesAndTitles)
{
    EditorRig rig;
    auto& controls = openGlobalControls (rig);
    auto& mainPanel = *rig.editor->mainPanel;

    const auto inMain = mainPanel.getLocalArea (&controls, controls.getLocalBounds());
    // The panel's bounds in main-panel coordinates: its design size, placed at (8, 451).
    EXPECT_EQ (inMain, juce::Rectangle<int> (8, 451, 454, 153));

    // The controls where the layout puts them, showing the defaults.
    EXPECT_EQ (controls.clockBox.getBounds(), juce::Rectangle<int> (4, 27, 105, 43));
    EXPECT_EQ (controls.valueBoxes[SeqCtrlPanel::transposeBox].getBounds(), juce::Rectangle<int> (232, 104, 105, 43));
    EXPECT_EQ (controls.advModeBox.getBounds(), juce::Rectangle<int> (355, 34, 86, 24));
    EXPECT_EQ (controls.midiTransposeButton.getBounds(), juce::Rectangle<int> (358, 116, 80, 24));
    EXPECT_EQ (controls.orderMenuButton.getBounds(), juce::Rectangle<int> (430, 83, 20, 20));

    const std::pair<juce::Slider*, const char*> shown[] {
        { &controls.clockBox, "1/16" },
        { &controls.valueBoxes[SeqCtrlPanel::swingBox], "0" },
        { &controls.valueBoxes[SeqCtrlPanel::lengthBox], "50" },
        { &controls.valueBoxes[SeqCtrlPanel::velocityBox], "100" },
        { &controls.valueBoxes[SeqCtrlPanel::octaveBox], "0" },
        { &controls.valueBoxes[SeqCtrlPanel::transposeBox], "0" },
    };
    // Expected "prmid" property of each box in the shown list, read through the component's
    // properties.
    const int prmids[] = { 0, 1, 2, 3, 4, 5 };
    for (size_t i = 0; i < std::size (shown); ++i)
    {
        auto& [box, text] = shown[i];
        EXPECT_EQ (box->getTextFromValue (box->getValue()), text) << box->getName();
        EXPECT_EQ ((int) box->getProperties()["prmid"], prmids[i]) << box->getName();
    }
    EXPECT_EQ (controls.advModeBox.getText(), "Clock");
    EXPECT_EQ (controls.midiTransposeButton.getButtonText(), "C1~C3");

    // The unplaced members keep empty bounds; the order toggle is no child at all.
    for (juce::Component* c :
         { (juce::Component*) &controls.powerButton, (juce::Component*) &controls.clkGateSelector,
           (juce::Component*) &controls.clockTypeSelector, (juce::Component*) &controls.labels[0] })
    {
        EXPECT_EQ (c->getParentComponent(), &controls);
        EXPECT_TRUE (c->getBounds().isEmpty());
    }
    EXPECT_EQ (controls.orderToggle.getParentComponent(), nullptr);
    // Child index 0 means the frame is painted beneath every other child.
    EXPECT_EQ (controls.getIndexOfChildComponent (&controls.frameShape), 0);

    // Each title is 9 px of ink inside its rectangle, and no ink is elsewhere.
    const auto image = GuiFixture::render (454, 153, juce::Colours::black, [&] (juce::Graphics& g) {
        g.setOrigin (controls.titleShape.getPosition());
        controls.titleShape.paintEntireComponent (g, true);
    });
    const auto layout = seqctrllayout::compute (454.0f, 153.0f);
    // Each title area is blacked out on the copy after it is checked; ink left anywhere afterwards
    // would be drawn outside every title.
    juce::Image rest = image.createCopy();
    for (size_t i = 0; i < layout.titleAreas.size(); ++i)
    {
        const auto area = layout.titleAreas[i].toNearestInt();
        const auto ink = GuiFixture::inkBounds (image.getClippedImage (area.expanded (1)), juce::Colours::black);
        EXPECT_EQ (ink.getHeight(), 9) << i;
        // The ink may fall up to 6 px short of its rectangle's width.
        EXPECT_GE (ink.getWidth(), (int) layout.titleAreas[i].getWidth() - 6) << i;
        juce::Graphics g (rest);
        g.setColour (juce::Colours::black);
        g.fillRect (area.expanded (1));
    }
    EXPECT_TRUE (GuiFixture::inkBounds (rest, juce::Colours::black).isEmpty());
}

TEST (GlobalControls, TooltipsAsWritten)
{
    EditorRig rig;
    auto& c = openGlobalControls (rig);
    // Exact strings, including the trailing space after the clock tooltip.
    const std::pair<juce::SettableTooltipClient*, const char*> tips[] {
        { &c.clockBox, "Adjust the speed by defining the clock division. " },
        { &c.valueBoxes[SeqCtrlPanel::swingBox],
          "Adjust the swing. Functions also with negative values for a reverse swing effect." },
        { &c.valueBoxes[SeqCtrlPanel::lengthBox],
          "Adjust the global gate length. This setting is disabled if the lane is active." },
        { &c.advModeBox, "Advance Modes: Please refer to the manual." },
        { &c.valueBoxes[SeqCtrlPanel::velocityBox],
          "Adjust the global velocity. This setting is disabled if the lane is active." },
        { &c.valueBoxes[SeqCtrlPanel::octaveBox],
          "Adjust the global octave. This setting is disabled if the lane is active." },
        { &c.valueBoxes[SeqCtrlPanel::transposeBox],
          "Adjust the global transposition. This setting is disabled if the lane is active." },
        { &c.midiTransposeButton, "Transpose via Midi when enabled." },
        { &c.orderMenuButton, "Define if the selected scale is forced before or after transposition of the sequence." },
    };
    for (const auto& [client, tip] : tips)
        EXPECT_EQ (client->getTooltip(), tip);

    // The tooltip bar shows them, the box's text label included.
    auto& bar = rig.editor->mainPanel->tooltipBar.tipLabel;
    EXPECT_EQ (bar.getTipFor (&c.clockBox), "Adjust the speed by defining the clock division. ");
    // Child 0 of the combo box is its text label; the bar must give it the box's tooltip.
    auto* boxLabel = c.advModeBox.getChildComponent (0);
    ASSERT_NE (boxLabel, nullptr);
    EXPECT_EQ (bar.getTipFor (boxLabel), "Advance Modes: Please refer to the manual.");
}

TEST (GlobalControls, BoxesFollowTheirParametersAndDoubleClickRestoresTheDefault)
{
    EditorRig rig;
    auto& c = openGlobalControls (rig);
    auto& undo = rig.processor.getUndoManager();

    struct Case
    {
        const char* id;
        float moved;
        juce::Slider* box;
        const char* defaultText;
    };
    const Case cases[] {
        { "A_b", 3.0f, &c.clockBox, "1/16" },
        { "A_d", 0.9f, &c.valueBoxes[SeqCtrlPanel::lengthBox], "50" },
        { "A_f", -0.5f, &c.valueBoxes[SeqCtrlPanel::swingBox], "0" },
        { "A_e", 0.2f, &c.valueBoxes[SeqCtrlPanel::velocityBox], "100" },
        { "A_h", 4.0f, &c.valueBoxes[SeqCtrlPanel::octaveBox], "0" },
    };
    for (const auto& k : cases)
    {
        // A host parameter moves its box synchronously, without a message pump.
        setPlainParameter (rig.processor, k.id, k.moved);
        EXPECT_NEAR (k.box->getValue(), k.moved, 1e-6) << k.id;
        // Clearing the history first makes the later canUndo check see only what the double-click
        // recorded.
        undo.clearUndoHistory();
        doubleClick (*k.box);
        EXPECT_EQ (k.box->getTextFromValue (k.box->getValue()), k.defaultText) << k.id;
        auto* parameter = rig.processor.parameterState.getParameter (k.id);
        // Both the box's text and the parameter's normalised value must return to the default.
        EXPECT_NEAR (parameter->getValue(), parameter->getDefaultValue(), 1e-6) << k.id;
        // Host parameters are the host's to undo.
        EXPECT_FALSE (undo.canUndo()) << k.id;
    }

    // The transposition is a property: a processor write (MIDI transposition) moves the box, a
    // double-click is an undoable edit back to 12.
    auto& transpose = c.valueBoxes[SeqCtrlPanel::transposeBox];
    // Written with no undo manager, as the processor itself would write it, so no history is
    // recorded.
    rig.processor.mainTree.setProperty ("A_i", 17.0, nullptr);
    pumpPast (20); // the box takes it from its value's asynchronous notification
    EXPECT_EQ (transpose.getValue(), 17.0);
    undo.clearUndoHistory();
    doubleClick (transpose);
    // The reset value 12 shows as "0" because the box displays value minus 12, and unlike a host
    // parameter this edit is undoable.
    EXPECT_EQ ((double) rig.processor.mainTree["A_i"], 12.0);
    EXPECT_EQ (transpose.getTextFromValue (transpose.getValue()), "0");
    EXPECT_TRUE (undo.canUndo());
}

TEST (GlobalControls, AStoredTranspositionTheBoxCannotShowIsRepairedWithoutUndo)
{
    // Each pair is a stored value and what the box can show: 30 is clamped to 24, 12.5 is rounded
    // to 13, and -3 is clamped to 0.
    for (const auto& [stored, shown] : { std::pair { 30.0, 24.0 }, std::pair { 12.5, 13.0 }, std::pair { -3.0, 0.0 } })
    {
        EditorRig rig;
        openGlobalControls (rig);
        // Folded first, so the value is stored while no panel exists and the new panel meets it on
        // creation.
        foldStrip (rig, true);

        rig.processor.mainTree.setProperty ("A_i", stored, nullptr);
        auto& undo = rig.processor.getUndoManager();
        undo.clearUndoHistory();

        foldStrip (rig, false);
        auto& box = rig.editor->mainPanel->bottomStrip->seqCtrlPanel.valueBoxes[SeqCtrlPanel::transposeBox];
        // The repair may arrive asynchronously, so the loop is pumped before the tree, the box and
        // the undo history are checked.
        pumpPast (50);
        EXPECT_EQ ((double) rig.processor.mainTree["A_i"], shown) << stored;
        EXPECT_EQ (box.getValue(), shown) << stored;
        EXPECT_FALSE (undo.canUndo()) << stored;
    }
}

//==============================================================================
TEST (GlobalControls, ShownLanesGreyTheirGlobalControls)
{
    EditorRig rig;
    auto& c = openGlobalControls (rig);
    auto& boxes = c.valueBoxes;

    const auto enabledStates = [&] {
        return std::array<bool, 5> { boxes[SeqCtrlPanel::velocityBox].isEnabled(),
                                     boxes[SeqCtrlPanel::lengthBox].isEnabled(),
                                     boxes[SeqCtrlPanel::octaveBox].isEnabled(),
                                     boxes[SeqCtrlPanel::transposeBox].isEnabled(), c.midiTransposeButton.isEnabled() };
    };
    using States = std::array<bool, 5>; // velocity, length, octave, transpose, key button

    struct Case
    {
        std::initializer_list<std::pair<const char*, bool>> lanes;
        States expected;
    };
    // Each case's comment lists the rows its lanes leave shown. The second and fourth cases turn
    // off the earlier lanes explicitly, which shows that setLanes changes only the lanes it lists.
    const Case cases[] {
        { { { "F", true }, { "I", true } }, { false, true, true, false, false } },                // rows {4, 7}
        { { { "F", false }, { "I", false }, { "N", true } }, { true, true, true, true, true } },  // {12}
        { { { "G", true }, { "H", true } }, { true, false, false, true, true } },                 // {12, 5, 6}
        { { { "G", false }, { "H", false }, { "N", false } }, { true, true, true, true, true } }, // {}
    };
    for (const auto& k : cases)
    {
        rig.setLanes (k.lanes);
        EXPECT_EQ (enabledStates(), k.expected);
    }

    // Through the header's own path: switching the transpose lane off enables its box and button.
    rig.setLanes ({ { "F", true }, { "I", true } });
    // Turning lane I's "I_z" off and refreshing the shown rows re-enables the transpose box and
    // key button, while F keeps velocity grey.
    setPlainParameter (rig.processor, "I_z", 0.0f);
    rig.editor->mainPanel->updateActivePrmRows();
    EXPECT_EQ (enabledStates(), (States { false, true, true, true, true }));

    // The master clock, swing, advance mode and order menu are never greyed.
    for (juce::Component* never : { (juce::Component*) &c.clockBox, (juce::Component*) &boxes[SeqCtrlPanel::swingBox],
                                    (juce::Component*) &c.advModeBox, (juce::Component*) &c.orderMenuButton })
        EXPECT_TRUE (never->isEnabled());

    // A strip unfolded while lanes are shown starts greyed.
    foldStrip (rig, true);
    rig.setLanes ({ { "H", true } });
    foldStrip (rig, false);
    auto& fresh = rig.editor->mainPanel->bottomStrip->seqCtrlPanel;
    EXPECT_FALSE (fresh.valueBoxes[SeqCtrlPanel::octaveBox].isEnabled());
    EXPECT_FALSE (fresh.valueBoxes[SeqCtrlPanel::velocityBox].isEnabled());
    EXPECT_TRUE (fresh.valueBoxes[SeqCtrlPanel::transposeBox].isEnabled());
}

//==============================================================================
namespace
{
// The ways the advance-mode parameter "A_g" is changed: through the box, from a non-message
// thread, or by loading a saved state on the message thread or on a host thread.
enum class ModeChange
{
    box,
    otherThread,
    stateLoad,
    stateLoadOnHostThread
};

void changeAdvanceMode (EditorRig& rig, ModeChange how, int mode)
{
    switch (how)
    {
        case ModeChange::box:
            // The box's selected index equals the mode, and the box writes it to the parameter
            // through its binding on the message thread.
            rig.editor->mainPanel->bottomStrip->seqCtrlPanel.advModeBox.setSelectedItemIndex (mode);
            break;
        case ModeChange::otherThread:
        {
            auto* parameter = rig.processor.parameterState.getParameter ("A_g");
            // Written and joined on another thread, so the editor can only learn of it through an
            // asynchronous notification.
            std::thread host (
                [parameter, mode] { parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) mode)); });
            host.join();
            break;
        }
        case ModeChange::stateLoad:
        case ModeChange::stateLoadOnHostThread:
        {
            // A state saved with another mode, loaded as a host restores a project.
            DormikAudioProcessor other;
            setPlainParameter (other, "A_g", (float) mode);
            // The strip stays as it is: the saved state holds the fold too.
            setPlainParameter (other, "A_z", rig.editor->mainPanel->bottomStrip == nullptr ? 1.0f : 0.0f);
            juce::MemoryBlock state;
            other.getStateInformation (state);
            if (how == ModeChange::stateLoad)
            {
                rig.processor.setStateInformation (state.getData(), (int) state.getSize());
                break;
            }
            // The host's thread waits for the message thread, which keeps running meanwhile.
            std::atomic<bool> loaded { false };
            std::thread host ([&] {
                rig.processor.setStateInformation (state.getData(), (int) state.getSize());
                loaded = true;
            });
            // Pumping keeps the message thread serving the loading thread; join follows only once
            // loading has finished.
            EXPECT_TRUE (pumpUntil ([&] { return loaded.load(); }));
            host.join();
            break;
        }
    }
}
} // namespace

TEST (GlobalControls, MidiTrigGreysTheGateLaneWhoeverSetsIt)
{
    struct Case
    {
        bool folded;
        ModeChange how;
    };
    // Every way of changing the mode is tried with the strip both folded and unfolded, except the
    // box, which exists only while the strip is unfolded.
    const Case cases[] {
        { false, ModeChange::box },
        { false, ModeChange::otherThread },
        { false, ModeChange::stateLoad },
        { true, ModeChange::otherThread },
        { true, ModeChange::stateLoad },
        { false, ModeChange::stateLoadOnHostThread },
        { true, ModeChange::stateLoadOnHostThread },
    };
    for (const auto& k : cases)
    {
        EditorRig rig;
        openGlobalControls (rig);
        foldStrip (rig, k.folded);
        auto* gate = rig.editor->mainPanel->laneForRow (3);
        ASSERT_TRUE (gate->isEnabled());

        // Mode 2 greys the gate lane at row 3; the sequence checks greying, ungreying, a second
        // greying and a different non-2 mode.
        for (const int mode : { 2, 0, 2, 1 })
        {
            changeAdvanceMode (rig, k.how, mode);
            const bool expected = mode != 2;
            EXPECT_TRUE (pumpUntil ([&] { return gate->isEnabled() == expected; }))
                << "folded " << k.folded << " how " << (int) k.how << " mode " << mode;
            // The extra pump catches any late notification that would undo the state just seen,
            // and the fold must be unchanged.
            pumpPast (20);
            EXPECT_EQ (rig.editor->mainPanel->bottomStrip == nullptr, k.folded);
            EXPECT_EQ (gate->isEnabled(), expected);
            EXPECT_EQ ((int) rig.processor.parameterState.getParameter ("A_g")->convertFrom0to1 (
                           rig.processor.parameterState.getParameter ("A_g")->getValue()),
                       mode);
        }
    }
}

TEST (GlobalControls, AStoredMidiTrigGreysTheGateLaneFromTheStart)
{
    EditorRig rig;
    // Set before the editor opens, so the lane must be greyed at construction, not only on a
    // change.
    setPlainParameter (rig.processor, "A_g", 2.0f);
    auto& controls = openGlobalControls (rig);
    EXPECT_FALSE (rig.editor->mainPanel->laneForRow (3)->isEnabled());
    EXPECT_EQ (controls.advModeBox.getText(), "Midi Trig");

    // Folding and unfolding leaves it so.
    foldStrip (rig, true);
    foldStrip (rig, false);
    EXPECT_FALSE (rig.editor->mainPanel->laneForRow (3)->isEnabled());
}

//==============================================================================
TEST (GlobalControlsOrderMenu, TicksTheStoredOrderAndWritesWithoutUndo)
{
    EditorRig rig;
    // With the order property removed before the editor opens, the panel must create it with 1
    // when it unfolds.
    rig.processor.mainTree.removeProperty ("Z_b", nullptr);
    auto& c = openGlobalControls (rig);

    // Unfolding created the missing order as "Before Scale".
    ASSERT_TRUE (rig.processor.mainTree.hasProperty ("Z_b"));
    EXPECT_EQ ((int) rig.processor.mainTree["Z_b"], 1);

    CapturedMenu captured;
    captured.captureFrom (c);
    // The launch is awaited with pumpUntil because JUCE delivers triggerClick asynchronously.
    c.orderMenuButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return captured.launches == 1; }));

    const auto items = itemsOf (captured.menu);
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].id, 1000);
    EXPECT_EQ (items[0].text, "Before Scale");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_EQ (items[1].id, 1001);
    EXPECT_EQ (items[1].text, "After Scale");
    EXPECT_FALSE (items[1].ticked);
    EXPECT_TRUE (items[0].enabled && items[1].enabled);

    auto& undo = rig.processor.getUndoManager();
    undo.clearUndoHistory();
    // Item 1001 stores the double 2.0, which the global data holds as process order 1, and the
    // write records no undo entry.
    captured.onResult (1001);
    const auto& stored = rig.processor.mainTree["Z_b"];
    EXPECT_TRUE (stored.isDouble());
    EXPECT_EQ ((double) stored, 2.0);
    EXPECT_FALSE (undo.canUndo());
    EXPECT_EQ (rig.processor.getGlobalData().scaleData.processOrder.load(), 1);

    // A dismissed menu writes nothing.
    struct Counter : juce::ValueTree::Listener
    {
        int changes = 0;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
    } counter;
    // A ValueTree copy shares its underlying data, so the listener sees writes made through the
    // processor's tree.
    auto tree = rig.processor.mainTree;
    tree.addListener (&counter);
    // Result 0 is what JUCE passes for a dismissed menu; no property write of any kind must
    // follow.
    captured.onResult (0);
    tree.removeListener (&counter);
    EXPECT_EQ (counter.changes, 0);

    captured.onResult (1000);
    EXPECT_EQ ((double) rig.processor.mainTree["Z_b"], 1.0);

    // The menu follows what is stored; a value of neither order ticks nothing.
    struct TickCase
    {
        juce::var stored;
        bool before, after;
    };
    // Value 2 ticks After, 3 ticks neither item, and a void var ticks Before, like the default
    // created for a missing order.
    for (const auto& k : { TickCase { 2.0, false, true }, TickCase { 3, false, false }, TickCase { {}, true, false } })
    {
        const auto ticks = itemsOf (SeqCtrlPanel::makeOrderMenu (k.stored));
        EXPECT_EQ (ticks[0].ticked, k.before) << k.stored.toString();
        EXPECT_EQ (ticks[1].ticked, k.after) << k.stored.toString();
    }
}

TEST (GlobalControlsOrderMenu, OpensOnlyInAWindow)
{
    EditorRig rig;
    DormikAudioProcessor& p = rig.processor;
    ZuParamAttacher& binder = *p.paramAttacher;
    // Built and bound outside any editor, so the panel has no window to open a menu in.
    SeqCtrlPanel loose (p.mainTree, binder);
    loose.setAttachment (p.parameterState);
    CapturedMenu captured;
    captured.captureFrom (loose);
    loose.showOrderMenu();
    EXPECT_EQ (captured.launches, 0);
}

//==============================================================================
TEST (GlobalControlsLifetime, FoldingSoonAfterUnfoldingOrWithTheMenuOpenReachesNoDeletedPanel)
{
    // The handler captured while the strip was unfolded is still called after that panel is
    // destroyed.
    EditorRig rig;
    auto& c = openGlobalControls (rig);

    // The menu is open while the strip folds: its late result does nothing.
    CapturedMenu captured;
    captured.captureFrom (c);
    c.showOrderMenu();
    ASSERT_EQ (captured.launches, 1);
    rig.processor.mainTree.setProperty ("Z_b", 1, nullptr);
    foldStrip (rig, true);
    captured.onResult (1001);
    // Calling the late result with After must leave the order at 1.
    EXPECT_EQ ((int) rig.processor.mainTree["Z_b"], 1);

    // Unfold and fold at once, ten times: no start-up refresh outlives its panel.
    for (int i = 0; i < 10; ++i)
    {
        foldStrip (rig, false);
        foldStrip (rig, true);
    }
    // Waiting past the start-up refresh delay lets any refresh scheduled by the short-lived panels
    // fire.
    pumpPast (SeqCtrlPanel::startupRefreshMs + 100);

    // And a strip that stays gets its refresh.
    foldStrip (rig, false);
    auto& fresh = rig.editor->mainPanel->bottomStrip->seqCtrlPanel;
    // The refresh must replace this stale text with the default key-button text.
    fresh.midiTransposeButton.setButtonText ("stale");
    EXPECT_TRUE (pumpUntil ([&] { return fresh.midiTransposeButton.getButtonText() == "C1~C3"; }));
}
