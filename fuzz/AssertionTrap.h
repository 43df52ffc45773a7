#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport
{
/** JUCE only logs a failed jassert and carries on. The fuzz build sends that line to the current
    logger (JUCE_LOG_ASSERTIONS=1, see fuzz/CMakeLists.txt), and this logger turns it into a crash,
    so libFuzzer stops at once and keeps the input that reached the assertion. */
class AssertionTrap : public juce::Logger
{
public:
    void logMessage (const juce::String& message) override
    {
        std::fprintf (stderr, "%s\n", message.toRawUTF8());
        if (message.startsWith ("JUCE Assertion failure"))
            std::abort();
    }
};

/** Call first thing in LLVMFuzzerInitialize. The logger is never deleted: JUCE may still log
    while static objects are torn down at exit. */
inline void trapJuceAssertions()
{
    static auto* trap = new AssertionTrap();
    juce::Logger::setCurrentLogger (trap);
}
} // namespace fuzzsupport
