#include "processor/PluginProcessor.h"

void DormikAudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;

    audio.clear();
    const int numSamples = audio.getNumSamples();
    if (numSamples <= 0)
        return;

    juce::Optional<juce::AudioPlayHead::PositionInfo> hostPosition;
    if (auto* head = getPlayHead())
        hostPosition = head->getPosition();
    handOverStandaloneTransport();
    auto position = transportTracker.update (hostPosition, numSamples);

    auto& arpKeys = scanMidiInput (midi);

    globalData.scaleData.adoptStagedTables();

    // The input is consumed. A host's own MIDI buffer may have less room than the engine's
    // output needs, and copying into it could grow it here. So the output is handed over by
    // trading storage: the host's buffer leaves with our reserve, and since hosts reuse their
    // buffer, the reserve comes back with the next block's input.
    if (midi.data.begin() == reservedOutStorage)
        engineOut.swapWith (midi);
    engineOut.clear();
    mainEngine->processBlock (engineOut, position, arpKeys, numSamples);
    midi.swapWith (engineOut);
}

void DormikAudioProcessor::handOverStandaloneTransport() noexcept
{
    transportTracker.setOwnTempo (standaloneTempo.load (std::memory_order_relaxed));

    const auto starts = standaloneStarts.load (std::memory_order_acquire);
    bool play = standalonePlaying.load (std::memory_order_relaxed);
    if (starts != seenStandaloneStarts)
    {
        // A Play the transport has not seen stopped: one stopped block first, so the engine ends
        // its notes as for any stop, then the start from the first beat.
        if (transportTracker.isOwnTransportPlaying())
            play = false;
        else
            seenStandaloneStarts = starts;
    }
    transportTracker.setOwnTransportPlaying (play);
}

HeldNotes& DormikAudioProcessor::scanMidiInput (const juce::MidiBuffer& midi)
{
    const bool arpMode = globalData.seqMode.load (std::memory_order_relaxed) == 1;
    bool heldChanged = false;
    bool keyPressed = false;

    for (const auto metadata : midi)
    {
        if (metadata.numBytes < 3)
            continue;
        const auto status = metadata.data[0];
        if (status < 0x80 || status > 0x9f)
            continue;

        const int note = metadata.data[1] & 0x7f;
        const int sample = metadata.samplePosition;
        const bool noteOn = status >= 0x90 && metadata.data[2] != 0;

        if (arpMode)
        {
            const auto held = std::find_if (heldNotes.begin(), heldNotes.end(),
                                            [note] (const auto& h) { return std::get<0> (h) == note; });
            if (noteOn)
            {
                if (held == heldNotes.end() && heldNotes.size() < heldNotes.capacity())
                {
                    heldNotes.emplace_back (note, sample);
                    globalData.heldNotesChanged.store (true, std::memory_order_release);
                    heldChanged = true;
                    // Within the room reserved for it: never allocates.
                    latchedChord.assign (heldNotes.begin(), heldNotes.end());
                    keyPressed = true;
                }
            }
            else if (held != heldNotes.end())
            {
                heldNotes.erase (std::remove_if (heldNotes.begin(), heldNotes.end(),
                                                 [note] (const auto& h) { return std::get<0> (h) == note; }),
                                 heldNotes.end());
                heldChanged = true;
                // With hold on the arpeggiator keeps playing its own list.
                if (! globalData.arp[(size_t) globalData.getCurPattern()].hold.load())
                    globalData.heldNotesChanged.store (true, std::memory_order_release);
            }
            continue;
        }

        if (! noteOn)
            continue;

        const int tpBase = globalData.transposeBaseNote;
        const int ptBase = globalData.patternBaseNote;
        const bool inTransposeWindow = note >= tpBase && note <= tpBase + 24;
        const bool inPatternWindow = note >= ptBase && note <= ptBase + 11;
        const bool transposeOn = globalData.midiTranspose.load() && ! globalData.laneI.enabled.load();

        if (transposeOn && inTransposeWindow)
        {
            globalData.globalTranspose.store (note - tpBase);
            midiMapEvents.push ({ note, 0 });
        }
        else if (globalData.midiPatternSelect.load() && inPatternWindow)
        {
            globalData.curPattern.store (note - ptBase);
            midiMapEvents.push ({ note, 1 });
        }

        if (globalData.advMode.load() == 2 && ! inTransposeWindow && ! inPatternWindow)
        {
            mainEngine->setMidiTrigger (sample);
        }
    }

    if (heldChanged)
        heldNotesMirror.publish ((int) heldNotes.size(), [this] (int i) {
            const auto& h = heldNotes[(size_t) i];
            return std::array<int, 2> { std::get<0> (h), std::get<1> (h) };
        });

    // The block's input is applied before the engine runs. Under Hold the arpeggiator takes the
    // keys down just after the block's last new key, as it would had it looked after every event:
    // a chord pressed and let go within one block latches as it does across two.
    const bool hold = arpMode && globalData.arp[(size_t) globalData.getCurPattern()].hold.load();
    return keyPressed && hold ? latchedChord : heldNotes;
}

void DormikAudioProcessor::requestEngineFlush() noexcept
{
    if (mainEngine != nullptr)
        mainEngine->requestFlush();
}
