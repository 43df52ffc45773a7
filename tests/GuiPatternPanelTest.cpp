/*
 * Drives the pattern panel in a live editor to test its slot menus, its pattern selectors, the
 * repair of stored values, the MIDI-selection setting, its layout and its drawing. SlotMenuCatcher
 * swaps the popup menu shower and the mouse-position source for test hooks, so a menu handler can
 * be called directly with a chosen item. EditorRig opens and closes the editor over one processor,
 * so state held by the processor outlives each window. Several checks go through the message loop
 * with pumpUntil or pumpPast, because clicks and tree changes reach the controls asynchronously.
 */
#include "gui/editor/PluginEditor.h"
#include "gui/lanes/MousePosition.h"
#include "gui/panels/PatternPanel.h"
#include "ProcessorTestSupport.h"
#include "support/EditorRig.h"
#include "support/GuiFixture.h"

#include <thread>

using namespace testsupport;

namespace
{
/** Captures the slot menus a test opens, instead of showing them. */
struct SlotMenuCatcher
{
    // One captured menu: its item texts, its options, and the handler a test later calls with an
    // item number in place of a real choice.
    struct Shown
    {
        juce::StringArray items;
        juce::PopupMenu::Options options;
        std::function<void (int)> handler;
    };
    std::vector<Shown> shown;

    // The hooks are static, so the destructor clears both to keep later tests from seeing this
    // fixture's fakes.
    SlotMenuCatcher()
    {
        SnapButtonBase::setMenuShowerForTests (
            [this] (juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> handler) {
                Shown s { {}, options, std::move (handler) };
                for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                    s.items.add (it.getItem().text);
                shown.push_back (std::move (s));
            });
        // A fractional position checks rounding: 300.4 and 200.6 are expected to give a target
        // point of (300, 201).
        mouseposition::setProviderForTests ([] { return juce::Point<float> (300.4f, 200.6f); });
    }
    ~SlotMenuCatcher()
    {
        SnapButtonBase::setMenuShowerForTests ({});
        mouseposition::setProviderForTests ({});
    }
};

// Builds a single-click event at (10, 10) in the component's own space with the given modifiers;
// the same event serves for press and release.
juce::MouseEvent slotPressEvent (juce::Component& component, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> centre (10.0f, 10.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &component, &component, now, centre, now, 1, false);
}

/** Opens a slot's menu with a right press (or a ctrl press) and chooses an item. */
void chooseFromSlotMenu (SlotMenuCatcher& catcher, SnapButtonBase& slot, int item, bool ctrl = false)
{
    // A ctrl press with the left button is the second way to open the menu, besides a right press.
    const auto mods =
        ctrl ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier)
             : juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto before = catcher.shown.size();
    slot.mouseDown (slotPressEvent (slot, mods));
    slot.mouseUp (slotPressEvent (slot, mods));
    // ASSERT_EQ in a void helper returns from the helper only, so the handler is never called when
    // no menu was captured.
    ASSERT_EQ (catcher.shown.size(), before + 1);
    // The rows below use 1, 2 and 3 for Copy, Paste and Clear; 0 is passed where a test needs only
    // the menu.
    catcher.shown.back().handler (item);
}

PatternPanel& patternPanelOf (MainPanel& panel)
{
    return panel.bottomStrip->patternPanel;
}

float liveStep (DormikAudioProcessor& p, const char* id)
{
    // Reads the live step stored in the main tree, converted through double to float so
    // EXPECT_FLOAT_EQ can compare it with float literals.
    return (float) (double) p.getMainTree().getProperty (id);
}

int shownPatternOf (DormikAudioProcessor& p)
{
    // "Y_a" holds the index of the pattern on show, the value the selectors and grid.getShownIndex
    // follow.
    return (int) p.getMainTree().getProperty ("Y_a");
}
} // namespace

//==============================================================================
struct PatternSlotMenu : GuiFixture
{
    EditorRig rig;
    SlotMenuCatcher catcher;

    // Slots are indexed from 0; both the grid and the keys have one slot per pattern, 12 in all,
    // as the clearing loop below shows.
    SnapButtonBase& gridSlot (int i) { return patternPanelOf (*rig.editor->mainPanel).grid.slots[(size_t) i]; }
    SnapButtonBase& keySlot (int i) { return patternPanelOf (*rig.editor->mainPanel).keys.slots[(size_t) i]; }
};

