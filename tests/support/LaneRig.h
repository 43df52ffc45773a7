#pragma once

#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/LaneKinds.h"
#include "gui/lanes/MousePosition.h"
#include "model/LaneTable.h"
#include "processor/PluginProcessor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport
{
/** A processor and one of its lanes, built and bound as the main panel builds an optional lane
    (a child of its parent before it is bound), inside a plain parent component. */
struct LaneRig
{
    DormikAudioProcessor processor;
    juce::Component parent;
    std::unique_ptr<LaneBasePanel> lane;

    explicit LaneRig (int row, int height = 52)
    {
        parent.setBounds (0, 0, 1205, 400);
        // A new processor clears its undo history once its start-up load has settled; edits of a
        // test come after that.
        EXPECT_TRUE (pumpUntil ([this] { return ! processor.isTimerRunning (DormikAudioProcessor::timerClearUndo); }));
        build (row, height);
    }

    ~LaneRig() { lane.reset(); }

    void build (int row, int height = 52)
    {
        lane = lanekinds::create (processor.getGlobalData(), processor.mainTree, row);
        if (lane == nullptr)
            return;

        const auto letter = lane->laneLetter;
        lane->laneRow = row;
        parent.addAndMakeVisible (*lane);
        lane->leftStrip.nameLabel.setText (lanekinds::nameForRow (row), juce::dontSendNotification);
        lane->setAttachment (processor.parameterState, *processor.paramAttacher, letter + "_a", letter + "_b", row);
        if (row >= 9 && row <= 11)
        {
            lane->leftStrip.setCcFlag();
            lane->leftStrip.setAttachment2 (processor.parameterState, letter);
        }
        lane->setBounds (0, 0, 1205, height);
    }

    juce::ValueTree tree() { return processor.mainTree; }
    juce::String letter() const { return lane->laneLetter; }

    void setParameter (const juce::String& id, float plain)
    {
        auto* parameter = processor.parameterState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    /** A component's bounds in the lane's coordinates. */
    juce::Rectangle<int> inLane (juce::Component& component) const
    {
        return lane->getLocalArea (component.getParentComponent(), component.getBounds());
    }
};

/** A point of the screen far from every lane: where the mouse waits while it is not over one. */
inline const juce::Point<float> farAway { 3000.0f, 3000.0f };

/** Puts the mouse, as the lanes read it, at a point of the screen while it lives. */
struct MouseAtScreen
{
    explicit MouseAtScreen (juce::Point<float> start) : position (start)
    {
        mouseposition::setProviderForTests ([this] { return position; });
    }
    ~MouseAtScreen() { mouseposition::setProviderForTests ({}); }

    void moveTo (juce::Point<float> newPosition) { position = newPosition; }

    juce::Point<float> position;
};

/** Holds a mouse button down, as the lanes read the modifier keys, while it lives. */
struct ButtonHeld
{
    explicit ButtonHeld (juce::ModifierKeys::Flags button)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withFlags (button);
    }
    ~ButtonHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons(); }
};

/** A mouse event on a component with the left button down (drags need the button flag). */
inline juce::MouseEvent leftButtonEvent (juce::Component& component, juce::Point<float> position,
                                         juce::Point<float> downPosition, bool dragged)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downPosition, now, 1, dragged);
}
} // namespace testsupport
