#include "processor/PluginProcessor.h"
#include "processor/TreeParameters.h"

#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/LaneTable.h"
#include "model/PropertyIds.h"
#include "model/ValueConversion.h"

namespace ids = trelvo::ids;

// Trelvo takes no audio. The VST3 declares no input bus: JUCE's VST3 wrapper copies each declared
// input bus's channel map (a heap vector) on every block, whether the bus is enabled or not.
juce::AudioProcessor::BusesProperties DormikAudioProcessor::makeBusesForLoadedFormat()
{
    auto buses = BusesProperties();
    if (juce::PluginHostType::getPluginLoadedAs() != wrapperType_VST3)
        buses = buses.withInput ("Input", juce::AudioChannelSet::stereo(), true);
    return buses.withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

DormikAudioProcessor::DormikAudioProcessor()
    : juce::AudioProcessor (makeBusesForLoadedFormat()), ZuParamBase (static_cast<juce::AudioProcessor&> (*this)),
      paramAttacher (std::make_unique<ZuParamAttacher>()), midiFileGenerator (globalData)
{
    // The Standalone makes no use of audio input. Without it JUCE's Standalone opens no input
    // device and shows no "Audio input is muted" notice.
    if (wrapperType == wrapperType_Standalone)
        if (auto* input = getBus (true, 0))
            standaloneInputDropped = input->enable (false);

    // File work comes first, while the message thread runs on: the settings file, and the search
    // for the default preset, which a preset folder in a large home folder makes slow.
    loadSettingFile();
    auto defaultPreset = readDefaultPreset();

    // LV2 hosts build the plug-in on their own thread while JUCE's message thread already runs;
    // keep our timers and listeners out until everything is in place.
    const auto messageLock = lockMessageThreadIfElsewhere();

    paramAttacher->setUndoManager (&undoManager);
    heldNotes.reserve ((size_t) trelvo::maxHeldNotes);
    latchedChord.reserve ((size_t) trelvo::maxHeldNotes);

    buildPropertyTree();

    // Every parameter default reaches the model before anything can play.
    for (int i = 0; i < paramIdList.size(); ++i)
    {
        parameterState.addParameterListener (paramIdList[i], this);
        parameterChanged (paramIdList[i], paramProfile.defaultValues[i]);
    }

    mainEngine = std::make_unique<MainEngine> (globalData);

    // Hosts that start their transport a little before the beat get a synchronised start.
    const juce::PluginHostType host;
    mainEngine->setStartSync (host.isLogic() || host.isSteinberg());

    mainTree.addListener (this);

    applyTemplate (std::move (defaultPreset));
    isStartingUp = true;

    startTimer (timerEndLoading, 3000);
    startTimer (timerPostUndoRefresh, 500);
    startTimer (timerPostLaneCheck, 1000);
    startTimer (timerMidiMapQueue, midiMapPollMs);
}

DormikAudioProcessor::~DormikAudioProcessor()
{
    // A host may delete the plug-in from its own thread: wait until no timer or async callback
    // is running on the message thread, and keep it held until every member and base is gone.
    holdUntilDestroyed (lockMessageThreadIfElsewhere());

    // An open chooser goes first so its callback can never reach a half-destroyed processor.
    folderChooser.reset();

    for (int id = 0; id < numTimerIds; ++id)
        stopTimer (id);
    globalData.stopTimer (GlobalData::timerPatternSwitch);
    globalData.scaleData.stopTimer (ScaleData::timerRebuildScale);

    // Listeners are removed explicitly: the bases outlive the members they listen to.
    mainTree.removeListener (this);
    globalData.patternSwitchValue.removeListener (this);
    for (const auto& id : paramIdList)
        parameterState.removeParameterListener (id, this);
}

std::unique_ptr<juce::MessageManagerLock> DormikAudioProcessor::lockMessageThreadIfElsewhere()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr || mm->isThisTheMessageThread() || mm->currentThreadHasLockedMessageManager())
        return nullptr;
    return std::make_unique<juce::MessageManagerLock>();
}

void DormikAudioProcessor::buildPropertyTree()
{
    mainTree = juce::ValueTree (ids::mainTree);
    mainTree.setProperty (ids::rowOrder, juce::String(), nullptr);

    juce::ValueTree snapMain (ids::snapMain);
    for (int p = 0; p < trelvo::numPatterns; ++p)
        snapMain.appendChild (juce::ValueTree (ids::snapshotName (p)), nullptr);
    mainTree.appendChild (snapMain, nullptr);

    juce::ValueTree scaleTree (ids::scaleTree);
    for (auto id : ids::noteSwitches)
        scaleTree.setProperty (id, 1, nullptr);
    scaleTree.setProperty (ids::scaleLock, 0.0, nullptr);

    globalData.scaleData.listenToMainTree (mainTree);
    globalData.scaleData.setScaleTree (scaleTree);
    globalData.patternSwitchValue.addListener (this);
    mainTree.appendChild (scaleTree, nullptr);
}

juce::AudioProcessorEditor* DormikAudioProcessor::createEditor()
{
    return new DormikAudioProcessorEditor (*this, globalData, mainTree, undoManager);
}

int DormikAudioProcessor::getSeqArpMode() const
{
    const auto value = mainTree.getProperty (ids::seqArpMode, 0.0);
    return juce::jlimit (0, 1, trelvo::toIntSafe ((double) (float) value.toString().getDoubleValue()));
}

