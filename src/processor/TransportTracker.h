#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/**
    Sits between the host's play head and the engine.

    VST3 hosts report a full position every block, which passes through unchanged. JUCE's LV2
    wrapper reports a position only in blocks where the host sent one (on start, stop, locate
    and tempo changes) and, with hosts like jalv, without a quarter-note position. The tracker
    keeps the last position and continues it block by block, derives the quarter-note position
    from the frame or the bar where that is all the host gave, and resyncs on every real one.

    In the Standalone there is no host transport at all: `setFreeRunning` makes the tracker run
    a transport of its own (120 bpm, stopped until the Standalone's Play starts it).

    Audio thread only; no allocation.
*/
class TransportTracker
{
public:
    using Position = juce::AudioPlayHead::PositionInfo;

    static constexpr double freeRunningBpm = 120.0;

    /** Forgets everything and sets the sample rate used to advance positions. */
    void prepare (double newSampleRate) noexcept;

    /** Whether a block without a report continues the last position (LV2, see above). Other
        formats report every block, so a missing position there means there is none. */
    void setContinuesLastPosition (bool shouldContinue) noexcept { continuesLast = shouldContinue; }

    /** Switches the tracker's own transport on or off (Standalone). */
    void setFreeRunning (bool shouldRun) noexcept { freeRunning = shouldRun; }
    bool isFreeRunning() const noexcept { return freeRunning; }

    /** Own transport controls (Standalone only). A start begins again at the first beat. */
    void setOwnTransportPlaying (bool shouldPlay) noexcept
    {
        if (shouldPlay && ! ownPlaying)
            ownPpq = 0.0;
        ownPlaying = shouldPlay;
    }
    bool isOwnTransportPlaying() const noexcept { return ownPlaying; }
    void setOwnTempo (double bpm) noexcept { ownBpm = juce::jlimit (10.0, 999.0, bpm); }

    /** The position the engine should see for a block of numSamples, given what the host reported. */
    juce::Optional<Position> update (const juce::Optional<Position>& host, int numSamples) noexcept;

private:
    static double ppqFromPosition (const Position& p, double sampleRate, bool& found) noexcept;

    double sampleRate = 44100.0;
    bool hasLast = false;
    Position last;
    double nextPpq = 0.0; // where the last position has got to at the end of the previous block

    bool continuesLast = false;
    bool freeRunning = false;
    bool ownPlaying = false;
    double ownBpm = freeRunningBpm;
    double ownPpq = 0.0;
};
