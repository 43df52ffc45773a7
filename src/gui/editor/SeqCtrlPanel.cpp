/*
 * Builds and runs the global sequencer control strip. The constructor creates and styles the
 * labels, value boxes, buttons and advance-mode box, and binds the transposition box to a tree
 * property through the binder. setAttachment then binds the other controls to host parameters and
 * gives each box its text function after its attachment. resized places every control and title
 * outline from one computed layout, and the order menu ticks its item from the tree's order
 * property and writes the chosen value back. A one-shot timer refreshes the key button's note-name
 * caption once after start-up, and the destructor stops that timer before it releases the
 * attachments and styles.
 */
#include "gui/editor/SeqCtrlPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqCtrlLayout.h"
#include "gui/editor/SeqCtrlTexts.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StoredValueRepair.h"
#include "gui/toolkit/StyleProperties.h"
#include "gui/toolkit/TextOutlines.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "processor/TreeParameters.h"

namespace
{
// Main-tree property ids: the transposition box is bound to the first, and the order menu reads
// and writes the second directly.
const juce::Identifier seqTransposeId { "A_i" };
const juce::Identifier seqOrderId { "Z_b" };

// Item ids of the order menu; applyOrderMenuResult turns them back into the stored order values 1
// and 2.
constexpr int orderBeforeScaleItem = 1000;
constexpr int orderAfterScaleItem = 1001;

/** The section titles as outlines of the light face, made once (never in static set-up). */
const std::array<juce::String, seqctrllayout::numSections>& sectionTitleOutlines()
{
    // Built on the first call as a function-local static and shared after that. Each title is kept
    // as a path string that resized restores and scales, so the text is turned into outlines only
    // once.
    static const auto outlines = [] {
        const auto light = zu::fonts::makeLightOutlineTypeface();
        // The words follow the layout's title areas, since resized draws word i into
        // titleAreas[i]. titleOutlines (7 entries) is assigned from this result, so numSections is
        // 7 and every word has a slot.
        const char* const words[] = { "CLOCK", "SWING", "LENGTH", "ADV.MODE", "VELOCITY", "OCTAVE", "TRANSPOSE" };
        std::array<juce::String, seqctrllayout::numSections> paths;
        for (size_t i = 0; i < paths.size(); ++i)
            paths[i] = zu::outlines::makeTextOutline (light, words[i]).toString();
        return paths;
    }();
    return outlines;
}

// One value box's name, the "prmid" that picks its text, and its tooltip; configureValueBox
// applies it.
struct ValueBoxSpec
{
    const char* name;
    int prmid;
    const char* tooltip;
};

// By SeqCtrlPanel::Box; the clock box comes after them.
constexpr ValueBoxSpec seqBoxSpecs[] = {
    { "length", seqctrltexts::percent,
      "Adjust the global gate length. This setting is disabled if the lane is active." },
    { "swing", seqctrltexts::swingPercent,
      "Adjust the swing. Functions also with negative values for a reverse swing effect." },
    { "velocity", seqctrltexts::midiVelocity,
      "Adjust the global velocity. This setting is disabled if the lane is active." },
    { "octave", seqctrltexts::octaveOffset,
      "Adjust the global octave. This setting is disabled if the lane is active." },
    { "transpose", seqctrltexts::transposition,
      "Adjust the global transposition. This setting is disabled if the lane is active." },
};
constexpr ValueBoxSpec seqClockBoxSpec { "clock", seqctrltexts::clockDivision,
                                         "Adjust the speed by defining the clock division. " };

// Gives a value box the shared style and colours and stores spec.prmid as the "prmid" component
// property, which setAttachment reads back to choose the box's text function. Thumb and track are
// fully transparent, so the style, background and brightness do the drawing.
void configureValueBox (AniSlider& box, const ValueBoxSpec& spec, juce::LookAndFeel& style, juce::Colour background)
{
    box.setName (spec.name);
    box.setLookAndFeel (&style);
    box.setTooltip (spec.tooltip);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    box.setColour (juce::Slider::backgroundColourId, background);
    box.setColour (juce::Slider::textBoxBackgroundColourId, background);
    box.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff737fbc));
    box.setColour (juce::Slider::thumbColourId, juce::Colour (0x00000000));
    box.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
    box.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
    box.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
    box.bgColour = background;
    box.brightness = 0.06f;
    box.getProperties().set ("prmid", spec.prmid);
}

