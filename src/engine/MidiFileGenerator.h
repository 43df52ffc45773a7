#pragma once

#include "model/ZuData.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <memory>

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

/**
    Renders the current sequence offline, for a number of bars, into a MIDI sequence. Runs on
    the message thread; it reads the model like the window does.

    A render's cost follows its samples (128 bars at 20 bpm are minutes of audio), so the window
    renders in slices of a few milliseconds (startRender, then renderSlice until it reports the
    end), each holding the scale's table lock for itself only; generateMidiFile renders all at
    once. Slices give the same bytes as one whole render.

    The render is a second copy of the real-time engine, driven by a loop instead of the host.
    Every processor has a generator but few ever export: the engine and its recorder are built by
    the first render (on the message thread, like every render) and kept for the next ones, so
    until then a generator holds only its preparation.
*/
class MidiFileGenerator
{
public:
    /** What a render uses until the processor is prepared: a Standalone without an audio device
        never is, and a host may open the window first. The result is in ticks, so any rate gives
        the pattern's notes. */
    static constexpr double fallbackSampleRate = 48000.0;
    static constexpr int fallbackBlockSize = 512;

    explicit MidiFileGenerator (GlobalData& globalData);
    ~MidiFileGenerator();

    /** The rate and largest block of the renders to come. Any thread (a host prepares on its
        own): only stored; a render adopts them when it starts, so one under way keeps its own. */
    void prepare (double sampleRate, int maxBlockSize) noexcept;

    /** Clean engine state and an empty recording (nothing to do before the first render); ends
        a render under way without a result. */
    void reset();

    /** Renders bars bars at once (held notes feed the arpeggiator); before prepare() at the
        fallback rate and block size. No bars: nothing is rendered, but the render flags still
        end as those of a finished render. */
    void generateMidiFile (int bars, const HeldNotes& held);

    /** Starts a render that renderSlice() carries on; a render under way is dropped. Sets the
        model's rendering flag (and clears renderReady) until the last slice. The tempo is the
        model's (transport.bpm, the tempo shown), or the one given. */
    void startRender (int bars, const HeldNotes& held);
    void startRender (int bars, const HeldNotes& held, double tempo);
    /** Renders at least one block and then until about budgetMs have passed; true when the
        render is over (also when none is under way). */
    bool renderSlice (double budgetMs);
    bool isRenderRunning() const noexcept;

    /** The last render's result; empty before the first. */
    const juce::MidiMessageSequence& getFinishedSequence() const noexcept;
    /** The recorder of the renders (an idle one before the first). */
    const ZuMidiRecEngine& getRecorder() const noexcept;

    /** Whether a render has built the engine (kept from then on). */
    bool hasEngine() const noexcept { return engine != nullptr; }

private:
    class Engine;

    GlobalData& model;
    std::atomic<double> pendingRate { 0.0 };
    std::atomic<int> pendingBlockSize { 0 };
    std::unique_ptr<Engine> engine;

    JUCE_DECLARE_NON_COPYABLE (MidiFileGenerator)
};
