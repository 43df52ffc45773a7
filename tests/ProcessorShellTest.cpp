/*
 * Tests the processor apart from its sequencing: the defaults and the bare tree of a new instance,
 * the accepted bus layouts, and the order of active optional lanes. It also checks that tree edits
 * reach the model, that the scale order stays one value across the window selector, the host
 * parameter, preset loads and the scale lock, and that a deleted instance gets no late callbacks.
 * The last tests cover program lists per plugin wrapper and when prepareToPlay actually prepares
 * again. Checks that depend on asynchronous work wait in pumpUntil or pump.
 */
#include "ProcessorTestSupport.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

using namespace testsupport;

TEST (ProcessorShell, FreshInstanceHasDefaultsAndTheBareTree)
{
    DormikAudioProcessor p;
    EXPECT_EQ (p.getName(), "Trelvo");
    EXPECT_EQ (p.getGlobalData().masterClock.load(), 7);
    EXPECT_FLOAT_EQ (p.getGlobalData().masterVelocity.load(), 0.79f);
    EXPECT_EQ (p.getGlobalData().scaleData.processOrder.load(), 0); // transposition before the scale
    EXPECT_TRUE (p.getGlobalData().scaleData.rootShift.load());
    // A new instance exposes 88 host parameters.
    EXPECT_EQ (p.getParameters().size(), 88);

    auto tree = p.getMainTree();
    EXPECT_EQ (tree.getType().toString(), "maintree");
    // The bare tree holds only an empty "roworder", a "snapmain" with twelve empty snapshots named
    // snap1 to snap12, and a "scaletree" with 13 properties.
    EXPECT_EQ (tree.getNumProperties(), 1);
    EXPECT_EQ (tree.getProperty ("roworder").toString(), "");
    ASSERT_EQ (tree.getNumChildren(), 2);
    const auto snapMain = tree.getChild (0);
    EXPECT_EQ (snapMain.getType().toString(), "snapmain");
    ASSERT_EQ (snapMain.getNumChildren(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (snapMain.getChild (i).getType().toString(), "snap" + juce::String (i + 1));
        EXPECT_EQ (snapMain.getChild (i).getNumProperties(), 0);
    }
    const auto scale = tree.getChild (1);
    EXPECT_EQ (scale.getType().toString(), "scaletree");
    EXPECT_EQ (scale.getNumProperties(), 13);
    EXPECT_EQ ((int) scale.getProperty ("Z_f5"), 1);
    EXPECT_EQ ((double) scale.getProperty ("Z_g"), 0.0);
    EXPECT_EQ (p.getPresetName(), "");
}

TEST (ProcessorShell, BusLayouts)
{
    DormikAudioProcessor p;
    using Set = juce::AudioChannelSet;
    // Builds a layout with at most one input and one output bus. Passing nullopt leaves that side
    // with no bus.
    auto layout = [] (std::optional<Set> in, std::optional<Set> out) {
        juce::AudioProcessor::BusesLayout l;
        if (in)
            l.inputBuses.add (*in);
        if (out)
            l.outputBuses.add (*out);
        return l;
    };
    // Only matching mono or stereo pairs are accepted. A mismatch, a missing input or a 5.1 pair
    // is refused.
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout (std::nullopt, Set::stereo())));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
}

TEST (ProcessorShell, ActiveOptionalLanesFollowPowerAndRowOrder)
{
    DormikAudioProcessor p;
    auto rows = [&p] {
        std::vector<int> r;
        p.getCurActivePrmRowList (r);
        return r;
    };
    // Parameters 23, 25 and 83 switch on lanes F, H and O, which appear as rows 4, 6 and 13.
    p.setValueToValueTree (23, 1.0f); // F
    p.setValueToValueTree (25, 1.0f); // H
    p.setValueToValueTree (83, 1.0f); // O
    EXPECT_EQ (rows(), (std::vector<int> { 4, 6, 13 }));

    // Rows named in "roworder" come first in that order, and the active rows it leaves out follow:
    // 13 and 4, then 6.
    p.getMainTree().setProperty ("roworder", "13_4", nullptr);
    EXPECT_EQ (rows(), (std::vector<int> { 13, 4, 6 }));

    // A row switched off leaves the list even though "roworder" still names it.
    p.setValueToValueTree (83, 0.0f);
    EXPECT_EQ (rows(), (std::vector<int> { 4, 6 }));

    // Damaged orders never list a row twice or a row that is not an optional lane.
    p.getMainTree().setProperty ("roworder", "99_4_4_x_-3_2", nullptr);
    // Of "99_4_4_x_-3_2" only the first 4 is used. 99, the second 4, x, -3 and 2 are dropped, and
    // 6 is appended as an unlisted active row.
    EXPECT_EQ (rows(), (std::vector<int> { 4, 6 }));
}

