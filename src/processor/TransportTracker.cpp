/*
 * Turns what the host's play head reports into the position the engine sees for each block. update
 * tries three paths in order: the free-running own transport, then a host report (given a derived
 * quarter-note position and kept as the last one), then, only when continuing is enabled, the kept
 * report advanced by the block's length. prepare sets the rate every advance divides by and
 * forgets the kept position.
 */
#include "processor/TransportTracker.h"

void TransportTracker::prepare (double newSampleRate) noexcept
{
    // A rate of zero or less would divide by zero in every advance, so 44100 stands in.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    hasLast = false;
    last = {};
    nextPpq = 0.0;
}

double TransportTracker::ppqFromPosition (const Position& p, double rate, bool& found) noexcept
{
    found = true;
    if (auto ppq = p.getPpqPosition())
        return *ppq;

    const auto bpm = p.getBpm();
    // Seconds times beats per second: 88200 frames at 44100 Hz and 120 bpm give 2 s × 2 = 4
    // quarters.
    if (auto frame = p.getTimeInSamples(); frame && bpm && *bpm > 0.0)
        return (double) *frame / rate * (*bpm / 60.0);

    if (auto bar = p.getBarCount())
    {
        const auto sig = p.getTimeSignature().orFallback (juce::AudioPlayHead::TimeSignature {});
        // A 6/8 bar is 6 × 4 / 8 = 3 quarters; a zero denominator falls back to 4.
        const double quartersPerBar = sig.denominator > 0 ? sig.numerator * 4.0 / sig.denominator : 4.0;
        return (double) *bar * quartersPerBar;
    }

    found = false;
    return 0.0;
}

juce::Optional<TransportTracker::Position> TransportTracker::update (const juce::Optional<Position>& host,
                                                                     int numSamples) noexcept
{
    if (freeRunning)
    {
        Position own;
        own.setBpm (ownBpm);
        own.setIsPlaying (ownPlaying);
        own.setPpqPosition (ownPpq);
        own.setTimeSignature (juce::AudioPlayHead::TimeSignature {});
        if (ownPlaying)
            ownPpq += numSamples * ownBpm / 60.0 / sampleRate;
        return own;
    }

    if (host.hasValue())
    {
        Position p = *host;
        bool found = false;
        const double ppq = ppqFromPosition (p, sampleRate, found);
        if (found && ! p.getPpqPosition())
            p.setPpqPosition (ppq);

        last = p;
        hasLast = true;
        const double bpm = p.getBpm().orFallback (0.0);
        // A stopped transport does not advance, so the next continued block repeats this position.
        nextPpq = ppq + (p.getIsPlaying() ? numSamples * bpm / 60.0 / sampleRate : 0.0);
        return p;
    }

    if (! continuesLast || ! hasLast)
        return {};

    // No report in this block: the host's transport carries on as it last said.
    Position p = last;
    if (last.getIsPlaying())
    {
        p.setPpqPosition (nextPpq);
        if (auto t = last.getTimeInSamples())
            p.setTimeInSamples (*t); // stale, but never read by the engine
        nextPpq += numSamples * last.getBpm().orFallback (0.0) / 60.0 / sampleRate;
    }
    return p;
}
