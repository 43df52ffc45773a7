// The scale editor in the window, headless: menus read through PopupMenu::MenuItemIterator and
// answered through their handlers, choosers replaced by calling their result handlers, the
// message loop pumped, the scale folder in a temporary folder.

#include "ProcessorTestSupport.h"

#include "gui/editor/PluginEditor.h"
#include "gui/lanes/MousePosition.h"
#include "gui/scales/BuiltInScales.h"
#include "gui/scales/ChromaticRewrite.h"
#include "gui/scales/ScaleFiles.h"
#include "gui/scales/ScalePanel.h"
#include "model/PropertyIds.h"

#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/TempPresetFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace testsupport;

namespace
{
using Scale = ScaleType1Panel;

// Semitone offsets from the root for the major scale. With root 0 the same list is also the set of
// pitch classes that should light, which is why several tests compare it with both degrees() and
// litKeys().
const std::vector<int> majorDegrees { 0, 2, 4, 5, 7, 9, 11 };

// A flat copy of one top-level menu item, so tests can compare ids, texts, enabled and ticked
// states as plain values. subMenu is a raw pointer into the PopupMenu it came from.
struct ScaleMenuEntry
{
    int id = 0;
    juce::String text;
    bool enabled = false, ticked = false;
    const juce::PopupMenu* subMenu = nullptr;
};

// MenuItemIterator is built without recursion here, so only the top level is listed. A sub-menu
// shows up as one entry with its subMenu pointer set, and callers call this again on *subMenu to
// look inside, as the Factory/User checks do.
std::vector<ScaleMenuEntry> scaleMenuEntries (const juce::PopupMenu& menu)
{
    // The entries point into the menu: it must outlive them.
    std::vector<ScaleMenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.subMenu.get() });
    }
    return entries;
}

/** The window with the strip unfolded, its scale editor started and the scale folder in a
    temporary folder; menus are caught instead of shown. */
struct ScaleRig
{
    // Declared before rig and panel on purpose. Members are built in declaration order, so the
    // temporary folder exists first, then the editor rig, and only then panel, which is bound to
    // what rig.openPanel() returns. Reordering these would bind panel to an unbuilt rig.
    TempPresetFolder temp;
    EditorRig rig;
    MainPanel& panel;
    struct Shown
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::function<void (int)> handler;
    };
    // Every menu the scale panel tried to show, in order, with the options it asked for and the
    // handler it would have been given. Tests answer a menu by calling that handler with an item
    // id, as the real popup would.
    std::vector<Shown> shown;
    juce::StringArray notices; // failed saves and renames, "title: message"
    int saveChoosers = 0;      // "Save Scale as..." choosers launched

    // The order matters. The scale folder is pointed at the temp folder first, then the mouse is
    // pinned. The hooks can only be installed once the strip exists, because scale() dereferences
    // bottomStrip. The wait for the start-up timer to stop keeps its late work from landing inside
    // a test.
    ScaleRig() : panel (rig.openPanel())
    {
        rig.processor.scaleFolderPath = temp.root.getFullPathName();
        // A fixed, non-integer position. The scale menu test expects a target area of (300, 201,
        // 0, 0), which is this point rounded: 300.4 to 300 and 200.6 to 201.
        mouseposition::setProviderForTests ([] { return juce::Point<float> (300.4f, 200.6f); });
        EXPECT_TRUE (pumpUntil ([this] { return panel.bottomStrip != nullptr; }));
        catchMenus();
        EXPECT_TRUE (pumpUntil ([this] { return ! scale().isTimerRunning (Scale::timerStartUp); }));
    }
    // An empty provider is restored so that the pinned position does not carry over into other
    // tests in the same process.
    ~ScaleRig() { mouseposition::setProviderForTests ({}); }

    // This is valid only while the strip is unfolded. After fold() bottomStrip is null, so callers
    // must unfold, or check the strip, before using it, as the pumpUntil lambdas further down do.
    Scale& scale() { return panel.bottomStrip->scalePanel.scaleType1Panel; }
    DormikAudioProcessorEditor& editor() { return *rig.editor; }
    GlobalData& model() { return rig.processor.getGlobalData(); }
    juce::ValueTree scaleTree() { return rig.processor.mainTree.getChildWithName ("scaletree"); }
    juce::UndoManager& undo() { return rig.processor.getUndoManager(); }

    // Replaces the panel's three outward hooks, so no popup, alert or file chooser ever appears.
    // Menus are queued in shown, notices go to notices, and save-mode choosers are only counted.
    void catchMenus()
    {
        scale().launchMenu = [this] (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                     std::function<void (int)> handler) {
            shown.push_back ({ std::move (menu), options, std::move (handler) });
        };
        scale().failureNotice = [this] (const juce::String& title, const juce::String& message) {
            notices.add (title + ": " + message);
        };
        // The third argument is taken as auto and ignored, so no chooser result callback ever
        // runs. A chooser counts only if its flags include saveMode, so an open chooser leaves
        // saveChoosers alone.
        scale().launchChooser = [this] (juce::FileChooser&, int flags, auto) {
            if ((flags & juce::FileBrowserComponent::saveMode) != 0)
                ++saveChoosers;
        };
    }

    /** What "Save Scale" in the scale menu does now: "question" (Overwrite / Save as new) or
        "chooser" (Save as). */
    juce::String saveScale()
    {
        // Cleared first, so the size check below sees only what this one command produced.
        shown.clear();
        const int choosersBefore = saveChoosers;
        // Calls the menu handler directly, as if "Save Scale" had been picked from the scale menu.
        scale().menuHandler (ScaleType1Panel::idSaveScale);
        // Exactly one new menu and no new chooser means a question was asked. Its items are listed
        // as "id text" and must read exactly "1000 Overwrite, 1001 Save as new". Any other single
        // menu reports "odd menu".
        if (shown.size() == 1 && saveChoosers == choosersBefore)
        {
            juce::StringArray items;
            for (juce::PopupMenu::MenuItemIterator it (shown.back().menu); it.next();)
                items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text);
            return items.joinIntoString (", ") == "1000 Overwrite, 1001 Save as new" ? "question" : "odd menu";
        }
        // Otherwise the only accepted result is no menu plus exactly one more save chooser.
        // Anything else, such as both or neither, reports "neither".
        return shown.empty() && saveChoosers == choosersBefore + 1 ? "chooser" : "neither";
    }

    /** The switches as degrees, as the tree holds them. */
    std::vector<int> degrees() { return scales::degreesOf (scaleTree()); }

    /** Writes a scale into the tree and waits until the model's tables have it. */
    void setScale (const std::vector<int>& degreesOn)
    {
        // All twelve switches are written, each as 1 or 0 depending on whether d is in the list.
        // The null undo manager keeps this set-up out of the undo history that some tests check.
        for (int d = 0; d < 12; ++d)
            scaleTree().setProperty (trelvo::ids::noteSwitchOfSemitone[(size_t) d],
                                     std::find (degreesOn.begin(), degreesOn.end(), d) != degreesOn.end() ? 1 : 0,
                                     nullptr);
        // An empty list expects 12 notes, not 0. Per the "none on: all" case below, a scale with
        // no switches on is treated as all twelve.
        const int n = degreesOn.empty() ? 12 : (int) degreesOn.size();
        // The tables are rebuilt asynchronously, so this waits until their note count matches. The
        // extra 50 ms pump then lets follow-up timers settle.
        EXPECT_TRUE (pumpUntil ([&] { return model().scaleData.getNewestTables().numNotes == n; }));
        pumpPast (50);
    }

    void setRoot (int root)
    {
        // Sets the root through the "Z_d" parameter, then waits for the model's scaleRoot to catch
        // up, since the change reaches it asynchronously.
        setPlainParameter (rig.processor, "Z_d", (float) root);
        EXPECT_TRUE (pumpUntil ([&] { return model().scaleData.scaleRoot.load() == root; }));
    }

    // Pitch classes 0 to 11 whose key toggle is on, in ascending order, so the result can be
    // compared directly with sorted expected lists.
    std::vector<int> litKeys()
    {
        std::vector<int> lit;
        for (int p = 0; p < 12; ++p)
            if (scale().noteButtons[(size_t) p].getToggleState())
                lit.push_back (p);
        return lit;
    }

    // Clicking the fold button destroys the bottom strip, so this waits until bottomStrip is null.
    // After that, scale() must not be called until the strip is back.
    void fold()
    {
        panel.tooltipBar.foldButton.triggerClick();
        EXPECT_TRUE (pumpUntil ([&] { return panel.bottomStrip == nullptr; }));
    }
};

