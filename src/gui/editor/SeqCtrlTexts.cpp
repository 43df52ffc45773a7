/*
 * Turns a box's prmid and value into the same text its value box draws, using the outline entry
 * that the value-box style chooses.
 */
#include "gui/editor/SeqCtrlTexts.h"

#include "gui/toolkit/TextOutlines.h"
#include "gui/toolkit/ValueBoxStyles.h"

namespace seqctrltexts
{
juce::String valueText (int prmid, double value)
{
    const auto entry = zu::valuebox::outlineEntryFor (prmid, value);
    if (! entry.has_value())
        return {};

    switch (entry->table)
    {
        case zu::valuebox::OutlineTable::clockDivisions: return zu::outlines::clockDivisionTexts[(size_t) entry->index];
        case zu::valuebox::OutlineTable::signedNumbers:
        {
            // Signed entries are offset by 100: index 112 gives "+12", 100 gives "0", 88 gives
            // "-12".
            const int n = entry->index - 100;
            return (n > 0 ? "+" : "") + juce::String (n);
        }
        case zu::valuebox::OutlineTable::plainNumbers: return juce::String (entry->index);
    }
    return {};
}
} // namespace seqctrltexts
