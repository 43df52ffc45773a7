#include "processor/PluginProcessor.h"
#include "model/DocumentValues.h"
#include "model/LaneKeys.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
#include "model/SnapshotReader.h"
#include "model/ValueConversion.h"
#include "processor/StateDocument.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace ids = trelvo::ids;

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

/** A number that is not finite ("nan", "inf", "-inf", "1e999"): the whole text, blanks around it
    aside, reads as one. */
bool isNonFiniteNumber (const juce::var& value)
{
    const auto text = value.toString();
    // Digits, points and signs alone, fewer than 300 of them, are a finite number (or none); most
    // values are such.
    const char* p = text.toRawUTF8();
    while ((*p >= '0' && *p <= '9') || *p == '.' || *p == '-' || *p == '+')
        ++p;
    if (*p == 0 && p - text.toRawUTF8() < 300)
        return false;

    const auto trimmed = text.trim();
    auto end = trimmed.getCharPointer();
    return ! std::isfinite (juce::CharacterFunctions::readDoubleValue (end)) && end.isEmpty();
}

/** One element of a document as the loader reads it: its attributes as the value tree built from
    it holds them, numbers that are not finite made 0 (every reader takes them as 0, and a control
    bound to a NaN property would show NaN and write it back), and the same for its children. */
struct ReadElement
{
    juce::NamedValueSet properties;
    std::vector<int> zeroed; // properties that were not finite
    std::vector<ReadElement> children;
};

/** Checks an element and everything below it as trelvo::state::fitsValueTree does, reading
    every attribute list once; keeps what it read when given somewhere to keep it. */
bool readElement (const juce::XmlElement& xml, ReadElement* keep)
{
    if (xml.isTextElement() || ! juce::XmlElement::isValidXmlName (xml.getTagName()))
        return false;
    juce::NamedValueSet properties;
    if (! trelvo::state::readAttributes (xml, properties))
        return false;

    if (keep != nullptr)
    {
        for (int i = 0; i < properties.size(); ++i)
        {
            auto& value = *properties.getVarPointerAt (i);
            if (isNonFiniteNumber (value))
            {
                value = 0;
                keep->zeroed.push_back (i);
            }
        }
        keep->properties = std::move (properties);
    }

    for (auto* child : xml.getChildIterator())
    {
        ReadElement* keepChild = nullptr;
        if (keep != nullptr)
            keepChild = &keep->children.emplace_back();
        if (! readElement (*child, keepChild))
            return false;
    }
    return true;
}

/** Sets to 0 the properties of a tree (built from the element read) that were not finite. */
void zeroNonFiniteNumbers (const ReadElement& read, juce::ValueTree tree)
{
    for (int i : read.zeroed)
        tree.setProperty (read.properties.getName (i), 0, nullptr);
    for (size_t i = 0; i < read.children.size(); ++i)
        zeroNonFiniteNumbers (read.children[i], tree.getChild ((int) i));
}

/** A saved "maintree" read for loading: the value tree built from it, its own properties and
    those of the pattern snapshots, with numbers that are not finite as 0 throughout. */
struct SavedTree
{
    SavedTree (const juce::XmlElement& xml, ReadElement&& read) : tree (juce::ValueTree::fromXml (xml))
    {
        zeroNonFiniteNumbers (read, tree);
        properties = std::move (read.properties);

        std::array<juce::Identifier, trelvo::numPatterns> snapshotNames;
        for (int p = 0; p < trelvo::numPatterns; ++p)
            snapshotNames[(size_t) p] = ids::snapshotName (p);

        // The snapshots are the children of the first "snapmain" (the first of each name).
        for (int i = 0; i < tree.getNumChildren(); ++i)
        {
            const auto snapMain = tree.getChild (i);
            if (! snapMain.hasType (ids::snapMain))
                continue;
            hasSnapMain = true;
            auto& readSnapshots = read.children[(size_t) i].children;
            for (int k = 0; k < snapMain.getNumChildren(); ++k)
            {
                const auto* name =
                    std::find (snapshotNames.begin(), snapshotNames.end(), snapMain.getChild (k).getType());
                if (name == snapshotNames.end())
                    continue;
                auto& slot = snapshots[(size_t) (name - snapshotNames.begin())];
                if (! slot.has_value())
                    slot = std::move (readSnapshots[(size_t) k].properties);
            }
            break;
        }
    }

    /** Whether the loaded tree has this pattern's snapshot (one without "snapmain" gets twelve
        empty ones). */
    bool hasSnapshot (int pattern) const { return ! hasSnapMain || snapshots[(size_t) pattern].has_value(); }

