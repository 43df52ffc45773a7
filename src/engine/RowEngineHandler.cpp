/*
 * Owns the lane engines and turns each block's step into notes. process() consumes the MIDI
 * trigger and runs the engines in a fixed order into one StepTuple, with gate and trigger chance
 * first so later lanes see the trigger. It keeps that tuple, then either assembles a note for a
 * triggered step or releases the next queued ratchet sub-note. assembleNote() picks pitch A or B,
 * folds it through the scale with octave and transposition, and derives the length from the swung
 * step. Ratchet steps queue sub-notes in a fixed three-slot ring buffer that releaseRatchet()
 * drains one per block. Notes go to a vector the caller reserves, which is never grown.
 */
#include "engine/RowEngineHandler.h"

#include "engine/NoteAssembly.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
/** Truncates a sample count; values no block can need, and NaN, are kept in range. */
int toSamples (float value) noexcept
{
    constexpr float limit = 1.0e9f;
    // `value == value` is false only for NaN. Clamping to ±1e9 before the cast keeps the
    // float-to-int conversion defined.
    if (! (value == value))
        return 0;
    return (int) std::clamp (value, -limit, limit);
}

float clampUnit (float value) noexcept
{
    // NaN and values at or below 0 give 0, and values above 1 give 1.
    return value > 0.0f ? std::min (value, 1.0f) : 0.0f;
}

// Lower bound on a released sub-note's remaining samples.
constexpr int minimumSubNoteLength = 64;
} // namespace