TEST_F (PatternSlotMenu, OffersCopyPasteClearAtTheMouseInDesignPixels)
{
    rig.openPanel();
    chooseFromSlotMenu (catcher, gridSlot (2), 0);
    const auto& menu = catcher.shown.back();
    EXPECT_EQ (menu.items, juce::StringArray ({ "Copy", "Paste", "Clear" }));
    EXPECT_EQ (menu.options.getMinimumWidth(), 90);
    EXPECT_EQ (menu.options.getStandardItemHeight(), 31);
    EXPECT_EQ (menu.options.getTargetComponent(), &gridSlot (2));
    EXPECT_EQ (menu.options.getTargetScreenArea(), juce::Rectangle<int> (300, 201, 0, 0));
}

TEST_F (PatternSlotMenu, SequencesOfCopyPasteAndClear)
{
    // Each row: what is chosen on which slot (grid unless "keys"), then which pattern holds
    // which first pitch step. Pattern 3 (index 2) starts with 0.9 in its first step.
    struct Choice
    {
        int slot, item;
        bool keys = false;
    };
    struct Row
    {
        const char* what;
        std::vector<Choice> choices;
        int checkedPattern;
        float expectedStep;
    };
    // 0.26 is what a cleared pattern's first pitch step holds, so it marks a slot that received
    // nothing.
    const float def = 0.26f;
    const std::vector<Row> rows {
        { "Paste before any Copy", { { 4, 2 } }, 4, def },
        { "Copy 3, Paste 3", { { 2, 1 }, { 2, 2 } }, 2, 0.9f },
        { "Copy 3, Paste 5", { { 2, 1 }, { 4, 2 } }, 4, 0.9f },
        { "Copy 3, Clear 3, Paste 5", { { 2, 1 }, { 2, 3 }, { 4, 2 } }, 4, def },
        { "Copy in the grid, Paste in the keys", { { 2, 1 }, { 6, 2, true } }, 6, 0.9f },
        { "Paste twice from one Copy", { { 2, 1 }, { 4, 2 }, { 5, 2 } }, 5, 0.9f },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // The window is closed before the state is reset, so each row's panel opens on fresh data.
        rig.close();
        // -1 leaves no copy source, which is why a Paste before any Copy leaves slot 5 at the
        // default.
        rig.processor.copySourcePattern = -1;
        for (int p = 0; p < 12; ++p)
            rig.processor.clearPtrn (p);
        // The snapshot and the lane are both set for index 2, so the stored data and the engine's
        // data agree before any menu runs.
        rig.processor.getSnapshot (2).setProperty ("C_stp1", 0.9, nullptr);
        rig.processor.getGlobalData().laneC.setParamVal (0, 0.9f, 2);
        rig.openPanel();

        for (const auto& c : row.choices)
            chooseFromSlotMenu (catcher, c.keys ? keySlot (c.slot) : gridSlot (c.slot), c.item);

        EXPECT_FLOAT_EQ (rig.processor.getGlobalData().laneC.getStep (row.checkedPattern, 0), row.expectedStep);
        // Copy, Paste and Clear change pattern data only; "Y_a" must stay at 0 after every row.
        EXPECT_EQ (shownPatternOf (rig.processor), 0) << "the menu never selects";
    }
}

TEST_F (PatternSlotMenu, ACopyOutlivesTheWindow)
{
    rig.openPanel();
    // C_c0 is the live first step of the pattern on show, index 0, so the Copy must take the live
    // value.
    rig.processor.getMainTree().setProperty ("C_c0", 0.7, nullptr); // pattern 1, on show
    chooseFromSlotMenu (catcher, gridSlot (0), SnapButtonBase::itemCopy);
    // The copy source is held by the processor, not the panel, so it survives closing the window;
    // the Paste below uses the ctrl press.
    rig.close();

    rig.openPanel();
    chooseFromSlotMenu (catcher, gridSlot (8), SnapButtonBase::itemPaste, true);
    EXPECT_FLOAT_EQ (rig.processor.getGlobalData().laneC.getStep (8, 0), 0.7f);
}

