/*
 * Tests ArpPanel, the arpeggiator controls bound to the tree properties "P_a" to "P_e" and "A_q".
 * ArpPanelRig builds a panel alone on its own tree and undo manager, to check defaults, repaired
 * values, hold text and layout. ArpEditorRig opens the full editor with "A_k" set to 1, to check
 * visibility, pattern switching and the direction pop-up. The pop-up is the editor child with ID
 * "dirwndw", and it shares its window with the lanes' pop-ups. The tests expect values the panel
 * writes itself to carry no undo step, and user choices to carry one.
 */
#include "gui/panels/ArpPanel.h"
#include "gui/panels/ArpPanelLayout.h"
#include "gui/toolkit/ZuParamAttacher.h"

#include "ProcessorTestSupport.h"
#include "support/EditorRig.h"
#include "support/GuiFixture.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
/** A panel of its own on a tree of its own, bound with a binder holding its own undo manager,
    over a real processor's model. */
struct ArpPanelRig
{
    DormikAudioProcessor processor;
    juce::ValueTree tree { "maintree" };
    juce::UndoManager undo;
    // Binds the panel's controls to the tree; the undo manager is set in the constructor, so the
    // rig's undo records only what the binder does through it.
    ZuParamAttacher binder;
    std::unique_ptr<ArpPanel> panel;

    ArpPanelRig() { binder.setUndoManager (&undo); }

    ArpPanel& make()
    {
        // make alone leaves the controls unbound; bind attaches them.
        panel = std::make_unique<ArpPanel> (processor.getGlobalData(), tree);
        panel->setSize (1205, 68);
        return *panel;
    }

    ArpPanel& bind()
    {
        make();
        panel->setAttachment (binder, tree);
        return *panel;
    }
};

// Builds a left-button event at the component's centre with the given click count, so tests can
// call mouseDown or mouseDoubleClick directly.
juce::MouseEvent arpMouseEvent (juce::Component& component, int clicks = 1)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre,
                             juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                             &component, now, centre, now, clicks, false);
}

void arpPress (juce::Component& component)
{
    component.mouseDown (arpMouseEvent (component));
}

/** The editor with its main panel in arpeggiator mode, as the mode switch sets it. */
struct ArpEditorRig : EditorRig
{
    explicit ArpEditorRig (float zoom = 1.0f)
    {
        // Set before openAndStart so the editor opens at that zoom.
        processor.windowScaleFactor = zoom;
        openAndStart();
        // "A_k" at 1 is the arpeggiator mode; the constructor waits until the panel is visible and
        // laid out.
        processor.getMainTree().setProperty ("A_k", 1, nullptr);
        EXPECT_TRUE (pumpUntil ([this] { return arp().isVisible() && arp().getHeight() > 0; }));
    }

    ArpPanel& arp() { return *editor->mainPanel->arpPanel; }
    juce::Component* openPopup() const { return editor->findChildWithID ("dirwndw"); }
    juce::ValueTree tree() { return processor.getMainTree(); }
    // Row 3's lane, used as the gate lane in the shared-window test.
    LeftCtrlPanel& gateStrip() { return editor->mainPanel->laneForRow (3)->leftStrip; }
};

// Returns the index of the only toggled mode button, -1 if none is on, and -2 if more than one is.
int arpShownMode (DirSelWindow2& popup)
{
    int on = -1;
    for (int i = 0; i < DirSelWindow2::numModes; ++i)
        if (popup.getButton (i).getToggleState())
            on = on < 0 ? i : -2;
    return on;
}
} // namespace

//==============================================================================
TEST (ArpPanel, AnEmptyTreeGetsTheDefaultsAndShowsThem)
{
    ArpPanelRig rig;
    auto& panel = rig.bind();
    pump (20);

    // Binding an empty tree creates these properties with these values, and the check after the
    // loop expects none of it on the undo manager.
    const std::pair<const char*, double> created[] {
        { "P_a", 0 }, { "P_b", 0 }, { "P_c", 1 }, { "P_d", 0 }, { "P_e", 1 }
    };
    for (const auto& [id, value] : created)
    {
        ASSERT_TRUE (rig.tree.hasProperty (id)) << id;
        EXPECT_EQ ((double) rig.tree[id], value) << id;
    }
    // The base note is read as 60 when absent but is not written.
    EXPECT_FALSE (rig.tree.hasProperty ("A_q")); // read as 60, never created
    EXPECT_FALSE (rig.undo.canUndo());

    EXPECT_EQ (panel.directionSelector.getValue(), 0.0);
    EXPECT_EQ (panel.holdButton.getButtonText(), "OFF");
    EXPECT_FALSE (panel.holdButton.getToggleState());
    EXPECT_EQ (panel.noteOrderBox.getText(), "Played");
    EXPECT_EQ (panel.octaveRangeBox.getValue(), 0.0);
    EXPECT_EQ (panel.octaveRangeBox.getTextFromValue (panel.octaveRangeBox.getValue()), "0");
    EXPECT_EQ (panel.advanceBox.getText(), "Clock");
    EXPECT_EQ (panel.label.getText(), "Arpeggio");
    EXPECT_EQ (panel.getBaseNote(), 60);
}

