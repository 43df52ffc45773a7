#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <optional>

namespace trelvo::files
{
/** A path as JUCE text, or nothing when its bytes are not valid UTF-8: JUCE could not name such
    a file, and reading a broken sequence would run past the end of the text. */
inline std::optional<juce::String> pathText (const std::filesystem::path& path)
{
    const auto bytes = path.u8string();
    if (! juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size()))
        return std::nullopt;
    return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
}
} // namespace trelvo::files