// Reads the raw bytes instead of lines, so the \r\n line endings in saved files are kept and can
// be compared exactly.
juce::String scaleFileText (const juce::File& f)
{
    juce::MemoryBlock bytes;
    f.loadFileAsData (bytes);
    return bytes.toString();
}
} // namespace

//==============================================================================
TEST (ScalePanel, SitsInTheStripAndPlacesItsControls)
{
    ScaleRig r;
    auto& scalePanel = r.panel.bottomStrip->scalePanel;
    // The scale panel's bounds mapped into the main panel's coordinates, so this pins where the
    // strip places it in the window.
    EXPECT_EQ (r.panel.getLocalArea (&scalePanel, scalePanel.getLocalBounds()),
               juce::Rectangle<int> (466, 451, 378, 153));

    auto& s = r.scale();
    EXPECT_EQ (s.getBounds(), scalePanel.getLocalBounds());
    EXPECT_EQ (s.editButton.getBounds(), juce::Rectangle<int> (327, 5, 20, 20));
    EXPECT_EQ (s.scaleMenuButton.getBounds(), juce::Rectangle<int> (351, 5, 20, 20));
    EXPECT_EQ (s.scaleLockButton.getBounds(), juce::Rectangle<int> (16, 116, 86, 24));
    EXPECT_EQ (s.rootKeyBox.getBounds(), juce::Rectangle<int> (151, 116, 56, 24));
    EXPECT_EQ (s.scaleNameButton.getBounds(), juce::Rectangle<int> (208, 116, 154, 24));
    // The Root Shift toggle is given no area in this layout. It is reached through the menu's
    // "Root Shift" item instead.
    EXPECT_TRUE (s.rootShiftToggle.getBounds().isEmpty());

    // By pitch class: white keys from x 46 every 42 px, black keys at 68, 110, 193, 235, 277.
    const int xs[] = { 46, 68, 88, 110, 130, 172, 193, 214, 235, 256, 277, 298 };
    for (int p = 0; p < 12; ++p)
    {
        // A key counts as black when its label starts with one of the letters C to B and has two
        // characters, such as "C#". Black keys are expected at y 28 and white keys at y 62.
        const bool black = juce::String ("CDEFGAB").indexOfChar (s.noteButtons[(size_t) p].getButtonText()[0]) >= 0
                           && s.noteButtons[(size_t) p].getButtonText().length() == 2;
        EXPECT_EQ (s.noteButtons[(size_t) p].getBounds(), juce::Rectangle<int> (xs[p], black ? 28 : 62, 34, 34)) << p;
    }

    const auto title = s.titleOutline.getDrawableBounds();
    // The title outline must fit a 36 x 10 box at (16, 7), with 0.01 slack for float rounding, and
    // be wider than 30 so it is not collapsed.
    EXPECT_TRUE (juce::Rectangle<float> (16.0f, 7.0f, 36.0f, 10.0f).expanded (0.01f).contains (title));
    EXPECT_GT (title.getWidth(), 30.0f);

    EXPECT_EQ (s.scaleNameButton.getButtonText(), "Chromatic");
    EXPECT_EQ (s.rootKeyBox.getText(), "C");
    EXPECT_EQ (s.scaleLockButton.getButtonText(), "Scale Lock");
}

TEST (ScalePanel, LoadingARowWritesItsSwitchesUndoablyAndRestartsTheRefresh)
{
    ScaleRig r;
    auto& s = r.scale();

    r.undo().beginNewTransaction();
    // Row 12 of the factory list is Minor Pentatonic. From the chromatic start, where all twelve
    // switches are on, only five stay on.
    s.loadScalePreset (12, false); // "Minor Pentatonic"
    EXPECT_EQ (r.degrees(), (std::vector<int> { 0, 3, 5, 7, 10 }));
    for (const auto* on : { "Z_e1", "Z_f2", "Z_e4", "Z_e5", "Z_f5" })
        EXPECT_EQ ((int) r.scaleTree().getProperty (on), 1) << on;
    // Only properties whose value actually changes become undo actions. Going from twelve on to
    // five on turns 12 - 5 = 7 switches from 1 to 0.
    EXPECT_EQ (r.undo().getNumActionsInCurrentTransaction(), 7); // the seven that change
    // The name button is not updated at once. The refresh timer is started, and the pumpUntil
    // below waits for it to show the new name.
    EXPECT_TRUE (s.isTimerRunning (Scale::timerRefresh));
    EXPECT_TRUE (pumpUntil ([&] { return s.scaleNameButton.getButtonText() == "Minor Pentatonic"; }));

    // One undo takes back all seven switch writes, because they share the transaction begun above.
    r.undo().undo();
    EXPECT_EQ (r.degrees().size(), 12u);

    // Row 36 is one past the 36 factory rows, -1 is below them, and user row 0 has no file in the
    // fresh temp folder. None of these writes a switch, yet each still restarts the refresh.
    for (const auto& [row, user] : { std::pair<int, bool> { 36, false }, { -1, false }, { 0, true } })
    {
        // The timer is stopped first, so the isTimerRunning check afterwards proves that this call
        // restarted it.
        s.stopTimer (Scale::timerRefresh);
        r.undo().beginNewTransaction();
        s.loadScalePreset (row, user);
        EXPECT_EQ (r.undo().getNumActionsInCurrentTransaction(), 0) << row;
        EXPECT_TRUE (s.isTimerRunning (Scale::timerRefresh)) << row;
    }
}

TEST (ScalePanel, KeysShowTheScaleOnTheRoot)
{
    ScaleRig r;
    auto& s = r.scale();

    struct Case
    {
        std::vector<int> degrees;
        int root;
        std::vector<int> lit;
    };
    // Each case is a degree list, a root and the pitch classes expected to light. For A# major,
    // each degree plus 10 mod 12 gives 10, 0, 2, 3, 5, 7, 9, which sorted is the list shown.
    const Case cases[] = {
        { majorDegrees, 10, { 0, 2, 3, 5, 7, 9, 10 } },      // A# major: A#, C, D, D#, F, G, A
        { majorDegrees, 2, { 1, 2, 4, 6, 7, 9, 11 } },       // D major
        { {}, 5, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } }, // none on: all
        { { 0 }, 11, { 11 } },                               // only the root degree on B
    };
    for (const auto& c : cases)
    {
        r.setScale (c.degrees);
        r.setRoot (c.root);
        // Called directly so the keys are redrawn now, without waiting for a timer. Both the key
        // toggles and curNoteList must then hold the same sorted pitch classes.
        s.updateDrawable();
        EXPECT_EQ (r.litKeys(), c.lit) << c.root;
        EXPECT_EQ (s.curNoteList, c.lit) << c.root;
    }
    // Ends on major at root 11, and then expects the name button to read "Major". The name is
    // recognised from the degrees, whatever the root.
    r.setScale (majorDegrees);
    EXPECT_TRUE (pumpUntil ([&] { return s.scaleNameButton.getButtonText() == "Major"; }));
}