TEST (ProcessorShell, TreeChangesReachTheModel)
{
    DormikAudioProcessor p;
    p.getMainTree().setProperty ("C_c4", 0.7, nullptr);
    // A step edit in the tree is in the lane model right after setProperty returns, with no pump.
    EXPECT_FLOAT_EQ (p.getGlobalData().laneC.getStep (0, 4), 0.7f);
    // The tree's selector counts from 1 and the model's order from 0, so 2 gives 1.
    p.getMainTree().setProperty ("Z_b", 2, nullptr); // "After Scale"
    EXPECT_EQ (p.getGlobalData().scaleData.processOrder.load(), 1);
    p.getMainTree().getChildWithName ("scaletree").setProperty ("Z_e3", 0, nullptr);
    // The scale tables are rebuilt later, so the test pumps until the newest tables report 11
    // notes with "Z_e3" cleared.
    EXPECT_TRUE (pumpUntil ([&] { return p.getGlobalData().scaleData.getNewestTables().numNotes == 11; }));
}

TEST (ProcessorShell, ScaleOrderIsOneSettingForTheWindowTheEngineAndTheHost)
{
    // "Z_b" is a host parameter (0 before the scale, 1 after) and the window's selector in
    // "maintree" (1 and 2): after every path both say the same and the engine plays it.
    DormikAudioProcessor p;
    const auto expectOrder = [&] (const char* path, int order) {
        SCOPED_TRACE (path);
        // A missing "Z_b" reads as 1, the selector for order 0.
        const auto selector = [&] { return (int) (double) p.getMainTree().getProperty ("Z_b", 1); };
        // The selector must read order + 1 while the host parameter's plain value reads order. The
        // engine's processOrder is checked after both have settled.
        EXPECT_TRUE (pumpUntil ([&] { return selector() == order + 1 && plainParameter (p, "Z_b") == (float) order; }));
        EXPECT_EQ (selector(), order + 1);
        EXPECT_EQ (plainParameter (p, "Z_b"), (float) order);
        EXPECT_EQ (p.getGlobalData().scaleData.processOrder.load(), order);
    };
    // Loads a state document that carries the selector and the parameter only where a value is
    // given.
    const auto load = [&] (std::optional<int> property, std::optional<int> parameter) {
        auto document = documentWith (p, "Z_b", property, parameter);
        ASSERT_TRUE (p.loadStateFromXML (document.get()));
    };
    expectOrder ("a new instance", 0);

    // The parameter is written from a thread other than the message thread, as a host may do.
    std::thread host ([&p] { p.parameterState.getParameter ("Z_b")->setValueNotifyingHost (1.0f); });
    host.join();
    expectOrder ("a host write on its own thread", 1);
    // The menu writes the selector as 1.0 for "before the scale", which moves the parameter back
    // to 0.
    p.getMainTree().setProperty ("Z_b", 1.0, nullptr); // as the window's order menu writes
    expectOrder ("the window's menu", 0);

    load (std::nullopt, 1);
    expectOrder ("a preset with the parameter only", 1);
    load (1, std::nullopt);
    expectOrder ("a preset with the selector only", 0);
    load (2, std::nullopt);
    expectOrder ("a preset with the selector only, after the scale", 1);
    // Selector 2 asks for order 1 but parameter 0 gives 0, so the parameter decides.
    load (2, 0);
    expectOrder ("a preset with both: the parameter wins", 0);
    load (std::nullopt, std::nullopt);
    expectOrder ("a preset with neither", 0);

    // Under the scale lock a load keeps the order, whatever the document holds.
    load (2, 1);
    expectOrder ("before the lock", 1);
    // Setting "Z_g" to 1 turns on the scale lock.
    p.getMainTree().getChildWithName ("scaletree").setProperty ("Z_g", 1, nullptr);
    // This document asks for order 0 both ways, yet the order stays 1.
    load (1, 0);
    expectOrder ("a preset loaded under the lock", 1);
}

