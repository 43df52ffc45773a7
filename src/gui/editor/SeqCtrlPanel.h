#pragma once

#include "gui/editor/ClockSelectors.h"
#include "gui/editor/TpScaleOrderButton.h"
#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/ButtonStyles.h"
#include "gui/toolkit/Dormik_ColorTheme.h"
#include "gui/toolkit/HeaderButtonStyles.h"
#include "gui/toolkit/IconButtonStyles.h"
#include "gui/toolkit/LabelStyles.h"
#include "gui/toolkit/MenuStyles.h"
#include "gui/toolkit/NoteDispHandler.h"
#include "gui/toolkit/TextButtonStyles.h"
#include "gui/toolkit/ValueBoxStyles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class ZuParamAttacher;

/**
    The global sequencer controls, the left section of the bottom strip: master clock, swing,
    global length, advance mode, global velocity, octave and transposition, the switch for
    transposition by MIDI notes and the menu that puts transposition before or after the scale.
    It lives as long as the unfolded strip.

    The host parameters are bound through parameter attachments (setAttachment); the
    transposition "A_i" and the order "Z_b" are "maintree" properties. The strip greys the boxes
    whose lane is shown. The advance mode's effect on the gate lane is the main panel's: it must
    hold while the strip is folded too. Message thread only.
*/
class SeqCtrlPanel : public juce::Component
{
public:
    /** The value boxes by position in valueBoxes. */
    enum Box
    {
        lengthBox,
        swingBox,
        velocityBox,
        octaveBox,
        transposeBox,
        numBoxes
    };

    static constexpr int startupRefreshMs = 500;

    /** Binds the transposition box to "A_i" with the processor's binder (undoable edits). */
    SeqCtrlPanel (juce::ValueTree mainTree, ZuParamAttacher& binder);
    ~SeqCtrlPanel() override;

    /** Binds the host parameters; called once, right after construction. */
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    void resized() override;

    /** Opens the order menu at its button (nothing without a window of some size). */
    void showOrderMenu();
    /** The order menu for a stored "Z_b": "Before Scale" (1000) ticked for 1, "After Scale"
        (1001) for 2. */
    static juce::PopupMenu makeOrderMenu (const juce::var& storedOrder);
    /** What the order menu does with its result: writes "Z_b" without undo; 0 writes nothing. */
    void applyOrderMenuResult (int result);

    /** Shows a menu asynchronously; tests put a stand-in here (no display needed). */
    std::function<void (juce::PopupMenu, const juce::PopupMenu::Options&, std::function<void (int)>)> launchMenu;

    //==============================================================================
    juce::SharedResourcePointer<Dormik_ColorTheme> theme;
    ZuParamAttacher& binder;
    juce::SharedResourcePointer<ZuCLAF_Label2> labelStyle;
    juce::SharedResourcePointer<ZuCLAF_CtrlBox> valueBoxStyle;
    juce::SharedResourcePointer<ZuCLAF_DirButton> buttonStyle;
    juce::SharedResourcePointer<ZuCLAF_PowerButton> powerStyle;
    juce::SharedResourcePointer<ZuCLAF_StepGateButton> switchStyle; // held, set on no control
    juce::SharedResourcePointer<ZuCLAF_MidiKeyButton> keyStyle;
    juce::SharedResourcePointer<NoteDispHandler> noteNames;
    juce::SharedResourcePointer<ZuCLAF_IconMenuButton> iconStyle;
    ZuCLAF_MenuBox menuBoxStyle;
    juce::DrawablePath frameShape;
    juce::DrawablePath titleShape;
    const juce::Colour panelColour;
    std::array<juce::Label, 8> labels; // unplaced
    std::array<AniSlider, numBoxes> valueBoxes;
    AniSlider clockBox;
    std::array<juce::String, 16> clockTexts;
    ClkGateButton clkGateSelector; // unplaced, unbound
    juce::TextButton powerButton;  // unplaced, bound to "A_a"
    AniButton midiTransposeButton;
    ClockTypeButton clockTypeSelector { false }; // unplaced, unbound
    AniCombo advModeBox;
    TpScaleOrderButton orderToggle; // never a child
    AniButton orderMenuButton;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 5> sliderAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment, midiTransposeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> advModeAttachment;
    juce::ValueTree mainTree;
    std::array<juce::String, 7> titleOutlines; // CLOCK .. TRANSPOSE, juce::Path string form

private:
    /** The key button's caption: the names of notes 36 and 60 in the host's numbering. */
    juce::String keyButtonText() const;
    void refreshAfterStartup();

    /** Runs one job once, and never after its owner has gone. */
    struct OneShot : juce::Timer
    {
        std::function<void()> job;
        ~OneShot() override { stopTimer(); }
        void timerCallback() override
        {
            stopTimer();
            if (job)
                job();
        }
    };
    OneShot startupRefresh;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqCtrlPanel)
};
