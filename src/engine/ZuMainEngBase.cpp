#include "engine/ZuMainEngBase.h"

#include <cmath>

ZuMainEngBase::ZuMainEngBase (GlobalData& globalData, ClockContext& clockContext, bool offline,
                              ArpDisplayBuffer* display, std::atomic<bool>& heldNotesChanged)
    : model (globalData),
      clock (clockContext),
      handler (globalData, clockContext, offline, display, heldNotesChanged)
{
    newNotes.reserve (newNotesCapacity);
}

void ZuMainEngBase::prepareClock (double newSampleRate, int maxBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = std::max (maxBlockSize, 0);
    phasorBuffer.setSize (1, std::max (blockSize, 1), false, true, false);
    newNotes.reserve (newNotesCapacity);

    phasor.setSampleRate (newSampleRate);
    phasor.setPhase (0.0f);
    phasor.settleFrequency();
}

void ZuMainEngBase::resetClock() noexcept
{
    phasorBuffer.clear();
    noteHandler.clearWithoutNoteOffs();
    phasor.resetState();
    handler.reset();
    handler.clearRatchets();
    clock.barCount.store (0);
    lastWarped = 0.0f;
}

void ZuMainEngBase::setClockTempo (double tempo) noexcept
{
    phasor.setTempo (static_cast<float> (std::max (tempo, 10.0)));
}

int ZuMainEngBase::currentDivision() const noexcept
{
    return CalcUtils::clampDivision (model.masterClock.load (std::memory_order_relaxed));
}

void ZuMainEngBase::runClock (int n, double tempo, bool lockToPosition, double ppq) noexcept
{
    const int division = currentDivision();
    const int rateIndex = division + CalcUtils::rateIndexOffset;
    const auto tempoForRate = static_cast<float> (tempo);

    const float rate = CalcUtils::getSyncedRateHz (rateIndex, 0, tempoForRate);
    phasor.setTargetFrequency (std::abs (rate) * phasor.getInverseSampleRate());

    if (lockToPosition)
    {
        // The host position defines the phase, so a ramp towards a new tempo would only put
        // this block's steps off the host's grid: take the new rate at once.
        phasor.settleFrequency();

        // In double precision: an hour into a song a float product is off by many samples.
        const double cycles = std::abs (ppq) * CalcUtils::getCyclesPerQuarter (rateIndex, 0);
        auto phase = static_cast<float> (cycles - std::floor (cycles));
        if (phase >= 1.0f)
            phase = 0.0f;
        phasor.setPhase (phase);
    }

    float* data = phasorBuffer.getWritePointer (0);
    phasor.process (data, n);

    const float amount = zu::zudsp::swingAmountFromParameter (model.swingAmount.load (std::memory_order_relaxed));
    swinger.setAmount (amount);
    swinger.updateSwingTable();
    swinger.process (data, n);
    clock.swingFactor.store (amount, std::memory_order_relaxed);

    const float lastValue = data[n - 1];
    if (lastWarped > lastValue)
        clock.barCount.fetch_add (1, std::memory_order_relaxed);
    lastWarped = lastValue;

    const auto beatFactor = static_cast<float> (1.0 / std::max (tempo, 10.0));
    clock.samplesPerStep.store (beatFactor * CalcUtils::getStepFactor (division) * phasor.getSampleRate(),
                                std::memory_order_relaxed);

    juce::FloatVectorOperations::multiply (data, zu::zudsp::clockScale, n);
}

void ZuMainEngBase::runLanes (bool power, bool loopEnd, HeldNotes& held, juce::MidiBuffer& out, int n)
{
    juce::dsp::AudioBlock<float> clockBlock (phasorBuffer);
    auto block = clockBlock.getSubBlock (0, static_cast<size_t> (n));

    newNotes.clear();
    handler.process (power, loopEnd, block, newNotes, out, held, n);
    noteHandler.handleNoteOn (out, newNotes, n);
}
