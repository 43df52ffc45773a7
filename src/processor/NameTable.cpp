/*
 * Keeps one process-wide map from name text to Entry, plus up to 16 recent layouts keyed by their
 * first entry. find adds an entry on a miss. rememberLayout replaces any layout with the same
 * first entry and drops the oldest once the limit is reached. trim clears both once the names
 * exceed 16384.
 */
#include "processor/NameTable.h"

#include <algorithm>

namespace trelvo::state
{
namespace
{
/** Far more names than our documents hold (about a thousand). */
constexpr size_t mostNamesKept = 16384;
/** Element kinds remembered (ours have six), and the most names of one (ours about 500). */
constexpr size_t mostLayoutsKept = 16;
constexpr size_t mostNamesInALayout = 4096;
} // namespace

NameTable& NameTable::shared()
{
    static NameTable table;
    return table;
}

std::mutex& NameTable::lock()
{
    static std::mutex mutex;
    return mutex;
}

NameTable::Entry& NameTable::find (std::string_view text)
{
    if (auto found = entries.find (text); found != entries.end())
        return found->second;

    const juce::Identifier name (juce::String::fromUTF8 (text.data(), (int) text.size()));
    // The key views the characters of the Identifier the entry holds, not the caller's text, so it
    // stays valid after the document's buffer is gone.
    const std::string_view ownText (name.getCharPointer().getAddress(), text.size());
    return entries.emplace (ownText, Entry { name, ownText }).first->second;
}

const NameTable::Layout* NameTable::layoutStartingWith (const Entry* first) const noexcept
{
    // Searched newest first. rememberLayout keeps at most one layout per first entry, and never
    // keeps an empty one, so front() is always valid here.
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout)
        if (layout->front() == first)
            return &*layout;
    return nullptr;
}

void NameTable::rememberLayout (const Layout& names)
{
    if (names.empty() || names.size() > mostNamesInALayout)
        return;
    layouts.erase (std::remove_if (layouts.begin(), layouts.end(),
                                   [&] (const Layout& layout) { return layout.front() == names.front(); }),
                   layouts.end());
    if (layouts.size() == mostLayoutsKept)
        layouts.erase (layouts.begin());
    layouts.push_back (names);
}

void NameTable::trim()
{
    if (entries.size() > mostNamesKept)
    {
        // Cleared first because layouts hold pointers into the map's entries.
        layouts.clear(); // they point at the entries
        entries.clear();
    }
}
} // namespace trelvo::state