TEST (ScalePanel, EditModeDecidesWhichKeysTakeClicksAndShowNames)
{
    ScaleRig r;
    auto& s = r.scale();
    r.setRoot (9); // A
    EXPECT_TRUE (pumpUntil ([&] { return s.rootKeyBox.getSelectedItemIndex() == 9; }));

    for (const bool editing : { false, true })
    {
        // The toggle is set without notification and the click handler is called by hand, so each
        // pass tests exactly one state of the edit button.
        s.editButton.setToggleState (editing, juce::dontSendNotification);
        s.editButtonClicked();
        for (int p = 0; p < 12; ++p)
        {
            const auto& key = s.noteButtons[(size_t) p];
            const bool isRoot = p == 9;
            // Only in edit mode do keys take clicks, and even then the root key at A (9) stays
            // disabled.
            EXPECT_EQ (key.isEnabled(), editing && ! isRoot) << p;
            // "istext" is on when editing and being the root differ. Outside edit mode only the
            // root shows its name; in edit mode every key but the root does.
            EXPECT_EQ ((int) key.getProperties()["istext"], (int) (editing != isRoot)) << p;
        }
    }
}

TEST (ScalePanel, KeyEditsAreWrittenBackAsDegreesOfTheRoot)
{
    ScaleRig r;
    auto& s = r.scale();

    // The two cases light the same shape from different roots: C-E-G from 0 and D-F#-A from 2.
    // Both should store the degrees 0, 4, 7, which are the switches Z_e1, Z_e3 and Z_e5 checked
    // below.
    for (const auto& [root, keys] : { std::pair<int, std::vector<int>> { 0, { 0, 4, 7 } }, { 2, { 2, 6, 9 } } })
    {
        r.setRoot (root);
        s.updateDrawable();
        for (int p = 0; p < 12; ++p)
            s.noteButtons[(size_t) p].setToggleState (std::find (keys.begin(), keys.end(), p) != keys.end(),
                                                      juce::dontSendNotification);
        // Converts the lit pitch classes back to degrees by subtracting the root the keys were
        // drawn with. For example 6 - 2 = 4 and 9 - 2 = 7.
        s.writeKeysBack();
        for (const auto* id : trelvo::ids::noteSwitches)
        {
            const bool on = juce::String (id) == "Z_e1" || juce::String (id) == "Z_e3" || juce::String (id) == "Z_e5";
            EXPECT_EQ ((int) r.scaleTree().getProperty (id), on ? 1 : 0) << root << " " << id;
        }
        // Resets to chromatic, so the next case starts from a known tree.
        r.setScale ({});
    }

    // A root chosen after the keys were drawn has not moved them yet: they are read with the old one.
    r.setRoot (0);
    r.setScale (majorDegrees);
    s.updateDrawable();
    // The root moves to D after the keys were drawn on C, with no redraw in between. writeKeysBack
    // still subtracts 0, so the stored degrees come back unchanged.
    r.setRoot (2);
    s.writeKeysBack();
    EXPECT_EQ (r.degrees(), majorDegrees);
}

//==============================================================================
TEST (ScalePanel, ChoosingChromaticRewritesEveryPitchStepAsOneUndoStep)
{
    ScaleRig r;
    auto& s = r.scale();
    auto& model = r.model();
    r.setRoot (2);
    r.setScale (majorDegrees);

    // A different value in every step of both lanes of every pattern.
    const int shown = model.getShownPattern();
    // Fills all 12 patterns with 16 distinct values, so any wrong mapping shows. For lane C the
    // value is (p*16+i)/191, which runs from 0 at p 0, i 0 to 191/191 = 1 at p 11, i 15. Lane D
    // holds 1 minus that value.
    for (int p = 0; p < 12; ++p)
    {
        auto snapshot = r.rig.processor.getSnapshot (p);
        for (int i = 0; i < 16; ++i)
        {
            const double c = (p * 16 + i) / 191.0, d = 1.0 - c;
            // The shown pattern lives in mainTree as C_c<i>/D_c<i>, counted from 0. Every snapshot
            // uses C_stp<i+1>/D_stp<i+1>, counted from 1. Other patterns are pushed into the lanes
            // from their snapshot.
            if (p == shown)
            {
                r.rig.processor.mainTree.setProperty ("C_c" + juce::String (i), c, nullptr);
                r.rig.processor.mainTree.setProperty ("D_c" + juce::String (i), d, nullptr);
            }
            snapshot.setProperty ("C_stp" + juce::String (i + 1), c, nullptr);
            snapshot.setProperty ("D_stp" + juce::String (i + 1), d, nullptr);
        }
        if (p != shown)
        {
            model.laneC.loadPatternStpDataFromVt (snapshot, p, "C");
            model.laneD.loadPatternStpDataFromVt (snapshot, p, "D");
        }
    }

    struct Steps
    {
        std::vector<float> c, d, snapC;
    };
    // Collects 12 x 16 = 192 values each from lane C, lane D and lane C's snapshots, in
    // pattern-then-step order, so before, after and undone states compare index by index.
    const auto read = [&] {
        Steps steps;
        for (int p = 0; p < 12; ++p)
            for (int i = 0; i < 16; ++i)
            {
                steps.c.push_back (model.laneC.getStep (p, i));
                steps.d.push_back (model.laneD.getStep (p, i));
                steps.snapC.push_back (
                    (float) (double) r.rig.processor.getSnapshot (p).getProperty ("C_stp" + juce::String (i + 1)));
            }
        return steps;
    };
    const auto before = read();
    // The expected mapping is built from the major tables at root 2, before the change, with the
    // current Root Shift. Each step is then expected to equal rewriteValue of its old value.
    const auto list = chromaticrewrite::engineList (model.scaleData.getNewestTables(), 2, model.scaleData.rootShift);

    r.shown.clear();
    s.showScaleListMenu();
    ASSERT_EQ (r.shown.size(), 1u);
    // The first factory id is the Chromatic row. It is answered through the list menu's handler,
    // as a click would be.
    r.shown.back().handler (Scale::firstFactoryId); // "Chromatic"

    // Chromatic at once, its tables built at once.
    EXPECT_EQ (r.degrees().size(), 12u);
    EXPECT_EQ (model.scaleData.getNewestTables().numNotes, 12);
    EXPECT_EQ (s.scaleNameButton.getButtonText(), "Chromatic");

    pumpPast (50); // processor timer 12 reloads the live steps
    const auto after = read();
    for (size_t k = 0; k < before.c.size(); ++k)
    {
        EXPECT_FLOAT_EQ (after.c[k], chromaticrewrite::rewriteValue (before.c[k], list)) << k;
        EXPECT_FLOAT_EQ (after.d[k], chromaticrewrite::rewriteValue (before.d[k], list)) << k;
        EXPECT_FLOAT_EQ (after.snapC[k], chromaticrewrite::rewriteValue (before.snapC[k], list)) << k;
    }

    // A single undo must bring back both the major scale and every step value exactly. Vector
    // equality is used instead of float tolerance, so the rewrite and its switch writes form one
    // undo step.
    ASSERT_TRUE (r.undo().undo());
    pumpPast (50);
    EXPECT_EQ (r.degrees(), majorDegrees);
    const auto undone = read();
    EXPECT_EQ (undone.c, before.c);
    EXPECT_EQ (undone.d, before.d);
    EXPECT_EQ (undone.snapC, before.snapC);

    ASSERT_TRUE (r.undo().redo());
    pumpPast (50);
    EXPECT_EQ (r.degrees().size(), 12u);
    const auto redone = read();
    EXPECT_EQ (redone.c, after.c);
    EXPECT_EQ (redone.d, after.d);
    EXPECT_EQ (redone.snapC, after.snapC);
}

TEST (ScalePanel, ChromaticOnlyRewritesFromASmallerScale)
{
    ScaleRig r;
    auto& s = r.scale();
    r.rig.processor.mainTree.setProperty ("C_c0", 0.5, nullptr);

    // Already 12 notes: only loaded. Another scale, or a user row: never a rewrite.
    for (const auto& [row, user] : { std::pair<int, bool> { 0, false }, { 1, false }, { 0, true } })
    {
        // C_c0 keeps 0.5 in every case. Row 0 while the scale already has 12 notes only loads; row
        // 1 is another factory scale; and a user row is never rewritten.
        s.preLoadPreset (row, user);
        EXPECT_DOUBLE_EQ ((double) r.rig.processor.mainTree.getProperty ("C_c0"), 0.5) << row;
    }
}

