#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <vector>

/**
    Shows a folder in the desktop's file manager: runs "xdg-open" with the folder's absolute path
    as its one argument, with no shell in between, so nothing in a folder's name is ever run
    (a shell command line with the path in quotes would run "$(...)" inside it). Each child is
    kept, and polled, until it has ended, so that it is reaped. Message thread only.
*/
class FolderLauncher : private juce::Timer
{
public:
    FolderLauncher();
    ~FolderLauncher() override;

    /** Starts the file manager on an existing folder; false when there is none or it fails to start. */
    bool open (const juce::File& folder);

    /** How a command line starts: tests replace it to see the arguments and run nothing. It returns
        the started child, or nullptr when nothing was started or nothing is left to wait for. */
    using Runner = std::function<std::unique_ptr<juce::ChildProcess> (const juce::StringArray&)>;
    Runner runner;

    /** Children started and not yet seen to end. */
    int numRunning() const noexcept { return (int) children.size(); }

    static constexpr int pollMs = 500;

private:
    void timerCallback() override;

    std::vector<std::unique_ptr<juce::ChildProcess>> children;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderLauncher)
};
