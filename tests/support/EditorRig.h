#pragma once

#include "gui/editor/PluginEditor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace testsupport
{
/** Sets a host parameter to a plain value as a host would, notifying listeners. */
inline void setPlainParameter (DormikAudioProcessor& p, const juce::String& id, float plain)
{
    auto* parameter = p.parameterState.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

/** A processor and its window, made and closed as a host makes and closes them. */
struct EditorRig
{
    DormikAudioProcessor processor;
    std::unique_ptr<DormikAudioProcessorEditor> editor;

    EditorRig() { processor.windowScaleFactor = 1.0f; }
    ~EditorRig() { close(); }

    DormikAudioProcessorEditor& open()
    {
        editor.reset (dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        return *editor;
    }

    /** Opens and waits until the main panel's delayed start-up has given the window its height. */
    DormikAudioProcessorEditor& openAndStart()
    {
        open();
        EXPECT_TRUE (pumpUntil ([this] { return editor->mainPanel->hasStartedUp(); }));
        return *editor;
    }

    MainPanel& openPanel() { return *openAndStart().mainPanel; }

    /** Waits until the lane-length check that a new window asks for (processor timer 11, then the
        panel's timer 1) is over, so that a test sees only the checks it starts itself. */
    void settleLaneChecks()
    {
        EXPECT_TRUE (
            pumpUntil ([this] { return ! processor.isTimerRunning (DormikAudioProcessor::timerPostLaneCheck); }));
        pumpPast (150);
        EXPECT_TRUE (
            pumpUntil ([this] { return ! editor->mainPanel->isTimerRunning (MainPanel::timerLaneLengthCheck); }));
    }

    /** Closes as a host's wrapper does: the processor lets go of its editor first. */
    void close()
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    juce::Point<int> size() const { return { editor->getWidth(), editor->getHeight() }; }

    /** Switches optional lanes on or off as a host would, then rebuilds as command 1002 does. */
    void setLanes (std::initializer_list<std::pair<const char*, bool>> powers)
    {
        for (const auto& [letter, on] : powers)
            setPlainParameter (processor, juce::String (letter) + "_z", on ? 1.0f : 0.0f);
        editor->handleCommandMessage (DormikAudioProcessorEditor::cmdRebuildLanes);
    }
};
} // namespace testsupport
