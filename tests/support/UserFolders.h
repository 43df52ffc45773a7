#pragma once

#include <cstdlib>
#include <string>

namespace testsupport
{
/** The plug-in reads and writes its settings and presets under the user's folders: point HOME
    and the XDG folders at a fresh temporary folder before any processor is built. */
inline void isolateUserFolders (const char* prefix)
{
    std::string pattern = std::string ("/tmp/") + prefix + "-XXXXXX";
    if (const char* dir = ::mkdtemp (pattern.data()))
    {
        const std::string root (dir);
        ::setenv ("HOME", root.c_str(), 1);
        ::setenv ("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv ("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
}
} // namespace testsupport