TEST_F (PatternSlotMenu, ARightPressKeepsThePatternAndTheSlotUnpressed)
{
    auto& panel = rig.openPanel();
    auto& slot = gridSlot (5);
    // Settling first makes sure any lane-check timer seen afterwards was started by the menu.
    rig.settleLaneChecks();
    chooseFromSlotMenu (catcher, slot, 0);
    // The wait gives any deferred selection time to run before the slot's state is checked.
    pumpPast (150);
    EXPECT_EQ (shownPatternOf (rig.processor), 0);
    EXPECT_FALSE (slot.getToggleState());
    EXPECT_EQ (slot.getState(), juce::Button::buttonNormal);
    EXPECT_EQ (patternPanelOf (panel).grid.getShownIndex(), 0);
    EXPECT_FALSE (panel.isTimerRunning (MainPanel::timerLaneLengthCheck));
}

TEST_F (PatternSlotMenu, PasteIntoOrClearOfThePatternOnShowUpdatesTheLanesAtOnce)
{
    rig.openPanel();
    // Index 3 is given the value 0.8 both in its snapshot and in the lane, as the table above does
    // for index 2.
    rig.processor.getSnapshot (3).setProperty ("C_stp1", 0.8, nullptr);
    rig.processor.getGlobalData().laneC.setParamVal (0, 0.8f, 3);
    rig.processor.getMainTree().setProperty ("C_c0", 0.5, nullptr);
    auto& strip = *rig.editor->mainPanel->laneForRow (0);
    juce::ignoreUnused (strip);

    chooseFromSlotMenu (catcher, gridSlot (3), SnapButtonBase::itemCopy);
    chooseFromSlotMenu (catcher, gridSlot (0), SnapButtonBase::itemPaste);
    // Pasting into the pattern on show must update the live tree value at once, with no pumping.
    EXPECT_FLOAT_EQ (liveStep (rig.processor, "C_c0"), 0.8f);

    chooseFromSlotMenu (catcher, gridSlot (0), SnapButtonBase::itemClear);
    EXPECT_FLOAT_EQ (liveStep (rig.processor, "C_c0"), 0.26f);
    // Clear resets both the live value and the stored lane step of the pattern on show.
    EXPECT_FLOAT_EQ (rig.processor.getGlobalData().laneC.getStep (0, 0), 0.26f);
}

TEST_F (PatternSlotMenu, AMenuClosingAfterTheStripFoldedDoesNothing)
{
    auto& panel = rig.openPanel();
    chooseFromSlotMenu (catcher, gridSlot (1), SnapButtonBase::itemCopy);
    const auto before = catcher.shown.size();
    // Only a press is sent, and the test expects the menu to open on the press alone.
    gridSlot (4).mouseDown (
        slotPressEvent (gridSlot (4), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    ASSERT_EQ (catcher.shown.size(), before + 1);

    panel.tooltipBar.foldButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.bottomStrip == nullptr; }));
    // The handler is called after the strip and its slots have been destroyed, and it must leave
    // pattern 4's step at the default.
    catcher.shown.back().handler (SnapButtonBase::itemPaste);
    EXPECT_FLOAT_EQ (rig.processor.getGlobalData().laneC.getStep (4, 0), 0.26f);
}

//==============================================================================
struct PatternSelectors : GuiFixture
{
    EditorRig rig;
};

TEST_F (PatternSelectors, ASlotClickSelectsItsPatternAndStartsTheLaneCheck)
{
    auto& panel = rig.openPanel();
    auto& pattern = patternPanelOf (panel);
    rig.settleLaneChecks();

    // triggerClick is delivered asynchronously, hence pumpUntil.
    pattern.grid.slots[2].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return pattern.grid.slots[2].getToggleState(); }));
    EXPECT_EQ (shownPatternOf (rig.processor), 2);
    EXPECT_TRUE (panel.isTimerRunning (MainPanel::timerLaneLengthCheck));
    // Selecting by a click is an undoable edit, unlike the repairs tested further down.
    EXPECT_TRUE (rig.processor.getUndoManager().canUndo());
    EXPECT_TRUE (pumpUntil ([&] { return rig.processor.getGlobalData().getShownPattern() == 2; }));

    // The other selector follows, and a click on the slot on show does nothing.
    EXPECT_TRUE (pumpUntil ([&] { return pattern.keys.slots[2].getToggleState(); }));
    // The timer is stopped first, so a restart caused by clicking the slot on show would show up.
    panel.stopTimer (MainPanel::timerLaneLengthCheck);
    pattern.grid.slots[2].triggerClick();
    pumpPast (20);
    EXPECT_FALSE (panel.isTimerRunning (MainPanel::timerLaneLengthCheck));
}

