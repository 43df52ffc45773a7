/*
 * Points HOME and the XDG folders at a temporary folder before JUCE starts, then runs Google Test.
 */
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/UserFolders.h"

int main (int argc, char** argv)
{
    testsupport::isolateUserFolders ("trelvo-tests");
    juce::ScopedJuceInitialiser_GUI juceInit;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
