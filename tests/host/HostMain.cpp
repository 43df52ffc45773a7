#include "HostedPlugin.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

namespace
{
/** The plug-in writes its settings under the user's folders: point them at a fresh temporary one. */
void isolateUserFolders()
{
    char pattern[] = "/tmp/trelvo-host-tests-XXXXXX";
    if (const char* dir = ::mkdtemp (pattern))
    {
        const std::string root (dir);
        ::setenv ("HOME", root.c_str(), 1);
        ::setenv ("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv ("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
}
} // namespace

// The tests run on this thread, which JUCE takes as the host's message thread: both formats expect
// instances to be created and their state to be read and written there.
int main (int argc, char** argv)
{
    isolateUserFolders();
    juce::ScopedJuceInitialiser_GUI juceInit;
    ::testing::InitGoogleTest (&argc, argv);
    const auto result = RUN_ALL_TESTS();
    trelvo::host::releaseFormats();
    return result;
}
