#pragma once

#include "gui/editor/MainPanel.h"
#include "gui/editor/WindowSizing.h"
#include "gui/toolkit/DefaultStyle.h"
#include "gui/toolkit/Overlays.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class StandaloneTransportControls;

/**
    The plug-in's window. It holds one main panel laid out at the design width 1205 and a design
    height that follows the shown lanes, and zooms it with one uniform transform, so resizing the
    window zooms the whole interface at a fixed aspect ratio (0.55 to 4 times the design size).
    The zoom is kept in the user settings and the next window opens at it.

    It receives the processor's numbered commands, runs a few timers for its panels and owns
    the overlays that sit above the main panel (the about box and the blurred window behind it).
    Message thread only.
*/
class DormikAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::FileDragAndDropTarget,
                                   public juce::DragAndDropContainer,
                                   public juce::MultiTimer
{
public:
    // Editor timers.
    static constexpr int timerScaleRefresh = 3;
    static constexpr int timerUndoButtons = 7;
    static constexpr int timerWindowSetup = 9;
    static constexpr int timerShowBlur = 12;
    static constexpr int timerStartUp = 13; // 200 ms after opening

    // Commands (posted by the processor and the window's pop-ups).
    static constexpr int cmdStateLoaded = 1000;
    static constexpr int cmdScaleLearned = 1001;
    static constexpr int cmdRebuildLanes = 1002;
    static constexpr int cmdRefreshPresetName = 1003;
    static constexpr int cmdRefreshUndoButtons = 1004;
    static constexpr int cmdCheckLaneLengths = 1005;
    static constexpr int cmdLengthPopupYes = 1006;
    static constexpr int cmdLengthPopupNo = 1007;

    static constexpr int startupDelayMs = 200;

    DormikAudioProcessorEditor (DormikAudioProcessor&, GlobalData&, juce::ValueTree mainTree, juce::UndoManager&);
    ~DormikAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int command) override;
    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;
    void timerCallback (int id) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;

    /** Sets the window height, resize limits and aspect ratio from what is shown, then lays out. */
    void prmLaneSizeChanged();

    /** Closes the about box and the blur behind it, and cancels a blur not shown yet. */
    void closeAboutBox();

    //==============================================================================
    DefaultStyleHolder baseStyle;
    ZuBgComp background;
    std::unique_ptr<MainPanel> mainPanel;
    juce::ValueTree mainTree;
    bool stepLockFlag = false;
    std::vector<juce::String> presetPathList;
    bool presetTicked = false;
    float scaleFactor = 1.0f;
    const int baseWidth = windowsize::baseWidth;
    const int baseHeight = windowsize::baseHeight;
    const float aspectRatio = (float) windowsize::baseWidth / (float) windowsize::baseHeight;
    // The base's processor, typed: panels reach the processor through the editor by this name.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field")
    DormikAudioProcessor& processor;
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<juce::Component> sizePopup; // the lane-length confirmation, while open
    std::unique_ptr<ZuMessageWindow> aboutWindow;
    juce::Image blurSnapshot;
    BlurComp blurOverlay;
    std::unique_ptr<StandaloneTransportControls> transportControls; // Standalone only

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DormikAudioProcessorEditor)
};
