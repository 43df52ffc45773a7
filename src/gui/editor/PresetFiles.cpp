/*
 * Turns a file the chooser gave, or a name the user typed, into the preset file to write, and
 * writes preset bytes through a hidden temporary sibling so a target is replaced whole or not at
 * all. saveAsTarget and renameTarget return an invalid File when no usable name is left.
 * presetText supplies the bytes, replaceFileSafely writes them through a ByteWriter such as
 * writeBytes, and writeAfterAsking first asks about overwriting when needed. whyNotWritten and
 * failureMessage build the sentence shown when a write fails.
 */
#include "gui/editor/PresetFiles.h"

#include <cstring>

namespace presetfiles
{
juce::String withoutLeadingDotsAndBlanks (const juce::String& name)
{
    // Skips any mix of dots and blanks, so ". .hidden" gives "hidden"; a name made only of them
    // gives an empty string.
    int start = 0;
    while (start < name.length() && (name[start] == '.' || juce::CharacterFunctions::isWhitespace (name[start])))
        ++start;
    return name.substring (start);
}

namespace
{
juce::String withoutPresetExtension (const juce::String& name)
{
    // The match ignores case and drops only one extension: "Bass.TRELVO" gives "Bass", and
    // "a.trelvo.trelvo" gives "a.trelvo".
    return name.endsWithIgnoreCase (extension) ? name.dropLastCharacters ((int) std::strlen (extension)) : name;
}
} // namespace

juce::File saveAsTarget (const juce::File& chosen)
{
    const auto folder = chosen.getParentDirectory();
    const auto legal = withoutLeadingDotsAndBlanks (juce::File::createLegalFileName (chosen.getFileName()));
    // Leading dots are dropped before the extension is removed, so a chosen ".trelvo" becomes
    // "trelvo", which is kept as the stem and saved as "trelvo.trelvo".
    const auto stem = withoutPresetExtension (legal);
    if (stem.trim().isEmpty() || chosen.getFullPathName().isEmpty())
        return {};
    // The extension is added in lower case whatever case was typed.
    return folder.getChildFile (stem + extension);
}

juce::File renameTarget (const juce::File& current, const juce::String& typedName)
{
    const auto name = withoutPresetExtension (typedName.trim()).trim();
    // Unlike save-as, a leading dot rejects the name instead of being stripped.
    if (name.isEmpty() || name.startsWithChar ('.'))
        return {};
    // The checks are repeated on the legal form, since making the name legal can change it.
    const auto legal = juce::File::createLegalFileName (name).trim();
    if (legal.isEmpty() || legal.startsWithChar ('.'))
        return {};
    return current.getSiblingFile (legal + extension);
}

bool writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::FileOutputStream out (file);
    if (out.failedToOpen())
        return false;
    if (! out.write (bytes.getData(), bytes.getSize()))
        return false;
    // Errors that only show up when buffered data reaches the disk are caught by checking the
    // status after the flush.
    out.flush();
    return out.getStatus().wasOk();
}

bool replaceFileSafely (const juce::File& target, const juce::MemoryBlock& bytes, const ByteWriter& writer)
{
    // No folder is created, so a missing parent fails here before any temporary file exists.
    if (target.getFullPathName().isEmpty() || ! target.getParentDirectory().isDirectory())
        return false;
    // Destroyed on every way out, deleting the temporary file unless it has been moved over target.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    // The existence check also fails a writer that reports success without creating the file.
    if (! writer (temporary.getFile(), bytes) || ! temporary.getFile().existsAsFile())
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

juce::MemoryBlock presetText (const juce::XmlElement& document)
{
    juce::MemoryOutputStream out;
    document.writeTo (out, juce::XmlElement::TextFormat());
    return out.getMemoryBlock();
}

juce::String whyNotWritten (const juce::File& target)
{
    if (target.getFullPathName().isEmpty())
        return "it is not a usable file name";
    const auto folder = target.getParentDirectory();
    // This check comes before the missing-folder check, because a file in the folder's place is
    // not a directory either and would otherwise be reported as missing.
    if (folder.existsAsFile())
        return "\"" + folder.getFileName() + "\" is a file, not a folder";
    if (! folder.isDirectory())
        return "the folder \"" + folder.getFullPathName() + "\" does not exist";
    if (target.isDirectory())
        return "a folder of that name is in the way";
    if (target.exists() && ! target.hasWriteAccess())
        return "the file is read-only";
    if (! folder.hasWriteAccess())
        return "the folder is read-only";
    return "the disk may be full, or the file cannot be written there";
}

juce::String failureMessage (const juce::String& fileName, const juce::String& failedVerb, const juce::String& reason)
{
    // For example "Lead.trelvo", "renamed" and "a folder of that name is in the way" give
    // "\"Lead.trelvo\" could not be renamed: a folder of that name is in the way."
    return "\"" + fileName + "\" could not be " + failedVerb + ": " + reason + ".";
}

void writeAfterAsking (const juce::File& chosen, const juce::File& target, std::function<void()> write,
                       const ReplaceQuestion& ask)
{
    // The chooser already confirmed chosen, and a target that does not exist needs no question.
    if (target == chosen || ! target.exists())
    {
        write();
        return;
    }
    // The write is moved into the answer callback and runs only on a yes; a no drops it without
    // any notice.
    ask (target, [write = std::move (write)] (bool replace) {
        if (replace)
            write();
    });
}
} // namespace presetfiles
