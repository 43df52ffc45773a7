/*
 * Runs the engine's per-block work for 3000 blocks in sequencer and in arpeggiator mode, with a
 * pattern that turns many lane features on at once, and expects no heap allocation at all.
 * allocationsDuring runs a callable inside a ScopedAllocationCount and returns the number of
 * allocations seen meanwhile. Only the loop is counted, not building the rig or NoteHandler. Each
 * block clears the rig's lists, calls the handler's process, then passes the same output to
 * NoteHandler. Triggers, held-note changes, a reset and slide clearing happen at fixed block
 * intervals. A second test shows the counter does see allocations, so a zero count is meaningful.
 */
#include "engine/NoteHandler.h"
#include "support/AllocationCounter.h"
#include "support/HandlerRig.h"

#include <gtest/gtest.h>

namespace
{
/** Every feature that touches lists at once: shuffled lanes, ratchets, CC lanes, slides. */
void busyPattern (GlobalData& d)
{
    // Uses a fixed seed so the pattern is the same on every run.
    juce::Random values (17);
    for (int s = 0; s < trelvo::numSteps; ++s)
    {
        // nextInt (4) > 0 sets about three in four laneB steps to 1.
        d.laneB.step[0][(size_t) s].store (values.nextInt (4) > 0 ? 1 : 0);
        d.laneC.step[0][(size_t) s].store (values.nextFloat());
        d.laneE.step[0][(size_t) s].store (0.5f);
        d.laneJ.step[0][(size_t) s].store (values.nextInt (2));
        d.laneO.step[0][(size_t) s].store (values.nextInt (4));
        d.laneN.step[0][(size_t) s].store (0.7f);
        d.laneK.step[0][(size_t) s].store (values.nextInt (128));
    }
    // Enables laneJ, laneO and laneK, plus laneN on the next line, so their steps are read in the
    // counted loop.
    for (auto* lane : { &d.laneJ, &d.laneO, &d.laneK })
        lane->enabled.store (true);
    d.laneN.enabled.store (true);
    d.laneK.ccNumber.store (7);
    d.laneC.direction[0].store (5);
    d.laneC.length[0].store (6);
    d.laneO.direction[0].store (5);
    d.laneJ.direction[0].store (4);
    d.laneE.direction[0].store (2);
    d.laneN.direction[0].store (3);
}

template <typename Body>
std::size_t allocationsDuring (Body&& body)
{
    testsupport::ScopedAllocationCount count;
    body();
    return count.count();
}
} // namespace

TEST (EngineRealtime, ProcessingBlocksAllocatesNothing)
{
    for (const bool arpMode : { false, true })
    {
        testsupport::HandlerRig rig;
        busyPattern (rig.data);
        rig.data.seqMode.store (arpMode ? 1 : 0);
        rig.data.arp[0].direction.store (1);
        rig.data.arp[0].octaveRange.store (2);
        rig.data.arp[0].noteOrder.store (2);
        rig.data.startSync.store (true);
        rig.held = { { 60, 0 }, { 64, 0 }, { 67, 0 } };
        rig.heldChanged.store (true);
        rig.clock.samplesPerStep = 1500.0f;

        NoteHandler output;
        constexpr int blockSize = 256;

        const auto allocations = allocationsDuring ([&] {
            for (int b = 0; b < 3000; ++b)
            {
                // The step follows a clock of 1500 samples per step at 256 samples per block. For
                // example, block 100 gives 25600 / 1500 = 17.
                const int step = (b * blockSize / 1500);
                rig.clock.barCount = step / trelvo::numSteps;
                // Every 97th block flags the held notes as changed, and every 50th sets a MIDI
                // trigger at sample b % 256 of the block.
                if (b % 97 == 0)
                    rig.heldChanged.store (true);
                if (b % 50 == 0)
                {
                    rig.clock.midiTrigger = true;
                    rig.clock.midiTriggerSample = b % blockSize;
                }
                // Halfway through, the handler is reset and the output cleared without note-offs,
                // so those calls are counted too.
                if (b == 1500)
                {
                    rig.handler.reset();
                    output.clearWithoutNoteOffs();
                }

                // Both lists are emptied before each block so they hold only that block's events.
                rig.newNotes.clear();
                rig.out.clear();
                // The second argument is true on every 400th block, the last of each 400.
                rig.handler.process (true, b % 400 == 399,
                                     rig.clockBlock.constantStep (step % trelvo::numSteps, blockSize), rig.newNotes,
                                     rig.out, rig.held, blockSize);
                output.handleNoteOn (rig.out, rig.newNotes, blockSize);
                output.processGate (rig.out, blockSize);

                // Every 500th block clears slide marks and calls forceToNoteOffIfNes, so those
                // paths run inside the count.
                if (b % 500 == 499)
                {
                    output.clearSlideMarks();
                    output.forceToNoteOffIfNes (rig.out, blockSize);
                }
            }
            // Releases all notes at the last sample after the loop, still inside the counted
            // lambda.
            output.releaseAllAt (rig.out, blockSize - 1);
        });

        EXPECT_EQ (allocations, 0u) << (arpMode ? "arpeggiator mode" : "sequencer mode");
    }
}

TEST (EngineRealtime, CounterSeesAllocations)
{
    // A vector of ten ints must allocate, so a count of zero here would mean the counter misses
    // allocations.
    const auto allocations = allocationsDuring ([] {
        std::vector<int> v (10);
        v[0] = 1;
    });
    EXPECT_GE (allocations, 1u);
}