    const juce::NamedValueSet& snapshot (int pattern) const
    {
        static const juce::NamedValueSet none;
        const auto& slot = snapshots[(size_t) pattern];
        return slot.has_value() ? *slot : none;
    }

    juce::ValueTree tree;
    juce::NamedValueSet properties;
    bool hasSnapMain = false;
    std::array<std::optional<juce::NamedValueSet>, trelvo::numPatterns> snapshots;
};

/** The value a recall of the pattern on show gives a live lane property: the snapshot's, or the
    default where the snapshot lacks the key. */
juce::var recalledValue (const trelvo::snapshots::LaneValues& snapshot, const ids::LaneField& field)
{
    if (const auto* v = snapshot.get (field))
        return *v;
    using Field = ids::LaneField::Field;
    switch (field.field)
    {
        case Field::length: return 15;
        case Field::step: return (double) trelvo::lanes::forSnapRow (field.snapRow)->defaultStep;
        case Field::direction:
        case Field::lock:
        case Field::none: break;
    }
    return 0;
}

/** Names, to ask whether a name is among them without searching a property list. */
class NameSet
{
public:
    explicit NameSet (const juce::NamedValueSet& properties)
    {
        addresses.reserve ((size_t) properties.size());
        for (int i = 0; i < properties.size(); ++i)
            addresses.push_back (addressOf (properties.getName (i)));
        std::sort (addresses.begin(), addresses.end());
    }

    bool contains (const juce::Identifier& name) const
    {
        return std::binary_search (addresses.begin(), addresses.end(), addressOf (name));
    }

private:
    // JUCE's string pool holds one object per name, so its address stands for the name.
    static const void* addressOf (const juce::Identifier& name) noexcept { return name.getCharPointer().getAddress(); }

    std::vector<const void*> addresses;
};

/** Gives target the saved properties without undo: first every property that they lack is
    removed (from the last to the first), then each saved one is set in their order; listeners
    hear the removals and the values that change. With a snapshot given, the live lane
    properties take its values as a recall of the pattern on show would, so they are written
    once: the recall adds those the saved properties lack, after them, in its own order. */
void copyPropertiesInto (juce::ValueTree& target, const juce::NamedValueSet& saved,
                         const trelvo::snapshots::LaneValues* recall)
{
    const NameSet savedNames (saved);
    for (int i = target.getNumProperties(); --i >= 0;)
    {
        const auto name = target.getPropertyName (i);
        if (! savedNames.contains (name))
            target.removeProperty (name, nullptr);
    }

    const auto& table = ids::keyTable();
    for (int i = 0; i < saved.size(); ++i)
    {
        const auto name = saved.getName (i);
        const auto field = recall != nullptr ? table.findLiveKey (name) : ids::LaneField {};
        if (field.field != ids::LaneField::Field::none)
            target.setProperty (name, recalledValue (*recall, field), nullptr);
        else
            target.setProperty (name, *saved.getVarPointerAt (i), nullptr);
    }
}

/** The live lane properties a recall of the pattern on show adds because the saved properties
    lack them, in the recall's order. */
