/*
 * Checks the name a freshly built processor reports and that it both accepts and produces MIDI.
 */
#include <gtest/gtest.h>
#include "processor/PluginProcessor.h"

TEST (ProcessorSmoke, ReportsIdentityAndMidi)
{
    DormikAudioProcessor p;
    EXPECT_EQ (p.getName(), "Trelvo");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
}
