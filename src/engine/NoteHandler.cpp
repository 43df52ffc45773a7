#include "engine/NoteHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
juce::uint8 channelBits (int channel) noexcept
{
    return (juce::uint8) (std::clamp (channel, 1, 16) - 1);
}

int lastSample (int numSamples) noexcept
{
    return std::max (numSamples, 1) - 1;
}
} // namespace

int NoteHandler::velocityByte (float velocity) noexcept
{
    if (! (velocity > 0.0f))
        return 0;
    // The default rounding mode sends exact halves to the even neighbour (63.5 -> 64).
    const float scaled = std::nearbyint (127.0f * std::min (velocity, 1.0f));
    return std::clamp ((int) scaled, 0, 127);
}

void NoteHandler::sendNoteOff (juce::MidiBuffer& out, const NoteInfo& note, int sample)
{
    const juce::uint8 message[3] { (juce::uint8) (0x80 | channelBits (note.channel)), (juce::uint8) (note.note & 0x7F),
                                   0 };
    out.addEvent (message, 3, std::max (sample, 0));
}

void NoteHandler::sendNoteOn (juce::MidiBuffer& out, const NoteInfo& note, int sample)
{
    const juce::uint8 message[3] { (juce::uint8) (0x90 | channelBits (note.channel)), (juce::uint8) (note.note & 0x7F),
                                   (juce::uint8) velocityByte (note.velocity) };
    out.addEvent (message, 3, std::max (sample, 0));
}

void NoteHandler::removeAt (int index) noexcept
{
    for (int i = index; i + 1 < sounding.count; ++i)
        sounding.notes[(size_t) i] = sounding.notes[(size_t) (i + 1)];
    --sounding.count;
}

void NoteHandler::append (juce::MidiBuffer& out, const NoteInfo& note, int sample)
{
    // Never expected in practice; if it happens the oldest note ends rather than hangs.
    if (sounding.count >= capacity)
    {
        sendNoteOff (out, sounding.notes[0], sample);
        removeAt (0);
    }
    sounding.notes[(size_t) sounding.count++] = note;
}

void NoteHandler::handleNoteOn (juce::MidiBuffer& out, std::vector<NoteInfo>& newNotes, int numSamples)
{
    const int maxSample = lastSample (numSamples);

    // 1. Sounding notes end, tie or overlap against each new note.
    for (int s = 0; s < sounding.count;)
    {
        auto& old = sounding.notes[(size_t) s];
        bool ends = false;

        for (auto& fresh : newNotes)
        {
            if (! old.slide || fresh.ratchet)
            {
                ends = true;
                if (fresh.offset == 0)
                    fresh.offset = 1; // the note-off must come before the note-on

                const int at = old.remaining < 0 ? 0 : std::min (fresh.offset - 1, old.remaining);
                sendNoteOff (out, old, std::clamp (at, 0, maxSample));
            }
            else if (fresh.note == old.note)
            {
                fresh.tied = true;
                if (fresh.slide)
                {
                    old.overlapPending = false;
                }
                else
                {
                    old.overlapPending = true;
                    old.overlapLength = fresh.remaining;
                }
                break;
            }
            else
            {
                // The old note sounds on briefly under the new one.
                old.overlapPending = true;
                old.overlapLength = old.remaining > fresh.remaining ? std::max (fresh.remaining - 1, 0)
                                                                    : std::max (fresh.remaining / 4, 16);
            }
        }

        if (ends)
            removeAt (s);
        else
            ++s;
    }

    // 2. Tied notes continue a sounding one and are not sent.
    for (auto& fresh : newNotes)
        if (fresh.tied)
            fresh.note = -1;

    // 3. Overlaps take effect: from now on those notes count down.
    for (int s = 0; s < sounding.count; ++s)
    {
        auto& old = sounding.notes[(size_t) s];
        if (old.overlapPending)
        {
            old.overlapPending = false;
            old.slide = false;
            old.remaining = old.overlapLength;
        }
    }

    // 4. A sounding note with the pitch of a new one is continued by it.
    for (int s = 0; s < sounding.count;)
    {
        const auto& old = sounding.notes[(size_t) s];
        const bool continued = std::any_of (newNotes.begin(), newNotes.end(), [&old] (const NoteInfo& fresh) {
            return fresh.note >= 0 && fresh.note == old.note && fresh.channel == old.channel;
        });
        if (continued)
            removeAt (s);
        else
            ++s;
    }

    // 5. Note-ons.
    for (const auto& fresh : newNotes)
    {
        if (fresh.note < 0)
            continue;

        const int at = std::clamp (fresh.offset, 0, maxSample);
        sendNoteOn (out, fresh, at);
        append (out, fresh, at);
    }
}

void NoteHandler::processGate (juce::MidiBuffer& out, int numSamples)
{
    const int maxSample = lastSample (numSamples);

    for (int s = 0; s < sounding.count;)
    {
        auto& note = sounding.notes[(size_t) s];
        if (note.slide)
        {
            ++s;
            continue;
        }

        const int before = note.remaining;
        note.remaining -= numSamples;

        // A note due at the first sample of the next block ends there, not a sample early at
        // the end of this one: lengths must not depend on where the blocks fall.
        if (note.remaining >= 0)
        {
            ++s;
            continue;
        }

        sendNoteOff (out, note, std::clamp (before, 0, maxSample));
        removeAt (s);
    }
}

void NoteHandler::forceToNoteOffIfNes (juce::MidiBuffer& out, int numSamples)
{
    const int maxSample = lastSample (numSamples);

    for (int s = 0; s < sounding.count; ++s)
    {
        const auto& note = sounding.notes[(size_t) s];
        int at = maxSample;

        if (! note.slide && note.remaining - numSamples <= 0)
            at = std::clamp (note.remaining, 0, maxSample);

        sendNoteOff (out, note, at);
    }

    sounding.count = 0;
}

void NoteHandler::clearSlideMarks() noexcept
{
    for (int s = 0; s < sounding.count; ++s)
        sounding.notes[(size_t) s].slide = false;
}

void NoteHandler::releaseAllAt (juce::MidiBuffer& out, int sample)
{
    for (int s = 0; s < sounding.count; ++s)
        sendNoteOff (out, sounding.notes[(size_t) s], sample);

    sounding.count = 0;
}
