/*
 * Pins the colour theme's lane colours and shared constants, and the note-name tables built for
 * each base octave. It also checks the shared table, which takes its base octave from the host.
 */
#include <gtest/gtest.h>

#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/NoteDispHandler.h"

TEST (GuiNoteNames, LaneColoursByLaneRow)
{
    const juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    const struct
    {
        int row;
        juce::uint32 argb;
    } cases[] = {
        { 0, 0xffedaf91 },  { 1, 0xffffe484 },    { 2, 0xfff6c481 },  { 3, 0xffffafe4 },  { 4, 0xff9be198 },
        { 5, 0xffffafe4 },  { 6, 0xff9be198 },    { 7, 0xff9be198 },  { 8, 0xffffafe4 },  { 9, 0xff8dd0db },
        { 10, 0xff8dd0db }, { 11, 0xff8dd0db },   { 12, 0xffffafe4 }, { 13, 0xffffafe4 }, { 14, 0xffffafe4 },
        { -1, 0xffffafe4 }, { 1000, 0xffffafe4 },
    };
    // Rows -1 and 1000 return the same value as rows 12 to 14 instead of failing, so rows outside
    // the listed range fall back to that colour.
    for (const auto& c : cases)
        EXPECT_EQ (theme->getLaneColour (c.row).getARGB(), c.argb) << "lane row " << c.row;
}

TEST (GuiNoteNames, ThemeHoldsTheAnimationRateAndIsShared)
{
    const juce::SharedResourcePointer<Dormik_ColorTheme> a, b;
    // Both pointers refer to one instance, because SharedResourcePointer shares a single object
    // while any pointer to it is alive.
    EXPECT_EQ (&*a, &*b);
    EXPECT_EQ (a->animRate, 45);
    EXPECT_EQ (a->panelBackground.getARGB(), 0xff121212u);
    EXPECT_EQ (a->stepLockOff.getARGB(), 0x734e5257u);
}

TEST (GuiNoteNames, NamesForEachBaseOctave)
{
    const struct
    {
        int base;
        int note;
        const char* name;
    } cases[] = {
        { -2, 0, "-C2" }, { -2, 11, "-B2" }, { -2, 12, "-C1" }, { -2, 13, "-C#1" }, { -2, 23, "-B1" },
        { -2, 24, "C0" }, { -2, 56, "G#2" }, { -2, 60, "C3" },  { -2, 69, "A3" },   { -2, 127, "G8" },
        { -1, 0, "-C1" }, { -1, 6, "-F#1" }, { -1, 12, "C0" },  { -1, 60, "C4" },   { -1, 127, "G9" },
        { 0, 0, "C0" },   { 0, 60, "C5" },   { 0, 119, "B9" },  { 0, 120, "C10" },  { 0, 127, "G10" },
    };
    // The octave is note / 12 plus the base: with base -2, note 13 gives 1 - 2 = -1, written with
    // the minus before the letter as "-C#1".
    for (const auto& c : cases)
        EXPECT_EQ (NoteDispHandler::buildNames (c.base)[(size_t) c.note], c.name)
            << "base " << c.base << ", note " << c.note;
}

TEST (GuiNoteNames, NoFlatsNoInnerMinusAndOctaveTenOnlyFromBaseZero)
{
    for (const int base : { -2, -1, 0 })
    {
        const auto names = NoteDispHandler::buildNames (base);
        for (size_t n = 0; n < names.size(); ++n)
        {
            const auto& name = names[n];
            EXPECT_FALSE (name.containsChar ('b')) << name;
            EXPECT_EQ (name.lastIndexOfChar ('-'), name.startsWithChar ('-') ? 0 : -1) << name;
            // Two-digit octaves appear only with base 0 and from note 120 up, whose octave is 120
            // / 12 = 10.
            EXPECT_EQ (name.contains ("10"), base == 0 && n >= 120) << name;
        }
    }
}

TEST (GuiNoteNames, SharedTableUsesTheHostsNumbering)
{
    // No host in the test process is one of the named ones: middle C is C3.
    EXPECT_EQ (NoteDispHandler::hostBaseOctave(), -2);
    const juce::SharedResourcePointer<NoteDispHandler> table;
    // Note 36 is 36 / 12 = 3, minus 2, so octave 1.
    EXPECT_EQ (table->noteNames[60], "C3");
    EXPECT_EQ (table->noteNames[36], "C1");
    EXPECT_EQ (table->noteNames, NoteDispHandler::buildNames (-2));
}
