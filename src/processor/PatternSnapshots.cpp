#include "processor/PluginProcessor.h"
#include "model/ValueConversion.h"

namespace
{
constexpr const char* snapLetters = "BCDEFGHIJKLMNO"; // snapRow 0..13
constexpr int arpSnapRow = 14;

struct ArpKey
{
    const char* snapKey;
    const char* liveKey;
    int recallDefault;
};

constexpr ArpKey arpKeys[] = { { "P_dir", "P_a", 0 }, { "P_hld", "P_b", 0 }, { "P_ntodr", "P_c", 1 },
                               { "P_octrng", "P_d", 0 }, { "P_adv", "P_e", 1 } };
} // namespace

void DormikAudioProcessor::updateSnapVt (juce::ValueTree snapshot, int pattern, int snapRow)
{
    if (! snapshot.isValid() || snapRow < 0 || snapRow > arpSnapRow)
        return;
    pattern = trelvo::clampPattern (pattern);

    if (snapRow == arpSnapRow)
    {
        const auto& a = globalData.arp[(size_t) pattern];
        snapshot.setProperty ("P_dir", a.direction.load(), nullptr);
        snapshot.setProperty ("P_hld", a.hold.load(), nullptr);
        snapshot.setProperty ("P_ntodr", a.noteOrder.load(), nullptr);
        snapshot.setProperty ("P_octrng", a.octaveRange.load(), nullptr);
        snapshot.setProperty ("P_adv", a.advance.load(), nullptr);
        return;
    }

    const auto letter = (juce::juce_wchar) snapLetters[snapRow];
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
        for (const auto& k : arpKeys)
        {
            const auto v = snapshot.getProperty (k.snapKey, k.recallDefault);
            mainTree.setProperty (k.liveKey, v, nullptr);
            // An unchanged property sends no notice; the model must still take the value.
            globalData.treePropertyChanged (k.liveKey, (float) v.toString().getDoubleValue());
        }
        return;
    }

    const auto l = juce::String::charToString ((juce::juce_wchar) snapLetters[snapRow]);
    const auto stepDefault = defaultStepValues[(size_t) snapRow];
    mainTree.setProperty (l + "_a", snapshot.getProperty (l + "_size", 15), nullptr);
    mainTree.setProperty (l + "_b", snapshot.getProperty (l + "_dir", 0), nullptr);
    for (int k = 1; k <= trelvo::numSteps; ++k)
    {
        mainTree.setProperty (l + "_c" + juce::String (k - 1), snapshot.getProperty (l + "_stp" + juce::String (k), stepDefault), nullptr);
        mainTree.setProperty (l + "_d" + juce::String (k - 1), snapshot.getProperty (l + "_stpl" + juce::String (k), 0), nullptr);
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

    auto inSnap = getSnapshot (incoming);
    for (int row = 0; row <= arpSnapRow; ++row)
        recallSnapState (inSnap, row);

    globalData.setShownPattern (incoming);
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

    if (trelvo::toIntSafe (mainTree.getProperty ("Y_a", 0).toString().getDoubleValue()) == pattern)
        for (int row = 0; row <= arpSnapRow; ++row)
            recallSnapState (snap, row);
}

void DormikAudioProcessor::copyPasteSnapshot (int fromPattern, int toPattern)
{
    if (fromPattern < 0 || toPattern < 0 || fromPattern >= trelvo::numPatterns || toPattern >= trelvo::numPatterns
        || fromPattern == toPattern)
        return;

    auto snapMain = mainTree.getChildWithName ("snapmain");
    if (! snapMain.isValid())
    {
        snapMain = juce::ValueTree ("snapmain");
        mainTree.appendChild (snapMain, nullptr);
    }
    auto getOrCreate = [&snapMain] (int p) {
        const auto name = "snap" + juce::String (p + 1);
        auto s = snapMain.getChildWithName (name);
        if (! s.isValid())
        {
            s = juce::ValueTree (name);
            snapMain.appendChild (s, nullptr);
        }
        return s;
    };
    auto source = getOrCreate (fromPattern);
    auto target = getOrCreate (toPattern);

    const int shown = trelvo::toIntSafe (mainTree.getProperty ("Y_a", 0).toString().getDoubleValue());
    if (shown == fromPattern)
        for (int row = 0; row <= arpSnapRow; ++row)
            updateSnapVt (source, fromPattern, row);

    target.copyPropertiesFrom (source, nullptr);
    globalData.loadSinglePatternDataFromVt (target, toPattern);

    if (shown == toPattern)
        for (int row = 0; row <= arpSnapRow; ++row)
            recallSnapState (target, row);
}
