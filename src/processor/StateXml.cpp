#include "processor/PluginProcessor.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
#include "model/ValueConversion.h"
#include "processor/StateDocument.h"

namespace ids = trelvo::ids;
namespace lanekind = trelvo::ids::lanekind;

namespace
{
constexpr float oldestReadableVersion = 0.56f;
constexpr float firstVersionWithLiveLanes = 0.85f;

int intProperty (const juce::ValueTree& tree, const juce::Identifier& id, int fallback)
{
    return tree.hasProperty (id) ? trelvo::toIntSafe (tree.getProperty (id).toString().getDoubleValue()) : fallback;
}

/** The first child with this tag, compared without regard to case. */
const juce::XmlElement* childIgnoringCase (const juce::XmlElement& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;
    return nullptr;
}

/** Every reader takes a number that is not finite ("nan", "inf", "-inf") as 0, so the tree says
    0 as well: a control bound to the property would otherwise show NaN and write it back. Only
    properties whose whole text is such a number change. */
void zeroNonFiniteNumbers (juce::ValueTree tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto text = tree.getProperty (name).toString().trim();
        auto end = text.getCharPointer();
        if (! std::isfinite (juce::CharacterFunctions::readDoubleValue (end)) && end.isEmpty())
            tree.setProperty (name, 0, nullptr);
    }
    for (auto child : tree)
        zeroNonFiniteNumbers (child);
}

/** Sets every property of target to source's, removing the ones source lacks (no undo). */
void copyTreeInto (juce::ValueTree& target, const juce::ValueTree& source)
{
    for (int i = target.getNumProperties(); --i >= 0;)
    {
        const auto name = target.getPropertyName (i);
        if (! source.hasProperty (name))
            target.removeProperty (name, nullptr);
    }
    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        target.setProperty (name, source.getProperty (name), nullptr);
    }
    for (int i = target.getNumChildren(); --i >= 0;)
        target.removeChild (i, nullptr);
    for (const auto& child : source)
        target.appendChild (child.createCopy(), nullptr);
}
} // namespace

double DormikAudioProcessor::getVersionNumber()
{
    const auto parts = juce::StringArray::fromTokens (JucePlugin_VersionString, ".", "");
    if (parts.size() < 3)
        return 0.0;
    const auto patch = parts[2];
    return parts[0].getIntValue() + parts[1].getIntValue() * 0.1
           + patch.getIntValue() / std::pow (10.0, juce::jmax (1, patch.length()) + 1);
}

void DormikAudioProcessor::saveStateToXML (juce::XmlElement& element, juce::String)
{
    element.setTagName (stateRootTag);
    element.setAttribute (ids::pluginVersion, getVersionNumber());
    element.setAttribute (ids::presetName, getPresetName());

    if (const auto params = parameterState.copyState(); params.isValid())
        if (auto xml = params.createXml())
        {
            xml->setTagName (ids::paramsElement);
            element.addChildElement (xml.release());
        }

    // The pattern on show lives in the live properties; bring its snapshot up to date first.
    // Within the 10 ms of a pattern switch "Y_a" already names the next pattern while the live
    // properties still show the previous one, so ask the model which pattern is on show.
    const int shown = globalData.getShownPattern();
    auto snapshot = getSnapshot (shown);
    for (int row = 0; row <= trelvo::lanes::arpSnapRow; ++row)
        updateSnapVt (snapshot, shown, row);

    if (mainTree.isValid())
        if (auto xml = mainTree.createXml())
            element.addChildElement (xml.release());
}

juce::XmlElement DormikAudioProcessor::getXmlStateForSaveingPreset (juce::String)
{
    juce::XmlElement element (stateRootTag);
    saveStateToXML (element);
    return element;
}

