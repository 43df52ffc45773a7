#pragma once

#include "model/Dormik_ParamProfile.h"
#include "model/PropertyIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    The parameter side of the plug-in processor: the parameter table, the parameter state with
    the 88 host parameters (one group "global"), the undo manager the whole plug-in shares, the
    parameter IDs in table order, the names of the state's root tag and of preset files, and a
    lock for bulk parameter resets.

    The parameter state keeps no undo history: host parameters belong to the host (its own undo
    and automation), so automation never piles up in the undo manager and the window's Undo
    never rolls it back. The undo manager records only edits of the property tree.

    The processor derives from it (after juce::AudioProcessor) and implements parameterChanged
    and timerCallback.
*/
class ZuParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    explicit ZuParamBase (juce::AudioProcessor& processor);
    ~ZuParamBase() override;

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

    juce::UndoManager undoManager { undoMaxUnits, undoMinTransactions };
    juce::AudioProcessorValueTreeState parameterState;

    juce::StringArray paramIdList;
    const juce::String stateRootTag { trelvo::ids::stateRoot };
    const juce::String presetExtension { ".trelvo" };
    const juce::String presetWildcard { "*.trelvo" };

    /** Held by the window's "New preset" while it resets every parameter; recursive. */
    juce::CriticalSection paramLock;

private:
    /** Fills the table and builds the group "global" with one parameter per row. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** The ID of a table row, or an empty string for an index outside the list. */
    juce::String idForIndex (int index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuParamBase)
};
