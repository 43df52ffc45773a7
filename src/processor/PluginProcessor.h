#pragma once

#include "engine/MainEngine.h"
#include "engine/MidiFileGenerator.h"
#include "model/PluginSettingState.h"
#include "model/SeqLockArray.h"
#include "model/ZuData.h"
#include "processor/MidiMapQueue.h"
#include "processor/TeardownMessageLock.h"
#include "processor/TransportTracker.h"
#include "processor/ZuParamBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class ZuParamAttacher;
namespace trelvo::state
{
struct DocumentElement;
}

/**
    The plug-in the host talks to. It owns the model, both engines, the property tree
    "maintree" and the parameters, builds them in a fixed order, keeps the model in step with
    every parameter and property change, runs the delayed jobs on the message thread and
    saves and restores everything with the host's project.
*/
class DormikAudioProcessor : private TeardownMessageLock, // first: destroyed last
                             public juce::AudioProcessor,
                             public ZuParamBase,
                             public PluginSettingState,
                             private juce::Value::Listener
{
public:
    // Processor timer ids (message thread jobs).
    static constexpr int timerMidiMapQueue = 1;
    static constexpr int timerPostStateLoaded = 2;
    static constexpr int timerPostRebuildLanes = 4;
    static constexpr int timerEndLoading = 5;
    static constexpr int timerNewUndoTransaction = 7;
    static constexpr int timerPostUndoRefresh = 8;
    static constexpr int timerClearUndo = 9;
    static constexpr int timerPostLaneCheck = 11;
    static constexpr int timerReloadPitchSteps = 12;
    static constexpr int timerRenderSlices = 13;
    static constexpr int numTimerIds = 14;

    /** A MIDI-file render goes on in slices of at most renderSliceMs every renderSlicePeriodMs,
        so the window stays responsive through long exports. */
    static constexpr int renderSlicePeriodMs = 4;
    static constexpr double renderSliceMs = 10.0;

    // Commands posted to the editor.
    static constexpr int cmdStateLoaded = 1000;
    static constexpr int cmdRebuildLanes = 1002;
    static constexpr int cmdRefreshUndoButtons = 1004;
    static constexpr int cmdCheckLaneLengths = 1005;

    /** How often the MIDI-map queue filled by the audio thread is polled. */
    static constexpr int midiMapPollMs = 5;

    DormikAudioProcessor();
    ~DormikAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Trelvo"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    /** One (empty) program for hosts that expect at least one; none under LV2, whose bundle
        would list a program as a preset and hosts show a nameless preset as a blank entry. */
    int getNumPrograms() override { return wrapperType == wrapperType_LV2 ? 0 : 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Listeners.
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void timerCallback (int id) override;

    //==============================================================================
    // Property tree.
    /** Optional lane rows (4..13) that are switched on, in display order. */
    void getCurActivePrmRowList (std::vector<int>& rows);
    juce::ValueTree getMainTree() { return mainTree; }
    /** 1 in arpeggiator mode, 0 in sequencer mode: "maintree" "A_k" read as the model reads it
        (missing, not a number or out of range counts as the nearest mode). */
    int getSeqArpMode() const;

    //==============================================================================
    // Pattern snapshots (message thread).
    void updateSnapVt (juce::ValueTree snapshot, int pattern, int snapRow);
    void recallSnapState (juce::ValueTree snapshot, int snapRow);
    void clearPtrn (int pattern);
    void copyPasteSnapshot (int fromPattern, int toPattern);
    /** The snapshot "snap<p+1>" under "snapmain"; a missing one is made empty first. */
    juce::ValueTree getSnapshot (int pattern);

    //==============================================================================
    // Host state and presets.
    void saveStateToXML (juce::XmlElement& element, juce::String unused = {});
    juce::XmlElement getXmlStateForSaveingPreset (juce::String unused = {});
    /** Loads a state or preset document; true when it was taken. A null, unreadable or refused
        document (wrong root, too old) changes nothing and gives false. */
    bool loadStateFromXML (const juce::XmlElement* element);
    /** The same for a document already read (trelvo::state::readStateBlock, readElementTree),
        whose elements can all become value trees. */
    bool loadStateDocument (trelvo::state::DocumentElement& document);
    /** Loads the user's default preset, when there is one. */
    void loadTemplate();
    /** The version number this build writes ("1.5.61" gives 1.561). */
    static double getVersionNumber();

    //==============================================================================
    // Access for the editor, the render and tests.
    GlobalData& getGlobalData() noexcept { return globalData; }
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    /** A copy of the input notes held down now (in arpeggiator mode). */
    HeldNotes getHeldNotesCopy() const;
    /** A copy of the notes the arpeggiator plays from: the held keys, or under Hold the keys it
        kept after their release; keys changed since it last ran count as taken (sample
        positions 0). */
    HeldNotes getArpNotesCopy() const;

    /** The tempo an export writes: the tempo shown (the host's, stopped or playing; in the
        Standalone its tempo box, also before any audio block). */
    double getExportTempo() const;

    /** Message thread: starts rendering bars bars of the sequence (with a copy of the notes the
        arpeggiator plays from) into a MIDI sequence; the first slice runs now, the rest from
        processor timer 13. A render under way starts over. The model's render flags tell when
        it is done. */
    void startMidiFileRender (int bars);

    /** Posts a command to the open editor, if any. */
    void postCommandToEditor (int command);

    bool isStartingUpNow() const noexcept { return isStartingUp.load(); }

    /** The rate and largest block the engines are prepared for (8000 Hz and 16 samples until the
        first prepareToPlay). Read it where prepareToPlay runs, never during playback. */
    const juce::dsp::ProcessSpec& getPreparedSpec() const noexcept { return processSpec; }

    //==============================================================================
    // The Standalone's own transport (message thread; plug-ins follow their host's). It opens
    // stopped at 120 bpm and is never saved. Play starts from the first beat, Stop ends the notes
    // as a host's stop does, and a tempo applies from the next block.
    static constexpr double minStandaloneTempo = 20.0;
    static constexpr double maxStandaloneTempo = 300.0;
    void setStandalonePlaying (bool shouldPlay);
    /** Limited to 20..300 bpm; a value that is not finite changes nothing. */
    void setStandaloneTempo (double bpm);
    bool isStandalonePlaying() const noexcept { return standalonePlaying.load (std::memory_order_relaxed); }
    double getStandaloneTempo() const noexcept { return standaloneTempo.load (std::memory_order_relaxed); }

    /** Message thread: asks the engine to end every sounding note at the end of its next block
        (the window's "New preset"; the window never touches the engine itself). */
    void requestEngineFlush() noexcept;

    /** Message thread: opens an asynchronous chooser for the preset folder; a chosen existing
        folder becomes the preset folder and the settings are saved. The chooser belongs to this
        processor (closing the window leaves it open) and is closed when the processor goes. */
    void selectPresetFolderLocation();

    //==============================================================================
    /** The property binder of this processor's window (one per processor, holding its undo
        manager); built in the constructor, never replaced. */
    const std::unique_ptr<ZuParamAttacher> paramAttacher;
    juce::ValueTree mainTree;
    GlobalData globalData;
    MidiFileGenerator midiFileGenerator;
    int copySourcePattern = -1;

private:
    /** Stereo in and out, except in the VST3: no input bus there (see the definition). */
    static BusesProperties makeBusesForLoadedFormat();

    void valueChanged (juce::Value& value) override;

    /** Holds the message thread still when called from another thread (nullptr on the message thread). */
    static std::unique_ptr<juce::MessageManagerLock> lockMessageThreadIfElsewhere();
    void buildPropertyTree();
    /** Makes every missing pattern snapshot (and "snapmain") empty, without undo. */
    void ensureSnapshots();
    /** Default preset documents, in the order they are tried. */
    using DefaultPresets = std::vector<std::unique_ptr<juce::XmlElement>>;
    /** The default preset's documents for the current preset folder: its own "Default.trelvotemp",
        then the first match of the bounded search (each when it parses). File work only, so it
        can run before the message thread is held. */
    DefaultPresets readDefaultPreset() const;
    /** Loads the first of the default preset documents read before that the loader takes (when
        there is one); the undo history is cleared again once the load has settled. */
    void applyTemplate (DefaultPresets documents);
    void drainMidiMapEvents();
    /** "maintree" holds two host parameters as well (TreeParameters.h): a change of the property
        goes on to the parameter at once; the parameter is mirrored back by processor timer 1. */
    void handPropertyToParameter (const juce::Identifier& property, float value);
    void mirrorParametersIntoTree();
    /** After a document's parameters have replaced ours: those it lacks take the tree's value. */
    void takeTreeParametersMissingFrom (const trelvo::state::DocumentElement& savedParams);
    /** Audio thread, at block start: hands the Standalone's Play/Stop and tempo to the tracker. */
    void handOverStandaloneTransport() noexcept;
    /** Applies the block's input notes; returns the keys the arpeggiator takes from this block:
        the held keys, or under Hold the block's latched chord when it pressed a new key. */
    HeldNotes& scanMidiInput (const juce::MidiBuffer& midi);

    // The audio side: prepareToPlay sets these up; while playing only processBlock touches them.
    juce::dsp::ProcessSpec processSpec { 8000.0, 16, 2 };
    std::unique_ptr<MainEngine> mainEngine;
    HeldNotes heldNotes;        // reserved for trelvo::maxHeldNotes in the constructor
    HeldNotes latchedChord;     // the keys down just after the last new key; reserved likewise
    MidiMapQueue midiMapEvents; // filled by processBlock, drained by processor timer 1
    TransportTracker transportTracker;
    // The last count of the Standalone's Plays that the tracker has started.
    juce::uint32 seenStandaloneStarts = 0;
    SeqLockArray<2, trelvo::maxHeldNotes> heldNotesMirror; // held notes for a render on the message thread
    std::atomic<bool> treeMirrorPending { false };         // a parameter the tree holds too has changed
    juce::MidiBuffer engineOut;                            // reserved in prepareToPlay
    const juce::uint8* reservedOutStorage = nullptr;       // that reserve, only ever compared
    bool prepared = false;

    /** True from construction until the first state load, or 3 s; a load while it holds
        takes the document's scale and lock as they are. */
    std::atomic<bool> isStartingUp { true };
    std::unique_ptr<juce::FileChooser> folderChooser; // the open preset-folder chooser, if any

    // The Standalone's transport, written by the window. Plays are counted, so a Stop and a Play
    // between two blocks still restart from the first beat.
    std::atomic<bool> standalonePlaying { false };
    std::atomic<double> standaloneTempo { TransportTracker::freeRunningBpm };
    std::atomic<juce::uint32> standaloneStarts { 0 };
    bool standaloneInputDropped = false; // set in the constructor only
    static_assert (std::atomic<double>::is_always_lock_free);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DormikAudioProcessor)
};