void DormikAudioProcessor::loadStateFromXML (const juce::XmlElement* element)
{
    // A document we cannot read changes nothing at all, not even the grouping of undo steps.
    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (stateRootTag))
        return;
    const auto versionText = element->getStringAttribute (ids::pluginVersion);
    const float version = (float) versionText.getDoubleValue();
    if (versionText.isEmpty() || ! std::isfinite (version) || version < oldestReadableVersion)
        return;
    // A value tree holds no text, and its names must be writable as XML again.
    if (! trelvo::state::fitsValueTree (*element))
        return;

    stopTimer (timerNewUndoTransaction);

    if (element->hasAttribute (ids::presetName))
        setPresetName (element->getStringAttribute (ids::presetName));

    auto liveScale = mainTree.getChildWithName (ids::scaleTree);
    const bool lockWasOn =
        liveScale.isValid() && (double) liveScale.getProperty (ids::scaleLock, 0).toString().getDoubleValue() > 0.5;
    const auto oldScale = liveScale.createCopy();
    float oldRoot = 0.0f, oldOrder = 0.0f;
    const int rootRow = paramIdList.indexOf (ids::scaleRoot);
    const int orderRow = paramIdList.indexOf (ids::scaleOrder);
    getValueFromValueTree (oldRoot, rootRow);
    getValueFromValueTree (oldOrder, orderRow);

    const auto* savedTree = childIgnoringCase (*element, ids::mainTree);

    if (savedTree != nullptr)
    {
        auto newTree = juce::ValueTree::fromXml (*savedTree);
        zeroNonFiniteNumbers (newTree);
        if (! newTree.hasProperty (ids::generalLaneLength))
            newTree.setProperty (ids::generalLaneLength, 15, nullptr);

        // The pattern index must name one of the twelve patterns before anything uses it.
        newTree.setProperty (ids::patternSelect, trelvo::clampPattern (intProperty (newTree, ids::patternSelect, 0)),
                             nullptr);

        copyTreeInto (mainTree, newTree);
        mainTree.setProperty (ids::patternSelect, newTree.getProperty (ids::patternSelect, 0), nullptr);
        mainTree.setProperty (ids::globalTranspose, newTree.getProperty (ids::globalTranspose, 12), nullptr);

        if (! mainTree.getChildWithName (ids::snapMain).isValid())
        {
            juce::ValueTree snapMain (ids::snapMain);
            for (int p = 0; p < trelvo::numPatterns; ++p)
                snapMain.appendChild (juce::ValueTree (ids::snapshotName (p)), nullptr);
            mainTree.appendChild (snapMain, nullptr);
        }

        for (int p = 0; p < trelvo::numPatterns; ++p)
            globalData.loadSinglePatternDataFromVt (getSnapshot (p), p);

        auto newScale = mainTree.getChildWithName (ids::scaleTree);
        if (! isStartingUp && newScale.isValid())
        {
            // A load never changes the user's scale lock; under the lock the scale stays.
            newScale.setProperty (ids::scaleLock, lockWasOn ? 1 : 0, nullptr);
            if (lockWasOn)
                for (auto id : ids::noteSwitches)
                    if (newScale.hasProperty (id))
                        newScale.setProperty (id, oldScale.getProperty (id, 1), nullptr);
        }
        if (newScale.isValid())
            globalData.scaleData.setScaleTree (newScale);

        // The pattern the live properties now show.
        globalData.setShownPattern (intProperty (mainTree, ids::patternSelect, 0));
    }

    const auto* savedParams = childIgnoringCase (*element, ids::paramsElement);

    if (savedParams != nullptr)
    {
        auto params = juce::ValueTree::fromXml (*savedParams);
        params = params.isValid() ? params : juce::ValueTree (parameterState.state.getType());
        // The state type written is "mainparams"; the parameter state expects its own.
        juce::ValueTree retyped (parameterState.state.getType());
        retyped.copyPropertiesAndChildrenFrom (params, nullptr);
        parameterState.replaceState (retyped);
        undoManager.clearUndoHistory();

        if (! isStartingUp && lockWasOn)
        {
            setValueToValueTree (rootRow, oldRoot);
            setValueToValueTree (orderRow, oldOrder);
        }

        if (version < firstVersionWithLiveLanes && savedTree != nullptr)
        {
            // Older documents kept the current pattern's lanes only in its snapshot.
            const auto oldTree = juce::ValueTree::fromXml (*savedTree);
            zeroNonFiniteNumbers (oldTree);
            const auto snapMain = oldTree.getChildWithName (ids::snapMain);
            const int p = trelvo::clampPattern (intProperty (oldTree, ids::patternSelect, 0));
            auto snapshot = snapMain.getChildWithName (ids::snapshotName (p));
            if (! snapshot.isValid())
                snapshot = snapMain.getChildWithName (ids::snapshotName (0));
            if (snapshot.isValid())
            {
                for (int snapRow = 0; snapRow < trelvo::numLanes; ++snapRow)
                {
                    const auto& lane = *trelvo::lanes::forSnapRow (snapRow);
                    const auto l = ids::letterText (lane.letter);
                    mainTree.setProperty (ids::laneKey (l, lanekind::length),
                                          snapshot.getProperty (ids::snapLengthKey (l), 15), nullptr);
                    mainTree.setProperty (ids::laneKey (l, lanekind::direction),
                                          snapshot.getProperty (ids::snapDirectionKey (l), 0), nullptr);
                    for (int s = 0; s < trelvo::numSteps; ++s)
                        mainTree.setProperty (ids::laneStepKey (l, lanekind::step, s),
                                              snapshot.getProperty (ids::snapStepKey (l, s + 1), lane.defaultStep),
                                              nullptr);
                }
            }
        }
    }

    isStartingUp = false;
    undoManager.clearUndoHistory();
    startTimer (timerPostStateLoaded, 100);
    startTimer (timerPostRebuildLanes, 10);
    startTimer (timerPostUndoRefresh, 500);

    const int shown = trelvo::clampPattern (intProperty (mainTree, ids::patternSelect, 0));
    auto snapshot = getSnapshot (shown);
    if (snapshot.isValid())
        for (int row = 0; row <= trelvo::lanes::arpSnapRow; ++row)
            recallSnapState (snapshot, row);

    // A changed "Y_a" has started the pattern switch, which would store the pattern shown before
    // the load into its freshly loaded snapshot (its arpeggiator record is the old one). The load
    // has already done the switch's work, so the switch only stores and recalls this pattern.
    globalData.prevPattern.store (shown);
}
