/*
 * Opens folders in the desktop file manager by starting "xdg-open" as a child process through the
 * replaceable runner. open keeps each started child and starts a 500-ms timer. Each tick drops the
 * children that have ended, and the timer stops once none are left.
 */
#include "gui/toolkit/FolderLauncher.h"

#include <algorithm>

FolderLauncher::FolderLauncher()
    : runner ([] (const juce::StringArray& arguments) {
          auto child = std::make_unique<juce::ChildProcess>();
          // Stream flags 0 means none of the child's output is read back. A failed start gives
          // nullptr.
          return child->start (arguments, 0) ? std::move (child) : nullptr;
      })
{}

FolderLauncher::~FolderLauncher()
{
    stopTimer();
}

bool FolderLauncher::open (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    // Relative paths and anything that is not an existing directory are refused before anything is
    // run.
    if (! juce::File::isAbsolutePath (path) || ! folder.isDirectory())
        return false;

    auto child = runner ({ "xdg-open", path });
    if (child == nullptr)
        return false;
    children.push_back (std::move (child));
    startTimer (pollMs);
    return true;
}

void FolderLauncher::timerCallback()
{
    // isRunning() waits for an ended child without blocking, which reaps it.
    children.erase (std::remove_if (children.begin(), children.end(),
                                    [] (const std::unique_ptr<juce::ChildProcess>& c) { return ! c->isRunning(); }),
                    children.end());
    // The timer only runs while children remain; the next open restarts it.
    if (children.empty())
        stopTimer();
}
