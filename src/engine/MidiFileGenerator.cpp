#include "engine/MidiFileGenerator.h"

#include "engine/ZuMainEngBase.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

//==============================================================================
void ZuMidiRecEngine::setRender (int numBars, double renderTempo) noexcept
{
    bars = std::max (numBars, 1);
    tempo = std::max (renderTempo, 10.0);
    ticksPerSample = ticksPerQuarter / (60.0 / tempo * std::max (sampleRate, 1000.0));
}

void ZuMidiRecEngine::reset()
{
    samplePosition = 0;
    recorded.clear();
    finished.clear();

    const auto microsPerQuarter = static_cast<int> (60000.0 / tempo * 1000.0);
    auto tempoEvent = juce::MidiMessage::tempoMetaEvent (microsPerQuarter);
    tempoEvent.setTimeStamp (0.0);
    recorded.addEvent (tempoEvent);

    noteOnEnd = static_cast<double> (bars - 1) * ticksPerBar + 0.9945 * ticksPerBar;
    eventEnd = static_cast<double> (bars - 1) * ticksPerBar + 0.9997 * ticksPerBar;

    for (auto& channel : openSince)
        channel.fill (-1.0);

    resultPending = true;
    recording = true;
}

void ZuMidiRecEngine::trackNote (const juce::MidiMessage& m, double tick)
{
    const auto channel = static_cast<size_t> (juce::jlimit (1, 16, m.getChannel()) - 1);
    const auto note = static_cast<size_t> (m.getNoteNumber() & 0x7F);

    if (m.isNoteOn())
        openSince[channel][note] = tick;
    else if (m.isNoteOff())
        openSince[channel][note] = -1.0;
}

void ZuMidiRecEngine::closeOpenNotes()
{
    const double closeAt = std::floor (eventEnd) - 10.0;

    for (size_t channel = 0; channel < openSince.size(); ++channel)
        for (size_t note = 0; note < 128; ++note)
            if (const double onset = openSince[channel][note]; onset >= 0.0)
            {
                auto off = juce::MidiMessage::noteOff (static_cast<int> (channel) + 1, static_cast<int> (note),
                                                       static_cast<juce::uint8> (0));
                off.setTimeStamp (std::max (closeAt, onset + 0.05));
                recorded.addEvent (off);
                openSince[channel][note] = -1.0;
            }
}

void ZuMidiRecEngine::stopRecording()
{
    closeOpenNotes();
    recording = false;
}

void ZuMidiRecEngine::recordBlock (const juce::MidiBuffer& block, int numSamples, double ppq, bool ppqIsExact)
{
    if (! recording)
        return;

    // Re-anchor the sample count on the beat grid. Skipped when the position was held back at
    // the end of the render: it would pull the last block's events a block early.
    const double fraction = ppq - std::floor (ppq);
    if (ppqIsExact && fraction > 0.08 && fraction < 0.98)
    {
        const double samplesPerBeat = std::max (sampleRate, 1000.0) / (tempo / 60.0);
        const auto pos = static_cast<double> (samplePosition);
        samplePosition = static_cast<juce::int64> (
            std::llround (std::floor (pos / samplesPerBeat) * samplesPerBeat + fraction * samplesPerBeat));
    }

    for (const auto meta : block)
    {
        const double tick = static_cast<double> (meta.samplePosition + samplePosition) * ticksPerSample;

        if (tick >= eventEnd)
        {
            stopRecording();
            break;
        }

        auto message = meta.getMessage();

        if (message.isNoteOn() && tick >= noteOnEnd)
            continue;

        // addEvent adds its second argument to the message's own time stamp.
        message.setTimeStamp (tick);
        recorded.addEvent (message);
        trackNote (message, tick);
    }

    if (recording && block.getNumEvents() == 0 && static_cast<double> (samplePosition) * ticksPerSample >= eventEnd)
        stopRecording();

    samplePosition += numSamples;
}

void ZuMidiRecEngine::finishIfDone()
{
    if (recording || ! resultPending)
        return;

    if (recorded.getNumEvents() >= 2)
    {
        finished.swapWith (recorded);
        finished.updateMatchedPairs();
    }

    resultPending = false;
}

