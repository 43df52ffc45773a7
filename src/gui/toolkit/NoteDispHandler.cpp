/*
 * Builds the 128 MIDI note names once per handler, taking the octave number of note 0 from the
 * host that juce::PluginHostType detects when the handler is constructed.
 */
#include "NoteDispHandler.h"

#include <juce_audio_processors/juce_audio_processors.h>

NoteDispHandler::NoteDispHandler() : noteNames (buildNames (hostBaseOctave()))
{}

int NoteDispHandler::hostBaseOctave()
{
    // The named checks, not the host-type numbers: those differ between JUCE versions.
    const juce::PluginHostType host;

    if (host.isProTools() || host.isReaper())
        return -1;

    if (host.isFruityLoops() || host.isSonar())
        return 0;

    return -2;
}

NoteDispHandler::NameTable NoteDispHandler::buildNames (int baseOctave)
{
    static const char* const letters[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    NameTable names;
    for (int n = 0; n < (int) names.size(); ++n)
    {
        // n / 12 counts octaves up from note 0. With a base of -2, note 60 is in octave 3 and is
        // named "C3", while note 0 is named "-C2".
        const int octave = n / 12 + baseOctave;
        names[(size_t) n] = juce::String (octave < 0 ? "-" : "") + letters[n % 12] + juce::String (std::abs (octave));
    }
    return names;
}
