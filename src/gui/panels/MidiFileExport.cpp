#include "gui/panels/MidiFileExport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace midiexport
{
juce::MemoryBlock fileBytes (const juce::MidiMessageSequence& rendered)
{
    juce::MidiMessageSequence track (rendered);

    // After every event that the file puts at tick 0 (ticks are rounded there): the tempo event
    // and any note of the first step, which the render may start a fraction of a tick late.
    double lastAtTickZero = 0.0;
    for (const auto* event : track)
        if (event->message.getTimeStamp() < 0.5)
            lastAtTickZero = std::max (lastAtTickZero, event->message.getTimeStamp());
    // addEvent puts it after every event already at that time.
    track.addEvent (juce::MidiMessage::textMetaEvent (3, trackName), lastAtTickZero);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    file.addTrack (track);

    juce::MemoryBlock bytes;
    juce::MemoryOutputStream out (bytes, false);
    file.writeTo (out, 1);
    out.flush();
    return bytes;
}

juce::File privateFolderIn (const juce::File& root)
{
    if (root == juce::File() || ! root.isDirectory())
        return {};

    const auto folder = root.getChildFile ("Trelvo");
    const auto path = folder.getFullPathName().toRawUTF8();
    if (::mkdir (path, 0700) != 0 && errno != EEXIST)
        return {};

    // Made now or found: only a real folder of ours that nobody else may enter will do.
    struct stat info
    {};
    if (::lstat (path, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 0077) != 0 && ::chmod (path, 0700) != 0)
        return {};
    return folder;
}

juce::File privateFolder()
{
    if (const char* runtime = std::getenv ("XDG_RUNTIME_DIR");
        runtime != nullptr && juce::File::isAbsolutePath (runtime))
        if (auto folder = privateFolderIn (juce::File (runtime)); folder != juce::File())
            return folder;

    const auto cache = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");
    if (! cache.isDirectory() && ! cache.createDirectory())
        return {};
    return privateFolderIn (cache);
}

juce::File writeFile (const juce::MidiMessageSequence& rendered, const juce::File& folder)
{
    if (folder == juce::File() || folder.isSymbolicLink() || ! folder.isDirectory())
        return {};

    const auto target = folder.getChildFile (fileName);
    const auto bytes = fileBytes (rendered);

    // Deleted again by its destructor unless it has replaced the target.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.write (bytes.getData(), bytes.getSize()))
            return {};
        out.flush();
        if (out.getStatus().failed())
            return {};
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return {};
    return target;
}
} // namespace midiexport