TEST (ScalePanel, FoldingRightAfterChoosingChromaticLeavesChromatic)
{
    ScaleRig r;
    r.setScale (majorDegrees);
    // Chromatic is chosen from major and the strip is folded at once. After 400 ms the tree and
    // the tables must both still hold twelve notes, so the change survives the strip being
    // destroyed.
    r.scale().preLoadPreset (0, false);
    r.fold();
    pumpPast (400);
    EXPECT_EQ (r.degrees().size(), 12u);
    EXPECT_EQ (r.model().scaleData.getNewestTables().numNotes, 12);
}

//==============================================================================
TEST (ScaleMenus, TheScaleMenuOffersItsSevenItems)
{
    ScaleRig r;
    auto& s = r.scale();
    r.shown.clear();
    s.showScaleMenu();
    ASSERT_EQ (r.shown.size(), 1u);
    const auto& options = r.shown.back().options;
    EXPECT_EQ (options.getTargetComponent(), &s.scaleMenuButton);
    // The menu opens at the pinned mouse point (300.4, 200.6), rounded to (300, 201), as a
    // zero-size area, alongside the scale menu button as its target component.
    EXPECT_EQ (options.getTargetScreenArea(), juce::Rectangle<int> (300, 201, 0, 0));
    EXPECT_EQ (options.getMinimumWidth(), 180);
    EXPECT_EQ (options.getStandardItemHeight(), 40);
    EXPECT_EQ (options.getMaximumNumColumns(), 16);
    // Showing the menu starts the hover timer, which keeps the button's hover look until the mouse
    // leaves.
    EXPECT_TRUE (s.isTimerRunning (Scale::timerMenuHover));

    const auto entries = scaleMenuEntries (r.shown.back().menu);
    // "Rename" is disabled because no user scale is on show yet. "Root Shift" starts ticked,
    // because Z_e is on by default.
    const std::vector<std::tuple<int, const char*, bool, bool>> expected {
        { 1000, "Save Scale", true, false },       { 1001, "Save Scale as...", true, false },
        { 1005, "Rename", false, false },          { 3000, "Root Shift", true, true },
        { 1004, "Initialize", true, false },       { 1002, "Open Scale Folder", true, false },
        { 1003, "Set Scale Folder", true, false },
    };
    ASSERT_EQ (entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& [id, text, enabled, ticked] = expected[i];
        EXPECT_EQ (entries[i].id, id);
        EXPECT_EQ (entries[i].text, text);
        EXPECT_EQ (entries[i].enabled, enabled) << text;
        EXPECT_EQ (entries[i].ticked, ticked) << text;
    }

    // "Root Shift" flips "Z_e"; the menu ticks it no more.
    s.stopTimer (Scale::timerRedraw);
    r.shown.back().handler (Scale::idRootShift);
    EXPECT_EQ (r.rig.processor.parameterState.getRawParameterValue ("Z_e")->load(), 0.0f);
    EXPECT_TRUE (pumpUntil ([&] { return s.isTimerRunning (Scale::timerRedraw); })); // the toggle's value tells later
    // A freshly built menu reads the toggle's current value, so entry 3 ("Root Shift") is now
    // unticked.
    EXPECT_FALSE (scaleMenuEntries (s.buildScaleMenu())[3].ticked);

    // The hover look clears once the mouse is elsewhere.
    EXPECT_TRUE (pumpUntil ([&] { return ! s.isTimerRunning (Scale::timerMenuHover); }));
}

