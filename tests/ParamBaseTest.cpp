/*
 * Tests ZuParamBase through a minimal AudioProcessor that carries it and records each parameter
 * change it hears. The checks cover the 88 parameters the host sees, with their order, ranges,
 * defaults and text conversion compared against paramProfile. They then exercise
 * setValueToValueTree and getValueFromValueTree by index: clamping, snapping, notification without
 * gestures, and refusal of bad indices, NaN and unknown IDs. The last tests check the undo
 * manager's limits and that parameter changes stay out of its history. Each test builds its own
 * processor, so no state carries over.
 */
#include <gtest/gtest.h>

#include "processor/ZuParamBase.h"

#include <climits>
#include <vector>

namespace
{
/** The smallest processor that can carry the parameter base; records every parameter change. */
class TestParamProcessor : public juce::AudioProcessor, public ZuParamBase
{
public:
    // AudioProcessor is listed first among the bases, so it is fully built before ZuParamBase
    // receives a reference to it.
    TestParamProcessor()
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          ZuParamBase (static_cast<juce::AudioProcessor&> (*this))
    {
        // Listens to every ID so that value changes show up in changes; the destructor removes the
        // same IDs.
        for (const auto& id : paramIdList)
            parameterState.addParameterListener (id, this);
    }

    ~TestParamProcessor() override
    {
        for (const auto& id : paramIdList)
            parameterState.removeParameterListener (id, this);
    }

    // Keeps the ID and plain value of every change, in order.
    void parameterChanged (const juce::String& id, float value) override { changes.push_back ({ id, value }); }
    void timerCallback (int) override {}

    const juce::String getName() const override { return "ParamBaseTest"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    struct Change
    {
        juce::String id;
        float value;
    };

    std::vector<Change> changes;
};

/** Stands in for the host: counts value changes and gestures. */
struct HostListener : juce::AudioProcessorListener
{
    // The host side sees the parameter index and the normalised value.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override
    {
        lastIndex = index;
        lastValue = newValue;
        ++numChanges;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++numGestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++numGestures; }

    int lastIndex = -1;
    float lastValue = -1.0f;
    int numChanges = 0;
    int numGestures = 0;
};

/** An undoable action of a fixed size, to make the undo manager's limits observable. */
struct SizedAction : juce::UndoableAction
{
    // Performing and undoing always succeed; only the size matters to the undo manager.
    explicit SizedAction (int unitsIn) : units (unitsIn) {}
    bool perform() override { return true; }
    bool undo() override { return true; }
    int getSizeInUnits() override { return units; }
    int units;
};

int countUndoSteps (juce::UndoManager& um)
{
    int steps = 0;

    // The cap of 1000 bounds the loop even if canUndo never turns false.
    while (um.canUndo() && steps < 1000)
    {
        um.undo();
        ++steps;
    }

    return steps;
}

std::vector<float> allValues (const ZuParamBase& base)
{
    std::vector<float> values;

    // Reads every row; the -12345 start value comes back unchanged for any row the base refuses to
    // read.
    for (int i = 0; i < 88; ++i)
    {
        float v = -12345.0f;
        base.getValueFromValueTree (v, i);
        values.push_back (v);
    }

    return values;
}
} // namespace

TEST (ParamBase, HostSeesOneGroupOf88ParametersInTableOrder)
{
    TestParamProcessor p;
    const auto& tree = p.getParameterTree();

    // All 88 parameters must sit in the one group, with none at the top level.
    EXPECT_TRUE (tree.getParameters (false).isEmpty()) << "no parameter outside the group";
    const auto groups = tree.getSubgroups (true);
    ASSERT_EQ (groups.size(), 1);
    EXPECT_EQ (groups[0]->getID(), "global");
    EXPECT_EQ (groups[0]->getName(), "Global");
    EXPECT_EQ (groups[0]->getSeparator(), " | ");
    EXPECT_EQ (groups[0]->getParameters (false).size(), 88);

    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), 88);
    EXPECT_EQ (p.parameterState.state.getType().toString(), "DORMIK");

    const auto& table = p.paramProfile;

    for (int i = 0; i < 88; ++i)
    {
        SCOPED_TRACE (i);
        auto* param = dynamic_cast<juce::AudioProcessorValueTreeState::Parameter*> (params[i]);
        ASSERT_NE (param, nullptr) << "every parameter is of the parameter state's own kind";
        EXPECT_EQ (param->getParameterIndex(), i);
        EXPECT_EQ (param->paramID, table.paramIds[i]);
        EXPECT_EQ (param->getName (1024), table.paramNames[i]);
        EXPECT_EQ (param->getVersionHint(), table.versionHints[i]);
        EXPECT_TRUE (param->isAutomatable());
        EXPECT_EQ (param->isDiscrete(), table.isDiscrete (i));
        EXPECT_TRUE (param->getLabel().isEmpty());

        const auto& range = param->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, table.paramRanges[i].start);
        EXPECT_FLOAT_EQ (range.end, table.paramRanges[i].end);
        EXPECT_FLOAT_EQ (range.interval, table.paramRanges[i].interval);
        // The default is stored normalised, so the table's plain default is converted through the
        // row's range before comparing.
        EXPECT_FLOAT_EQ (param->getDefaultValue(), range.convertTo0to1 (table.defaultValues[i]));

        // The host's texts come from the table's functions, in both directions.
        const auto defaultText = table.valueToTextFunctions[i](table.defaultValues[i], 0);
        const juce::AudioProcessorParameter& hosted = *param; // the host's view
        // The default must print as the table's text, and that text must parse back to a value
        // that prints the same.
        EXPECT_EQ (hosted.getText (hosted.getDefaultValue(), 1024), defaultText);
        EXPECT_EQ (hosted.getText (hosted.getValueForText (defaultText), 1024), defaultText);
    }
}

