#include "engine/MainEngine.h"

#include <cmath>

namespace
{
constexpr int arpeggiatorMode = 1;
constexpr size_t chunkBufferBytes = 16384;
} // namespace

MainEngine::MainEngine (GlobalData& globalData)
    : ZuMainEngBase (globalData, globalData.clock, false, &globalData.arpDisplay, globalData.heldNotesChanged)
{
}

void MainEngine::prepare (double newSampleRate, int maxBlockSize)
{
    prepareClock (newSampleRate, maxBlockSize);
    chunkBuffer.ensureSize (chunkBufferBytes);
    reset();
}

void MainEngine::reset()
{
    model.startSync.store (startSyncFlag.load());
    resetClock();
    needsReset = false;
    freeRunning = false;
    arpLatch = false;
    // A stale loop-end mark would freeze the clock-driven lanes after a restart.
    loopEndFlag = false;
    lastLoopPpq = -1.0;
}

MainEngine::HostState MainEngine::readHost (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position) noexcept
{
    HostState h;

    if (! position.hasValue())
        return h;

    h.hasPosition = true;
    h.playing = position->getIsPlaying();

    if (const auto ppq = position->getPpqPosition())
        h.ppq = *ppq;

    if (const auto loop = position->getLoopPoints())
    {
        h.loopStart = loop->ppqStart;
        h.loopEnd = loop->ppqEnd;
    }

    if (const auto bpm = position->getBpm())
        h.tempo = *bpm;

    h.looping = position->getIsLooping() && h.loopStart <= h.ppq && h.ppq <= h.loopEnd;
    return h;
}

void MainEngine::processBlock (juce::MidiBuffer& out, juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                               HeldNotes& heldNotes, int numSamples)
{
    if (numSamples <= 0 || blockSize <= 0)
        return;

    HostState host = readHost (position);

    if (numSamples <= blockSize)
    {
        processChunk (out, host, heldNotes, numSamples);
        return;
    }

    // Longer than prepared: chunks of at most the prepared size, the host position moving on.
    for (int offset = 0; offset < numSamples;)
    {
        const int chunk = std::min (blockSize, numSamples - offset);
        chunkBuffer.clear();
        processChunk (chunkBuffer, host, heldNotes, chunk);
        out.addEvents (chunkBuffer, 0, chunk, offset);

        if (host.playing && host.tempo > 0.0)
        {
            host.ppq += static_cast<double> (chunk) * host.tempo / 60.0 / sampleRate;
            host.looping = position.hasValue() && position->getIsLooping() && host.loopStart <= host.ppq
                           && host.ppq <= host.loopEnd;
        }

        offset += chunk;
    }
}

void MainEngine::publishTempo (double tempo) noexcept
{
    model.bpm.store (tempo, std::memory_order_relaxed);
    model.beatFactor.store (1.0 / std::max (tempo, 10.0), std::memory_order_relaxed);
    setClockTempo (tempo);
}

bool MainEngine::decideStart (const HostState& host) noexcept
{
    const double ppq = host.ppq;

    if (! startSyncFlag.load (std::memory_order_relaxed))
        return ppq >= 0.0;

    if (ppq < 0.0 || (ppq < host.loopStart && host.loopStart - ppq < static_cast<double> (0.4f)))
        return false;

    const double fraction = ppq - std::floor (ppq);

    if (waitingForStart)
    {
        waitingForStart = false;
        synced = fraction < 0.09;
        return synced;
    }

    if (synced || fraction < static_cast<double> (0.1f))
    {
        synced = true;
        return true;
    }

    return false;
}

void MainEngine::processChunk (juce::MidiBuffer& out, const HostState& host, HeldNotes& held, int n)
{
    bool started = false;

    // Follow the host.
    if (host.playing)
    {
        const auto clampedTempo = static_cast<float> (std::max (host.tempo, 10.0));
        if (host.tempo != model.bpm.load (std::memory_order_relaxed) || clampedTempo != phasor.getTempo())
            publishTempo (host.tempo);

        started = decideStart (host);

        if (started && needsReset)
            reset();
    }

    model.isPlaying.store (started, std::memory_order_relaxed);

    double ppq = host.ppq;
    double blockTempo = host.tempo;
    bool runFree = false;
    auto& arp = handler.getArpEngine();
    const int pattern = model.getCurPattern();
    const bool hold = model.arp[static_cast<size_t> (pattern)].hold.load (std::memory_order_relaxed);

    // Arpeggiator with the transport stopped: held keys run the clock by themselves.
    if (! started && model.seqMode.load (std::memory_order_relaxed) == arpeggiatorMode)
    {
        if (! held.empty() && ! host.playing)
            arpLatch = true;

        if (arpLatch && (! held.empty() || (hold && arp.hasNotes())))
        {
            blockTempo = host.hasPosition ? host.tempo : 120.0;
            publishTempo (blockTempo);
            freeRunning = true;
            ppq = 0.0;
            runFree = true;
        }
    }

    if (! runFree)
    {
        if (freeRunning && needsReset)
            reset();

        if (! model.arpDisplay.isEmpty() && ! started && ! host.playing)
        {
            model.arpDisplay.clear();
            arp.resetIndices();
        }

        arpLatch = false;

        if (! started)
        {
            processStopped (out, host, n);
            return;
        }
    }

    // Running: with the host, or free.
    clock.blockSamples.store (n, std::memory_order_relaxed);
    allNotesOffArmed = true;
    allNotesOffCountdown = allNotesOffDelay;

    if (runFree)
        loopEndFlag = false;
    else
        updateLoopEnd (host, n);

    if (model.switchPending.exchange (false, std::memory_order_acq_rel))
        noteHandler.clearSlideMarks();

    runClock (n, blockTempo, started, ppq);
    runLanes (model.devicePower.load (std::memory_order_relaxed), loopEndFlag, held, out, n);
    noteHandler.processGate (out, n);

    if (flushRequested.exchange (false, std::memory_order_acq_rel))
        noteHandler.forceToNoteOffIfNes (out, n);
}

void MainEngine::updateLoopEnd (const HostState& host, int n) noexcept
{
    if (! host.looping)
    {
        // Only a loop that is still running may hold the lanes.
        loopEndFlag = false;
        return;
    }

    const double samplesPerBeat = sampleRate / (std::max (model.bpm.load (std::memory_order_relaxed), 10.0) / 60.0);

    if (host.loopEnd - (host.ppq + static_cast<double> (n) / samplesPerBeat) < 0.05 || loopEndFlag)
    {
        loopEndFlag = true;

        if (host.ppq == host.loopStart || host.ppq - host.loopStart < 0.5 || host.ppq <= lastLoopPpq)
            loopEndFlag = false;
    }

    lastLoopPpq = host.ppq;
}

void MainEngine::processStopped (juce::MidiBuffer& out, const HostState& host, int n)
{
    // Count-in: nothing is sent and sounding notes stay.
    if (host.playing && host.ppq < 0.0)
        return;

    needsReset = true;
    waitingForStart = true;

    noteHandler.releaseAllAt (out, n - 1);

    if (! allNotesOffArmed)
        return;

    allNotesOffCountdown -= n;

    if (allNotesOffCountdown < 0)
    {
        for (int note = 0; note < 128; ++note)
        {
            const juce::uint8 bytes[] = { 0x80, static_cast<juce::uint8> (note), 0 };
            out.addEvent (bytes, 3, 0);
        }

        allNotesOffArmed = false;
    }

    const int pattern = model.getCurPattern();
    if (! model.arp[static_cast<size_t> (pattern)].hold.load (std::memory_order_relaxed))
        handler.getArpEngine().clearNoteList();
}