void addMissingLiveProperties (juce::ValueTree& target, const juce::NamedValueSet& saved,
                               const trelvo::snapshots::LaneValues& recall)
{
    using Field = ids::LaneField::Field;
    const NameSet savedNames (saved);
    const auto set = [&] (const juce::Identifier& name, Field field, int snapRow, int step) {
        if (! savedNames.contains (name))
            target.setProperty (name, recalledValue (recall, { field, (juce::uint8) snapRow, (juce::uint8) step }),
                                nullptr);
    };
    const auto& table = ids::keyTable();
    for (int snapRow = 0; snapRow < trelvo::numLanes; ++snapRow)
    {
        const auto& keys = table.lanes[(size_t) snapRow];
        set (keys.length, Field::length, snapRow, 0);
        set (keys.direction, Field::direction, snapRow, 0);
        for (int s = 0; s < trelvo::numSteps; ++s)
        {
            set (keys.step[(size_t) s], Field::step, snapRow, s);
            set (keys.lock[(size_t) s], Field::lock, snapRow, s);
        }
    }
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

void DormikAudioProcessor::loadStateFromXML (const juce::XmlElement* element)
{
    // A document we cannot read changes nothing at all, not even the grouping of undo steps.
    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (stateRootTag))
        return;
    const auto versionText = element->getStringAttribute (ids::pluginVersion);
    const float version = (float) versionText.getDoubleValue();
    if (versionText.isEmpty() || ! std::isfinite (version) || version < oldestReadableVersion)
        return;
    // A value tree holds no text, and its names must be writable as XML again: the whole
    // document is checked before anything changes, and what "maintree" holds is kept.
    const auto* savedTree = childIgnoringCase (*element, ids::mainTree);
    const auto* savedParams = childIgnoringCase (*element, ids::paramsElement);
    ReadElement savedRead;
    {
        juce::NamedValueSet rootAttributes;
        if (! trelvo::state::readAttributes (*element, rootAttributes))
            return;
        for (auto* child : element->getChildIterator())
            if (! readElement (*child, child == savedTree ? &savedRead : nullptr))
                return;
    }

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

    // Older documents kept the current pattern's lanes only in its snapshot; they are migrated
    // after the parameters, and the recall at the end follows the migration.
    const bool migrates = version < firstVersionWithLiveLanes && savedTree != nullptr && savedParams != nullptr;
    // Whether the live lane properties take the shown pattern's snapshot as they are copied in,
    // which the recall at the end would otherwise do.
    bool lanesRecalled = false;

    if (savedTree != nullptr)
    {
        SavedTree saved (*savedTree, std::move (savedRead));
        auto& properties = saved.properties;
        if (! properties.contains (ids::generalLaneLength))
            properties.set (ids::generalLaneLength, 15);

        // The pattern index must name one of the twelve patterns before anything uses it.
        const int shown = trelvo::clampPattern (trelvo::docvalues::intOf (properties[ids::patternSelect], 0));
        properties.set (ids::patternSelect, shown);

        const trelvo::snapshots::LaneValues shownSnapshot (saved.snapshot (shown));
        lanesRecalled = ! migrates && saved.hasSnapshot (shown);
        copyPropertiesInto (mainTree, properties, lanesRecalled ? &shownSnapshot : nullptr);
        mainTree.setProperty (ids::patternSelect, properties[ids::patternSelect], nullptr);
        mainTree.setProperty (ids::globalTranspose, properties.getWithDefault (ids::globalTranspose, 12), nullptr);
        if (lanesRecalled)
            addMissingLiveProperties (mainTree, properties, shownSnapshot);

        // The saved children replace the live ones (they are the loader's own, so they move).
        for (int i = mainTree.getNumChildren(); --i >= 0;)
            mainTree.removeChild (i, nullptr);
        while (saved.tree.getNumChildren() > 0)
        {
            auto child = saved.tree.getChild (0);
            saved.tree.removeChild (0, nullptr);
            mainTree.appendChild (child, nullptr);
        }

        if (! mainTree.getChildWithName (ids::snapMain).isValid())
        {
            juce::ValueTree snapMain (ids::snapMain);
            for (int p = 0; p < trelvo::numPatterns; ++p)
                snapMain.appendChild (juce::ValueTree (ids::snapshotName (p)), nullptr);
            mainTree.appendChild (snapMain, nullptr);
        }

        // One pass over each snapshot.
        for (int p = 0; p < trelvo::numPatterns; ++p)
            trelvo::snapshots::loadPattern (
                globalData, p == shown ? shownSnapshot : trelvo::snapshots::LaneValues (saved.snapshot (p)), p);

        auto newScale = mainTree.getChildWithName (ids::scaleTree);
        if (! isStartingUp && newScale.isValid())
        {
            // A load never changes the user's scale lock; under the lock the scale stays.
            newScale.setProperty (ids::scaleLock, lockWasOn ? 1.0 : 0.0, nullptr); // as a fresh tree holds it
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

        if (migrates)
        {
            const auto oldTree = juce::ValueTree::fromXml (*savedTree);
            ReadElement read;
            readElement (*savedTree, &read);
            zeroNonFiniteNumbers (read, oldTree);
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
                    const auto& keys = ids::keyTable().lanes[(size_t) snapRow];
                    mainTree.setProperty (keys.length, snapshot.getProperty (keys.snapLength, 15), nullptr);
                    mainTree.setProperty (keys.direction, snapshot.getProperty (keys.snapDirection, 0), nullptr);
                    for (size_t s = 0; s < trelvo::numSteps; ++s)
                        mainTree.setProperty (keys.step[s], snapshot.getProperty (keys.snapStep[s], lane.defaultStep),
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

    // Recall the pattern on show (its lanes only where the copy has not already).
    const int shown = trelvo::clampPattern (intProperty (mainTree, ids::patternSelect, 0));
    auto snapshot = getSnapshot (shown);
    if (snapshot.isValid())
        for (int row = lanesRecalled ? trelvo::lanes::arpSnapRow : 0; row <= trelvo::lanes::arpSnapRow; ++row)
            recallSnapState (snapshot, row);

    // A changed "Y_a" has started the pattern switch, which would store the pattern shown before
    // the load into its freshly loaded snapshot (its arpeggiator record is the old one). The load
    // has already done the switch's work, so the switch only stores and recalls this pattern.
    globalData.prevPattern.store (shown);
}
