/*
 * Advances one lane through its steps. Once per block, process() clamps the pattern and the block
 * size and lets the subclass refresh its parameters. It then decides from the advance mode whether
 * the lane moves. A move turns absoluteStep, lastStep and direction into a new position in
 * seqDirProcess(), lets the subclass write its value into the StepTuple, and publishes the
 * position when asked. Random directions draw from `random`, which setSeed() and reset() seed from
 * seedSource, so one seed reproduces a run. The shuffled order is refilled whenever it runs empty.
 */
#include "engine/RowEngineBase.h"

#include "engine/LazyMt19937.h"
#include "engine/ZuDsp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace
{
/** Remainder in 0..divisor-1 for any sign of value (divisor > 0). */
int positiveMod (juce::int64 value, int divisor) noexcept
{
    // `%` truncates toward zero, so a negative value gives a negative remainder that adding the
    // divisor lifts into range: value -3, divisor 16 gives r = -3, result 13.
    const auto r = value % divisor;
    return (int) (r < 0 ? r + divisor : r);
}

// A shuffled order can hold at most 16 stale entries before a refill gives a valid one.
constexpr int maxShuffleTakes = 2 * trelvo::numSteps + 2;
} // namespace

RowEngineBase::RowEngineBase (GlobalData& globalData, ClockContext& clockCtx, int row, bool isOffline, juce::int64 seed,
                              bool usesHeldNotes)
    : model (globalData), clockContext (clockCtx), laneRow (row), offline (isOffline), heldNoteVariant (usesHeldNotes)
{
    // Seeds the same way a later setSeed() call does, so a fresh engine and a reseeded one draw
    // alike.
    setSeed (seed);
}

juce::int64 RowEngineBase::drawSeed()
{
    std::random_device device;
    const auto high = (juce::uint64) device();
    const auto low = (juce::uint64) device();
    return (juce::int64) ((high << 32) ^ low);
}

void RowEngineBase::setSeed (juce::int64 seed)
{
    // seedSource is seeded first and then gives the lane generator its first seed; each reset()
    // takes the next value, so every reset after a given seed repeats the same sequence.
    seedSource.setSeed (seed);
    random.setSeed (seedSource.nextInt64());
}

// Default does nothing, so lastStep and direction keep their initial values (last step, forward)
// unless a subclass overrides this.
void RowEngineBase::updateParams (int)
{}
void RowEngineBase::updateParams (int, const HeldNotes&)
{}
void RowEngineBase::getStepVal (StepTuple&, juce::MidiBuffer&, int)
{}
void RowEngineBase::getStepVal (StepTuple&, juce::MidiBuffer&, int, const HeldNotes&)
{}

int RowEngineBase::getAdvMode (int)
{
    // The default ignores the pattern and reads the global advance mode.
    return model.advMode.load (std::memory_order_relaxed);
}

int RowEngineBase::stepOfClockValue (float value) noexcept
{
    // `!(value >= 0)` is true for NaN as well as negatives, and isfinite catches infinity, so all
    // of these read as step 0.
    if (! (value >= 0.0f) || ! std::isfinite (value))
        return 0;

    return (int) (zu::zudsp::clockStepOf ((double) value) % trelvo::numSteps);
}

int RowEngineBase::findStepStart (const float* values, int numSamples, int stepNumber) const noexcept
{
    // Scans for the first sample whose step equals stepNumber, e.g. 37 when the step begins at
    // sample 37; no match gives 0.
    for (int i = 0; i < numSamples; ++i)
    {
        if (stepOfClockValue (values[i]) == stepNumber)
        {
            // A step 0 that begins exactly at the host's block start is moved one sample in
            // (after any note-off there). Inside a block the engine's own sub-block starts are
            // not moved: that would put such steps a sample late.
            if (i == 0)
                return stepNumber == 0 && atHostBlockStart ? 1 : 0;
            return i;
        }
    }
    return 0;
}

