#include "ProcessorTestSupport.h"

#include "support/EditorRig.h"

#include <functional>
#include <optional>

// "Z_b" and "Y_b" are host parameters that "maintree" holds too. A load with the window open
// (bottom strip unfolded) must leave them as a load with the window closed does: the window
// never writes a value of its own over a property the document lacks.

using namespace testsupport;

namespace
{
/** C major, global transposition +1 ("A_i" 13) and gate step 0 on: the first note is 37 when
    the transposition comes after the scale and 38 when it comes before. */
std::unique_ptr<juce::XmlElement> document (const char* id, std::optional<int> property, std::optional<int> parameter)
{
    DormikAudioProcessor writer;
    auto tree = writer.getMainTree();
    tree.setProperty ("B_c0", 1, nullptr);
    tree.setProperty ("A_i", 13, nullptr);
    auto scale = tree.getChildWithName ("scaletree");
    for (const auto* blackKey : { "Z_f1", "Z_f2", "Z_f3", "Z_f4", "Z_f5" })
        scale.setProperty (blackKey, 0, nullptr);
    return documentWith (writer, id, property, parameter);
}

struct Outcome
{
    float parameter = -1.0f;
    juce::String property; // "none" when the tree lacks it
    int firstNote = -1;
    bool canUndo = false;

    bool operator== (const Outcome& o) const
    {
        return parameter == o.parameter && property == o.property && firstNote == o.firstNote && canUndo == o.canUndo;
    }
};

std::ostream& operator<< (std::ostream& s, const Outcome& o)
{
    return s << "parameter " << o.parameter << ", tree " << o.property << ", first note " << o.firstNote
             << (o.canUndo ? ", an undo step" : ", no undo step");
}

int firstNoteOf (DormikAudioProcessor& p)
{
    ManualPlayHead head;
    head.set (120.0, 0.0, true);
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 512);
    int note = -1;
    for (int block = 0; block < 8 && note < 0; ++block)
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        p.processBlock (audio, midi);
        for (const auto m : midi)
            if (note < 0 && m.getMessage().isNoteOn())
                note = m.getMessage().getNoteNumber();
        head.set (120.0, *head.position->getPpqPosition() + 512 * 2.0 / 48000.0, true);
    }
    p.setPlayHead (nullptr);
    p.releaseResources();
    return note;
}

Outcome outcomeOf (DormikAudioProcessor& p, const char* id)
{
    auto tree = p.getMainTree();
    return { plainParameter (p, id), tree.hasProperty (id) ? tree[id].toString() : juce::String ("none"),
             firstNoteOf (p), p.getUndoManager().canUndo() };
}

/** Long enough for the processor's mirror (timer 1), the window's refreshes and every delayed
    post-load step to have run. */
void settle()
{
    pumpPast (400);
}

enum class Load
{
    state,
    preset
};

void load (DormikAudioProcessor& p, Load how, const juce::XmlElement& doc)
{
    if (how == Load::state)
        restore (p, blockFromText (doc.toString()));
    else
        ASSERT_TRUE (p.loadStateFromXML (&doc));
}

struct Case
{
    const char* id;
    std::optional<int> property, parameter;
    bool windowBeforeMirror; // the window's own updates run before the processor's mirror
};

const Case cases[] {
    { "Z_b", std::nullopt, 1, false }, { "Z_b", std::nullopt, 1, true },  { "Z_b", std::nullopt, std::nullopt, false },
    { "Z_b", 2, std::nullopt, false }, { "Y_b", std::nullopt, 1, false }, { "Y_b", std::nullopt, std::nullopt, false },
};

std::string nameOf (const Case& c, Load how)
{
    const auto text = [] (std::optional<int> v) { return v ? std::to_string (*v) : std::string ("none"); };
    return std::string (how == Load::state ? "state" : "preset") + " " + c.id + ": property " + text (c.property)
           + ", parameter " + text (c.parameter) + (c.windowBeforeMirror ? ", window first" : "");
}

/** Runs a load in an open window and waits until everything after it has run. With windowFirst
    the window's own updates run before the processor's mirror of its parameters into the tree. */
void loadInOpenWindow (EditorRig& rig, bool windowFirst, const std::function<void()>& loadIt)
{
    if (windowFirst)
        rig.processor.stopTimer (DormikAudioProcessor::timerMidiMapQueue);
    loadIt();
    if (windowFirst)
    {
        pumpPast (100);
        rig.processor.startTimer (DormikAudioProcessor::timerMidiMapQueue, DormikAudioProcessor::midiMapPollMs);
    }
    settle();
}

void expectTheSameAsWithTheWindowClosed (Load how)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (nameOf (c, how));
        const auto doc = document (c.id, c.property, c.parameter);

        DormikAudioProcessor closed;
        load (closed, how, *doc);
        settle();
        const auto expected = outcomeOf (closed, c.id);

        EditorRig rig;
        rig.openAndStart();
        ASSERT_NE (rig.editor->mainPanel->bottomStrip, nullptr);
        loadInOpenWindow (rig, c.windowBeforeMirror, [&] { load (rig.processor, how, *doc); });
        ASSERT_NE (rig.editor->mainPanel->bottomStrip, nullptr);
        EXPECT_EQ (outcomeOf (rig.processor, c.id), expected);
    }
}
} // namespace

TEST (OpenWindowLoad, AStateLeavesTheTreeParametersAsWithTheWindowClosed)
{
    expectTheSameAsWithTheWindowClosed (Load::state);
}

TEST (OpenWindowLoad, APresetLeavesTheTreeParametersAsWithTheWindowClosed)
{
    expectTheSameAsWithTheWindowClosed (Load::preset);
}

TEST (OpenWindowLoad, NewPresetFromADefaultWithTheParameterOnly)
{
    // The preset folder's own default holds "Z_b" as a host parameter only, "After Scale".
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                            .getChildFile ("open-window-default")
                            .getChildFile ("Trelvo Presets");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (document ("Z_b", std::nullopt, 1)->writeTo (folder.getChildFile ("Default.trelvotemp")));

    for (const bool windowFirst : { false, true })
    {
        SCOPED_TRACE (windowFirst ? "window first" : "as it comes");
        EditorRig rig;
        // The preset folder is a setting every instance shares: put back what it was.
        const struct Restore
        {
            DormikAudioProcessor& p;
            juce::String folder;
            ~Restore() { p.setPresetFolderPath (folder); }
        } restoreFolder { rig.processor, rig.processor.presetFolder.toString() };
        rig.processor.setPresetFolderPath (folder.getFullPathName());
        rig.openAndStart();
        ASSERT_NE (rig.editor->mainPanel->bottomStrip, nullptr);

        loadInOpenWindow (rig, windowFirst, [&] { rig.editor->newPreset(); });
        EXPECT_EQ (outcomeOf (rig.processor, "Z_b"), (Outcome { 1.0f, "2.0", 37, false }));
    }
    folder.getParentDirectory().deleteRecursively();
}
