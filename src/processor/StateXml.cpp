#include "processor/PluginProcessor.h"
#include "model/DocumentValues.h"
#include "model/LaneKeys.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
#include "model/SnapshotReader.h"
#include "model/ValueConversion.h"
#include "processor/DocumentElement.h"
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

using trelvo::state::DocumentElement;
using ElementAttributes = std::vector<DocumentElement::Attribute>;

int intProperty (const juce::ValueTree& tree, const juce::Identifier& id, int fallback)
{
    return tree.hasProperty (id) ? trelvo::toIntSafe (tree.getProperty (id).toString().getDoubleValue()) : fallback;
}

int intProperty (const DocumentElement& element, const juce::Identifier& id, int fallback)
{
    const auto* value = element.find (id);
    return value != nullptr ? trelvo::toIntSafe (value->toString().getDoubleValue()) : fallback;
}

juce::var valueOr (const DocumentElement& element, const juce::Identifier& id, const juce::var& fallback)
{
    const auto* value = element.find (id);
    return value != nullptr ? *value : fallback;
}

/** The first child with this tag, compared without regard to case. */
DocumentElement* childIgnoringCase (DocumentElement& parent, const juce::String& tag)
{
    for (auto& child : parent.children)
        if (child.tag.toString().equalsIgnoreCase (tag))
            return &child;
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

/** Makes 0 the numbers that are not finite in the element and everything below it: every reader
    takes them as 0, and a control bound to a NaN property would show NaN and write it back. */
void zeroNonFiniteNumbers (DocumentElement& element)
{
    for (auto& attribute : element.attributes)
        if (isNonFiniteNumber (attribute.value))
            attribute.value = 0;
    for (auto& child : element.children)
        zeroNonFiniteNumbers (child);
}

/** The value of an attribute, or a void var when there is none. */
const juce::var& valueOf (const ElementAttributes& attributes, const juce::Identifier& name)
{
    static const juce::var none;
    for (const auto& attribute : attributes)
        if (attribute.name == name)
            return attribute.value;
    return none;
}

/** Sets an attribute's value; one the list lacks goes at its end. */
void setValue (ElementAttributes& attributes, const juce::Identifier& name, juce::var value)
{
    for (auto& attribute : attributes)
    {
        if (attribute.name == name)
        {
            attribute.value = std::move (value);
            return;
        }
    }
    attributes.emplace_back (name, std::move (value));
}

/** A saved "maintree" read for loading: its own properties and those of the pattern snapshots. */
struct SavedTree
{
    explicit SavedTree (const DocumentElement& element) : properties (element.attributes)
    {
        std::array<juce::Identifier, trelvo::numPatterns> snapshotNames;
        for (int p = 0; p < trelvo::numPatterns; ++p)
            snapshotNames[(size_t) p] = ids::snapshotName (p);

        // The snapshots are the children of the first "snapmain" (the first of each name).
        const auto* snapMain = element.child (ids::snapMain);
        hasSnapMain = snapMain != nullptr;
        if (snapMain == nullptr)
            return;
        for (const auto& snapshot : snapMain->children)
        {
            const auto* name = std::find (snapshotNames.begin(), snapshotNames.end(), snapshot.tag);
            if (name == snapshotNames.end())
                continue;
            auto*& slot = snapshots[(size_t) (name - snapshotNames.begin())];
            if (slot == nullptr)
                slot = &snapshot.attributes;
        }
    }

    /** Whether the loaded tree has this pattern's snapshot (one without "snapmain" counts as
        having twelve empty ones). */
    bool hasSnapshot (int pattern) const { return ! hasSnapMain || snapshots[(size_t) pattern] != nullptr; }

    trelvo::snapshots::LaneValues snapshot (int pattern) const
    {
        const auto* slot = snapshots[(size_t) pattern];
        return slot != nullptr ? trelvo::snapshots::LaneValues (slot->data(), slot->data() + slot->size())
                               : trelvo::snapshots::LaneValues();
    }

    ElementAttributes properties;
    bool hasSnapMain = false;
    std::array<const ElementAttributes*, trelvo::numPatterns> snapshots {}; // into the element read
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
    explicit NameSet (const ElementAttributes& properties)
    {
        addresses.reserve (properties.size());
        for (const auto& property : properties)
            addresses.push_back (addressOf (property.name));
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
    once: the recall adds those the saved properties lack, after them, in its own order. A saved
    live property that holds the snapshot's value as the model reads it keeps its own text, as
    it would through the recall. */
void copyPropertiesInto (juce::ValueTree& target, const ElementAttributes& saved,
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
    for (const auto& [name, value] : saved)
    {
        const auto field = recall != nullptr ? table.findLiveKey (name) : ids::LaneField {};
        if (field.field != ids::LaneField::Field::none)
        {
            const auto recalled = recalledValue (*recall, field);
            target.setProperty (name, trelvo::snapshots::readAlike (field, value, recalled) ? value : recalled,
                                nullptr);
        }
        else
            target.setProperty (name, value, nullptr);
    }
}

/** The live lane properties a recall of the pattern on show adds because the saved properties
    lack them, in the recall's order. */
void addMissingLiveProperties (juce::ValueTree& target, const ElementAttributes& saved,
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

bool DormikAudioProcessor::loadStateFromXML (const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    auto document = trelvo::state::readElementTree (*element);
    return document.has_value() && loadStateDocument (*document);
}

bool DormikAudioProcessor::loadStateDocument (trelvo::state::DocumentElement& document)
{
    // A document we cannot read changes nothing at all, not even the grouping of undo steps.
    // (Its readers have checked that every element can become a value tree.)
    if (! document.tag.toString().equalsIgnoreCase (stateRootTag))
        return false;
    const auto* versionValue = document.find (ids::pluginVersion);
    const auto versionText = versionValue != nullptr ? versionValue->toString() : juce::String();
    const float version = (float) versionText.getDoubleValue();
    if (versionText.isEmpty() || ! std::isfinite (version) || version < oldestReadableVersion)
        return false;
    auto* savedTree = childIgnoringCase (document, ids::mainTree);
    const auto* savedParams = childIgnoringCase (document, ids::paramsElement);
    if (savedTree != nullptr)
        zeroNonFiniteNumbers (*savedTree);

    stopTimer (timerNewUndoTransaction);

    if (const auto* name = document.find (ids::presetName))
        setPresetName (name->toString());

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
    // A migrated document without the shown pattern's snapshot fills the live lanes from the first
    // one, which a recall of the (empty) snapshot made for it must not undo.
    bool recallAtEnd = true;

    if (savedTree != nullptr)
    {
        SavedTree saved (*savedTree);
        auto& properties = saved.properties;
        if (savedTree->find (ids::generalLaneLength) == nullptr)
            setValue (properties, ids::generalLaneLength, 15);

        // The pattern index must name one of the twelve patterns before anything uses it.
        const int shown = trelvo::clampPattern (trelvo::docvalues::intOf (valueOf (properties, ids::patternSelect), 0));
        setValue (properties, ids::patternSelect, shown);
        // The live lanes copied in below belong to that pattern.
        globalData.setShownPattern (shown);

        // A missing snapshot is made empty below, so the pattern on show recalls the defaults.
        const auto shownSnapshot = saved.snapshot (shown);
        lanesRecalled = ! migrates;
        recallAtEnd = ! migrates || saved.hasSnapshot (shown);
        copyPropertiesInto (mainTree, properties, lanesRecalled ? &shownSnapshot : nullptr);
        mainTree.setProperty (ids::patternSelect, valueOf (properties, ids::patternSelect), nullptr);
        const auto* transpose = savedTree->find (ids::globalTranspose);
        mainTree.setProperty (ids::globalTranspose, transpose != nullptr ? *transpose : juce::var (12), nullptr);
        if (lanesRecalled)
            addMissingLiveProperties (mainTree, properties, shownSnapshot);

        // The saved children replace the live ones.
        for (int i = mainTree.getNumChildren(); --i >= 0;)
            mainTree.removeChild (i, nullptr);
        for (const auto& child : savedTree->children)
            mainTree.appendChild (trelvo::state::toValueTree (child), nullptr);

        ensureSnapshots();

        // One pass over each snapshot.
        for (int p = 0; p < trelvo::numPatterns; ++p)
            trelvo::snapshots::loadPattern (globalData, p == shown ? shownSnapshot : saved.snapshot (p), p);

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
        const auto params = trelvo::state::toValueTree (*savedParams);
        // The state type written is "mainparams"; the parameter state expects its own.
        juce::ValueTree retyped (parameterState.state.getType());
        retyped.copyPropertiesAndChildrenFrom (params, nullptr);
        parameterState.replaceState (retyped);
        takeTreeParametersMissingFrom (*savedParams);
        undoManager.clearUndoHistory();

        if (! isStartingUp && lockWasOn)
        {
            setValueToValueTree (rootRow, oldRoot);
            setValueToValueTree (orderRow, oldOrder);
        }

        if (migrates)
        {
            const auto* snapMain = savedTree->child (ids::snapMain);
            const int p = trelvo::clampPattern (intProperty (*savedTree, ids::patternSelect, 0));
            const auto* snapshot = snapMain != nullptr ? snapMain->child (ids::snapshotName (p)) : nullptr;
            if (snapshot == nullptr && snapMain != nullptr)
                snapshot = snapMain->child (ids::snapshotName (0));
            if (snapshot != nullptr)
            {
                for (int snapRow = 0; snapRow < trelvo::numLanes; ++snapRow)
                {
                    const auto& lane = *trelvo::lanes::forSnapRow (snapRow);
                    const auto& keys = ids::keyTable().lanes[(size_t) snapRow];
                    mainTree.setProperty (keys.length, valueOr (*snapshot, keys.snapLength, 15), nullptr);
                    mainTree.setProperty (keys.direction, valueOr (*snapshot, keys.snapDirection, 0), nullptr);
                    for (size_t s = 0; s < trelvo::numSteps; ++s)
                        mainTree.setProperty (keys.step[s], valueOr (*snapshot, keys.snapStep[s], lane.defaultStep),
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
    if (recallAtEnd)
        for (int row = lanesRecalled ? trelvo::lanes::arpSnapRow : 0; row <= trelvo::lanes::arpSnapRow; ++row)
            recallSnapState (snapshot, row);

    // A changed "Y_a" has started the pattern switch, which would store the pattern shown before
    // the load into its freshly loaded snapshot (its arpeggiator record is the old one). The load
    // has already done the switch's work, so the switch only stores and recalls this pattern.
    globalData.prevPattern.store (shown);
    return true;
}
