#include "engine/ZuMainEngBase.h"

#include <cmath>

ZuMainEngBase::ZuMainEngBase (GlobalData& globalData, bool offline, ArpDisplayBuffer* display,
                              std::atomic<bool>& heldNotesChanged)
    : model (globalData), handler (globalData, clock, offline, display, heldNotesChanged)
{
    newNotes.reserve (newNotesCapacity);
}

void ZuMainEngBase::prepareClock (double newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = std::max (maxBlockSize, 0);
    phasorBuffer.setSize (1, std::max (blockSize, 1), false, true, false);
    clockValues.allocate (static_cast<size_t> (std::max (blockSize, 1)), true);
    newNotes.reserve (newNotesCapacity);
    reserveMidiEvents (subBlockBuffer, maxEventsPerSubBlock);

    phasor.setSampleRate (newSampleRate);
    phasor.setPhase (0.0);
    phasor.settleFrequency();
}

void ZuMainEngBase::reserveMidiEvents (juce::MidiBuffer& buffer, int numEvents)
{
    // Sized through the array's own length, then emptied: only the storage stays.
    buffer.clear();
    buffer.data.resize (std::max (numEvents, 0) * midiBytesPerEvent);
    buffer.data.minimiseStorageOverheads();
    buffer.clear();
}

void ZuMainEngBase::resetClock() noexcept
{
    phasorBuffer.clear();
    noteHandler.clearWithoutNoteOffs();
    phasor.resetState();
    handler.reset();
    handler.clearRatchets();
    clock.barCount = 0;
    lastWarped = 0.0;
}

void ZuMainEngBase::setClockTempo (double tempo) noexcept
{
    phasor.setTempo (static_cast<float> (std::max (tempo, 10.0)));
}

int ZuMainEngBase::currentDivision() const noexcept
{
    return CalcUtils::clampDivision (model.masterClock.load (std::memory_order_relaxed));
}

int ZuMainEngBase::subBlockLength (double tempo) const noexcept
{
    // The shortest span between two events of one lane: a step shortened by the strongest
    // swing, shared by the most ratchet notes. A sub-block no longer than that holds at most
    // one step start and one ratchet release, as a host calling with small blocks would.
    const double stepSamples =
        CalcUtils::getStepFactor (currentDivision()) / std::max (tempo, 10.0) * std::max (sampleRate, 1000.0);
    const double shortest = stepSamples * zu::zudsp::minSwing / (RowEngineHandler::maxRatchets + 1);
    const int limit = std::max (1, blockSize);
    return shortest >= limit ? limit : std::max (1, static_cast<int> (shortest));
}

void ZuMainEngBase::runClock (int n, double tempo, bool lockToPosition, double ppq) noexcept
{
    n = std::clamp (n, 0, blockSize);
    if (n <= 0)
        return;

    const int division = currentDivision();
    const int rateIndex = division + CalcUtils::rateIndexOffset;
    const double cyclesPerQuarter = CalcUtils::getCyclesPerQuarter (rateIndex, 0);
    const double quartersPerSample = std::max (tempo, 10.0) / 60.0 / phasor.getExactSampleRate();
    phasor.setTargetFrequency (cyclesPerQuarter * quartersPerSample);

    if (lockToPosition)
    {
        // The host position defines the phase, so a ramp towards a new tempo would only put
        // this block's steps off the host's grid: take the new rate at once.
        phasor.settleFrequency();

        // In double precision: an hour into a song a float product is off by many samples.
        const double cycles = std::abs (ppq) * cyclesPerQuarter;
        phasor.setPhase (cycles - std::floor (cycles));
    }

    double* values = clockValues.get();
    phasor.process (values, n);

    const float amount = zu::zudsp::swingAmountFromParameter (model.swingAmount.load (std::memory_order_relaxed));
    clock.swingFactor = amount;
    if (const zu::zudsp::SwingWarp warp (amount); ! warp.straight)
        for (int i = 0; i < n; ++i)
            values[i] = warp (values[i]);

    const double lastValue = values[n - 1];
    if (lastWarped > lastValue)
        ++clock.barCount;
    lastWarped = lastValue;

    const auto beatFactor = static_cast<float> (1.0 / std::max (tempo, 10.0));
    clock.samplesPerStep = beatFactor * CalcUtils::getStepFactor (division) * phasor.getSampleRate();

    // Step units, narrowed for the lanes without moving any sample into another step.
    constexpr double top = zu::zudsp::clockScale - 1.0e-9;
    float* data = phasorBuffer.getWritePointer (0);
    for (int i = 0; i < n; ++i)
        data[i] = zu::zudsp::narrowClockValue (std::min (values[i] * zu::zudsp::clockScale, top));
}

void ZuMainEngBase::runLanes (bool power, bool loopEnd, HeldNotes& held, juce::MidiBuffer& out, int n)
{
    juce::dsp::AudioBlock<float> clockBlock (phasorBuffer);
    auto block = clockBlock.getSubBlock (0, static_cast<size_t> (n));

    newNotes.clear();
    handler.process (power, loopEnd, block, newNotes, out, held, n);
    noteHandler.handleNoteOn (out, newNotes, n);
}