TEST (ScaleMenus, TheListOffersFactoryAndUserScalesTickedByName)
{
    ScaleRig r;
    auto& s = r.scale();
    // Each file lists only a switch that is off, and every switch it leaves out reads as on. "a"
    // lacks degree 2, which matches the eleven-note scale set just below, and "b" lacks degree 1.
    r.temp.write ("b.trelvoscl", "<Preset Z_f1=\"0\"/>");
    r.temp.write ("a.trelvoscl", "<Preset Z_e2=\"0\"/>");
    r.temp.write ("Sub/c.trelvoscl", "<Preset Z_e3=\"0\"/>");
    s.updateUserScaleMap();
    r.setScale ({ 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }); // as a
    s.scaleRecognition();
    // scaleRecognition matches the tree against the user files, so the name shows the user scale
    // "a".
    EXPECT_EQ (s.scaleNameButton.getButtonText(), "a");

    const auto listMenu = s.buildScaleListMenu();
    const auto top = scaleMenuEntries (listMenu);
    ASSERT_EQ (top.size(), 2u);
    EXPECT_EQ (top[0].text, "Factory");
    EXPECT_EQ (top[1].text, "User");
    EXPECT_TRUE (top[0].enabled && top[1].enabled);

    const auto factory = scaleMenuEntries (*top[0].subMenu);
    ASSERT_EQ (factory.size(), 36u);
    for (size_t i = 0; i < factory.size(); ++i)
    {
        // Factory ids run from 2000 in the order of builtInNames(). None is ticked while a user
        // scale is the one recognised.
        EXPECT_EQ (factory[i].id, 2000 + (int) i);
        EXPECT_EQ (factory[i].text, scales::builtInNames()[i]);
        EXPECT_FALSE (factory[i].ticked);
    }
    juce::StringArray user;
    for (const auto& e : scaleMenuEntries (*top[1].subMenu))
        user.add (juce::String (e.id) + " " + e.text + (e.ticked ? "*" : ""));
    // User ids start at 5000, and the file in the sub-folder is included. The order asserted is c,
    // a, b, and the star marks "a" as the ticked, recognised entry.
    EXPECT_EQ (user.joinIntoString (", "), "5000 c, 5001 a*, 5002 b");

    // A user scale chosen from the list is loaded (root and Root Shift stay).
    s.scaleListMenuHandler (5002);
    // "b" has only Z_f1 off, so every degree but 1 is on.
    EXPECT_EQ (r.degrees(), (std::vector<int> { 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    s.scaleListMenuHandler (2001);
    EXPECT_EQ (r.degrees(), majorDegrees);
    EXPECT_TRUE (pumpUntil ([&] { return s.scaleNameButton.getButtonText() == "Major"; }));
    const auto majorMenu = s.buildScaleListMenu();
    // Major is the second factory row (id 2001), so its entry is ticked once the name is
    // recognised.
    EXPECT_TRUE (scaleMenuEntries (*scaleMenuEntries (majorMenu)[0].subMenu)[1].ticked);

    // No folder: an empty "User".
    r.rig.processor.scaleFolderPath = r.temp.root.getChildFile ("gone").getFullPathName();
    const auto noFolderMenu = s.buildScaleListMenu();
    const auto noFolderEntries = scaleMenuEntries (noFolderMenu);
    EXPECT_TRUE (scaleMenuEntries (*noFolderEntries[1].subMenu).empty());
    EXPECT_TRUE (noFolderEntries[1].enabled);
    const auto degreesBefore = r.degrees();
    s.scaleListMenuHandler (Scale::emptyUserMenuId);
    EXPECT_EQ (r.degrees(), degreesBefore);
}

TEST (ScaleMenus, AMenuAnsweredAfterTheStripFoldedDoesNothing)
{
    ScaleRig r;
    r.scale().showScaleMenu();
    r.scale().showScaleListMenu();
    ASSERT_EQ (r.shown.size(), 2u);
    r.fold();
    // Both handlers are answered after the strip was destroyed. Neither Initialize nor the factory
    // row 1 may act, so the scale stays chromatic.
    r.shown[0].handler (Scale::idInitialize);
    r.shown[1].handler (Scale::firstFactoryId + 1);
    EXPECT_EQ (r.degrees().size(), 12u);
}

//==============================================================================
TEST (ScaleFiles, SaveAsWritesTheScaleFile)
{
    ScaleRig r;
    auto& s = r.scale();
    r.setScale ({ 0, 3, 5, 6, 7, 10 });

    // The name has no extension, so .trelvoscl is added, and the file name becomes both
    // sc_presetname and the name button's text.
    s.saveChosenFile (r.temp.root.getChildFile ("Blues A"));
    const auto file = r.temp.root.getChildFile ("Blues A.trelvoscl");
    ASSERT_TRUE (file.existsAsFile());
    // The switches are written as Z_e1..Z_e7 and Z_f1..Z_f5, with root and rootshift, using \r\n
    // line endings. Degrees 0, 3, 5, 6, 7, 10 give Z_e1, Z_f2, Z_e4, Z_f3, Z_e5 and Z_f5 as 1.
    EXPECT_EQ (scaleFileText (file),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
               "<Preset sc_presetname=\"Blues A\" root=\"0\" rootshift=\"1\" Z_e1=\"1\" Z_e2=\"0\"\r\n"
               "        Z_e3=\"0\" Z_e4=\"1\" Z_e5=\"1\" Z_e6=\"0\" Z_e7=\"0\" Z_f1=\"0\" Z_f2=\"1\"\r\n"
               "        Z_f3=\"1\" Z_f4=\"0\" Z_f5=\"1\"/>\r\n");
    EXPECT_EQ (s.scaleNameButton.getButtonText(), "Blues A");
    // The user list refreshes asynchronously, so this waits until it holds exactly the new file.
    EXPECT_TRUE (pumpUntil ([&] { return s.userScaleNames == std::vector<juce::String> { "Blues A" }; }));
    EXPECT_EQ (s.userScaleLists.front(), (std::vector<int> { 0, 3, 5, 6, 7, 10 }));

    // A foreign extension is kept, and .trelvoscl is appended after it.
    s.saveChosenFile (r.temp.root.getChildFile ("Blues.txt"));
    EXPECT_TRUE (r.temp.root.getChildFile ("Blues.txt.trelvoscl").existsAsFile());

    // The chooser's folder is kept as it is.
    const auto commaFolder = r.temp.folder ("a, b");
    s.saveChosenFile (commaFolder.getChildFile ("x"));
    EXPECT_TRUE (commaFolder.getChildFile ("x.trelvoscl").existsAsFile());

    // An added extension naming a file that exists asks first.
    std::vector<bool> answers { false, true };
    int asked = 0;
    s.askToReplace = [&] (const juce::File& f, std::function<void (bool)> answer) {
        EXPECT_EQ (f, file);
        answer (answers[(size_t) asked++]);
    };
    r.setScale (majorDegrees);
    s.saveChosenFile (r.temp.root.getChildFile ("Blues A"));
    EXPECT_TRUE (scaleFileText (file).contains ("Z_e2=\"0\""));
    s.saveChosenFile (r.temp.root.getChildFile ("Blues A"));
    EXPECT_TRUE (scaleFileText (file).contains ("Z_e2=\"1\""));
    EXPECT_EQ (asked, 2);
    // The chosen name itself was asked about by the chooser.
    s.saveChosenFile (file);
    EXPECT_EQ (asked, 2);

    // Nothing is left to name.
    const auto files = r.temp.allFiles();
    // "..." leaves no usable name, so no file may be created at all.
    s.saveChosenFile (r.temp.root.getChildFile ("..."));
    EXPECT_EQ (r.temp.allFiles(), files);
}

TEST (ScaleFiles, RenameWritesASiblingWithTheFilesOwnNotes)
{
    ScaleRig r;
    auto& s = r.scale();
    const auto old = r.temp.write ("Dorian/Dorian.trelvoscl",
                                   "<Preset sc_presetname=\"Dorian\" root=\"3\" Z_f1=\"0\" Z_f3=\"0\" Z_f4=\"0\"/>");
    const auto other = r.temp.write ("Dorian/Taken.trelvoscl", "<Preset/>");
    s.updateUserScaleMap();
    r.setScale (majorDegrees); // the scale on show differs from the file's

    // Renaming onto an existing sibling is refused, and that sibling's content is left as it was.
    EXPECT_FALSE (s.applyRename (old.getFullPathName(), "Taken"));
    EXPECT_EQ (scaleFileText (other), "<Preset/>");
    for (const auto* refused : { ".x", "..", "", "  " })
        EXPECT_FALSE (s.applyRename (old.getFullPathName(), refused)) << refused;

    // Renaming to the file's current name succeeds without touching the file.
    EXPECT_TRUE (s.applyRename (old.getFullPathName(), "Dorian")); // the same name keeps the file
    EXPECT_TRUE (old.existsAsFile());

    // The new sibling is written from the file's own content, not from the scale on show. It keeps
    // root 3 and has no Z_e2 attribute, though the major scale on show would have one. Both
    // sc_presetname and pname take the new name.
    ASSERT_TRUE (s.applyRename (old.getFullPathName(), "Mine"));
    const auto renamed = r.temp.root.getChildFile ("Dorian/Mine.trelvoscl");
    EXPECT_FALSE (old.exists());
    ASSERT_TRUE (renamed.existsAsFile());
    auto xml = juce::XmlDocument::parse (renamed);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("sc_presetname"), "Mine");
    EXPECT_EQ (xml->getStringAttribute ("pname"), "Mine");
    EXPECT_EQ (xml->getStringAttribute ("root"), "3");
    EXPECT_FALSE (xml->hasAttribute ("Z_e2"));

    // "a/b" stays in the folder.
    ASSERT_TRUE (s.applyRename (renamed.getFullPathName(), "a/b"));
    EXPECT_TRUE (r.temp.root.getChildFile ("Dorian/ab.trelvoscl").existsAsFile());

    // A vanished file changes nothing.
    EXPECT_FALSE (s.applyRename (renamed.getFullPathName(), "Again"));
}

TEST (ScaleFiles, AFailedSaveOrRenameSaysWhyOnceAndChangesNothing)
{
    struct Case
    {
        const char* what;
        std::function<void (ScaleRig&)> act;
        const char* notice; // the start of what the window is told
    };
    const Case cases[] {
        { "save over a file deleted meanwhile",
          [] (ScaleRig& r) {
              const auto gone = r.temp.write ("Gone.trelvoscl", "<Preset/>");
              gone.deleteFile();
              r.scale().curUserScalePath = gone.getFullPathName();
              // curUserScalePath points at the deleted file, so Save Scale goes the Overwrite way
              // and must report that the file has gone.
              r.scale().savePreset (Scale::idSaveScale); // "Overwrite" answered
          },
          "Save Scale: \"Gone.trelvoscl\" could not be saved: the file is no longer there" },
        { "save as below a file",
          [] (ScaleRig& r) { r.scale().saveChosenFile (r.temp.root.getChildFile ("Blocker/Mine")); },
          "Save Scale as...: \"Mine.trelvoscl\" could not be saved: \"Blocker\" is a file, not a folder" },
        { "save as with no scale folder",
          [] (ScaleRig& r) {
              r.rig.processor.scaleFolderPath = r.temp.root.getChildFile ("missing").getFullPathName();
              r.scale().savePreset (Scale::idSaveScaleAs);
          },
          "Save Scale as...: Scales could not be saved: the scale folder \"" },
        { "rename onto an existing name",
          [] (ScaleRig& r) {
              r.scale().applyRename (r.temp.root.getChildFile ("Old.trelvoscl").getFullPathName(), "Taken");
          },
          "Rename Scale: \"Old.trelvoscl\" could not be renamed: \"Taken.trelvoscl\" already exists" },
        { "rename a file deleted meanwhile",
          [] (ScaleRig& r) {
              r.scale().applyRename (r.temp.root.getChildFile ("Lost.trelvoscl").getFullPathName(), "New");
          },
          "Rename Scale: \"Lost.trelvoscl\" could not be renamed: the file is no longer there" },
    };
    // Each case gets a fresh rig, with the same fixtures: a plain file named "Blocker", plus "Old"
    // and "Taken" scale files. Exactly one notice must follow, and no file, name, scale or chooser
    // may change.
    for (const auto& c : cases)
    {
        ScaleRig r;
        auto& s = r.scale();
        r.temp.write ("Blocker", "a file where a folder would be");
        r.temp.write ("Old.trelvoscl", "<Preset Z_f1=\"0\"/>");
        r.temp.write ("Taken.trelvoscl", "<Preset/>");
        r.setScale ({ 0, 3, 5, 6, 7, 10 });
        s.scaleRecognition();
        const auto filesBefore = r.temp.allFiles();
        const auto nameBefore = s.scaleNameButton.getButtonText();
        const auto degreesBefore = r.degrees();

        c.act (r);

        ASSERT_EQ (r.notices.size(), 1) << c.what;
        EXPECT_TRUE (r.notices[0].startsWith (c.notice)) << c.what << "\n" << r.notices[0];
        EXPECT_EQ (r.temp.allFiles(), filesBefore) << c.what;
        EXPECT_EQ (scaleFileText (r.temp.root.getChildFile ("Old.trelvoscl")), "<Preset Z_f1=\"0\"/>") << c.what;
        EXPECT_EQ (scaleFileText (r.temp.root.getChildFile ("Taken.trelvoscl")), "<Preset/>") << c.what;
        EXPECT_EQ (s.scaleNameButton.getButtonText(), nameBefore) << c.what;
        EXPECT_EQ (r.degrees(), degreesBefore) << c.what;
        EXPECT_EQ (s.fileChooser, nullptr) << c.what;
    }

    // What worked says nothing.
    ScaleRig r;
    r.scale().saveChosenFile (r.temp.root.getChildFile ("Fine"));
    EXPECT_TRUE (r.scale().applyRename (r.temp.root.getChildFile ("Fine.trelvoscl").getFullPathName(), "Finer"));
    EXPECT_TRUE (r.notices.isEmpty()) << r.notices.joinIntoString ("\n");
}

TEST (ScaleFiles, SaveScaleOffersToOverwriteTheUserScaleOnShow)
{
    ScaleRig r;
    auto& s = r.scale();
    // Mixolydian: every natural but B, and A#.
    const auto mixo = r.temp.write ("My Mixo.trelvoscl", "<Preset Z_e1=\"1\" Z_e2=\"1\" Z_e3=\"1\" Z_e4=\"1\" "
                                                         "Z_e5=\"1\" Z_e6=\"1\" Z_e7=\"0\" Z_f1=\"0\" Z_f2=\"0\" "
                                                         "Z_f3=\"0\" Z_f4=\"0\" Z_f5=\"1\"/>");
    const std::vector<int> mixolydian { 0, 2, 4, 5, 7, 9, 10 };
    s.updateUserScaleMap();
    // No user scale has been loaded from a file yet, so Save Scale falls back to the chooser.
    EXPECT_EQ (r.saveScale(), "chooser"); // nothing loaded from a file yet

    // Loaded from the User list and edited: Save Scale asks, and Overwrite writes the same file.
    s.scaleListMenuHandler (Scale::firstUserId);
    ASSERT_EQ (r.degrees(), mixolydian);
    EXPECT_TRUE (pumpUntil ([&] { return r.model().scaleData.getNewestTables().numNotes == 7; }));
    s.updateDrawable();
    // Key 11 (B) is switched on under the edit, adding degree 11 to mixolydian.
    s.noteButtons[11].setToggleState (true, juce::dontSendNotification); // B
    s.writeKeysBack();
    const std::vector<int> edited { 0, 2, 4, 5, 7, 9, 10, 11 };
    ASSERT_EQ (r.degrees(), edited);
    ASSERT_EQ (r.saveScale(), "question");
    // Overwrite in the question has id 1000, the same value as idSaveScale, so this answers
    // Overwrite. The loaded file is rewritten in place, and no other file appears.
    r.shown.back().handler (Scale::idSaveScale);
    EXPECT_EQ (scalefiles::readDegrees (mixo), std::optional<std::vector<int>> (edited));
    EXPECT_EQ (r.temp.allFiles(), juce::StringArray ("My Mixo.trelvoscl"));
    EXPECT_EQ (s.scaleNameButton.getButtonText(), "My Mixo");
    EXPECT_TRUE (r.notices.isEmpty());

    // A built-in chosen: Save Scale saves as.
    s.scaleListMenuHandler (Scale::firstFactoryId + 1);
    EXPECT_EQ (r.saveScale(), "chooser");

    // A scale saved as or renamed is the one Save Scale then overwrites.
    s.saveChosenFile (r.temp.root.getChildFile ("Ionian"));
    EXPECT_TRUE (pumpUntil ([&] { return s.userScaleNames.size() == 2; }));
    EXPECT_EQ (r.saveScale(), "question");
    ASSERT_TRUE (s.applyRename (r.temp.root.getChildFile ("Ionian.trelvoscl").getFullPathName(), "Ion"));
    s.updateUserScaleMap();
    EXPECT_EQ (r.saveScale(), "question");
    EXPECT_EQ (s.curUserScalePath, r.temp.root.getChildFile ("Ion.trelvoscl").getFullPathName());
}

TEST (ScaleFiles, TheUserScaleOnShowIsForgottenWhenAnotherScaleTakesItsPlace)
{
    struct Case
    {
        const char* what;
        std::function<void (ScaleRig&)> act;
    };
    const Case cases[] {
        { "Initialize", [] (ScaleRig& r) { r.scale().menuHandler (Scale::idInitialize); } },
        { "New preset", [] (ScaleRig& r) { r.editor().menuHandler (DormikAudioProcessorEditor::idNewPreset); } },
        { "a preset load",
          [] (ScaleRig& r) {
              auto document = r.rig.processor.getXmlStateForSaveingPreset();
              const auto preset = r.temp.root.getChildFile ("p.trelvo");
              ASSERT_TRUE (document.writeTo (preset));
              ASSERT_TRUE (r.editor().loadPresetWithFile (preset));
          } },
        { "a state load",
          [] (ScaleRig& r) {
              juce::MemoryBlock state;
              r.rig.processor.getStateInformation (state);
              r.rig.processor.setStateInformation (state.getData(), (int) state.getSize());
          } },
        { "an undo of the load",
          [] (ScaleRig& r) {
              r.panel.presetBar.undoButton.setEnabled (true);
              r.panel.presetBar.undoButton.triggerClick();
          } },
        { "a new scale folder", [] (ScaleRig& r) { r.scale().applyChosenFolder (r.temp.folder ("Other")); } },
    };
    for (const auto& c : cases)
    {
        ScaleRig r;
        r.temp.write ("My Mixo.trelvoscl", "<Preset Z_e7=\"0\" Z_f1=\"0\" Z_f2=\"0\" Z_f3=\"0\" Z_f4=\"0\"/>");
        r.scale().updateUserScaleMap();
        // Transactions are begun around the user load, so the load is an undo step of its own for
        // the "an undo of the load" case.
        r.undo().beginNewTransaction();
        r.scale().scaleListMenuHandler (Scale::firstUserId);
        r.undo().beginNewTransaction();
        // A root change keeps it.
        r.setRoot (2);
        ASSERT_EQ (r.saveScale(), "question") << c.what;

        c.act (r);
        // The strip is checked before scale() is called, because scale() dereferences it.
        EXPECT_TRUE (pumpUntil ([&] { return r.panel.bottomStrip != nullptr && r.scale().curUserScalePath.isEmpty(); }))
            << c.what;
        r.scale().updateUserScaleMap();
        EXPECT_EQ (r.saveScale(), "chooser") << c.what;
    }
}

TEST (ScaleFiles, RenameInAReadOnlyFolderKeepsTheOldFile)
{
    // The read-only check relies on write permission being refused, and the root user is not
    // refused.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ScaleRig r;
    const auto folder = r.temp.folder ("locked");
    const auto old = r.temp.write ("locked/Old.trelvoscl", "<Preset/>");
    // Non-recursive read-only on the folder blocks creating and removing files in it. Write
    // permission is given back straight after the rename attempt, before the checks.
    folder.setReadOnly (true, false);
    EXPECT_FALSE (r.scale().applyRename (old.getFullPathName(), "New"));
    folder.setReadOnly (false, false);
    EXPECT_TRUE (old.existsAsFile());
    EXPECT_EQ (r.temp.allFiles(), juce::StringArray ("locked/Old.trelvoscl"));
}

TEST (ScaleFiles, RenameIsOfferedForTheUserScaleOnShow)
{
    ScaleRig r;
    auto& s = r.scale();
    r.temp.write ("Fourths.trelvoscl", "<Preset Z_e1=\"1\" Z_e4=\"1\" Z_e2=\"0\" Z_e3=\"0\" Z_e5=\"0\" Z_e6=\"0\" "
                                       "Z_e7=\"0\" Z_f1=\"0\" Z_f2=\"0\" Z_f3=\"0\" Z_f4=\"0\" Z_f5=\"0\"/>");
    s.updateUserScaleMap();
    // "Rename" (entry 2) stays disabled until a user scale is on show.
    EXPECT_FALSE (scaleMenuEntries (s.buildScaleMenu())[2].enabled);
    s.scaleListMenuHandler (5000);
    EXPECT_TRUE (pumpUntil ([&] { return s.scaleNameButton.getButtonText() == "Fourths"; }));
    // Loading the only user file sets recognisedUserIndex to 0, and that enables "Rename".
    EXPECT_EQ (s.recognisedUserIndex, 0);
    EXPECT_TRUE (scaleMenuEntries (s.buildScaleMenu())[2].enabled);
}

TEST (ScaleFiles, ARenameWhoseFileHasGoneSaysSoOnceAndOpensNoDialog)
{
    // A preset, or a user scale, taken from a file that then goes behind the window's back:
    // "Rename" stays offered, and choosing it says why instead of opening the dialog.
    struct Case
    {
        bool preset;
        bool folderInItsPlace;
        const char* notice;
    };
    const Case cases[] {
        { true, false, "Rename Preset: \"One.trelvo\" could not be renamed: the file is no longer there." },
        { true, true, "Rename Preset: \"One.trelvo\" could not be renamed: a folder of that name is in the way." },
        { false, false, "Rename Scale: \"One.trelvoscl\" could not be renamed: the file is no longer there." },
        { false, true, "Rename Scale: \"One.trelvoscl\" could not be renamed: a folder of that name is in the way." },
    };
    // Returns the enabled flag of the top-level item with this id, and false when there is no such
    // item.
    const auto renameOffered = [] (const juce::PopupMenu& menu, int id) {
        for (const auto& e : scaleMenuEntries (menu))
            if (e.id == id)
                return e.enabled;
        return false;
    };
    // Lists every file and folder below root, recursively and without following links. Folders get
    // a trailing slash, and the list is sorted case-sensitively, so any new, lost or changed entry
    // shows.
    const auto everything = [] (const juce::File& root) {
        juce::StringArray names;
        for (const auto& f :
             root.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            names.add (f.getRelativePathFrom (root) + (f.isDirectory() ? "/" : ""));
        names.sort (false);
        return names;
    };

    for (const auto& c : cases)
    {
        ScaleRig r;
        auto& s = r.scale();
        auto& editor = r.editor();
        // The editor's notices go to the same list as the scale panel's, so the one-notice count
        // covers both.
        editor.failureNotice = [&r] (const juce::String& title, const juce::String& message) {
            r.notices.add (title + ": " + message);
        };
        juce::File file;
        if (c.preset)
        {
            file = r.temp.root.getChildFile ("One.trelvo");
            ASSERT_TRUE (r.rig.processor.getXmlStateForSaveingPreset().writeTo (file));
            ASSERT_TRUE (editor.loadPresetWithFile (file));
        }
        else
        {
            file = r.temp.write ("One.trelvoscl", "<Preset Z_e1=\"1\" Z_e4=\"1\" Z_e2=\"0\" Z_e3=\"0\" Z_e5=\"0\" "
                                                  "Z_e6=\"0\" Z_e7=\"0\" Z_f1=\"0\" Z_f2=\"0\" Z_f3=\"0\" "
                                                  "Z_f4=\"0\" Z_f5=\"0\"/>");
            s.updateUserScaleMap();
            s.scaleListMenuHandler (Scale::firstUserId);
            ASSERT_TRUE (pumpUntil ([&] { return s.scaleNameButton.getButtonText() == "One"; }));
        }
        // The file is removed behind the window's back, and in two cases a folder of the same name
        // is put in its place, which gives a different notice.
        ASSERT_TRUE (file.deleteFile()) << c.notice;
        if (c.folderInItsPlace)
        {
            ASSERT_TRUE (file.createDirectory().wasOk()) << c.notice;
        }
        const auto onDiskBefore = everything (r.temp.root);
        const auto stateBefore = fingerprint (r.rig.processor);
        const auto presetPathBefore = r.rig.processor.curPresetPath;
        const auto scalePathBefore = s.curUserScalePath;
        const auto scaleNameBefore = s.scaleNameButton.getButtonText();

        if (c.preset)
        {
            EXPECT_TRUE (renameOffered (editor.buildGlobalMenu(), DormikAudioProcessorEditor::idRename));
            editor.menuHandler (DormikAudioProcessorEditor::idRename);
        }
        else
        {
            EXPECT_TRUE (renameOffered (s.buildScaleMenu(), Scale::idRename));
            s.menuHandler (Scale::idRename);
        }

        // Neither the editor nor the scale panel may have opened its rename window. The exact
        // notice text and an unchanged disk, state, paths and name are then required.
        EXPECT_EQ (editor.renameWindow, nullptr) << c.notice;
        EXPECT_EQ (s.renameWindow, nullptr) << c.notice;
        EXPECT_EQ (r.notices.size(), 1) << c.notice;
        EXPECT_EQ (r.notices.joinIntoString ("\n").toStdString(), c.notice);
        EXPECT_EQ (everything (r.temp.root), onDiskBefore) << c.notice;
        EXPECT_EQ (fingerprint (r.rig.processor), stateBefore) << c.notice;
        EXPECT_EQ (r.rig.processor.curPresetPath, presetPathBefore) << c.notice;
        EXPECT_EQ (s.curUserScalePath, scalePathBefore) << c.notice;
        EXPECT_EQ (s.scaleNameButton.getButtonText(), scaleNameBefore) << c.notice;
    }

    // A preset never saved has no file to speak of: "Rename" is not offered, and says nothing.
    ScaleRig r;
    auto& editor = r.editor();
    editor.failureNotice = [&r] (const juce::String& title, const juce::String& message) {
        r.notices.add (title + ": " + message);
    };
    // A new preset leaves curPresetPath empty, so "Rename" is neither offered nor able to say
    // anything.
    editor.menuHandler (DormikAudioProcessorEditor::idNewPreset);
    ASSERT_TRUE (r.rig.processor.curPresetPath.isEmpty());
    EXPECT_FALSE (renameOffered (editor.buildGlobalMenu(), DormikAudioProcessorEditor::idRename));
    editor.menuHandler (DormikAudioProcessorEditor::idRename);
    EXPECT_EQ (editor.renameWindow, nullptr);
    EXPECT_TRUE (r.notices.isEmpty()) << r.notices.joinIntoString ("\n");
}

TEST (ScaleFiles, SetScaleFolderTakesOnlyAnExistingFolder)
{
    ScaleRig r;
    auto& s = r.scale();
    const auto before = r.rig.processor.scaleFolderPath;
    s.applyChosenFolder (r.temp.root.getChildFile ("missing"));
    // Both a missing folder and a default-constructed File are refused, and the stored path stays
    // as before.
    s.applyChosenFolder (juce::File());
    EXPECT_EQ (r.rig.processor.scaleFolderPath, before);

    const auto chosen = r.temp.folder ("Chosen");
    r.temp.write ("Chosen/x.trelvoscl", "<Preset/>");
    s.applyChosenFolder (chosen);
    EXPECT_EQ (r.rig.processor.scaleFolderPath, chosen.getFullPathName());
    // An accepted folder is stored, and the user list is rebuilt from it asynchronously.
    EXPECT_TRUE (pumpUntil ([&] { return s.userScaleNames == std::vector<juce::String> { "x" }; }));
}

//==============================================================================
TEST (ScaleHooks, NewPresetAndInitializeResetTheScale)
{
    for (const bool viaMenu : { false, true })
    {
        ScaleRig r;
        auto& s = r.scale();
        r.setScale (majorDegrees);
        r.setRoot (4);
        // Root Shift is turned off, and the lock Z_g is turned on, so the reset has every scale
        // setting to put back.
        setPlainParameter (r.rig.processor, "Z_e", 0.0f);
        r.scaleTree().setProperty ("Z_g", 1, nullptr);

        if (viaMenu)
            s.menuHandler (Scale::idInitialize);
        else
            r.editor().newPreset();

        EXPECT_EQ (r.degrees().size(), 12u);
        EXPECT_EQ (r.scaleTree().getProperty ("sc_presetname").toString(), "Preset");
        EXPECT_EQ (r.rig.processor.parameterState.getRawParameterValue ("Z_d")->load(), 0.0f);
        // The reset gives twelve notes, the name "Preset", root 0 and Root Shift back on,
        // whichever path is used.
        EXPECT_EQ (r.rig.processor.parameterState.getRawParameterValue ("Z_e")->load(), 1.0f);
        EXPECT_TRUE (pumpUntil ([&] {
            return r.panel.bottomStrip != nullptr && r.scale().scaleNameButton.getButtonText() == "Chromatic";
        }));
    }

    // Folded: straight into "scaletree".
    ScaleRig r;
    r.setScale (majorDegrees);
    r.fold();
    r.editor().newPreset();
    EXPECT_EQ (r.degrees().size(), 12u);
    EXPECT_EQ (r.scaleTree().getProperty ("sc_presetname").toString(), "Preset");
}

TEST (ScaleHooks, CommandsAndUndoBringTheKeyboardUpToDate)
{
    ScaleRig r;
    auto& s = r.scale();

    // 1002 after a load: keys and name follow the tree; the steps just loaded stay as they are.
    r.rig.processor.mainTree.setProperty ("C_c0", 0.5, nullptr);
    r.setScale (majorDegrees);
    // The rebuild command brings the keys and name up to date with the tree. C_c0 keeps 0.5, so
    // this path never rewrites the steps.
    r.editor().handleCommandMessage (DormikAudioProcessorEditor::cmdRebuildLanes);
    EXPECT_TRUE (pumpUntil ([&] { return s.scaleNameButton.getButtonText() == "Major"; }));
    EXPECT_EQ (r.litKeys(), majorDegrees);
    EXPECT_DOUBLE_EQ ((double) r.rig.processor.mainTree.getProperty ("C_c0"), 0.5);

    // An undo of a key edit through the preset bar.
    r.undo().beginNewTransaction();
    // Switching key 11 off turns major into six notes. The transactions on both sides make the
    // edit the single step the undo button then takes back.
    s.noteButtons[11].setToggleState (false, juce::dontSendNotification);
    s.writeKeysBack();
    r.undo().beginNewTransaction();
    EXPECT_TRUE (pumpUntil ([&] { return r.model().scaleData.getNewestTables().numNotes == 6; }));
    r.panel.presetBar.undoButton.setEnabled (true);
    r.panel.presetBar.undoButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return r.litKeys() == majorDegrees; }));
    EXPECT_EQ (s.scaleNameButton.getButtonText(), "Major");
}