void RowEngineBase::process (bool publish, bool loopEnd, juce::dsp::AudioBlock<float>& clock, StepTuple& step,
                             juce::MidiBuffer& out, int pattern, bool midiTrig, const HeldNotes& held, int numSamples)
{
    pattern = trelvo::clampPattern (pattern);
    // A clock block without channels counts as empty, so blockSize is 0 and no channel pointer is
    // read.
    const auto available = clock.getNumChannels() > 0 ? (int) clock.getNumSamples() : 0;
    blockSize = std::clamp (numSamples, 0, available);

    if (heldNoteVariant)
        updateParams (pattern, held);
    else
        updateParams (pattern);

    // updateParams may have set lastStep from the model, so it is clamped before seqDirProcess
    // uses it.
    lastStep = trelvo::clampStep (lastStep);

    const int mode = getAdvMode (pattern);
    const bool isGateLane = laneRow == gateLaneRow;

    // The gate lane follows the clock even in gate mode, because its trigger is what moves the
    // other lanes in that mode.
    if (mode == 0 || (mode == 1 && isGateLane))
    {
        if (! loopEnd && blockSize > 0)
        {
            const float* values = clock.getChannelPointer (0);
            // Only the step at the block's last sample counts, which limits the lane to one move
            // per block.
            const int e = stepOfClockValue (values[blockSize - 1]);

            if (e != clockStep || clockStepStale)
            {
                if (isGateLane)
                    clockContext.oddStep = (e & 1) != 0;

                clockStep = e;
                clockStepStale = false;
                // Counts steps across bars so directions can span them: step 3 in bar 2 with 16
                // steps gives 35.
                absoluteStep = e + (juce::int64) trelvo::numSteps * clockContext.barCount;

                if (isGateLane)
                    stepOffset = findStepStart (values, blockSize, e);

                move (step, out, pattern, held, publish);
            }
        }
    }
    else if (mode == 1)
    {
        // Gate mode: step.trigger was set earlier in this block by the gate lane, which the
        // handler runs first.
        if (step.trigger)
        {
            // Here clockStep counts moves. It starts at -1 after reset(), so the first move gives
            // absoluteStep 0.
            absoluteStep = ++clockStep;
            move (step, out, pattern, held, publish);
        }
    }
    else if (mode == 2)
    {
        // The gate lane plays no part in MIDI-trigger mode.
        if (! isGateLane && midiTrig)
        {
            absoluteStep = ++clockStep;
            move (step, out, pattern, held, publish);
        }
    }

    const auto limit = std::numeric_limits<int>::max() - std::max (numSamples, 0);
    // Saturating add: the counter stops at INT_MAX instead of overflowing.
    sampleCounter = sampleCounter >= limit ? std::numeric_limits<int>::max() : sampleCounter + std::max (numSamples, 0);
}

void RowEngineBase::move (StepTuple& step, juce::MidiBuffer& out, int pattern, const HeldNotes& held, bool publish)
{
    int tries = 0;
    seqDirProcess (tries);

    if (heldNoteVariant)
        getStepVal (step, out, pattern, held);
    else
        getStepVal (step, out, pattern);

    // Offline renders never publish the position to the model.
    if (publish && ! offline)
        model.setStepPos (position, laneRow);
}

void RowEngineBase::seqDirProcess (int& tries)
{
    const int last = trelvo::clampStep (lastStep);
    const int count = last + 1;

    switch (direction)
    {
        case 0: // forward
            position = trelvo::clampStep (positiveMod (absoluteStep, count));
            break;

        case 1: // backward
            // Backward: with last 7 and absoluteStep 10, 10 mod 8 = 2 gives position 5.
            position = std::max (last - std::min (positiveMod (absoluteStep, count), trelvo::numSteps - 1), 0);
            break;

        case 2: // pendulum
        {
            // Pendulum without repeated ends: with last 3 the period is 6, and r = 0..5 gives
            // 0,1,2,3,2,1. With last 0 the period is 0 and the position stays 0.
            const int period = 2 * last;
            if (period <= 0)
            {
                position = 0;
                break;
            }
            const int r = positiveMod (absoluteStep, period);
            position = r <= last ? r : period - r;
            break;
        }

        case 3: // pendulum with repeated ends
        {
            // With last 3 the period is 8, and r = 0..7 gives 0,1,2,3,3,2,1,0, so each end plays
            // twice.
            const int period = 2 * last + 2;
            const int r = positiveMod (absoluteStep, period);
            position = r <= last ? r : period - 1 - r;
            break;
        }

        case 4: // random
            position = trelvo::clampStep (random.nextInt (count));
            break;

        case 5: // random without repeats
            for (;;)
            {
                // After a shorter length leaves stale entries, this caps the takes; past the cap
                // the position falls back to 0 instead of looping forever.
                if (++tries > maxShuffleTakes)
                {
                    position = 0;
                    break;
                }

                if (shuffled.isEmpty())
                    generateRnd2TrigList (count);

                if (shuffled.isEmpty())
                    continue;

                // Entries left from a longer length are dropped.
                const int f = shuffled.take();
                if (f > last)
                    continue;

                position = f % trelvo::numSteps;
                break;
            }
            break;

        default: break;
    }
}

void RowEngineBase::generateRnd2TrigList (int count)
{
    shuffled.fillInOrder (count);
    // With fewer than two entries nothing is shuffled and `random` is not advanced.
    if (shuffled.pending() < 2)
        return;

    // The local generator takes one value from `random`, so each shuffle uses exactly one draw of
    // the lane's generator.
    LazyMt19937 generator ((LazyMt19937::result_type) (juce::uint32) random.nextInt());
    shuffled.shuffle (generator);
}

void RowEngineBase::reset()
{
    // -1 makes the first clock block move even onto step 0.
    clockStep = -1;
    clockStepStale = false;
    // Successive resets get different seeds, reproducible from the seed last set.
    random.setSeed (seedSource.nextInt64());
    position = 0;
    absoluteStep = 0;
    sampleCounter = 0;
    // Makes the next random-without-repeats move draw a fresh order.
    shuffled.clear();
    resetLcl();
}