//==============================================================================
namespace trelvo::render
{
/** Its own held-notes mark, so a render never touches the live engine's. */
struct RenderHeldNotesMark
{
    std::atomic<bool> renderHeldNotesChanged { false };
};
} // namespace trelvo::render

/** The render's own copy of the engine parts, with the recorder of its events. */
class MidiFileGenerator::Engine : private trelvo::render::RenderHeldNotesMark, public ZuMainEngBase
{
public:
    explicit Engine (GlobalData& globalData) : ZuMainEngBase (globalData, true, nullptr, renderHeldNotesChanged)
    {
        heldCopy.reserve (static_cast<size_t> (trelvo::maxHeldNotes));
    }

    /** Same preparation as the live engine's; then reset(). */
    void prepare (double newSampleRate, int maxBlockSize)
    {
        prepareClock (newSampleRate, maxBlockSize);
        recorder.setSampleRate (newSampleRate);
        // A render block carries what a live one does, less a stop's all-notes-off.
        reserveMidiEvents (blockBuffer, NoteHandler::capacity + std::max (blockSize, 1) * maxNewEventsPerSubBlock);
        reset();
    }

    bool isPreparedFor (double rate, int size) const noexcept { return sampleRate == rate && blockSize == size; }

    void reset()
    {
        resetClock();
        recorder.reset();
        running = false;
    }

    void begin (int bars, const HeldNotes& held, double renderTempo);
    /** Renders blocks until the budget is spent (at least one); true once the render is over. */
    bool step (double budgetMs);
    bool isRunning() const noexcept { return running; }

    ZuMidiRecEngine recorder;

private:
    /** One render block of m samples at position ppq into blockBuffer; the last one ends every note. */
    void renderBlock (int m, double ppq, bool isLast);
    void finish();

    juce::MidiBuffer blockBuffer;
    HeldNotes heldCopy;

    // The render under way.
    bool running = false;
    double tempo = 120.0;
    double quarters = 0.0;
    double beatsPerSample = 0.0;
    double ppq = 0.0;
    bool ppqIsExact = true;
    juce::int64 remaining = 0;

    JUCE_DECLARE_NON_COPYABLE (Engine)
};

void MidiFileGenerator::Engine::renderBlock (int m, double blockPpq, bool isLast)
{
    // Sub-blocks as in the live engine, so a render plays what a host would hear.
    const int longest = subBlockLength (tempo);

    for (int offset = 0; offset < m;)
    {
        const int n = std::min (longest, m - offset);
        const bool whole = n == m;
        auto& target = whole ? blockBuffer : subBlockBuffer;
        if (! whole)
            target.clear();

        handler.setAtHostBlockStart (offset == 0);
        runClock (n, tempo, true, blockPpq + static_cast<double> (offset) * beatsPerSample);
        runLanes (true, false, heldCopy, target, n);

        if (isLast && offset + n == m)
            noteHandler.forceToNoteOffIfNes (target, n);
        else
            noteHandler.processGate (target, n);

        if (! whole)
            blockBuffer.addEvents (target, 0, n, offset);

        offset += n;
    }
}

void MidiFileGenerator::Engine::begin (int bars, const HeldNotes& held, double renderTempo)
{
    // One tempo limit for the clock, the lengths, the ticks and the tempo event.
    tempo = std::max (static_cast<double> (static_cast<float> (renderTempo)), 10.0);

    resetClock();
    recorder.setRender (bars, tempo);
    recorder.reset();
    setClockTempo (tempo);

    model.rendering.store (true);
    model.renderReady.store (false);

    // The render's arpeggiator plays the notes handed to it, never the live engine's.
    heldCopy.assign (held.begin(), held.end());
    auto& arp = handler.getArpEngine();
    arp.clearNoteList();
    arp.setNotesFromHeld (heldCopy);
    renderHeldNotesChanged.store (false);

    quarters = static_cast<double> (bars) * 4.0;
    const auto samplesPerQuarter = static_cast<juce::int64> (60.0 / tempo * sampleRate);
    remaining = static_cast<juce::int64> (bars) * 4 * samplesPerQuarter + blockSize;
    beatsPerSample = 1.0 / (sampleRate / (tempo / 60.0));
    ppq = 0.0;
    ppqIsExact = true;
    running = true;
}