TEST (ArpPanel, StoredValuesTheControlsCannotShowAreReplacedWithoutUndo)
{
    struct Case
    {
        const char* id;
        juce::var stored;
        double expected;
    };
    // P_a and P_d round into 0..2 (1.5 gives 2, 0.4 gives 0). P_c clamps into 1..3 and P_e into
    // 1..2, dropping fractions (2.7 gives 2, 1.9 gives 1). P_b becomes 1 for any non-zero value,
    // and a string for P_c gives 1.
    const Case cases[] {
        { "P_a", 1.5, 2 }, { "P_a", -1, 0 },  { "P_a", 7, 2 },   { "P_a", 1, 1 }, { "P_d", 1.5, 2 }, { "P_d", 0.4, 0 },
        { "P_c", 7, 3 },   { "P_c", 0, 1 },   { "P_c", 2.7, 2 }, { "P_c", 2, 2 }, { "P_e", 0, 1 },   { "P_e", 5, 2 },
        { "P_e", 1.9, 1 }, { "P_b", 0.6, 1 }, { "P_b", 2, 1 },   { "P_b", 0, 0 }, { "P_b", 1, 1 },   { "P_c", "Up", 1 },
    };
    for (const auto& c : cases)
    {
        ArpPanelRig rig;
        // Written without undo before binding, as a loaded value would be.
        rig.tree.setProperty (c.id, c.stored, nullptr);
        auto& panel = rig.bind();
        pump (20); // the controls' own write-backs, if any, arrive now

        EXPECT_EQ ((double) rig.tree[c.id], c.expected) << c.id << " " << c.stored.toString();
        EXPECT_FALSE (rig.undo.canUndo()) << c.id << " " << c.stored.toString();

        const juce::String id (c.id);
        // Checks that the control shows the repaired value, not only the tree.
        if (id == "P_a")
            EXPECT_EQ (panel.directionSelector.getValue(), c.expected);
        else if (id == "P_d")
            EXPECT_EQ (panel.octaveRangeBox.getValue(), c.expected);
        else if (id == "P_c")
            EXPECT_EQ (panel.noteOrderBox.getSelectedId(), (int) c.expected);
        else if (id == "P_e")
            EXPECT_EQ (panel.advanceBox.getSelectedId(), (int) c.expected);
        else
            EXPECT_EQ (panel.holdButton.getButtonText(), c.expected > 0 ? "ON" : "OFF");
    }
}

// All four repairs in one binding still leave nothing to undo.
TEST (ArpPanel, TheDecisionCaseTogether)
{
    ArpPanelRig rig;
    rig.tree.setProperty ("P_a", 1.5, nullptr);
    rig.tree.setProperty ("P_c", 7, nullptr);
    rig.tree.setProperty ("P_e", 0, nullptr);
    rig.tree.setProperty ("P_b", 0.6, nullptr);
    rig.bind();
    pump (20);
    EXPECT_EQ ((double) rig.tree["P_a"], 2.0);
    EXPECT_EQ ((int) rig.tree["P_c"], 3);
    EXPECT_EQ ((int) rig.tree["P_e"], 1);
    EXPECT_EQ ((int) rig.tree["P_b"], 1);
    EXPECT_FALSE (rig.undo.canUndo());
}

TEST (ArpPanel, HoldTextFollowsTheStoredStateAndClicks)
{
    ArpPanelRig rig;
    auto& panel = rig.bind();

    // A tree change made outside the button must update its text as well as its toggle state.
    rig.tree.setProperty ("P_b", 1, nullptr); // an undo or a load, not a click
    ASSERT_TRUE (pumpUntil ([&] { return panel.holdButton.getButtonText() == "ON"; }));
    EXPECT_TRUE (panel.holdButton.getToggleState());

    panel.holdButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) rig.tree["P_b"] == 0; }));
    EXPECT_EQ (panel.holdButton.getButtonText(), "OFF");
    // A click, unlike the repairs, is undoable.
    EXPECT_TRUE (rig.undo.canUndo());
}

