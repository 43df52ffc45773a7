#include "HostedPlugin.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/UserFolders.h"

// The tests run on this thread, which JUCE takes as the host's message thread: both formats expect
// instances to be created and their state to be read and written there.
int main (int argc, char** argv)
{
    testsupport::isolateUserFolders ("trelvo-host-tests");
    juce::ScopedJuceInitialiser_GUI juceInit;
    ::testing::InitGoogleTest (&argc, argv);
    const auto result = RUN_ALL_TESTS();
    trelvo::host::releaseFormats();
    return result;
}