TEST (ScaleHooks, AKeyEditAfterADocumentWithoutAScaleReachesTheEngine)
{
    ScaleRig r;
    auto& s = r.scale();
    auto document = r.rig.processor.getXmlStateForSaveingPreset();
    auto* tree = document.getChildByName ("maintree");
    ASSERT_NE (tree, nullptr);
    // A saved document with its scaletree child removed, so loading it has to supply a fresh scale
    // tree.
    tree->removeChildElement (tree->getChildByName ("scaletree"), true);
    ASSERT_TRUE (r.rig.processor.loadStateFromXML (&document));
    // Waits until the panel's scaleTree and the model's scaleTree both refer to the processor's
    // new tree, so an edit reaches the engine rather than an old tree.
    EXPECT_TRUE (pumpUntil ([&] { return r.scaleTree().isValid() && s.scaleTree == r.scaleTree(); }));
    EXPECT_EQ (r.model().scaleData.scaleTree, r.scaleTree());
    pumpPast (200);

    r.setRoot (0);
    s.updateDrawable();
    // Only C and G are lit at root 0, so the engine must end up with a two-note table.
    for (int p = 0; p < 12; ++p)
        s.noteButtons[(size_t) p].setToggleState (p == 0 || p == 7, juce::dontSendNotification);
    s.writeKeysBack();
    EXPECT_TRUE (pumpUntil ([&] { return r.model().scaleData.getNewestTables().numNotes == 2; }));
}