TEST (ArpPanel, APatternWhoseHoldIsOnShowsOnWithoutAClick)
{
    ArpEditorRig rig;
    auto& panel = rig.arp();
    ASSERT_EQ (panel.holdButton.getButtonText(), "OFF");

    // Pattern 3's snapshot uses its own property names; selecting the pattern must bring hold,
    // note order, octave range, advance and direction into the panel.
    rig.processor.getSnapshot (3).setProperty ("P_hld", 1, nullptr);
    rig.processor.getSnapshot (3).setProperty ("P_ntodr", 3, nullptr);
    rig.processor.getSnapshot (3).setProperty ("P_octrng", 2, nullptr);
    rig.processor.getSnapshot (3).setProperty ("P_adv", 2, nullptr);
    rig.processor.getSnapshot (3).setProperty ("P_dir", 1, nullptr);
    selectPattern (rig.processor, 3);

    ASSERT_TRUE (pumpUntil ([&] { return panel.holdButton.getButtonText() == "ON"; }));
    EXPECT_TRUE (panel.holdButton.getToggleState());
    EXPECT_TRUE (pumpUntil ([&] {
        return panel.noteOrderBox.getText() == "Down" && panel.octaveRangeBox.getValue() == 2.0
               && panel.advanceBox.getText() == "Gate" && panel.directionSelector.getValue() == 1.0;
    }));

    // Back on pattern 0, whose hold is off, the text follows again.
    selectPattern (rig.processor, 0);
    EXPECT_TRUE (pumpUntil ([&] { return panel.holdButton.getButtonText() == "OFF"; }));
}

TEST (ArpPanel, ADoubleClickOnTheOctaveRangeSetsZero)
{
    ArpPanelRig rig;
    rig.tree.setProperty ("P_d", 2, nullptr);
    auto& panel = rig.bind();
    ASSERT_EQ (panel.octaveRangeBox.getValue(), 2.0);

    // A double click resets the octave range to 0 and writes it to the tree.
    panel.octaveRangeBox.mouseDoubleClick (arpMouseEvent (panel.octaveRangeBox, 2));
    EXPECT_EQ (panel.octaveRangeBox.getValue(), 0.0);
    EXPECT_EQ ((double) rig.tree["P_d"], 0.0);
}

TEST (ArpPanel, LayoutAtTheBaseSize)
{
    // At the base size 1205 by 68 the key display is 544 by 50 at 197,14. The four captions are
    // 114 wide and start every 114 px from 741.
    const auto l = arplayout::panel (1205, 68);
    EXPECT_EQ (l.leftBox, juce::Rectangle<int> (8, 0, 160, 68));
    EXPECT_EQ (l.rightBox, juce::Rectangle<int> (169, 0, 1028, 68));
    EXPECT_EQ (l.label, juce::Rectangle<int> (24, 0, 82, 68));
    EXPECT_EQ (l.selector, juce::Rectangle<int> (124, 16, 32, 36));
    EXPECT_EQ (l.captions[0], juce::Rectangle<int> (741, 12, 114, 14));
    EXPECT_EQ (l.captions[3], juce::Rectangle<int> (1083, 12, 114, 14));
    EXPECT_EQ (l.hold, juce::Rectangle<int> (772, 32, 52, 24));
    EXPECT_EQ (l.noteOrder, juce::Rectangle<int> (866, 32, 92, 24));
    EXPECT_EQ (l.octaveRange, juce::Rectangle<int> (980, 32, 92, 24));
    EXPECT_EQ (l.advance, juce::Rectangle<int> (1094, 32, 92, 24));
    EXPECT_EQ (l.keyDisplay, juce::Rectangle<int> (197, 14, 544, 50));

    // The panel applies it.
    ArpPanelRig rig;
    auto& panel = rig.bind();
    EXPECT_EQ (panel.holdButton.getBounds(), l.hold);
    EXPECT_EQ (panel.keyPanel.getBounds(), l.keyDisplay);
    EXPECT_EQ (panel.directionSelector.getBounds(), l.selector);
    EXPECT_EQ (panel.advanceBox.getBounds(), l.advance);

    // Three octaves of 168 px between the arrows.
    const auto k = arplayout::keyPanel (544, 50);
    EXPECT_EQ (k.leftArrow, juce::Rectangle<int> (0, 2, 12, 27));
    EXPECT_EQ (k.rightArrow, juce::Rectangle<int> (532, 2, 12, 27));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (k.octaves[(size_t) i], juce::Rectangle<int> (20 + 168 * i, 0, 168, 50)) << i;
}