// Each engine gets its own seed from the system's entropy; setSeed() can later replace all of
// them.
RowEngineHandler::RowEngineHandler (GlobalData& globalData, ClockContext& clockCtx, bool isOffline,
                                    ArpDisplayBuffer* display, std::atomic<bool>& heldNotesChanged)
    : model (globalData), clockContext (clockCtx),
      pitchA (globalData, clockCtx, trelvo::lanes::rowOf ('C'), isOffline, RowEngineBase::drawSeed()),
      pitchB (globalData, clockCtx, trelvo::lanes::rowOf ('D'), isOffline, RowEngineBase::drawSeed()),
      pitchProb (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      gate (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      velocity (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      stepLength (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      octave (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      transpose (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      slide (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      trigChance (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      cc1 (globalData, clockCtx, trelvo::lanes::rowOf ('K'), isOffline, RowEngineBase::drawSeed()),
      cc2 (globalData, clockCtx, trelvo::lanes::rowOf ('L'), isOffline, RowEngineBase::drawSeed()),
      cc3 (globalData, clockCtx, trelvo::lanes::rowOf ('M'), isOffline, RowEngineBase::drawSeed()),
      ratchet (globalData, clockCtx, isOffline, RowEngineBase::drawSeed()),
      arp (globalData, clockCtx, isOffline, RowEngineBase::drawSeed(), display, heldNotesChanged),
      random (RowEngineBase::drawSeed())
{}

void RowEngineHandler::setSeed (juce::int64 seed)
{
    // One source derives each engine's seed in allEngines() order and then the A/B generator's, so
    // one seed reproduces every draw.
    juce::Random source (seed);
    for (RowEngineBase* engine : allEngines())
        engine->setSeed (source.nextInt64());

    random.setSeed (source.nextInt64());
}

const RowEngineBase* RowEngineHandler::getEngineForRow (int laneRow) const noexcept
{
    using trelvo::lanes::rowOf;
    // Maps a lane row to its engine; any row not listed gives nullptr.
    switch (laneRow)
    {
        case rowOf ('C'): return &pitchA;
        case rowOf ('D'): return &pitchB;
        case rowOf ('E'): return &pitchProb;
        case rowOf ('B'): return &gate;
        case rowOf ('F'): return &velocity;
        case rowOf ('G'): return &stepLength;
        case rowOf ('H'): return &octave;
        case rowOf ('I'): return &transpose;
        case rowOf ('J'): return &slide;
        case rowOf ('K'): return &cc1;
        case rowOf ('L'): return &cc2;
        case rowOf ('M'): return &cc3;
        case rowOf ('N'): return &trigChance;
        case rowOf ('O'): return &ratchet;
        case trelvo::arpLaneRow: return &arp;
        default: return nullptr;
    }
}

const RowEngineHandler::DivNoteData& RowEngineHandler::getPendingRatchet (int index) const noexcept
{
    // The index counts from the queue's front, and the ring wraps modulo maxRatchets.
    index = std::clamp (index, 0, maxRatchets - 1);
    return queue[(size_t) ((queueHead + index) % maxRatchets)];
}

std::array<RowEngineBase*, RowEngineHandler::numEngines> RowEngineHandler::allEngines() noexcept
{
    return { &pitchA, &pitchB,     &pitchProb, &gate, &velocity, &stepLength, &octave, &transpose,
             &slide,  &trigChance, &cc1,       &cc2,  &cc3,      &ratchet,    &arp };
}

void RowEngineHandler::reset()
{
    for (RowEngineBase* engine : allEngines())
        engine->reset();
}

void RowEngineHandler::markClockStepsStale() noexcept
{
    for (RowEngineBase* engine : allEngines())
        engine->markClockStepStale();
}

void RowEngineHandler::pushQueue (const DivNoteData& entry) noexcept
{
    // A full queue drops the new entry.
    if (queueCount >= maxRatchets)
        return;
    // Slot after the last pending entry: head 2 with one entry writes slot 0.
    queue[(size_t) ((queueHead + queueCount) % maxRatchets)] = entry;
    ++queueCount;
}

void RowEngineHandler::popQueue() noexcept
{
    if (queueCount <= 0)
        return;
    queueHead = (queueHead + 1) % maxRatchets;
    --queueCount;
}

void RowEngineHandler::appendNote (std::vector<NoteInfo>& newNotes, const NoteInfo& note)
{
    // Growing the vector would allocate on the audio thread: the caller reserves the room.
    if (newNotes.size() < newNotes.capacity())
        newNotes.push_back (note);
}

void RowEngineHandler::process (bool power, bool loopEnd, juce::dsp::AudioBlock<float>& clock,
                                std::vector<NoteInfo>& newNotes, juce::MidiBuffer& out, HeldNotes& held, int numSamples)
{
    // A negative sample count is treated as an empty block.
    numSamples = std::max (numSamples, 0);

    StepTuple step;
    const int pattern = model.getCurPattern();
    const bool arpMode = model.seqMode.load (std::memory_order_relaxed) == 1;

    // Consumed in every block so that a trigger never carries over into a later one.
    const bool midiTrig = std::exchange (clockContext.midiTrigger, false);

    // Only MIDI-trigger mode turns the MIDI trigger into a step trigger, at its sample clamped
    // into the block.
    if (model.advMode.load (std::memory_order_relaxed) == 2 && midiTrig)
    {
        step.trigger = true;
        step.stepOffset = std::clamp (clockContext.midiTriggerSample, 0, std::max (numSamples - 1, 0));
    }

    const auto run = [&] (RowEngineBase& engine) {
        engine.process (power, loopEnd, clock, step, out, pattern, midiTrig, held, numSamples);
    };

    // The gate and its chance decide the trigger that gate-advanced lanes and CC lanes read.
    run (gate);
    run (trigChance);
    run (pitchA);
    run (pitchB);
    run (pitchProb);
    run (velocity);
    run (stepLength);
    run (octave);
    run (transpose);
    run (slide);
    run (ratchet);
    // Outside arpeggiator mode the arp engine is not processed, so its position stays put and
    // arpNote keeps its -1.
    if (arpMode)
        run (arp);
    // The CC lanes run after all others, so they see the trigger after any clearing by trigger
    // chance.
    run (cc1);
    run (cc2);
    run (cc3);

    // Kept even for untriggered blocks, for getLastStepTuple().
    lastTuple = step;

    // Either branch appends at most one note, which keeps the one-note-per-block limit.
    if (step.trigger)
        assembleNote (step, newNotes, numSamples, power, arpMode);
    else
        releaseRatchet (newNotes, numSamples);
}

void RowEngineHandler::assembleNote (const StepTuple& step, std::vector<NoteInfo>& newNotes, int numSamples, bool power,
                                     bool arpMode)
{
    // Sub-notes still pending from an earlier step are dropped.
    clearQueue();

    double x = step.pitchA;
    // At probability 1 or more, pitch A is taken without a draw. At 0.3, a draw of 0.5 picks B.
    if (step.abProbability < 1.0f && random.nextFloat() >= step.abProbability)
        x = step.pitchB;

    const int tp = model.laneI.enabled.load (std::memory_order_relaxed)
                       ? step.transpose
                       : std::clamp (model.globalTranspose.load (std::memory_order_relaxed), 0, 24) - 12;
    // With lane H off, global octave 0..4 maps to -24..+24 semitones in steps of 12 (2 gives 0).
    const int oct = model.laneH.enabled.load (std::memory_order_relaxed)
                        ? step.octave
                        : 12 * std::clamp (model.globalOctave.load (std::memory_order_relaxed), 0, 4) - 24;

    const auto& scale = model.scaleData;
    const auto& tables = scale.getLiveTables();
    const trelvo::notes::ScaleSettings settings { std::clamp (scale.scaleRoot.load (std::memory_order_relaxed), 0, 11),
                                                  scale.rootShift.load (std::memory_order_relaxed),
                                                  scale.processOrder.load (std::memory_order_relaxed) };

    int note = trelvo::notes::scaleNote (tables, settings, x, oct, tp);

    if (arpMode)
    {
        // No arp note means no note this step; pending sub-notes were already cleared above.
        if (step.arpNote < 0)
            return;

        // In arpeggiator mode the transposition always counts scale steps.
        note = trelvo::notes::arpNote (tables, settings, step.arpNote, oct, tp,
                                       [&scale] (int& value, int steps) { scale.processTp (value, steps); });
    }

    const float samplesPerStep = clockContext.samplesPerStep;
    const float swing = clockContext.swingFactor;
    // Swing stretches one step of a pair and shrinks the other so the pair keeps two step lengths:
    // swing 1.2 gives 1.2 and 0.8.
    const float w = clockContext.oddStep ? 2.0f - swing : swing;
    swungStep = toSamples (w * samplesPerStep);

    const float lengthFactor = model.laneG.enabled.load (std::memory_order_relaxed)
                                   ? step.lengthFactor
                                   : model.masterLength.load (std::memory_order_relaxed);
    // 6000 samples per step, w 1.2 and length factor 0.5 give 3600 samples.
    const int len = toSamples (w * samplesPerStep * lengthFactor);
    const float vel = model.laneF.enabled.load (std::memory_order_relaxed)
                          ? step.velocity
                          : model.masterVelocity.load (std::memory_order_relaxed);
    const bool slideOn = model.laneJ.enabled.load (std::memory_order_relaxed) && step.slide;
    const int off = step.stepOffset;

    int length = len;
    bool noteSlide = slideOn;
    bool isRatchet = false;
    const int count = std::clamp (step.ratchet, 0, maxRatchets);

    if (power && model.laneO.enabled.load (std::memory_order_relaxed) && count > 0)
    {
        // The step splits into count + 1 parts: the main note plus count sub-notes. Count 3, len
        // 3600 and swungStep 7200 give share 0.25, sub 900 and spacing 1800.
        const float share = 1.0f / (float) (count + 1);
        const int sub = toSamples ((float) len * share);
        const int spacing = toSamples ((float) swungStep * share);

        for (int i = 0; i < count; ++i)
        {
            DivNoteData entry;
            entry.note = note;
            entry.slide = i == count - 1 && slideOn; // only the last sub-note keeps the step's slide
            entry.velocity = clampUnit (vel);
            entry.length = sub;
            // The first delay is counted from the next block's start. With off 10, a 64-sample
            // block and spacing 1800, it starts 1810 samples into this block, i.e. delay 1746.
            // Later entries count their spacing from the sub-note before them.
            entry.delay = i == 0 ? off - numSamples + spacing : spacing;
            pushQueue (entry);
        }

        // The main note is shortened to a sub-note's length, and its slide moves to the last
        // sub-note.
        length = sub;
        noteSlide = false;
        isRatchet = true;
    }

    if (power && length > 0)
    {
        NoteInfo info;
        info.note = std::clamp (note, 0, 127);
        // remaining counts from the block start: off 10 and length 900 give 911.
        info.remaining = off + length + 1;
        info.slide = noteSlide;
        info.offset = off;
        info.velocity = vel;
        info.channel = 1;
        info.ratchet = isRatchet;
        appendNote (newNotes, info);
    }
}

void RowEngineHandler::releaseRatchet (std::vector<NoteInfo>& newNotes, int numSamples)
{
    if (queueCount == 0)
        return;

    auto& front = queueFront();
    const int delayBefore = front.delay;
    // delayBefore is the start measured from this block's start. If it is still positive after
    // subtracting the block, the sub-note isn't due yet.
    front.delay -= numSamples;

    if (front.delay > 0)
        return;

    if (front.note >= 0)
    {
        NoteInfo info;
        info.note = std::min (front.note, 127);
        // The sub-note's start offset plus its length, but never under 64 samples.
        info.remaining = std::max (front.length + delayBefore, minimumSubNoteLength);
        info.slide = front.slide;
        info.offset = std::clamp (delayBefore, 0, std::max (numSamples - 1, 0));
        info.velocity = clampUnit (front.velocity);
        info.channel = 1;
        appendNote (newNotes, info);
    }

    // The spacing to the next sub-note counts from the one just released.
    const int carry = front.delay;
    popQueue();
    // carry is 0 or negative. A sub-note released at sample 30 of a 64-sample block leaves -34, so
    // a spacing of 1800 becomes 1766 from the next block's start, i.e. 1800 after the released
    // one.
    if (queueCount > 0)
        queueFront().delay += carry;
}
