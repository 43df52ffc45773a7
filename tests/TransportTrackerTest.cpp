#include <gtest/gtest.h>

#include "processor/TransportTracker.h"

namespace
{
using Position = juce::AudioPlayHead::PositionInfo;

Position playingAt (double bpm, juce::Optional<double> ppq, bool playing = true)
{
    Position p;
    p.setBpm (bpm);
    p.setIsPlaying (playing);
    if (ppq)
        p.setPpqPosition (*ppq);
    return p;
}
} // namespace

TEST (TransportTracker, FullPositionsPassThrough)
{
    TransportTracker t;
    t.prepare (48000.0);
    auto p = playingAt (120.0, 3.25);
    p.setIsLooping (true);
    p.setLoopPoints (juce::AudioPlayHead::LoopPoints { 0.0, 4.0 });
    const auto out = t.update (p, 512);
    ASSERT_TRUE (out.hasValue());
    EXPECT_DOUBLE_EQ (*out->getPpqPosition(), 3.25);
    EXPECT_TRUE (out->getIsLooping());
}

TEST (TransportTracker, ContinuesTheLastPositionWhenTheHostSaysNothing)
{
    TransportTracker t;
    t.prepare (48000.0);
    t.setContinuesLastPosition (true);
    EXPECT_FALSE (t.update ({}, 512).hasValue()); // nothing known yet

    t.update (playingAt (120.0, 1.0), 24000); // half a second = one quarter at 120 bpm
    auto next = t.update ({}, 24000);
    ASSERT_TRUE (next.hasValue());
    EXPECT_TRUE (next->getIsPlaying());
    EXPECT_NEAR (*next->getPpqPosition(), 2.0, 1e-12);
    next = t.update ({}, 12000);
    EXPECT_NEAR (*next->getPpqPosition(), 3.0, 1e-12);

    // A real position always resyncs.
    const auto resync = t.update (playingAt (120.0, 8.0), 512);
    EXPECT_DOUBLE_EQ (*resync->getPpqPosition(), 8.0);

    // A stop is held until the next report.
    t.update (playingAt (120.0, 9.0, false), 512);
    next = t.update ({}, 512);
    EXPECT_FALSE (next->getIsPlaying());
    EXPECT_DOUBLE_EQ (*next->getPpqPosition(), 9.0);

    // Formats that report every block: no report means no position.
    t.setContinuesLastPosition (false);
    t.update (playingAt (120.0, 1.0), 512);
    EXPECT_FALSE (t.update ({}, 512).hasValue());
}

TEST (TransportTracker, DerivesQuarterNotesFromFrameOrBar)
{
    TransportTracker t;
    t.prepare (48000.0);

    auto fromFrame = playingAt (120.0, {});
    fromFrame.setTimeInSamples (96000); // two seconds at 120 bpm
    fromFrame.setBarCount (7);
    EXPECT_NEAR (*t.update (fromFrame, 512)->getPpqPosition(), 4.0, 1e-12);

    auto fromBar = playingAt (120.0, {});
    fromBar.setBarCount (3);
    fromBar.setTimeSignature (juce::AudioPlayHead::TimeSignature { 6, 8 });
    EXPECT_NEAR (*t.update (fromBar, 512)->getPpqPosition(), 9.0, 1e-12);
}

TEST (TransportTracker, StandaloneRunsItsOwnTransportFromStopped)
{
    TransportTracker t;
    t.prepare (48000.0);
    t.setFreeRunning (true);

    // It opens stopped, at 120 bpm, and ignores whatever the host says.
    auto stopped = t.update (playingAt (90.0, 7.0), 24000);
    ASSERT_TRUE (stopped.hasValue());
    EXPECT_FALSE (stopped->getIsPlaying());
    EXPECT_DOUBLE_EQ (*stopped->getBpm(), 120.0);
    EXPECT_DOUBLE_EQ (*stopped->getPpqPosition(), 0.0);

    t.setOwnTransportPlaying (true);
    auto a = t.update ({}, 24000);
    auto b = t.update ({}, 24000);
    EXPECT_TRUE (a->getIsPlaying());
    EXPECT_DOUBLE_EQ (*a->getPpqPosition(), 0.0);
    EXPECT_NEAR (*b->getPpqPosition(), 1.0, 1e-12); // half a second at 120 bpm

    // A tempo applies from the next block; a stop holds the position.
    t.setOwnTempo (60.0);
    auto c = t.update ({}, 24000);
    EXPECT_DOUBLE_EQ (*c->getBpm(), 60.0);
    EXPECT_NEAR (*c->getPpqPosition(), 2.0, 1e-12);
    t.setOwnTransportPlaying (false);
    auto held = t.update ({}, 24000);
    EXPECT_FALSE (held->getIsPlaying());
    EXPECT_NEAR (*held->getPpqPosition(), 2.5, 1e-12);

    // Playing again (also when told twice) starts from the first beat.
    t.setOwnTransportPlaying (true);
    t.setOwnTransportPlaying (true);
    EXPECT_DOUBLE_EQ (*t.update ({}, 512)->getPpqPosition(), 0.0);
}