/** The box reports the number it draws (set after its attachment, which installs its own). */
void showNumbersAsDrawn (juce::Slider& box, int prmid)
{
    // prmid is captured by copy, and seqctrltexts::valueText turns the value into the figure the
    // style draws, or an empty string for an unknown prmid.
    box.textFromValueFunction = [prmid] (double value) { return seqctrltexts::valueText (prmid, value); };
}
} // namespace

SeqCtrlPanel::SeqCtrlPanel (juce::ValueTree tree, ZuParamAttacher& binderToUse)
    : binder (binderToUse), panelColour (theme->panelBackground), mainTree (tree)
{
    // clockTexts holds 16 entries; any beyond the end of the shared clock-division table stay
    // empty strings.
    for (size_t i = 0; i < clockTexts.size(); ++i)
        clockTexts[i] = i < zu::outlines::clockDivisionTexts.size() ? zu::outlines::clockDivisionTexts[i] : "";
    // Copies the shared title outlines, which are already built.
    titleOutlines = sectionTitleOutlines();

    frameShape.setFill (juce::Colour (0xff1a1b1e));
    titleShape.setFill (juce::Colour (0x99cccccc));
    addAndMakeVisible (frameShape);
    addAndMakeVisible (titleShape);
    addAndMakeVisible (clockTypeSelector);

    // Eight texts for the eight labels, in the order of the labels array.
    static const char* const labelTexts[] = { "DEVICE", "CLOCK",  "SWING",  "ADV.MODE",
                                              "VELO",   "LENGTH", "OCTAVE", "TRANSP" };
    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& label = labels[i];
        label.setText (labelTexts[i], juce::dontSendNotification);
        label.setLookAndFeel (labelStyle);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff121212));
        label.setColour (juce::Label::textColourId, juce::Colour (0x99cccccc));
        addAndMakeVisible (label);
    }

    // seqBoxSpecs is listed in Box order, so box i takes spec i; the clock box gets its own spec
    // afterwards.
    for (size_t i = 0; i < valueBoxes.size(); ++i)
    {
        configureValueBox (valueBoxes[i], seqBoxSpecs[i], *valueBoxStyle, panelColour);
        addAndMakeVisible (valueBoxes[i]);
    }
    configureValueBox (clockBox, seqClockBoxSpec, *valueBoxStyle, panelColour);
    addAndMakeVisible (clockBox);

    // The transposition is a property, bound here with this processor's binder. A stored value the
    // box cannot show (30, 12.5) is first made the one it shows, or the box would write it back
    // as an undoable edit.
    const juce::NormalisableRange<double> transposeRange (0.0, 24.0, 1.0, 1.0);
    replaceUnshowableValue (mainTree, seqTransposeId, transposeRange);
    // Bound only after the stored value is repaired, with 12 as the default; edits to this box go
    // through the binder, not the host parameter state.
    binder.attachToSlider (mainTree, seqTransposeId, 12.0f, transposeRange, valueBoxes[transposeBox]);

    addAndMakeVisible (clkGateSelector);

    powerButton.setClickingTogglesState (true);
    powerButton.setLookAndFeel (powerStyle);
    powerButton.setButtonText ("power");
    addAndMakeVisible (powerButton);

    midiTransposeButton.setClickingTogglesState (true);
    midiTransposeButton.setLookAndFeel (keyStyle);
    midiTransposeButton.setButtonText (keyButtonText());
    midiTransposeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff737fbc));
    midiTransposeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
    midiTransposeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0x99ffffff));
    midiTransposeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1a1b1e));
    midiTransposeButton.onColour = juce::Colour (0xff737fbc);
    midiTransposeButton.onBrightness = 0.2f;
    midiTransposeButton.offColour = juce::Colour (0xff27282c);
    midiTransposeButton.offBrightness = 0.06f;
    midiTransposeButton.setTooltip ("Transpose via Midi when enabled.");
    addAndMakeVisible (midiTransposeButton);

    menuBoxStyle.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff40434a));
    advModeBox.setLookAndFeel (&menuBoxStyle);
    advModeBox.setEditableText (false);
    advModeBox.setJustificationType (juce::Justification::centred);
    advModeBox.setScrollWheelEnabled (true);
    advModeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff27282c));
    advModeBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xb2ffffff));
    advModeBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xb2ffffff));
    advModeBox.bgColour = juce::Colour (0xff27282c);
    advModeBox.brightness = 0.065f;
    advModeBox.addItem ("Clock", 1);
    advModeBox.addItem ("Gate", 2);
    advModeBox.addItem ("Midi Trig", 3);
    advModeBox.setTooltip ("Advance Modes: Please refer to the manual.");
    addAndMakeVisible (advModeBox);

    orderMenuButton.setClickingTogglesState (false);
    orderMenuButton.setLookAndFeel (iconStyle);
    orderMenuButton.setButtonText ("menu");
    orderMenuButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0x80cccccc));
    orderMenuButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0x80cccccc));
    orderMenuButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff737fbc));
    orderMenuButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a1b1e));
    orderMenuButton.onColour = juce::Colour (0xff1a1b1e);
    orderMenuButton.onBrightness = 0.001f;
    orderMenuButton.offColour = juce::Colour (0xff1a1b1e);
    orderMenuButton.offBrightness = 0.05f;
    orderMenuButton.setTooltip (
        "Define if the selected scale is forced before or after transposition of the sequence.");
    addAndMakeVisible (orderMenuButton);

    // Puts the frame behind all other children so the controls are drawn over it.
    frameShape.toBack();

    // Default launcher: shows the menu asynchronously and hands the chosen item id to onResult, or
    // 0 when the menu is dismissed.
    launchMenu = [] (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                     std::function<void (int)> onResult) { menu.showMenuAsync (options, std::move (onResult)); };

    // Runs refreshAfterStartup once, startupRefreshMs (500 ms) after construction. The job
    // captures this, so the destructor must stop the timer.
    startupRefresh.job = [this] { refreshAfterStartup(); };
    startupRefresh.startTimer (startupRefreshMs);
}