TEST (ProcessorShell, ADeletedInstanceIsNeverCalledBack)
{
    // Every kind of later callback is left pending at deletion: the processor's timers, the pattern
    // switch, the scale rebuild, the undo grouping and a preset name queued from another thread.
    // The dead instance's storage then holds a pattern that any late callback would overwrite.
    constexpr unsigned char poison = 0xa5;
    constexpr auto size = sizeof (DormikAudioProcessor);
    constexpr auto alignment = std::align_val_t (alignof (DormikAudioProcessor));
    // Raw storage aligned for the processor lets each round build and destroy an instance in
    // place, then inspect the same bytes.
    auto* storage = static_cast<unsigned char*> (::operator new (size, alignment));

    for (int i = 0; i < 3; ++i)
    {
        auto* p = new (storage) DormikAudioProcessor();
        p->prepareToPlay (44100.0, 256);
        auto tree = p->getMainTree();
        tree.setProperty ("Y_a", 3, nullptr);
        tree.getChildWithName ("scaletree").setProperty ("Z_e3", 0, nullptr);
        tree.setProperty ("C_c0", 0.5, &p->getUndoManager());
        // The preset name is set on another thread and the thread is joined, so the call has
        // returned before the destructor runs.
        std::thread ([p] { p->setPresetName ("late"); }).join();
        // Drops the test's handle, so the destroyed instance is the only holder of the tree.
        tree = {};
        p->~DormikAudioProcessor();

        std::memset (storage, poison, size);
        // Any callback that ran after destruction and wrote into the instance would change a
        // poisoned byte, and the count would fall short of size.
        pump (200);
        EXPECT_EQ (std::count (storage, storage + size, poison), (std::ptrdiff_t) size) << "round " << i;
    }

    ::operator delete (storage, alignment);
}

TEST (ProcessorShell, LV2ListsNoNamelessProgram)
{
    // The LV2 bundle lists each program as a preset named after it; the other formats keep the
    // one empty program that hosts expect.
    using Processor = juce::AudioProcessor;
    struct Case
    {
        Processor::WrapperType wrapper;
        int programs;
    };
    for (auto c : { Case { Processor::wrapperType_Undefined, 1 }, Case { Processor::wrapperType_VST3, 1 },
                    Case { Processor::wrapperType_Standalone, 1 }, Case { Processor::wrapperType_LV2, 0 } })
    {
        // The wrapper type applies to the next constructed instance. It is reset right away so
        // later instances are built as undefined.
        Processor::setTypeOfNextNewPlugin (c.wrapper);
        DormikAudioProcessor p;
        Processor::setTypeOfNextNewPlugin (Processor::wrapperType_Undefined);

        EXPECT_EQ (p.getNumPrograms(), c.programs) << p.getWrapperTypeDescription (c.wrapper);
        if (c.wrapper == Processor::wrapperType_LV2)
        {
            // The loop checks that every program LV2 lists has a name. With 0 programs it checks
            // nothing.
            for (int i = 0; i < p.getNumPrograms(); ++i)
            {
                EXPECT_TRUE (p.getProgramName (i).isNotEmpty()) << i;
            }
        }
    }
}

TEST (ProcessorShell, PrepareOnlyWorksWhenTheRateChangesOrTheBlockGrows)
{
    DormikAudioProcessor p;
    struct Case
    {
        double rate;
        int block;
        double preparedRate;
        juce::uint32 preparedBlock;
    };
    // 512 then 512 again is kept. 256 is smaller and keeps 512. 1024 grows the block and prepares
    // again. A new rate prepares again even with the smaller 256.
    for (auto c : { Case { 44100.0, 512, 44100.0, 512 }, Case { 44100.0, 512, 44100.0, 512 },
                    Case { 44100.0, 256, 44100.0, 512 }, Case { 44100.0, 1024, 44100.0, 1024 },
                    Case { 48000.0, 256, 48000.0, 256 } })
    {
        p.prepareToPlay (c.rate, c.block);
        EXPECT_EQ (p.getPreparedSpec().sampleRate, c.preparedRate) << c.rate << "/" << c.block;
        EXPECT_EQ (p.getPreparedSpec().maximumBlockSize, c.preparedBlock) << c.rate << "/" << c.block;
    }
}
