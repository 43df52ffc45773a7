#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>

namespace trelvo::host
{
/** A host transport in 4/4 whose position moves on by each processed block, as a DAW's does.
    Read on the audio thread; advance() is called there too, after each block. */
class HostPlayHead final : public juce::AudioPlayHead
{
public:
    HostPlayHead (double sampleRateToUse, double beatsPerMinute) : sampleRate (sampleRateToUse), bpm (beatsPerMinute) {}

    void advance (int numSamples) { samplePosition += numSamples; }
    void setPlaying (bool shouldPlay) { playing = shouldPlay; }
    juce::int64 getSamplePosition() const { return samplePosition; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        const auto samples = samplePosition.load();
        const auto seconds = static_cast<double> (samples) / sampleRate;
        const auto ppq = seconds * bpm / 60.0;
        const auto bar = std::floor (ppq / 4.0);

        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setIsPlaying (playing.load());
        info.setTimeInSamples (samples);
        info.setTimeInSeconds (seconds);
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (bar * 4.0);
        info.setBarCount (static_cast<juce::int64> (bar));
        return info;
    }

private:
    const double sampleRate;
    const double bpm;
    std::atomic<juce::int64> samplePosition { 0 };
    std::atomic<bool> playing { true };
};
} // namespace trelvo::host
