#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
/** Points the user folders at a fresh temporary folder so tests never touch the real settings. */
void isolateUserFolders()
{
    char pattern[] = "/tmp/trelvo-tests-XXXXXX";
    if (const char* dir = ::mkdtemp (pattern))
    {
        const std::string root (dir);
        ::setenv ("HOME", root.c_str(), 1);
        ::setenv ("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv ("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
}
} // namespace

int main (int argc, char** argv)
{
    isolateUserFolders();
    juce::ScopedJuceInitialiser_GUI juceInit;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
