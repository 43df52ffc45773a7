#include "engine/MainEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
constexpr int arpeggiatorMode = 1;
constexpr double freeRunTempo = 120.0; // a free-running arpeggiator without any host position
} // namespace

MainEngine::MainEngine (GlobalData& globalData)
    : ZuMainEngBase (globalData, false, &globalData.arpDisplay, globalData.heldNotesChanged)
{}

void MainEngine::prepare (double newSampleRate, int maxBlockSize)
{
    prepareClock (newSampleRate, maxBlockSize);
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

void MainEngine::restart (juce::MidiBuffer& out)
{
    // Notes still sounding (a free-running arpeggiator's) end here, before anything new starts.
    noteHandler.releaseAllAt (out, 0);
    reset();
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
    {
        h.tempo = *bpm;
        h.hasTempo = true;
    }

    h.loopActive = position->getIsLooping();
    h.looping = h.loopActive && h.loopStart <= h.ppq && h.ppq <= h.loopEnd;
    return h;
}

MainEngine::HostState MainEngine::atOffset (const HostState& host, int offset, double quartersPerSample) noexcept
{
    if (offset <= 0 || quartersPerSample <= 0.0)
        return host;

    // From the block's start in double precision, wrapped where the host's loop wraps.
    HostState h = host;
    double ppq = host.ppq + static_cast<double> (offset) * quartersPerSample;
    const double loopLength = host.loopEnd - host.loopStart;

    if (host.loopActive && loopLength > 0.0 && host.ppq >= host.loopStart && host.ppq < host.loopEnd
        && ppq >= host.loopEnd)
        ppq = host.loopStart + std::fmod (ppq - host.loopStart, loopLength);

    h.ppq = ppq;
    h.looping = host.loopActive && host.loopStart <= ppq && ppq <= host.loopEnd;
    return h;
}

int MainEngine::samplesToBoundary (const HostState& host, double quartersPerSample) noexcept
{
    constexpr int none = std::numeric_limits<int>::max();
    if (quartersPerSample <= 0.0)
        return none;

    const auto samplesUntil = [&] (double target) {
        // The first sample at or past the target; a position a rounding error short of it counts.
        const double samples = std::ceil ((target - host.ppq) / quartersPerSample - 1.0e-6);
        return static_cast<int> (std::clamp (samples, 1.0, 1.0e9));
    };

    int limit = none;

    // The end of a count-in and the host's loop point each start a sub-block of their own.
    if (host.ppq < 0.0)
        limit = std::min (limit, samplesUntil (0.0));

    if (host.loopActive && host.loopEnd > host.loopStart && host.ppq >= host.loopStart && host.ppq < host.loopEnd)
        limit = std::min (limit, samplesUntil (host.loopEnd));

    return limit;
}

void MainEngine::processBlock (juce::MidiBuffer& out, juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                               HeldNotes& heldNotes, int numSamples)
{
    if (numSamples <= 0 || blockSize <= 0)
        return;

    const HostState host = readHost (position);

    // A trigger belongs to the block it arrived in: it is handed to the sub-block that holds
    // it and is gone with this block, whether the sequence runs or not.
    const bool trigger = std::exchange (triggerPending, false);
    const int triggerSample = std::clamp (pendingTriggerSample, 0, numSamples - 1);

    // Stopped for the whole block: the stop rules count host blocks.
    if (! host.playing && ! runsFree (host, heldNotes))
    {
        processChunk (out, host, heldNotes, numSamples);
        return;
    }

    // Running: sub-blocks short enough that none holds two steps, each with its own position.
    const double quartersPerSample = host.playing && host.tempo > 0.0 ? host.tempo / 60.0 / sampleRate : 0.0;
    const int longest = subBlockLength (host.hasPosition ? host.tempo : freeRunTempo);

    for (int offset = 0; offset < numSamples;)
    {
        const HostState sub = atOffset (host, offset, quartersPerSample);
        const int n = std::min ({ longest, numSamples - offset, samplesToBoundary (sub, quartersPerSample) });

        if (trigger && triggerSample >= offset && triggerSample < offset + n)
        {
            clock.midiTriggerSample = triggerSample - offset;
            clock.midiTrigger = true;
        }

        handler.setAtHostBlockStart (offset == 0);

        if (n == numSamples)
        {
            processChunk (out, sub, heldNotes, n);
        }
        else
        {
            subBlockBuffer.clear();
            processChunk (subBlockBuffer, sub, heldNotes, n);
            out.addEvents (subBlockBuffer, 0, n, offset);
        }

        clock.midiTrigger = false;
        offset += n;
    }
}

bool MainEngine::runsFree (const HostState& host, const HeldNotes& held) const noexcept
{
    if (model.seqMode.load (std::memory_order_relaxed) != arpeggiatorMode)
        return false;

    const bool latched = arpLatch || (! held.empty() && ! host.playing);
    const bool hold = model.arp[static_cast<size_t> (model.getCurPattern())].hold.load (std::memory_order_relaxed);
    return latched && (! held.empty() || (hold && handler.getArpEngine().hasNotes()));
}

void MainEngine::publishTempo (double tempo) noexcept
{
    model.transport.bpm.store (tempo, std::memory_order_relaxed);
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
        if (host.tempo != model.transport.bpm.load (std::memory_order_relaxed) || clampedTempo != phasor.getTempo())
            publishTempo (host.tempo);

        started = decideStart (host);

        if (started && needsReset)
            restart (out);
    }
    else if (host.hasTempo)
    {
        // Stopped: the tempo is only shown (an export takes it); the clock takes it at the start.
        model.transport.bpm.store (host.tempo, std::memory_order_relaxed);
    }

    model.transport.isPlaying.store (started, std::memory_order_relaxed);

    double ppq = host.ppq;
    double blockTempo = host.tempo;
    bool runFree = false;
    auto& arp = handler.getArpEngine();
    const bool arpMode = model.seqMode.load (std::memory_order_relaxed) == arpeggiatorMode;

    // Arpeggiator with the transport stopped: held keys run the clock by themselves.
    if (! started && arpMode)
    {
        if (! held.empty() && ! host.playing)
            arpLatch = true;

        if (runsFree (host, held))
        {
            blockTempo = host.hasPosition ? host.tempo : freeRunTempo;
            publishTempo (blockTempo);
            freeRunning = true;
            ppq = 0.0;
            runFree = true;
        }
    }

    if (! runFree)
    {
        if (freeRunning && needsReset)
            restart (out);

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
    allNotesOffArmed = true;
    allNotesOffCountdown = allNotesOffDelay;

    if (runFree)
        loopEndFlag = false;
    else
        updateLoopEnd (host, n);

    if (model.switchPending.exchange (false, std::memory_order_acq_rel))
        noteHandler.clearSlideMarks();

    // Power off silences at once: a sliding note would otherwise sound until the transport stops.
    const bool power = model.devicePower.load (std::memory_order_relaxed);
    if (! power)
    {
        noteHandler.releaseAllAt (out, 0);
        handler.clearRatchets();
    }

    runClock (n, blockTempo, started, ppq);
    model.transport.barCount.store (clock.barCount, std::memory_order_relaxed);
    runLanes (power, loopEndFlag, held, out, n);

    // An arpeggiator whose keys are all gone makes no next note to end its sliding one.
    if (arpMode && ! arp.hasNotes())
        noteHandler.clearSlideMarks();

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

    // The jump back (or any move backwards inside the loop): every clock-driven lane plays the
    // step it lands on, even one it played before the jump (a loop one step long).
    if (lastLoopPpq >= 0.0 && host.ppq < lastLoopPpq)
        handler.markClockStepsStale();

    const double samplesPerBeat =
        sampleRate / (std::max (model.transport.bpm.load (std::memory_order_relaxed), 10.0) / 60.0);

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
        for (int note = 0; note < allNotesOffEvents; ++note)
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