SeqCtrlPanel::~SeqCtrlPanel()
{
    // Stopped first so the refresh job cannot fire while the panel is being torn down.
    startupRefresh.stopTimer();

    // Attachments first: they still talk to their controls while they let go.
    advModeAttachment.reset();
    midiTransposeAttachment.reset();
    powerAttachment.reset();
    for (auto& attachment : sliderAttachments)
        attachment.reset();

    // Every styled control drops its pointer to a shared style before the SharedResourcePointer
    // members that hold those styles are destroyed.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& box : valueBoxes)
        box.setLookAndFeel (nullptr);
    clockBox.setLookAndFeel (nullptr);
    powerButton.setLookAndFeel (nullptr);
    midiTransposeButton.setLookAndFeel (nullptr);
    advModeBox.setLookAndFeel (nullptr);
    orderMenuButton.setLookAndFeel (nullptr);
}

void SeqCtrlPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // JUCE's slider attachment installs the parameter's own text function: ours comes after it.
    const std::pair<const char*, AniSlider*> sliders[] = { { "A_b", &clockBox },
                                                           { "A_d", &valueBoxes[lengthBox] },
                                                           { "A_f", &valueBoxes[swingBox] },
                                                           { "A_e", &valueBoxes[velocityBox] },
                                                           { "A_h", &valueBoxes[octaveBox] } };
    for (size_t i = 0; i < sliderAttachments.size(); ++i)
    {
        auto& [id, box] = sliders[i];
        sliderAttachments[i] = std::make_unique<SliderAttachment> (state, id, *box);
        // The prmid stored by configureValueBox picks the text. For example, clockBox carries
        // clockDivision, so the host reads the same clock-division name the box draws.
        showNumbersAsDrawn (*box, zu::props::integer (*box, "prmid"));
    }
    // The binder binds this box, not an attachment, but it still gets the same text function so it
    // reads like the others.
    showNumbersAsDrawn (valueBoxes[transposeBox], seqctrltexts::transposition);

    powerAttachment = std::make_unique<ButtonAttachment> (state, "A_a", powerButton);
    midiTransposeAttachment = std::make_unique<ButtonAttachment> (state, "A_j", midiTransposeButton);
    advModeAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "A_g", advModeBox);

    // The order menu reads and writes "Z_b" itself; a missing one is made from the host
    // parameter ("Before Scale", 1, for the default). No control is bound to it: a bound value
    // that a load removes would be written back as the control's own, over the parameter.
    trelvo::treeparams::createMissingProperty (mainTree, state, trelvo::ids::scaleOrder);

    // Connected last, once the order property is known to exist in the tree.
    orderMenuButton.onClick = [this] { showOrderMenu(); };
}