TEST (ParamBase, HostTextEntryUsesTheInverseRules)
{
    TestParamProcessor p;

    struct Case
    {
        int index;
        const char* text;
        float plain;
    };

    // Row 12 cannot read 'junk' and is expected to come back at 0.26, the same value '26' gives.
    const Case cases[] = { { 12, "26", 0.26f },  { 0, "OFF", 0.0f },  { 7, "Midi Trig", 2.0f }, { 52, "CC 5", 6.0f },
                           { 45, "+2", 4.0f },   { 47, "-12", 0.0f }, { 20, "50/50", 0.5f },    { 5, "25%", 0.25f },
                           { 82, "Fold", 1.0f }, { 85, "4", 3.0f },   { 12, "junk", 0.26f } };

    for (const auto& c : cases)
    {
        auto* param = p.parameterState.getParameter (p.paramIdList[c.index]);
        ASSERT_NE (param, nullptr);
        const juce::AudioProcessorParameter& hosted = *param;
        // Parsed texts are compared as plain values, converted back from the 0..1 value the host
        // works with.
        EXPECT_FLOAT_EQ (param->convertFrom0to1 (hosted.getValueForText (c.text)), c.plain) << c.index << " " << c.text;
    }
}

TEST (ParamBase, IdListAndStrings)
{
    TestParamProcessor p;

    ASSERT_EQ (p.paramIdList.size(), 88);

    for (int i = 0; i < 88; ++i)
        EXPECT_EQ (p.paramIdList[i], p.paramProfile.paramIds[i]);

    EXPECT_EQ (p.stateRootTag, "TRELVO");
    EXPECT_EQ (p.presetExtension, ".trelvo");
    EXPECT_EQ (p.presetWildcard, "*.trelvo");
}

TEST (ParamBase, StartsAtTheTableDefaults)
{
    TestParamProcessor p;

    float out = 0.0f;
    // Reads return plain values, not normalised ones.
    p.getValueFromValueTree (out, 4);
    EXPECT_FLOAT_EQ (out, 0.79f);
    p.getValueFromValueTree (out, 1);
    EXPECT_FLOAT_EQ (out, 7.0f);

    const auto values = allValues (p);

    for (int i = 0; i < 88; ++i)
        EXPECT_FLOAT_EQ (values[static_cast<size_t> (i)], p.paramProfile.defaultValues[i]) << i;
}

TEST (ParamBase, SetsPlainValuesByRow)
{
    // Each case gives the plain value to set, the plain value expected back, and the normalised
    // value the host should see, which is (plain - start) / (end - start). So swing 0.5 on -1..1
    // gives 0.75, and clock 9 on 0..13 gives 9/13; rows with interval 1 snap, so 0.7 gives 1 and
    // 5.4 gives 5.
    struct Case
    {
        int index;
        float value;
        float storedPlain;
        float storedNormalised;
    };

    // clang-format off
    const Case cases[] = {
        { 1,  9.0f,    9.0f,    9.0f / 13.0f }, // Master Clock
        { 1,  7.0f,    7.0f,    7.0f / 13.0f },
        { 5,  -2.0f,   -1.0f,   0.0f },         // Swing: below the start
        { 5,  0.5f,    0.5f,    0.75f },
        { 5,  3.0f,    1.0f,    1.0f },
        { 52, 200.0f,  128.0f,  1.0f },         // CC number above the end
        { 52, 6.0f,    6.0f,    6.0f / 128.0f },
        { 26, 0.7f,    1.0f,    1.0f },         // snapped to the interval
        { 26, 0.3f,    0.0f,    0.0f },
        { 3,  0.333f,  0.333f,  0.333f },       // continuous
        { 48, 5.4f,    5.0f,    5.0f / 24.0f }, // interval 1 without being discrete
        { 87, 0.25f,   0.25f,   0.25f },
        { 79, -4.0f,   0.0f,    0.0f },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.index) + " <- " + juce::String (c.value));
        // A fresh processor per case, so earlier cases leave nothing behind.
        TestParamProcessor p;
        p.setValueToValueTree (c.index, c.value);

        float out = -99.0f;
        p.getValueFromValueTree (out, c.index);
        EXPECT_FLOAT_EQ (out, c.storedPlain);
        EXPECT_NEAR (p.getParameters()[c.index]->getValue(), c.storedNormalised, 1.0e-6f);
    }
}