bool DormikAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const int in = layouts.inputBuses.isEmpty() ? 0 : layouts.getMainInputChannels();
    const int out = layouts.outputBuses.isEmpty() ? 0 : layouts.getMainOutputChannels();
    // The Standalone takes no input, but JUCE checks the layout it was built with (input
    // included) while the constructor drops that input.
    const bool standalone = wrapperType == wrapperType_Standalone;
    const bool inputAllowed = ! (standalone && standaloneInputDropped);
    const bool noInputBus = getBusCount (true) == 0; // the VST3
    return (out == 1 || out == 2) && ((in == 0 && (standalone || noInputBus)) || (in == out && inputAllowed));
}

void DormikAudioProcessor::setStandalonePlaying (bool shouldPlay)
{
    if (! shouldPlay)
        standalonePlaying.store (false);
    else if (! standalonePlaying.exchange (true))
        standaloneStarts.fetch_add (1, std::memory_order_release);
}

void DormikAudioProcessor::setStandaloneTempo (double bpm)
{
    if (std::isfinite (bpm))
        standaloneTempo.store (juce::jlimit (minStandaloneTempo, maxStandaloneTempo, bpm));
}

void DormikAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Hosts call this again without a release in between; only a new rate or a larger block needs work.
    if (prepared && sampleRate == processSpec.sampleRate && (int) processSpec.maximumBlockSize >= maximumBlockSize)
        return;

    prepared = true;
    processSpec.sampleRate = sampleRate;
    processSpec.maximumBlockSize = (juce::uint32) juce::jmax (1, maximumBlockSize);

    const int maxBlock = (int) processSpec.maximumBlockSize;
    mainEngine->prepare (sampleRate, maxBlock);
    // Only stored: a render under way on the message thread keeps its own rate and blocks.
    midiFileGenerator.prepare (sampleRate, maxBlock);

    MainEngine::reserveOutput (engineOut, maxBlock);
    reservedOutStorage = engineOut.data.begin();
    transportTracker.prepare (sampleRate);
    transportTracker.setFreeRunning (wrapperType == wrapperType_Standalone);
    transportTracker.setContinuesLastPosition (wrapperType == wrapperType_LV2);
}

void DormikAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    globalData.parameterChanged (parameterID, newValue);
    // Any thread (hosts automate on the audio thread): the tree follows on the message thread.
    if (trelvo::treeparams::find (parameterID) != nullptr)
        treeMirrorPending.store (true, std::memory_order_release);
}

void DormikAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    const auto value = (float) tree.getProperty (property).toString().getDoubleValue();
    globalData.treePropertyChanged (property.toString(), value);
    if (tree == mainTree)
        handPropertyToParameter (property, value);
    startTimer (timerNewUndoTransaction, 50);
}

void DormikAudioProcessor::getCurActivePrmRowList (std::vector<int>& rows)
{
    rows.clear();
    // The optional lanes are those with a power parameter.
    auto powerOf = [this] (const trelvo::lanes::LaneInfo& lane) {
        float v = 0.0f;
        if (lane.powerParamId != nullptr)
            getValueFromValueTree (v, paramIdList.indexOf (lane.powerParamId));
        return v;
    };
    auto isListed = [&rows] (int row) { return std::find (rows.begin(), rows.end(), row) != rows.end(); };

    const auto order = juce::StringArray::fromTokens (mainTree.getProperty (ids::rowOrder).toString(), "_", "\"");
    for (const auto& token : order)
    {
        const int row = token.getIntValue();
        const auto* lane = trelvo::lanes::forRow (row);
        // Rows outside the optional lanes or listed twice can only come from a damaged file.
        if (lane == nullptr || lane->powerParamId == nullptr || isListed (row))
            continue;
        if (powerOf (*lane) == 1.0f)
            rows.push_back (row);
    }

    for (const auto& lane : trelvo::lanes::table)
        if (powerOf (lane) > 0.0f && ! isListed (lane.row))
            rows.push_back (lane.row);
}

void DormikAudioProcessor::postCommandToEditor (int command)
{
    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (command);
}

HeldNotes DormikAudioProcessor::getHeldNotesCopy() const
{
    std::array<std::array<int, 2>, (size_t) trelvo::maxHeldNotes> raw {};
    const int n = heldNotesMirror.read (raw);
    HeldNotes copy;
    copy.reserve ((size_t) n);
    for (int i = 0; i < n; ++i)
        copy.emplace_back (raw[(size_t) i][0], raw[(size_t) i][1]);
    return copy;
}

HeldNotes DormikAudioProcessor::getArpNotesCopy() const
{
    // Keys changed since the arpeggiator last ran (or Hold switched off) are what it takes when
    // it runs next, unless Hold keeps its list for want of keys.
    if (globalData.heldNotesChanged.load (std::memory_order_acquire))
    {
        auto keys = getHeldNotesCopy();
        const bool hold = globalData.arp[(size_t) globalData.getCurPattern()].hold.load();
        if (! (hold && keys.empty()))
        {
            for (auto& key : keys)
                std::get<1> (key) = 0;
            return keys;
        }
    }

    std::array<std::array<int, 1>, (size_t) trelvo::maxArpNotes> raw {};
    const int n = globalData.arpNoteList.read (raw);
    HeldNotes copy;
    copy.reserve ((size_t) n);
    for (int i = 0; i < n; ++i)
        copy.emplace_back (raw[(size_t) i][0], 0);
    return copy;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new DormikAudioProcessor();
}
