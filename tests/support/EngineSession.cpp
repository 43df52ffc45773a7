/*
 * Runs a MainEngine block by block and records what it outputs. Each block first runs the actions
 * that are due and passes in any triggers that fall inside the block as offsets. It then builds a
 * play-head position from the scripted transport and processes the block under an AllocationGuard.
 * Output is copied with absolute sample positions, and the sample position and ppq then move
 * forward. notes(), onsets() and eventsOfKind() only scan the recording afterwards.
 */
#include "support/EngineSession.h"

#include "support/AllocationGuard.h"
#include "support/FakePlayHead.h"

namespace trelvo::test
{
EngineSession::EngineSession (double rate, int block, int preparedBlockSize)
    : data (std::make_unique<GlobalData>()), mainEngine (std::make_unique<MainEngine> (*data)), sampleRate (rate),
      blockSize (block)
{
    // These reserves run before any block and outside any guard.
    held.reserve (static_cast<size_t> (trelvo::maxHeldNotes));
    out.ensureSize (1 << 16);
    recorded.reserve (4096);
    // A preparedBlockSize of 0 or less means the engine is prepared with the running block size.
    mainEngine->prepare (sampleRate, preparedBlockSize > 0 ? preparedBlockSize : blockSize);
}

void EngineSession::setGates (const std::vector<int>& steps)
{
    // The list repeats over the steps: {1, 0} gives 1, 0, 1, 0 and so on, and an empty list sets
    // every step to 0.
    for (size_t s = 0; s < static_cast<size_t> (trelvo::numSteps); ++s)
        data->laneB.step[0][s].store (steps.empty() ? 0 : steps[s % steps.size()]);
}

void EngineSession::basicSequence (int division, float swing, float length)
{
    setGates ({ 1 });
    data->masterClock.store (division);
    data->swingAmount.store (swing);
    data->masterLength.store (length);
    data->seqMode.store (0);
    data->advMode.store (0);
    data->devicePower.store (true);
}

void EngineSession::triggerAt (juce::int64 sample)
{
    triggers.push_back (sample);
}

void EngineSession::at (juce::int64 sample, std::function<void (EngineSession&)> action)
{
    actions.push_back ({ sample, std::move (action), false });
}

juce::Optional<juce::AudioPlayHead::PositionInfo> EngineSession::buildPosition() const
{
    if (! reportsPosition)
        return PositionBuilder::none();

    PositionBuilder b;
    b.tempo (tempo).ppq (ppq).playing (playing).timeInSamples (position);
    if (looping)
        b.looping (loopStart, loopEnd);
    return b.build();
}

void EngineSession::runOneBlock()
{
    const int n = blockSize;
    const juce::int64 blockEnd = position + n;

    // An action runs before the first block whose end is past its sample. With 512-sample blocks,
    // an action at 600 runs before the block starting at 512, not at 600. The done flag makes each
    // action run once.
    for (auto& a : actions)
        if (! a.done && a.sample < blockEnd)
        {
            a.done = true;
            a.run (*this);
        }

    // Triggers are never removed. Because position only grows, each one falls in exactly one
    // block. A trigger at 700 in the block starting at 512 arrives at offset 188.
    for (auto t : triggers)
        if (t >= position && t < blockEnd)
        {
            mainEngine->setMidiTrigger (static_cast<int> (t - position));
        }

    auto pos = buildPosition();
    out.clear();

    {
        // Only processBlock is guarded, so the recording below never adds to the count.
        AllocationGuard guard;
        mainEngine->processBlock (out, pos, held, n);
        allocationCount += guard.allocations();
    }

    for (const auto meta : out)
    {
        // Events outside the block are counted but still recorded, at position plus their offset.
        if (meta.samplePosition < 0 || meta.samplePosition >= n)
            ++outsideBlock;

        RecordedEvent e;
        e.sample = position + meta.samplePosition;
        e.status = meta.data[0];
        // Bytes beyond the message's length read as 0.
        e.data1 = meta.numBytes > 1 ? meta.data[1] : 0;
        e.data2 = meta.numBytes > 2 ? meta.data[2] : 0;
        e.block = blockCount;
        recorded.push_back (e);
    }

    position = blockEnd;
    ++blockCount;

    if (playing)
    {
        // At 120 bpm and 48000 Hz, a 512-sample block moves ppq by 512 * 2 / 48000, about 0.0213.
        // Past a valid loop end, the overshoot carries over: with a loop of 0 to 4, a ppq of 4.01
        // becomes 0.01.
        ppq += static_cast<double> (n) * tempo / 60.0 / sampleRate;
        if (looping && loopEnd > loopStart && ppq >= loopEnd)
            ppq = loopStart + (ppq - loopEnd);
    }
}

void EngineSession::runBlocks (int count)
{
    for (int i = 0; i < count; ++i)
        runOneBlock();
}

void EngineSession::runUntil (juce::int64 sample)
{
    // Only whole blocks run, so position can end up to one block past the requested sample.
    while (position < sample)
        runOneBlock();
}

std::vector<RecordedEvent> EngineSession::eventsOfKind (int kind) const
{
    std::vector<RecordedEvent> result;
    for (const auto& e : recorded)
        if (e.kind() == kind)
            result.push_back (e);
    return result;
}

std::vector<PlayedNote> EngineSession::notes() const
{
    std::vector<PlayedNote> result;

    for (const auto& e : recorded)
    {
        if (e.isNoteOn())
        {
            result.push_back ({ e.data1, e.data2, e.sample, -1 });
        }
        else if (e.isNoteOff())
        {
            // A note-off closes the earliest still-open note with the same number. The channel is
            // not compared, and a note with no note-off keeps a release of -1.
            for (auto& n : result)
                if (n.release < 0 && n.note == e.data1)
                {
                    n.release = e.sample;
                    break;
                }
        }
    }

    return result;
}

std::vector<juce::int64> EngineSession::onsets() const
{
    std::vector<juce::int64> result;
    for (const auto& e : recorded)
        if (e.isNoteOn())
            result.push_back (e.sample);
    return result;
}
} // namespace trelvo::test