TEST_F (PatternSelectors, APatternSetElsewhereIsFollowedWithoutWritingBack)
{
    auto& panel = rig.openPanel();
    auto& pattern = patternPanelOf (panel);
    rig.settleLaneChecks();

    int writes = 0;
    struct Counter : juce::ValueTree::Listener
    {
        int& n;
        explicit Counter (int& count) : n (count) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
        {
            // Counts only changes to "Y_a"; a bool adds 0 or 1.
            n += id == juce::Identifier ("Y_a");
        }
    } counter (writes);
    auto tree = rig.processor.getMainTree();
    tree.addListener (&counter);

    tree.setProperty ("Y_a", 7, nullptr); // as processor timer 1 mirrors a MIDI choice
    ASSERT_TRUE (
        pumpUntil ([&] { return pattern.grid.slots[7].getToggleState() && pattern.keys.slots[7].getToggleState(); }));
    EXPECT_EQ (pattern.grid.getShownIndex(), 7);
    // One write, the test's own, shows that the selectors follow the value without writing it
    // back.
    EXPECT_EQ (writes, 1);
    // A pattern set outside the panel does not start the lane-length check.
    EXPECT_FALSE (panel.isTimerRunning (MainPanel::timerLaneLengthCheck));
    tree.removeListener (&counter);
}

TEST_F (PatternSelectors, StoredValuesTheControlsCannotShowAreReplacedWithoutUndo)
{
    // JUCE's range snaps to the nearest step (a half rounds up).
    const struct
    {
        double storedLength, shownLength;
        double storedPattern, shownPattern;
    } cases[] = { { 9.0, 7.0, 14.0, 11.0 }, { 2.5, 3.0, 2.4, 2.0 }, { 2.4, 2.0, -3.0, 0.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.storedLength);
        rig.close();
        auto tree = rig.processor.getMainTree();
        tree.setProperty ("Y_c", c.storedLength, nullptr);
        tree.setProperty ("Y_a", c.storedPattern, nullptr);
        // The pump lets the writes settle before the history is cleared, so only a replacement
        // made by the panel could make canUndo true.
        pumpPast (50);
        rig.processor.getUndoManager().clearUndoHistory();

        auto& pattern = patternPanelOf (rig.openPanel());
        pumpPast (150);
        EXPECT_DOUBLE_EQ ((double) tree.getProperty ("Y_c"), c.shownLength);
        EXPECT_DOUBLE_EQ (pattern.barBox.getValue(), c.shownLength);
        // The box shows bars as 2 raised to the length, so a length of 7 reads "128".
        EXPECT_EQ (pattern.barBox.getTextFromValue (pattern.barBox.getValue()),
                   juce::String ((int) std::pow (2.0, c.shownLength)));
        EXPECT_DOUBLE_EQ ((double) tree.getProperty ("Y_a"), c.shownPattern);
        EXPECT_EQ (pattern.grid.getShownIndex(), (int) c.shownPattern);
        EXPECT_FALSE (rig.processor.getUndoManager().canUndo());
    }
}

TEST_F (PatternSelectors, FoldingKeepsMidiSelectionAndItsSelector)
{
    auto& panel = rig.openPanel();
    auto* pattern = &patternPanelOf (panel);
    EXPECT_TRUE (pattern->grid.isVisible());
    EXPECT_FALSE (pattern->keys.isVisible());
    EXPECT_EQ (pattern->midiToggle.getButtonText(), "C0~B0");

    pattern->midiToggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) rig.processor.getMainTree().getProperty ("Y_b") == 1; }));
    EXPECT_FALSE (pattern->grid.isVisible());
    EXPECT_TRUE (pattern->keys.isVisible());
    EXPECT_TRUE (pumpUntil ([&] { return rig.processor.getGlobalData().midiPatternSelect.load(); }));

    panel.tooltipBar.foldButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.bottomStrip == nullptr; }));
    panel.tooltipBar.foldButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.bottomStrip != nullptr; }));
    // Folding destroys the bottom strip and rebuilds it, so the old panel reference is gone and
    // must be fetched again.
    pattern = &patternPanelOf (panel);
    EXPECT_TRUE (pattern->midiToggle.getToggleState());
    EXPECT_FALSE (pattern->grid.isVisible());
    EXPECT_TRUE (pattern->keys.isVisible());
    EXPECT_EQ ((int) rig.processor.getMainTree().getProperty ("Y_b"), 1);
}