TEST (ParamBase, SetChangesOnlyItsRow)
{
    TestParamProcessor p;
    auto before = allValues (p);

    p.setValueToValueTree (30, 1.0f);
    // Only row 30 may differ from the values read before the set.
    before[30] = 1.0f;
    EXPECT_EQ (allValues (p), before);
}

TEST (ParamBase, ListenersAndHostAreToldWithoutAGesture)
{
    TestParamProcessor p;
    HostListener host;
    p.addListener (&host);

    // Listeners get the plain 9, the host gets the normalised 9/13, and no gesture begins or ends.
    p.setValueToValueTree (1, 9.0f);

    ASSERT_EQ (p.changes.size(), 1u);
    EXPECT_EQ (p.changes[0].id, "A_b");
    EXPECT_FLOAT_EQ (p.changes[0].value, 9.0f);
    EXPECT_EQ (host.numChanges, 1);
    EXPECT_EQ (host.lastIndex, 1);
    EXPECT_NEAR (host.lastValue, 9.0f / 13.0f, 1.0e-6f);
    EXPECT_EQ (host.numGestures, 0);

    p.setValueToValueTree (45, 3.0f);
    ASSERT_EQ (p.changes.size(), 2u);
    EXPECT_EQ (p.changes[1].id, "H_e");
    EXPECT_FLOAT_EQ (p.changes[1].value, 3.0f);

    p.removeListener (&host);
}

TEST (ParamBase, BadIndexOrUnknownIdChangesNothing)
{
    TestParamProcessor p;
    HostListener host;
    p.addListener (&host);
    const auto before = allValues (p);

    // Negative, past-the-end and extreme indices must neither read nor write.
    for (int index : { -1, 88, 1000, INT_MIN, INT_MAX })
    {
        // out starts at 42.5 so that any write by a refused read would show.
        float out = 42.5f;
        p.getValueFromValueTree (out, index);
        EXPECT_FLOAT_EQ (out, 42.5f) << index;
        p.setValueToValueTree (index, 1.0f);
    }

    // A NaN from a damaged document is ignored rather than handed to the host.
    p.setValueToValueTree (3, std::numeric_limits<float>::quiet_NaN());

    // An ID the parameter state does not know.
    p.paramIdList.set (3, "nope");
    // With row 3's ID unknown to the parameter state, reading leaves out alone and writing does
    // nothing.
    float out = 42.5f;
    p.getValueFromValueTree (out, 3);
    EXPECT_FLOAT_EQ (out, 42.5f);
    p.setValueToValueTree (3, 0.1f);

    // No IDs at all yet.
    const auto ids = p.paramIdList;
    p.paramIdList.clear();
    p.getValueFromValueTree (out, 0);
    EXPECT_FLOAT_EQ (out, 42.5f);
    p.setValueToValueTree (0, 0.0f);
    p.paramIdList = ids;

    // None of the refused calls may reach the processor's listener or the host.
    EXPECT_TRUE (p.changes.empty());
    EXPECT_EQ (host.numChanges, 0);
    // ids was copied after row 3 became "nope", so restoring it brought "nope" back; row 3 gets
    // its real ID again before the values are compared.
    p.paramIdList.set (3, "A_d");
    EXPECT_EQ (allValues (p), before);

    p.removeListener (&host);
}

TEST (ParamBase, UndoManagerStartsEmptyWithItsLimits)
{
    TestParamProcessor p;
    auto& um = p.undoManager;

    EXPECT_FALSE (um.canUndo());
    EXPECT_FALSE (um.canRedo());
    EXPECT_EQ (um.getNumberOfUnitsTakenUpByStoredCommands(), 0);

    // 50 steps of 5 units: the oldest go until 200 units remain (40 steps, above the minimum of 30).
    for (int i = 0; i < 50; ++i)
    {
        um.beginNewTransaction();
        um.perform (new SizedAction (5));
    }

    EXPECT_EQ (um.getNumberOfUnitsTakenUpByStoredCommands(), 200);
    EXPECT_EQ (countUndoSteps (um), 40);

    // 50 steps of 10 units: the unit limit would keep 20, but at least 30 steps stay.
    um.clearUndoHistory();

    for (int i = 0; i < 50; ++i)
    {
        um.beginNewTransaction();
        um.perform (new SizedAction (10));
    }

    EXPECT_EQ (um.getNumberOfUnitsTakenUpByStoredCommands(), 300);
    EXPECT_EQ (countUndoSteps (um), 30);
}

TEST (ParamBase, ParameterChangesStayOutOfTheUndoHistory)
{
    TestParamProcessor p;
    p.setValueToValueTree (4, 0.3f);
    p.setValueToValueTree (1, 9.0f);
    p.parameterState.copyState(); // writes the values into the state tree, as its timer does

    // setValueToValueTree and copyState must leave the undo history empty, while the value itself
    // still reads back.
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.undoManager.getNumberOfUnitsTakenUpByStoredCommands(), 0);
    float out = 0.0f;
    p.getValueFromValueTree (out, 1);
    EXPECT_FLOAT_EQ (out, 9.0f);
}
