#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

#include <unistd.h>

namespace testsupport
{
/** A fresh folder inside the test's isolated HOME (see UserFolders.h), removed again at the end of
    the test; never the real user's preset folder. */
struct TempPresetFolder
{
    juce::File root;

    TempPresetFolder()
    {
        const char* home = std::getenv ("HOME");
        root = juce::File (home != nullptr ? juce::String (home) : juce::String ("/tmp"))
                   .getNonexistentChildFile ("presets", "", false);
        root.createDirectory();
    }

    ~TempPresetFolder()
    {
        // Read-only folders that a test left behind would stop the removal.
        for (const auto& f :
             root.findChildFiles (juce::File::findDirectories, true, "*", juce::File::FollowSymlinks::no))
            f.setReadOnly (false, false);
        root.setReadOnly (false, false);
        root.deleteRecursively (false);
    }

    /** Creates a file (and its folders) below the root with the given text. */
    juce::File write (const juce::String& relativePath, const juce::String& text = "x") const
    {
        const auto f = root.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    juce::File folder (const juce::String& relativePath) const
    {
        const auto f = root.getChildFile (relativePath);
        f.createDirectory();
        return f;
    }

    /** Paths of every file below the root, relative to it, sorted: what a failed action left. */
    juce::StringArray allFiles() const
    {
        juce::StringArray names;
        for (const auto& f : root.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            names.add (f.getRelativePathFrom (root));
        names.sort (false);
        return names;
    }
};

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}
} // namespace testsupport
