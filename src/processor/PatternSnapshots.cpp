#include "processor/PluginProcessor.h"
#include "model/DocumentValues.h"
#include "model/LaneKeys.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
#include "model/SnapshotReader.h"
#include "model/ValueConversion.h"

namespace ids = trelvo::ids;
using trelvo::lanes::arpSnapRow;

namespace
{
struct ArpRecall
{
    ids::ArpKey key;
    int recallDefault; // what a snapshot without the key recalls
};

constexpr ArpRecall arpRecalls[] = { { ids::arpDirection, 0 },
                                     { ids::arpHold, 0 },
                                     { ids::arpNoteOrder, 1 },
                                     { ids::arpOctaveRange, 0 },
                                     { ids::arpAdvance, 1 } };

/** Whether a property holds an arpeggiator setting's value as the model reads it. */
bool holdsArpSetting (const juce::var* held, const ids::ArpKey& key, const juce::var& value)
{
    const auto kind = (juce::juce_wchar) key.live[2];
    const auto reading = [kind] (const juce::var& v) {
        return GlobalData::arpSettingFrom (kind, (float) trelvo::docvalues::numberOf (v));
    };
    return held != nullptr && ! held->isVoid() && reading (*held) == reading (value);
}

/** Sets a property unless it already holds the value as the model reads it: its text stays. */
void setArpSetting (juce::ValueTree& tree, const char* name, const ids::ArpKey& key, const juce::var& value)
{
    const juce::Identifier id (name);
    if (! holdsArpSetting (tree.getPropertyPointer (id), key, value))
        tree.setProperty (id, value, nullptr);
}
} // namespace

void DormikAudioProcessor::updateSnapVt (juce::ValueTree snapshot, int pattern, int snapRow)
{
    if (! snapshot.isValid() || snapRow < 0 || snapRow > arpSnapRow)
        return;
    pattern = trelvo::clampPattern (pattern);

    if (snapRow == arpSnapRow)
    {
        const auto& a = globalData.arp[(size_t) pattern];
        setArpSetting (snapshot, ids::arpDirection.snapshot, ids::arpDirection, a.direction.load());
        setArpSetting (snapshot, ids::arpHold.snapshot, ids::arpHold, a.hold.load());
        setArpSetting (snapshot, ids::arpNoteOrder.snapshot, ids::arpNoteOrder, a.noteOrder.load());
        setArpSetting (snapshot, ids::arpOctaveRange.snapshot, ids::arpOctaveRange, a.octaveRange.load());
        setArpSetting (snapshot, ids::arpAdvance.snapshot, ids::arpAdvance, a.advance.load());
        return;
    }

    const auto letter = (juce::juce_wchar) trelvo::lanes::forSnapRow (snapRow)->letter;
    const auto l = juce::String::charToString (letter);
    if (auto* i = globalData.intLaneForLetter (letter))
        i->updatePatternVt (snapshot, pattern, l);
    else if (auto* f = globalData.floatLaneForLetter (letter))
        f->updatePatternVt (snapshot, pattern, l);
}

void DormikAudioProcessor::recallSnapState (juce::ValueTree snapshot, int snapRow)
{
    if (snapRow < 0 || snapRow > arpSnapRow)
        return;

    if (snapRow == arpSnapRow)
    {
        for (const auto& r : arpRecalls)
        {
            const auto v = snapshot.getProperty (r.key.snapshot, r.recallDefault);
            setArpSetting (mainTree, r.key.live, r.key, v);
            // An unchanged property sends no notice; the model must still take the value.
            globalData.treePropertyChanged (r.key.live, (float) v.toString().getDoubleValue());
        }
        return;
    }

    // A live property that already holds the recalled value as the model reads it keeps its text.
    using Field = ids::LaneField::Field;
    const auto recall = [this, row = (juce::uint8) snapRow] (const juce::Identifier& live, Field field,
                                                             const juce::var& value) {
        const auto* held = mainTree.getPropertyPointer (live);
        if (held == nullptr || ! trelvo::snapshots::readAlike ({ field, row, 0 }, *held, value))
            mainTree.setProperty (live, value, nullptr);
    };
    const auto& keys = ids::keyTable().lanes[(size_t) snapRow];
    const juce::var stepDefault ((double) trelvo::lanes::forSnapRow (snapRow)->defaultStep);
    recall (keys.length, Field::length, snapshot.getProperty (keys.snapLength, 15));
    recall (keys.direction, Field::direction, snapshot.getProperty (keys.snapDirection, 0));
    for (size_t s = 0; s < trelvo::numSteps; ++s)
    {
        recall (keys.step[s], Field::step, snapshot.getProperty (keys.snapStep[s], stepDefault));
        recall (keys.lock[s], Field::lock, snapshot.getProperty (keys.snapLock[s], 0));
    }
}