TEST_F (PatternSelectors, LayoutOfThePanelAndItsSlots)
{
    auto& panel = rig.openPanel();
    auto& pattern = patternPanelOf (panel);
    EXPECT_EQ (pattern.getBounds(), juce::Rectangle<int> (848, 0, 349, 153));
    EXPECT_EQ (pattern.getParentComponent()->getBounds(), juce::Rectangle<int> (0, 451, 1205, 153));

    const struct
    {
        juce::Component& part;
        juce::Rectangle<int> bounds;
    } parts[] = { { pattern.grid, { 16, 29, 317, 65 } },
                  { pattern.keys, { 31, 28, 286, 68 } },
                  { pattern.midiToggle, { 16, 116, 82, 24 } },
                  { pattern.barBox, { 216, 116, 80, 24 } },
                  { pattern.generateButton, { 220, 116, 20, 24 } },
                  { pattern.dragItem, { 297, 116, 36, 24 } } };
    for (const auto& p : parts)
        EXPECT_EQ (p.part.getBounds(), p.bounds) << p.part.getName();

    const struct
    {
        int slot;
        juce::Rectangle<int> grid, key;
    } slots[] = { { 0, { 0, 0, 52, 32 }, { 0, 34, 34, 34 } },      { 1, { 53, 0, 52, 32 }, { 22, 0, 34, 34 } },
                  { 5, { 265, 0, 52, 32 }, { 126, 34, 34, 34 } },  { 6, { 0, 33, 52, 32 }, { 148, 0, 34, 34 } },
                  { 10, { 212, 33, 52, 32 }, { 232, 0, 34, 34 } }, { 11, { 265, 33, 52, 32 }, { 252, 34, 34, 34 } } };
    for (const auto& s : slots)
    {
        EXPECT_EQ (pattern.grid.slots[(size_t) s.slot].getBounds(), s.grid) << s.slot;
        EXPECT_EQ (pattern.keys.slots[(size_t) s.slot].getBounds(), s.key) << s.slot;
    }

    using B = juce::Button;
    EXPECT_EQ (pattern.grid.slots[0].getConnectedEdgeFlags(), B::ConnectedOnRight | B::ConnectedOnBottom);
    EXPECT_EQ (pattern.grid.slots[3].getConnectedEdgeFlags(), B::ConnectedOnLeft | B::ConnectedOnRight);
    EXPECT_EQ (pattern.grid.slots[11].getConnectedEdgeFlags(), B::ConnectedOnLeft | B::ConnectedOnTop);

    // The title fits its box at (16, 7, 48, 10): full width, centred in height.
    const auto title = pattern.title.getDrawableBounds().transformedBy (pattern.title.getTransform());
    EXPECT_NEAR (title.getX(), 16.0f, 0.01f);
    EXPECT_NEAR (title.getWidth(), 48.0f, 0.01f);
    EXPECT_NEAR (title.getCentreY(), 12.0f, 0.01f);
    EXPECT_NEAR (title.getHeight(), 8.7f, 0.6f);
}

