#include "processor/PluginProcessor.h"
#include "model/LaneKeys.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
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
} // namespace

void DormikAudioProcessor::updateSnapVt (juce::ValueTree snapshot, int pattern, int snapRow)
{
    if (! snapshot.isValid() || snapRow < 0 || snapRow > arpSnapRow)
        return;
    pattern = trelvo::clampPattern (pattern);

    if (snapRow == arpSnapRow)
    {
        const auto& a = globalData.arp[(size_t) pattern];
        snapshot.setProperty (ids::arpDirection.snapshot, a.direction.load(), nullptr);
        snapshot.setProperty (ids::arpHold.snapshot, a.hold.load(), nullptr);
        snapshot.setProperty (ids::arpNoteOrder.snapshot, a.noteOrder.load(), nullptr);
        snapshot.setProperty (ids::arpOctaveRange.snapshot, a.octaveRange.load(), nullptr);
        snapshot.setProperty (ids::arpAdvance.snapshot, a.advance.load(), nullptr);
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
            mainTree.setProperty (r.key.live, v, nullptr);
            // An unchanged property sends no notice; the model must still take the value.
            globalData.treePropertyChanged (r.key.live, (float) v.toString().getDoubleValue());
        }
        return;
    }

    const auto& keys = ids::keyTable().lanes[(size_t) snapRow];
    const juce::var stepDefault ((double) trelvo::lanes::forSnapRow (snapRow)->defaultStep);
    mainTree.setProperty (keys.length, snapshot.getProperty (keys.snapLength, 15), nullptr);
    mainTree.setProperty (keys.direction, snapshot.getProperty (keys.snapDirection, 0), nullptr);
    for (size_t s = 0; s < trelvo::numSteps; ++s)
    {
        mainTree.setProperty (keys.step[s], snapshot.getProperty (keys.snapStep[s], stepDefault), nullptr);
        mainTree.setProperty (keys.lock[s], snapshot.getProperty (keys.snapLock[s], 0), nullptr);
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
