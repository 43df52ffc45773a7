#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport
{
/** The plug-in reads and writes its settings, presets and exports under the user's folders: point
    HOME and the XDG folders at a fresh temporary folder before any processor is built. The folder
    is removed again when the process exits. */
inline void isolateUserFolders (const char* prefix)
{
    struct RemovedAtExit
    {
        std::string path;
        ~RemovedAtExit()
        {
            std::error_code ignored;
            if (! path.empty())
                std::filesystem::remove_all (path, ignored);
        }
    };
    static RemovedAtExit folder;

    std::string pattern = std::string ("/tmp/") + prefix + "-XXXXXX";
    if (const char* dir = ::mkdtemp (pattern.data()))
    {
        const std::string root (dir);
        folder.path = root;
        ::setenv ("HOME", root.c_str(), 1);
        ::setenv ("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv ("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        // The private folder of exported MIDI files goes here: made as the session would make it.
        const std::string runtime = root + "/runtime";
        ::mkdir (runtime.c_str(), 0700);
        ::setenv ("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
}
} // namespace testsupport