TEST_F (PatternSelectors, TheExportLengthShowsBars)
{
    const struct
    {
        double value;
        const char* text;
        int bars;
    } cases[] = { { 0.0, "1", 1 }, { 1.0, "2", 2 }, { 3.0, "8", 8 }, { 7.0, "128", 128 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (PatternPanel::barsText (c.value), c.text);
        EXPECT_EQ (PatternPanel::barsFor (c.value), c.bars);
    }
}

//==============================================================================
TEST_F (PatternSelectors, TheMidiMapStoresBothMenusAndSavesTheSettings)
{
    auto& panel = rig.openPanel();
    // The window is created only on first use.
    EXPECT_EQ (panel.midiMapWindow, nullptr) << "built on first use only";
    rig.processor.midiMapTp = 40;
    rig.processor.midiMapPtrn = 50;

    panel.openMidiMapWindow();
    ASSERT_NE (panel.midiMapWindow, nullptr);
    EXPECT_EQ (panel.midiMapWindow->getParentComponent(), &panel);
    EXPECT_EQ (panel.midiMapWindow->getName(), "Midi Map");
    auto* map = dynamic_cast<MidiMapWndw*> (panel.midiMapWindow->getContentComponent());
    ASSERT_NE (map, nullptr);
    EXPECT_EQ (map->transposeMenu.getSelectedItemIndex(), 40);
    EXPECT_EQ (map->patternMenu.getSelectedItemIndex(), 50);
    EXPECT_EQ (map->transposeMenu.getNumItems(), 128);

    // Changing the pattern menu stores the new index and writes the settings file at once; the
    // transpose index stays at 40.
    map->patternMenu.setSelectedItemIndex (30, juce::sendNotificationSync);
    EXPECT_EQ (rig.processor.midiMapTp, 40);
    EXPECT_EQ (rig.processor.midiMapPtrn, 30);
    const auto saved = PluginSettingState::getSettingsFileLocation().loadFileAsString();
    EXPECT_TRUE (saved.contains ("midimap_ptrn\" val=\"30\"")) << saved;
    EXPECT_TRUE (saved.contains ("midimap_tp\" val=\"40\"")) << saved;

    // Closing takes the window off the panel but does not reset the pointer, so the next check can
    // still read it.
    panel.midiMapWindow->closeButtonPressed();
    EXPECT_EQ (panel.midiMapWindow->getParentComponent(), nullptr);
}

//==============================================================================
struct PatternPanelDrawing : GuiFixture
{
    DormikAudioProcessor processor;
};

TEST_F (PatternPanelDrawing, TheSlotOnShowIsLitAndTheHandleGreyed)
{
    processor.getMainTree().setProperty ("Y_a", 2, nullptr);
    // The panel is built directly on a processor with no editor, and the keys are hidden so only
    // the grid paints the slots.
    PatternPanel panel (processor.getMainTree(), processor.getGlobalData(), *processor.paramAttacher);
    panel.keys.setVisible (false);
    panel.setBounds (0, 0, 349, 153);
    const auto image = paintComponent (panel);

    const auto at = [&image] (juce::Point<int> p) { return image.getPixelAt (p.x, p.y); };
    const auto slotCentre = [] (int slot) {
        // The point sits 4 pixels inside the slot's top-left corner, shifted by the grid's offset
        // of (16, 29) in the panel.
        return PatternButton::slotBounds (slot).getTopLeft().translated (16 + 4, 29 + 4);
    };
    EXPECT_EQ (at (slotCentre (2)), juce::Colour (0xff737fbc));
    EXPECT_EQ (at (slotCentre (0)), juce::Colour (0xff27282c));
    EXPECT_EQ (at ({ 2, 60 }), juce::Colour (0xff1a1b1e)); // the panel's own background

    // The greyed handle: its box barely lighter than the panel, its icon faint.
    const auto handleBox = at ({ 299, 118 });
    EXPECT_NEAR (handleBox.getBrightness(), juce::Colour (0xff1a1b1e).getBrightness(), 0.05f);
    EXPECT_FALSE (inkBounds (image.getClippedImage ({ 16, 7, 48, 10 }), juce::Colour (0xff1a1b1e)).isEmpty())
        << "the title";
}

TEST_F (PatternPanelDrawing, TheHandleFadesItsBackgroundOnly)
{
    DdMidiFileItem item;
    item.setBounds (0, 0, 36, 24);
    const auto background = [&item] { return item.background.getFill().colour; };
    EXPECT_EQ (background(), juce::Colour (0xff27282c));

    // Full hover is the base colour brightened by just under 0.05.
    const auto full = juce::Colour (0xff27282c).brighter (0.9999999f * 0.05f);
    EXPECT_EQ (DdMidiFileItem::fadedBackground (1.0f), full);
    EXPECT_EQ (DdMidiFileItem::fadedBackground (0.0f), juce::Colour (0xff27282c));

    auto event = juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                   0.0f, &item, &item, juce::Time(), {}, juce::Time(), 1, false);
    item.mouseEnter (event);
    // Entering and leaving fade the background over time, so the pump waits for each end colour.
    ASSERT_TRUE (pumpUntil ([&] { return background() == full; }));
    item.mouseExit (event);
    ASSERT_TRUE (pumpUntil ([&] { return background() == juce::Colour (0xff27282c); }));
    EXPECT_EQ (item.icon.getFill().colour, juce::Colour (0xffcccccc));

    item.setEnabled (false);
    // Disabling sets fixed faint colours at once, and a later mouseEnter does not change them.
    EXPECT_EQ (background(), juce::Colour (0x0affffff));
    EXPECT_EQ (item.icon.getFill().colour, juce::Colour (0x1acccccc));
    item.mouseEnter (event); // a greyed item does not fade
    pumpPast (60);
    EXPECT_EQ (background(), juce::Colour (0x0affffff));
}