TEST (ArpPanel, SmallSizesGiveNoNegativeBounds)
{
    // Sizes down to 0 by 0 must still give no negative widths or heights.
    const std::pair<int, int> sizes[] { { 0, 0 }, { 16, 10 }, { 100, 30 }, { 300, 68 }, { 700, 20 } };
    for (const auto& [w, h] : sizes)
    {
        const auto l = arplayout::panel (w, h);
        for (const auto& r : { l.leftBox, l.rightBox, l.label, l.selector, l.hold, l.noteOrder, l.octaveRange,
                               l.advance, l.keyDisplay })
        {
            EXPECT_GE (r.getWidth(), 0) << w << "x" << h;
            EXPECT_GE (r.getHeight(), 0) << w << "x" << h;
        }
        const auto k = arplayout::keyPanel (w, h);
        for (const auto& r : { k.leftArrow, k.rightArrow, k.octaves[0], k.octaves[1], k.octaves[2] })
            EXPECT_GE (r.getWidth(), 0) << w << "x" << h;
    }
}

TEST (ArpPanel, TheMainPanelPlacesItInArpeggiatorModeOnly)
{
    EditorRig rig;
    auto& main = rig.openPanel();
    auto& panel = *main.arpPanel;
    // The panel is a child of the main panel from the start but hidden until "A_k" is 1.
    EXPECT_FALSE (panel.isVisible());
    EXPECT_EQ (panel.getParentComponent(), &main);

    rig.processor.getMainTree().setProperty ("A_k", 1, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return panel.isVisible(); }));
    // In arpeggiator mode it fills the full width at y 174 with its base height.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 174, 1205, 68));
    EXPECT_EQ (panel.holdButton.getButtonText(), "OFF");

    rig.processor.getMainTree().setProperty ("A_k", 0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return ! panel.isVisible(); }));
}

//==============================================================================
TEST (ArpPanelPopup, OpensUnderTheSelectorAndFollowsTheZoom)
{
    struct Case
    {
        float zoom;
        int w, h;
    };
    // The pop-up is three 48 px buttons at zoom 1, and every dimension doubles at zoom 2.
    for (const auto& c : { Case { 1.0f, 144, 48 }, Case { 2.0f, 288, 96 } })
    {
        ArpEditorRig rig (c.zoom);
        ASSERT_EQ (rig.editor->getWidth(), (int) (1205 * c.zoom));
        auto& panel = rig.arp();
        arpPress (panel.directionSelector);
        ASSERT_EQ (rig.openPopup(), &panel.dirSelWindow) << c.zoom;

        // The selector's area in editor coordinates is the input popupBounds places the pop-up
        // against.
        const auto selector =
            rig.editor->getLocalArea (&panel.directionSelector, panel.directionSelector.getLocalBounds());
        const auto bounds = panel.dirSelWindow.getBounds();
        EXPECT_EQ (bounds.getWidth(), c.w) << c.zoom;
        EXPECT_EQ (bounds.getHeight(), c.h) << c.zoom;
        EXPECT_EQ (bounds, arplayout::popupBounds (rig.editor->getWidth(), rig.editor->getHeight(), selector));
        if (c.zoom == 1.0f)
        {
            EXPECT_EQ (selector.getX() - bounds.getX(), 56);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ (panel.dirSelWindow.getButton (i).getBounds(), juce::Rectangle<int> (48 * i, 0, 48, 48));
        }
        // The arp pop-up carries "prmindex" 0.
        EXPECT_EQ ((int) panel.dirSelWindow.getProperties()["prmindex"], 0);

        // A second press closes it.
        arpPress (panel.directionSelector);
        EXPECT_EQ (rig.openPopup(), nullptr);
        EXPECT_FALSE (panel.dirSelWindow.isVisible());
    }
}

