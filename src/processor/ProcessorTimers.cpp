#include "processor/PluginProcessor.h"
#include "model/PropertyIds.h"

namespace ids = trelvo::ids;

void DormikAudioProcessor::timerCallback (int id)
{
    switch (id)
    {
        case timerMidiMapQueue:
            // Runs all the time: the audio thread only fills the queue (and marks the parameters
            // the tree holds too) and never starts a timer.
            drainMidiMapEvents();
            if (treeMirrorPending.exchange (false, std::memory_order_acq_rel))
                mirrorParametersIntoTree();
            break;

        case timerPostStateLoaded:
            stopTimer (id);
            postCommandToEditor (cmdStateLoaded);
            break;

        case timerPostRebuildLanes:
            stopTimer (id);
            postCommandToEditor (cmdRebuildLanes);
            break;

        case timerPostUndoRefresh:
            stopTimer (id);
            postCommandToEditor (cmdRefreshUndoButtons);
            break;

        case timerEndLoading:
            stopTimer (id);
            isStartingUp = false;
            break;

        case timerNewUndoTransaction:
            stopTimer (id);
            if (undoManager.isPerformingUndoRedo())
                startTimer (id, 30);
            else
                undoManager.beginNewTransaction();
            break;

        case timerClearUndo:
            stopTimer (id);
            if (undoManager.isPerformingUndoRedo())
                startTimer (id, 300);
            else
                undoManager.clearUndoHistory();
            break;

        case timerPostLaneCheck:
            if (getActiveEditor() != nullptr)
            {
                stopTimer (id);
                postCommandToEditor (cmdCheckLaneLengths);
            }
            break;

        case timerRenderSlices:
            if (midiFileGenerator.renderSlice (renderSliceMs))
                stopTimer (id);
            break;

        case timerReloadPitchSteps:
        {
            stopTimer (id);
            const int p = globalData.getShownPattern(); // the pattern the live steps hold
            globalData.laneC.loadPatternStpDataFromVt2 (mainTree, p, ids::laneKey ("C", ids::lanekind::step));
            globalData.laneD.loadPatternStpDataFromVt2 (mainTree, p, ids::laneKey ("D", ids::lanekind::step));
            break;
        }

        default: break;
    }
}

void DormikAudioProcessor::drainMidiMapEvents()
{
    // Exactly the events queued now; later ones wait for the next poll.
    for (int n = midiMapEvents.size(); n > 0; --n)
    {
        MidiMapQueue::Event e;
        if (! midiMapEvents.pop (e))
            break;

        if (e.kind == 0)
        {
            mainTree.setProperty (ids::globalTranspose, juce::jlimit (0, 24, e.note - globalData.transposeBaseNote),
                                  nullptr);
        }
        else if (e.kind == 1)
        {
            const int pattern = trelvo::clampPattern (e.note - globalData.patternBaseNote);
            const auto shown = (float) mainTree.getProperty (ids::patternSelect, 0).toString().getDoubleValue();
            if (shown != (float) pattern)
                mainTree.setProperty (ids::patternSelect, pattern, nullptr);
        }
    }
}

double DormikAudioProcessor::getExportTempo() const
{
    // The Standalone shows its tempo box, which reaches the engine only while blocks run: not
    // at all without an audio device. Once they run, the engine publishes that same tempo.
    if (wrapperType == wrapperType_Standalone)
        return getStandaloneTempo();
    return globalData.transport.bpm.load();
}

void DormikAudioProcessor::startMidiFileRender (int bars)
{
    midiFileGenerator.reset();
    // Under Hold the arpeggiator plays on from keys already released: the render starts from its list.
    midiFileGenerator.startRender (bars, getArpNotesCopy(), getExportTempo());
    if (midiFileGenerator.renderSlice (renderSliceMs))
        stopTimer (timerRenderSlices);
    else
        startTimer (timerRenderSlices, renderSlicePeriodMs);
}