void SeqCtrlPanel::resized()
{
    // Every bound comes from one layout computed for the current size; nothing is kept between
    // calls.
    const auto layout = seqctrllayout::compute ((float) getWidth(), (float) getHeight());

    frameShape.setPath (seqctrllayout::framePath (layout));

    juce::Path titles;
    for (size_t i = 0; i < titleOutlines.size(); ++i)
    {
        juce::Path title;
        // Restored from its stored string and fitted into its title area, proportions kept and
        // centred, so each title scales with the panel.
        title.restoreFromString (titleOutlines[i]);
        title.applyTransform (
            title.getTransformToScaleToFit (layout.titleAreas[i], true, juce::Justification::centred));
        titles.addPath (title);
    }
    titleShape.setPath (titles);

    for (size_t i = 0; i < valueBoxes.size(); ++i)
    {
        // Maps Box order (length, swing, velocity, octave, transpose) to the layout's section
        // indices, which follow a different order.
        static constexpr seqctrllayout::Section sections[] = { seqctrllayout::length, seqctrllayout::swing,
                                                               seqctrllayout::velocity, seqctrllayout::octave,
                                                               seqctrllayout::transpose };
        valueBoxes[i].setBounds (layout.valueBoxes[(size_t) sections[i]]);
    }
    // The clock box takes the layout's clock slot. Labels, the power button and the two selectors
    // get no bounds here.
    clockBox.setBounds (layout.valueBoxes[seqctrllayout::clock]);

    advModeBox.setBounds (layout.advModeBox);
    midiTransposeButton.setBounds (layout.midiTransposeButton);
    orderMenuButton.setBounds (layout.orderMenuButton);
}

//==============================================================================
juce::PopupMenu SeqCtrlPanel::makeOrderMenu (const juce::var& storedOrder)
{
    // A void property counts as 1, so a tree without an order shows "Before Scale" ticked. A
    // stored 2 ticks "After Scale", and any other value ticks neither.
    const int current = storedOrder.isVoid() ? 1 : (int) storedOrder;
    juce::PopupMenu menu;
    menu.addItem (orderBeforeScaleItem, "Before Scale", true, current == 1);
    menu.addItem (orderAfterScaleItem, "After Scale", true, current == 2);
    return menu;
}

void SeqCtrlPanel::showOrderMenu()
{
    auto* editor = findParentComponentOfClass<DormikAudioProcessorEditor>();
    // Nothing is shown unless the panel sits inside an editor that has a non-zero size.
    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (180)
                             .withStandardItemHeight (40)
                             .withMaximumNumColumns (16)
                             .withTargetComponent (&orderMenuButton);

    // The strip, and this panel with it, is deleted when it folds, perhaps with the menu open.
    juce::Component::SafePointer<SeqCtrlPanel> safeThis (this);
    // The order is read again each time the menu opens, so the tick follows any change made to the
    // tree elsewhere.
    launchMenu (makeOrderMenu (mainTree.getProperty (seqOrderId)), options, [safeThis] (int result) {
        if (safeThis != nullptr)
            safeThis->applyOrderMenuResult (result);
    });
    // Puts the button back to its normal state right after launching; the result is applied later
    // through the callback.
    orderMenuButton.setState (juce::Button::buttonNormal);
}

void SeqCtrlPanel::applyOrderMenuResult (int result)
{
    // 0 (menu dismissed) and negative results change nothing.
    if (result <= 0)
        return;
    // 1000 stores 1.0 and 1001 stores 1001 − 999 = 2.0, the values makeOrderMenu ticks. There is
    // no undo manager, so the change cannot be undone.
    const double order = result == orderBeforeScaleItem ? 1.0 : (double) (result - 999);
    mainTree.setProperty (seqOrderId, order, nullptr);
}

//==============================================================================
juce::String SeqCtrlPanel::keyButtonText() const
{
    // Names of notes 36 and 60 from the shared note-name table, joined by "~".
    return noteNames->noteNames[36] + "~" + noteNames->noteNames[60];
}

void SeqCtrlPanel::refreshAfterStartup()
{
    // The note names follow the host, which is known for sure once the window is up.
    if (findParentComponentOfClass<DormikAudioProcessorEditor>() == nullptr)
        return;
    // Reached only with an editor parent; otherwise the one-shot has already stopped and this
    // refresh never runs again. The text is set only when it has changed.
    const auto text = keyButtonText();
    if (midiTransposeButton.getButtonText() != text)
        midiTransposeButton.setButtonText (text);
}