void DormikAudioProcessor::valueChanged (juce::Value&)
{
    // One pattern switch: the pattern on show goes into its own snapshot, the new one comes out of its.
    const int outgoing = trelvo::clampPattern (globalData.prevPattern.load());
    const int incoming = globalData.getCurPattern();

    auto outSnap = getSnapshot (outgoing);
    for (int row = 0; row <= arpSnapRow; ++row)
        updateSnapVt (outSnap, outgoing, row);

    // Shown first: the recalled properties reach the model as edits of the pattern on show.
    globalData.setShownPattern (incoming);

    auto inSnap = getSnapshot (incoming);
    for (int row = 0; row <= arpSnapRow; ++row)
        recallSnapState (inSnap, row);
}

void DormikAudioProcessor::clearPtrn (int pattern)
{
    pattern = trelvo::clampPattern (pattern);
    auto snap = getSnapshot (pattern);
    if (snap.isValid())
    {
        snap.removeAllProperties (nullptr);
        snap.removeAllChildren (nullptr);
    }
    globalData.loadSinglePatternDataFromVt (snap, pattern);

    // The model knows what the live lanes hold; "Y_a" may already name the next pattern.
    if (globalData.getShownPattern() == pattern)
        for (int row = 0; row <= arpSnapRow; ++row)
            recallSnapState (snap, row);
}

void DormikAudioProcessor::copyPasteSnapshot (int fromPattern, int toPattern)
{
    if (fromPattern < 0 || toPattern < 0 || fromPattern >= trelvo::numPatterns || toPattern >= trelvo::numPatterns
        || fromPattern == toPattern)
        return;

    auto source = getSnapshot (fromPattern);
    auto target = getSnapshot (toPattern);

    const int shown = globalData.getShownPattern();
    if (shown == fromPattern)
        for (int row = 0; row <= arpSnapRow; ++row)
            updateSnapVt (source, fromPattern, row);

    target.copyPropertiesFrom (source, nullptr);
    globalData.loadSinglePatternDataFromVt (target, toPattern);

    if (shown == toPattern)
        for (int row = 0; row <= arpSnapRow; ++row)
            recallSnapState (target, row);
}

juce::ValueTree DormikAudioProcessor::getSnapshot (int pattern)
{
    ensureSnapshots();
    return mainTree.getChildWithName (ids::snapMain)
        .getChildWithName (ids::snapshotName (trelvo::clampPattern (pattern)));
}

void DormikAudioProcessor::ensureSnapshots()
{
    // A document may lack some of "snap1".."snap12" (hand edits, other tools). A pattern without
    // its snapshot would lose its edits at the next switch and never be saved, so a missing one
    // is made empty (the lane defaults), in its place among the others, without undo.
    auto snapMain = mainTree.getChildWithName (ids::snapMain);
    if (! snapMain.isValid())
    {
        snapMain = juce::ValueTree (ids::snapMain);
        mainTree.appendChild (snapMain, nullptr);
    }
    int next = 0; // where a missing snapshot goes: after the one before it
    for (int p = 0; p < trelvo::numPatterns; ++p)
    {
        const juce::Identifier name (ids::snapshotName (p));
        const auto snapshot = snapMain.getChildWithName (name);
        if (snapshot.isValid())
        {
            next = snapMain.indexOf (snapshot) + 1;
            continue;
        }
        snapMain.addChild (juce::ValueTree (name), next++, nullptr);
    }
}