TEST_F (PatternSelectors, MidiSelectionIsOneSettingForToggleKeysEngineAndHost)
{
    // The toggle, the keys shown, the engine and the host parameter "Y_b" agree after every
    // path that sets it; then note 26 selects pattern 3 exactly when the toggle is on.
    auto& p = rig.processor;
    // processBlock below needs the processor prepared first.
    p.prepareToPlay (48000.0, 512);
    auto& pattern = patternPanelOf (rig.openPanel());
    auto& undo = p.getUndoManager();

    const auto expectSelection = [&] (const char* path, bool on) {
        SCOPED_TRACE (path);
        const auto agree = [&] {
            return pattern.midiToggle.getToggleState() == on && pattern.keys.isVisible() == on
                   && pattern.grid.isVisible() == ! on && plainParameter (p, "Y_b") == (on ? 1.0f : 0.0f)
                   && (int) p.getMainTree().getProperty ("Y_b") == (on ? 1 : 0);
        };
        // pumpUntil waits for every part to agree; the separate checks that follow show which part
        // failed.
        EXPECT_TRUE (pumpUntil (agree));
        EXPECT_EQ (pattern.midiToggle.getToggleState(), on);
        EXPECT_EQ (pattern.keys.isVisible(), on);
        EXPECT_EQ (plainParameter (p, "Y_b"), on ? 1.0f : 0.0f);
        EXPECT_EQ ((int) p.getMainTree().getProperty ("Y_b"), on ? 1 : 0);
        EXPECT_EQ (p.getGlobalData().midiPatternSelect.load(), on);

        // Each call starts from pattern 0; in the "on" case note 24 is sent afterwards to bring it
        // back, so the next call's precondition holds.
        ASSERT_EQ (p.getGlobalData().getCurPattern(), 0);
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::noteOn (1, 26, (juce::uint8) 100), 0);
        p.processBlock (audio, in);
        // With selection on, note 26 moves the engine to pattern index 2; with it off, the note
        // leaves the pattern at 0.
        EXPECT_EQ (p.getGlobalData().getCurPattern(), on ? 2 : 0);
        if (on)
        {
            juce::MidiBuffer back;
            back.addEvent (juce::MidiMessage::noteOn (1, 24, (juce::uint8) 100), 0);
            p.processBlock (audio, back);
            EXPECT_TRUE (
                pumpUntil ([&] { return shownPatternOf (p) == 0 && p.getGlobalData().getShownPattern() == 0; }));
        }
    };
    // Loads a document in which "Y_b" may appear as a tree property, as a parameter, as both or as
    // neither.
    const auto load = [&] (std::optional<int> property, std::optional<int> parameter) {
        auto document = documentWith (p, "Y_b", property, parameter);
        ASSERT_TRUE (p.loadStateFromXML (document.get()));
    };
    expectSelection ("a new window", false);

    // A new transaction before the click makes the undo below revert only the click.
    undo.beginNewTransaction();
    pattern.midiToggle.triggerClick();
    expectSelection ("a click", true);
    undo.beginNewTransaction();
    ASSERT_TRUE (undo.undo());
    expectSelection ("undoing the click", false);

    // The host write runs on its own thread and is joined first, so the panel has to pick it up on
    // the message thread.
    std::thread host ([&p] { p.parameterState.getParameter ("Y_b")->setValueNotifyingHost (1.0f); });
    host.join();
    expectSelection ("a host write on its own thread", true);

    rig.editor->newPreset();
    expectSelection ("New preset", false);

    load (std::nullopt, 1);
    expectSelection ("a preset with the parameter only", true);
    load (0, std::nullopt);
    expectSelection ("a preset with the property only, off", false);
    load (1, std::nullopt);
    expectSelection ("a preset with the property only, on", true);
    // When both are present the parameter wins; with neither, selection is off.
    load (1, 0);
    expectSelection ("a preset with both: the parameter wins (off)", false);
    load (0, 1);
    expectSelection ("a preset with both: the parameter wins (on)", true);
    load (std::nullopt, std::nullopt);
    expectSelection ("a preset with neither", false);

    auto state = documentWith (p, "Y_b", 0, 1);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*state, block);
    // Restores from binary host state, the path a host takes, and not through loadStateFromXML.
    restore (p, block);
    expectSelection ("a host's state with both", true);
}
