#include "ProcessorTestSupport.h"

using namespace testsupport;

namespace
{
/** Four continuous parameters a host might automate: Master Length, Master Velocity, Swing, Velo Row Min. */
constexpr int automatedRows[] = { 3, 4, 5, 36 };

/** Moves a parameter the way JUCE's plug-in wrappers pass on host automation (no gesture). */
void automate (juce::AudioProcessorParameter& param, float normalised)
{
    param.setValue (normalised);
    param.sendValueChangedMessageToListeners (normalised);
}

/** Simulated host automation: every 5 ms tick moves all four parameters, and every fourth tick
    the parameter state writes its values into its tree, as its own 20 ms timer does while
    values change. */
void automateFor (DormikAudioProcessor& p, int ticks)
{
    const auto& params = p.getParameters();
    for (int tick = 0; tick < ticks; ++tick)
    {
        for (int k = 0; k < 4; ++k)
            automate (*params[automatedRows[k]], 0.5f + 0.4f * std::sin (0.01f * (float) tick + (float) k));
        if (tick % 4 == 3)
            p.parameterState.copyState(); // flushes exactly as the timer does
    }
}

void waitForTheStartUpToSettle (DormikAudioProcessor& p)
{
    ASSERT_TRUE (pumpUntil ([&] {
        return ! p.isTimerRunning (DormikAudioProcessor::timerClearUndo)
               && ! p.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction);
    }));
    p.getUndoManager().clearUndoHistory();
}
} // namespace

TEST (HostAutomationUndo, HoursOfAutomationRecordNoUndoAction)
{
    DormikAudioProcessor p;
    waitForTheStartUpToSettle (p);
    auto& undo = p.getUndoManager();

    automateFor (p, 4000); // 20 s of automation
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0);
    EXPECT_EQ (undo.getNumberOfUnitsTakenUpByStoredCommands(), 0);
    EXPECT_FALSE (undo.canUndo());

    // The automation did arrive: the model follows it.
    float velocity = 0.0f;
    p.getValueFromValueTree (velocity, 4);
    EXPECT_FLOAT_EQ (p.getGlobalData().masterVelocity.load(), velocity);
}

TEST (HostAutomationUndo, UndoInTheWindowKeepsWhatTheHostAutomated)
{
    DormikAudioProcessor p;
    waitForTheStartUpToSettle (p);
    auto& undo = p.getUndoManager();
    auto tree = p.getMainTree();
    const auto transactionClosed = [&] { return ! p.isTimerRunning (DormikAudioProcessor::timerNewUndoTransaction); };

    tree.setProperty ("C_c0", 0.5, &undo); // a window edit
    ASSERT_TRUE (pumpUntil (transactionClosed));

    auto& velocity = *p.getParameters()[4];
    automate (velocity, 0.3f);
    p.parameterState.copyState();

    tree.setProperty ("C_c1", 0.6, &undo); // the next window edit
    ASSERT_TRUE (pumpUntil (transactionClosed));

    while (undo.canUndo())
        undo.undo();

    EXPECT_FALSE (tree.hasProperty ("C_c0"));
    EXPECT_FALSE (tree.hasProperty ("C_c1"));
    EXPECT_FLOAT_EQ (velocity.getValue(), 0.3f);
    EXPECT_FLOAT_EQ (p.getGlobalData().masterVelocity.load(), 0.3f);
}
