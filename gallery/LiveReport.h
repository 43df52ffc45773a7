#pragma once

// What the live checks share: a report of named checks, the screen as the X server shows it,
// and the top-level windows besides the editor's.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace livecheck
{
/** Prints each check as "<prefix>: <what> ok|FAILED" and counts the failures. */
struct Report
{
    const char* prefix;
    int failures = 0;

    void check (bool ok, const char* what)
    {
        std::printf ("%s: %-58s %s\n", prefix, what, ok ? "ok" : "FAILED");
        failures += ok ? 0 : 1;
    }
};

/** The whole screen as the X server shows it, menus and dialogs included. */
inline bool captureScreen (const juce::File& png)
{
    juce::ChildProcess capture;
    return capture.start (juce::StringArray { "import", "-window", "root", png.getFullPathName() }, 0)
           && capture.waitForProcessToFinish (20000) && png.existsAsFile();
}

/** The showing top-level windows other than the editor's: open menus and dialogs. */
inline juce::Array<juce::Component*> otherWindows (const juce::Component& editor)
{
    juce::Array<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &editor && c->isShowing())
            windows.add (c);
    return windows;
}
} // namespace livecheck
