#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The file rules of the preset menus, apart from the window: names, targets and safe writes. */
namespace presetfiles
{
/** The preset extension, which saved files always get in lower case. */
inline const char* const extension = ".trelvo";

/** A file name without its leading dots (which would hide the file, and ".." names the parent)
    and leading blanks (which hide it from sight). */
juce::String withoutLeadingDotsAndBlanks (const juce::String& name);

/** The file "Save Preset as..." writes for the file the chooser gave: the same folder (never
    renamed or cleaned: "Drums, Perc" stays), the name made legal with leading dots and spaces
    dropped, and ".trelvo" in place of a trailing ".trelvo" in any case or else added. An
    invalid File when no name is left. */
juce::File saveAsTarget (const juce::File& chosen);

/** The sibling of the current preset a typed name renames it to: the name trimmed, a trailing
    ".trelvo" in any case dropped, made legal, plus ".trelvo". An invalid File when the name is
    empty or starts with a dot. */
juce::File renameTarget (const juce::File& current, const juce::String& typedName);

/** Writes bytes into a fresh file; false when it could not be written completely. */
using ByteWriter = std::function<bool (const juce::File&, const juce::MemoryBlock&)>;

/** The ByteWriter the window uses: a plain file output stream, checked after flushing. */
bool writeBytes (const juce::File& file, const juce::MemoryBlock& bytes);

/** Writes the bytes into a hidden temporary sibling of target, then renames it over target, so
    the target holds either its old or its new content, and a failed write leaves no file behind.
    Creates no folder. */
bool replaceFileSafely (const juce::File& target, const juce::MemoryBlock& bytes, const ByteWriter& writer);

/** A document as a preset file holds it: the XML declaration, CR LF line ends, lines wrapped
    after 60 columns (juce::XmlElement's default text format). */
juce::MemoryBlock presetText (const juce::XmlElement& document);

/** Asks whether an existing file may be replaced; answers later, true for yes. */
using ReplaceQuestion = std::function<void (const juce::File&, std::function<void (bool)>)>;

/**
    Runs write, at once or after a yes from ask: the chooser confirmed the file it gave
    (chosen), but a different name made from it (target) that already exists was never asked
    about.
*/
void writeAfterAsking (const juce::File& chosen, const juce::File& target, std::function<void()> write,
                       const ReplaceQuestion& ask);

/** Tells the user, without waiting for an answer, that a file action failed: a title (the
    action's name) and one sentence naming the file and the reason. */
using FailureNotice = std::function<void (const juce::String& title, const juce::String& message)>;

/** Why nothing could be written at target, in plain words ("the folder is read-only"), as far as
    the disk shows it now; when it shows nothing, the disk may be full. */
juce::String whyNotWritten (const juce::File& target);

/** The sentence of a failed action: "\"Bass.trelvo\" could not be saved: the file is read-only." */
juce::String failureMessage (const juce::String& fileName, const juce::String& failedVerb, const juce::String& reason);

/** The preset name a file stands for: its name without the extension. */
inline juce::String nameOf (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}
} // namespace presetfiles
