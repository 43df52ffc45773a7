#pragma once

#include "model/Dormik_ParamProfile.h"

#include <juce_audio_processors/juce_audio_processors.h>

class GlobalData;

/**
    The parameter side of the plug-in processor: the parameter table, the parameter state with
    the 88 host parameters (one group "global"), the undo manager the whole plug-in shares, the
    parameter IDs in table order, the names of the state's root tag and of preset files, and a
    lock for bulk parameter resets.

    The processor derives from it (after juce::AudioProcessor) and implements parameterChanged.
*/
class ZuParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    ZuParamBase (juce::AudioProcessor& processor, GlobalData* model);
    ~ZuParamBase() override;

    /** Delayed jobs of the processor; nothing to do here. */
    void timerCallback (int timerID) override;

    /** Kept for older callers; has no behaviour. */
    virtual void initUnitParams (int, int) {}

    /** out := the plain value of the parameter in table row index (0..87).
        Any other index, or an ID the state does not know, leaves out unchanged. */
    void getValueFromValueTree (float& out, int index) const;

    /** Sets the parameter in table row index to a plain value (limited to its range, snapped to
        its interval) and notifies the host and listeners synchronously, without a gesture.
        Any other index, or an ID the state does not know, changes nothing. */
    void setValueToValueTree (int index, float value);

    static constexpr int undoMaxUnits = 200;
    static constexpr int undoMinTransactions = 30;

    Dormik_ParamProfile paramProfile;
    GlobalData* dataModel = nullptr; // set by the processor; not used by the base itself

    // Built before parameterState, which keeps only its address.
    juce::UndoManager undoManager { undoMaxUnits, undoMinTransactions };
    juce::AudioProcessorValueTreeState parameterState;

    juce::StringArray paramIdList;
    const juce::String stateRootTag { "TRELVO" };
    const juce::String presetExtension { ".trelvo" };
    const juce::String presetWildcard { "*.trelvo" };

    /** Held by code that resets many parameters at once; recursive. */
    juce::CriticalSection paramLock;

private:
    /** Fills the table and builds the group "global" with one parameter per row. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The ID of a table row, or an empty string for an index outside the list. */
    juce::String idForIndex (int index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuParamBase)
};
