#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trelvo::state
{
/** The tag and attribute names met in documents as juce::Identifiers, found by their text. JUCE's
    string pool finds a name by a locked binary search that compares characters, which cost the
    load of a busy song a quarter of its time. */
class NameTable
{
public:
    /** The one table. Whoever reads a document with it holds lock() meanwhile, so documents read
        on different threads take turns (a read takes a fraction of a millisecond). It lives as
        long as the program, so a host's next restore finds the names at once. */
    static NameTable& shared();
    static std::mutex& lock();

    struct Entry
    {
        juce::Identifier name;
        std::string_view text;        // the name's own text
        juce::uint64 lastElement = 0; // the last element that held the name (see newElement)
    };

    /** The entry of the name with this text (not empty, well-formed UTF-8), made on first use. */
    Entry& find (std::string_view text);

    /** A number no element had before: an attribute whose entry already holds the element's
        number is there twice. */
    juce::uint64 newElement() noexcept { return ++elements; }

    /** The names, in order, of the last element read whose first name was this one, or nullptr.
        Elements of one kind hold the same names in the same order (every pattern snapshot, every
        parameter), so the next one is expected to hold them too. */
    using Layout = std::vector<Entry*>;
    const Layout* layoutStartingWith (const Entry* first) const noexcept;
    void rememberLayout (const Layout& names);

    /** Forgets every name once there are many (documents from outside may hold any number of
        them). Only between documents: the element numbers of the one being read are needed. */
    void trim();

private:
    std::unordered_map<std::string_view, Entry> entries; // the keys view the names' own text
    juce::uint64 elements = 0;
    std::vector<Layout> layouts; // the most recent last
};
} // namespace trelvo::state
