#pragma once

// What the live checks share: a report of named checks, the screen as the X server shows it,
// and the top-level windows besides the editor's.

#include "support/MessagePump.h"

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
/** Sizes the editor for zoom 0.5, 1 and 2 (the window is fitted to the screen, so the largest
    zoom is the screen's), opens a rename dialog at each and checks that it shows whole inside the
    editor; the one below zoom 1 is captured to smallPng. open() opens the dialog, dialogOnShow()
    returns it (null once closed). */
template <typename Editor, typename Open, typename DialogOnShow>
void checkRenameDialogShowsWhole (Report& report, Editor& editor, int designHeight, Open open,
                                  DialogOnShow dialogOnShow, const juce::File& smallPng)
{
    for (const float zoom : { 0.5f, 1.0f, 2.0f })
    {
        editor.setSize (juce::roundToInt (1205.0f * zoom), juce::roundToInt ((float) designHeight * zoom));
        testsupport::pumpPast (100);
        open();
        auto* dialog = dialogOnShow();
        const auto what = "the rename dialog shows whole at zoom " + juce::String (editor.scaleFactor, 2);
        report.check (dialog != nullptr && dialog->isShowing()
                          && editor.getLocalBounds().contains (dialog->getBounds()),
                      what.toRawUTF8());
        if (dialog == nullptr)
            continue;
        if (zoom < 1.0f)
        {
            testsupport::pumpPast (100);
            captureScreen (smallPng);
        }
        dialog->exitModalState (0);
        testsupport::pumpUntil ([&] { return dialogOnShow() == nullptr; });
    }
}
} // namespace livecheck
