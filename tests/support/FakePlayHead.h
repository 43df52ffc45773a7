#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace trelvo::test
{
/**
    Builds the host position of one block the way a host reports it: tempo, ppq, playing,
    looping with loop points, or no position at all.
*/
class PositionBuilder
{
public:
    PositionBuilder& tempo (double bpm)
    {
        info.setBpm (bpm);
        return *this;
    }
    PositionBuilder& noTempo()
    {
        info.setBpm ({});
        return *this;
    }
    PositionBuilder& ppq (double quarters)
    {
        info.setPpqPosition (quarters);
        return *this;
    }
    PositionBuilder& noPpq()
    {
        info.setPpqPosition ({});
        return *this;
    }
    PositionBuilder& playing (bool isPlaying = true)
    {
        info.setIsPlaying (isPlaying);
        return *this;
    }
    PositionBuilder& stopped() { return playing (false); }
    PositionBuilder& looping (double start, double end)
    {
        info.setIsLooping (true);
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { start, end });
        return *this;
    }
    PositionBuilder& notLooping()
    {
        info.setIsLooping (false);
        return *this;
    }
    PositionBuilder& timeInSamples (juce::int64 t)
    {
        info.setTimeInSamples (t);
        return *this;
    }

    juce::Optional<juce::AudioPlayHead::PositionInfo> build() const { return info; }
    juce::AudioPlayHead::PositionInfo get() const { return info; }

    /** A block for which the host reports nothing. */
    static juce::Optional<juce::AudioPlayHead::PositionInfo> none() { return {}; }

private:
    juce::AudioPlayHead::PositionInfo info;
};

/** A play head that reports whatever position it was last given (for processor tests). */
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    void set (juce::Optional<PositionInfo> p) { position = p; }

private:
    juce::Optional<PositionInfo> position;
};
} // namespace trelvo::test
