#pragma once

#include "engine/ZuMainEngBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/**
    Turns the rendered blocks into a MIDI sequence at 960 ticks per quarter note: a tempo
    event first, note-ons dropped near the end of the last bar, every other event cut at its
    end, and a closing note-off for every note still open there.
*/
class ZuMidiRecEngine
{
public:
    static constexpr double ticksPerQuarter = 960.0;
    static constexpr double ticksPerBar = 3840.0;

    /** Sample rate of the renders to come. */
    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }
    /** Length and tempo (already limited to at least 10 bpm) of the next render. */
    void setRender (int numBars, double renderTempo) noexcept;

    /** Starts a new recording: empty sequences with the tempo event, recording on. */
    void reset();

    /** Records one rendered block; ppq is the position the block was rendered at. */
    void recordBlock (const juce::MidiBuffer& block, int numSamples, double ppq, bool ppqIsExact);

    /** Hands the recording over once it has stopped and holds more than the tempo event. */
    void finishIfDone();

    bool isRecording() const noexcept { return recording; }
    bool isResultPending() const noexcept { return resultPending; }
    double getTicksPerSample() const noexcept { return ticksPerSample; }
    double getNoteOnEnd() const noexcept { return noteOnEnd; }
    double getEventEnd() const noexcept { return eventEnd; }

    const juce::MidiMessageSequence& getFinishedSequence() const noexcept { return finished; }

private:
    void closeOpenNotes();
    void stopRecording();
    void trackNote (const juce::MidiMessage& m, double tick);

    double sampleRate = 44100.0;
    double tempo = 120.0;
    int bars = 1;
    bool resultPending = false;
    bool recording = false;
    juce::MidiMessageSequence recorded, finished;
    juce::int64 samplePosition = 0;
    double ticksPerSample = 0.0;
    double noteOnEnd = 0.0;
    double eventEnd = 0.0;

    // Onset tick of each open note per channel and note number, negative when closed.
    std::array<std::array<double, 128>, 16> openSince {};
};

/** Its own held-notes mark, so a render never touches the live engine's. */
struct RenderHeldNotesMark
{
    std::atomic<bool> renderHeldNotesChanged { false };
};

/**
    Renders the current sequence offline, for a number of bars, into a MIDI sequence. A second
    copy of the real-time engine, driven by a loop instead of the host. Runs on the message
    thread; it reads the model like the window does and holds the scale's table lock throughout.
*/
class MidiFileGenerator : private RenderHeldNotesMark, public ZuMainEngBase
{
public:
    explicit MidiFileGenerator (GlobalData& globalData);

    /** Same preparation as the live engine's; then reset(). */
    void prepare (double sampleRate, int maxBlockSize);

    /** Clean engine state and an empty recording. */
    void reset();

    /** Renders bars bars (held notes feed the arpeggiator). Does nothing before prepare(). */
    void generateMidiFile (int bars, const HeldNotes& held);

    const juce::MidiMessageSequence& getFinishedSequence() const noexcept { return recorder.getFinishedSequence(); }
    const ZuMidiRecEngine& getRecorder() const noexcept { return recorder; }

private:
    /** One render block of m samples at position ppq into blockBuffer; the last one ends every note. */
    void renderBlock (int m, double tempo, double ppq, double beatsPerSample, bool isLast);

    ZuMidiRecEngine recorder;
    juce::MidiBuffer blockBuffer;
    HeldNotes heldCopy;

    JUCE_DECLARE_NON_COPYABLE (MidiFileGenerator)
};