TEST (ScaleHooks, AStoredLockTheToggleCannotShowBecomesOne)
{
    ScaleRig r;
    r.fold();
    // 0.7 is stored while the strip is folded. The lock toggle can only show on or off, so
    // unfolding must store it as 1 and show the toggle on.
    r.scaleTree().setProperty ("Z_g", 0.7, nullptr);
    r.panel.tooltipBar.foldButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return r.panel.bottomStrip != nullptr; }));
    EXPECT_EQ (r.scaleTree().getProperty ("Z_g").toString(), "1");
    EXPECT_TRUE (r.scale().scaleLockButton.getToggleState());
}

TEST (ScaleMenus, OpenScaleFolderShowsTheSettingsFolderThroughTheLauncher)
{
    ScaleRig r;
    std::vector<juce::StringArray> started;
    // The runner records the arguments and returns nullptr, so no process is started.
    r.editor().folderLauncher.runner = [&] (const juce::StringArray& args) -> std::unique_ptr<juce::ChildProcess> {
        started.push_back (args);
        return nullptr;
    };
    r.scale().menuHandler (Scale::idOpenFolder);
    ASSERT_EQ (started.size(), 1u);
    EXPECT_EQ (started[0], juce::StringArray ("xdg-open", r.temp.root.getFullPathName()));

    // When the scale folder is missing, Open Scale Folder launches nothing.
    r.rig.processor.scaleFolderPath = r.temp.root.getChildFile ("missing").getFullPathName();
    r.scale().menuHandler (Scale::idOpenFolder);
    EXPECT_EQ (started.size(), 1u);
}

TEST (ScaleMenus, TheMenuButtonKeepsItsHoverLookWhileTheMouseIsOverIt)
{
    ScaleRig r;
    auto& s = r.scale();
    const auto centre = s.scaleMenuButton.getScreenBounds().getCentre().toFloat();
    // With the mouse on the button's centre, the hover timer must still be running after 500 ms.
    // Moving the pointer off-screen must let it stop.
    mouseposition::setProviderForTests ([centre] { return centre; });
    s.showScaleMenu();
    pumpPast (500);
    EXPECT_TRUE (s.isTimerRunning (Scale::timerMenuHover));
    mouseposition::setProviderForTests ([] { return juce::Point<float> (-50.0f, -50.0f); });
    EXPECT_TRUE (pumpUntil ([&] { return ! s.isTimerRunning (Scale::timerMenuHover); }));
}