TEST (ArpPanelPopup, AChoiceSetsTheModeClosesAndUndoesInOneStep)
{
    ArpEditorRig rig;
    auto& panel = rig.arp();
    pump (150);
    rig.processor.getUndoManager().clearUndoHistory();
    // Painting before the choice lets the test compare the selector's look after the choice and
    // after the undo.
    const auto before = GuiFixture::paintComponent (panel.directionSelector);

    arpPress (panel.directionSelector);
    ASSERT_EQ (arpShownMode (panel.dirSelWindow), 0);
    // Choosing mode 2 writes "P_a", closes the pop-up, updates the model's arp[0].direction and
    // repaints the selector.
    panel.dirSelWindow.getButton (2).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) rig.tree()["P_a"] == 2; }));
    EXPECT_EQ (rig.openPopup(), nullptr);
    EXPECT_FALSE (panel.dirSelWindow.isVisible());
    EXPECT_EQ (rig.processor.getGlobalData().arp[0].direction.load(), 2);
    EXPECT_NE (GuiFixture::differenceBounds (before, GuiFixture::paintComponent (panel.directionSelector)),
               juce::Rectangle<int>());

    pump (150); // the processor closes the undo step
    ASSERT_TRUE (rig.processor.getUndoManager().canUndo());
    // One undo restores 0 and the original pixels, and leaves nothing more to undo, so the choice
    // was a single step.
    rig.processor.getUndoManager().undo();
    EXPECT_EQ ((int) rig.tree()["P_a"], 0);
    ASSERT_TRUE (pumpUntil ([&] { return panel.directionSelector.getValue() == 0.0; }));
    EXPECT_EQ (GuiFixture::differenceBounds (before, GuiFixture::paintComponent (panel.directionSelector)),
               juce::Rectangle<int>());
    EXPECT_FALSE (rig.processor.getUndoManager().canUndo());

    // Opened again, it shows the restored mode.
    arpPress (panel.directionSelector);
    EXPECT_EQ (arpShownMode (panel.dirSelWindow), 0);
}

TEST (ArpPanelPopup, SharesTheWindowWithTheLanesPopups)
{
    ArpEditorRig rig;
    auto& panel = rig.arp();
    auto& gate = rig.gateStrip();

    // The gate lane's pop-up is open: a press here closes it and opens this one.
    arpPress (gate.directionBox);
    ASSERT_EQ (rig.openPopup(), &gate.dirSelWindow);
    arpPress (panel.directionSelector);
    EXPECT_EQ (rig.openPopup(), &panel.dirSelWindow);
    EXPECT_FALSE (gate.dirSelWindow.isVisible());
    EXPECT_EQ (gate.dirSelWindow.getParentComponent(), nullptr);

    // And the reverse.
    arpPress (gate.directionBox);
    EXPECT_EQ (rig.openPopup(), &gate.dirSelWindow);
    EXPECT_FALSE (panel.dirSelWindow.isVisible());
    EXPECT_EQ (panel.dirSelWindow.getParentComponent(), nullptr);

    int open = 0;
    for (auto* child : rig.editor->getChildren())
        open += child->getComponentID() == "dirwndw" ? 1 : 0;
    EXPECT_EQ (open, 1);

    // Lane C's row is 0 too: its press only closes this pop-up.
    arpPress (gate.directionBox);
    arpPress (panel.directionSelector);
    ASSERT_EQ (rig.openPopup(), &panel.dirSelWindow);
    // The row 0 lane's toggle only closes the arp pop-up, as the comment above says.
    rig.editor->mainPanel->laneForRow (0)->leftStrip.toggleDirSelWindow();
    EXPECT_EQ (rig.openPopup(), nullptr);

    // A new layout of the main panel closes it.
    arpPress (panel.directionSelector);
    ASSERT_NE (rig.openPopup(), nullptr);
    // Laying out the main panel again closes any open pop-up.
    rig.editor->mainPanel->resized();
    EXPECT_EQ (rig.openPopup(), nullptr);
}

TEST (ArpPanelPopup, WithoutAnEditorAPressDoesNothingAndAChoiceOnlyHides)
{
    ArpPanelRig rig;
    auto& panel = rig.bind();
    // With no editor to host it, a press leaves the pop-up hidden and without a parent.
    arpPress (panel.directionSelector);
    EXPECT_FALSE (panel.dirSelWindow.isVisible());
    EXPECT_EQ (panel.dirSelWindow.getParentComponent(), nullptr);

    panel.dirSelWindow.setVisible (true);
    // playModeChosen still writes "P_a" and hides the window.
    panel.playModeChosen (1);
    EXPECT_FALSE (panel.dirSelWindow.isVisible());
    EXPECT_EQ ((int) rig.tree["P_a"], 1);
}

TEST (ArpPanelPopup, ClosingTheWindowWithThePopupOpenLeavesNothingBehind)
{
    ArpEditorRig rig;
    arpPress (rig.arp().directionSelector);
    ASSERT_NE (rig.openPopup(), nullptr);
    // Closes the editor while the pop-up is open.
    rig.close(); // the leak detector and the sanitizers judge
}