bool MidiFileGenerator::Engine::step (double budgetMs)
{
    if (! running)
        return true;

    // An adoption of new scale tables on the audio thread must not swap them mid-slice. A scale
    // edit made between two slices reaches the bars rendered after it.
    const juce::ScopedLock tableLock (model.scaleData.tableLock);
    const double deadline = juce::Time::getMillisecondCounterHiRes() + budgetMs;

    do
    {
        const int m = static_cast<int> (std::min (remaining, static_cast<juce::int64> (blockSize)));

        blockBuffer.clear();
        remaining -= m;
        renderBlock (m, ppq, remaining <= 0);

        recorder.recordBlock (blockBuffer, m, ppq, ppqIsExact);
        recorder.finishIfDone();

        if (remaining > 0)
        {
            // Only the extra block after the render's bars is held back one block before the end,
            // so it cannot start the next bar. Blocks within the bars keep their exact position:
            // a block longer than a step, held back, would move that step's notes.
            const double next = ppq + static_cast<double> (m) * beatsPerSample;
            const double limit = quarters - static_cast<double> (m) * beatsPerSample;
            ppqIsExact = next < quarters || next <= limit;
            ppq = ppqIsExact ? next : limit;
        }
    } while (remaining > 0 && juce::Time::getMillisecondCounterHiRes() < deadline);

    if (remaining <= 0)
        finish();
    return ! running;
}

void MidiFileGenerator::Engine::finish()
{
    recorder.finishIfDone();
    running = false;

    model.rendering.store (false);
    model.renderReady.store (true);
}

//==============================================================================
MidiFileGenerator::MidiFileGenerator (GlobalData& globalData) : model (globalData)
{}

MidiFileGenerator::~MidiFileGenerator() = default;

void MidiFileGenerator::prepare (double newSampleRate, int maxBlockSize) noexcept
{
    pendingRate.store (newSampleRate);
    pendingBlockSize.store (std::max (maxBlockSize, 0));
}

void MidiFileGenerator::reset()
{
    if (engine != nullptr)
        engine->reset();
}

void MidiFileGenerator::startRender (int bars, const HeldNotes& held)
{
    startRender (bars, held, model.transport.bpm.load());
}

void MidiFileGenerator::startRender (int bars, const HeldNotes& held, double tempo)
{
    double rate = pendingRate.load();
    int size = pendingBlockSize.load();
    if (size <= 0 || ! (rate > 0.0))
    {
        rate = fallbackSampleRate;
        size = fallbackBlockSize;
    }

    if (bars <= 0)
    {
        if (engine != nullptr)
            engine->reset();
        // Nothing to render; still tell a waiting window that this render is over.
        model.rendering.store (false);
        model.renderReady.store (true);
        return;
    }

    if (engine == nullptr)
        engine = std::make_unique<Engine> (model);
    if (! engine->isPreparedFor (rate, size))
        engine->prepare (rate, size);

    engine->begin (bars, held, tempo);
}

bool MidiFileGenerator::renderSlice (double budgetMs)
{
    return engine == nullptr || engine->step (budgetMs);
}

bool MidiFileGenerator::isRenderRunning() const noexcept
{
    return engine != nullptr && engine->isRunning();
}

void MidiFileGenerator::generateMidiFile (int bars, const HeldNotes& held)
{
    startRender (bars, held);
    while (! renderSlice (std::numeric_limits<double>::infinity()))
    {}
}

const juce::MidiMessageSequence& MidiFileGenerator::getFinishedSequence() const noexcept
{
    return getRecorder().getFinishedSequence();
}

const ZuMidiRecEngine& MidiFileGenerator::getRecorder() const noexcept
{
    static const ZuMidiRecEngine idle;
    return engine != nullptr ? engine->recorder : idle;
}
