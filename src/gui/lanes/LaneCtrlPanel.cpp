/*
 * Builds the lane menu that opens in a call-out box from a lane's right strip. It holds nudge,
 * randomize, reset and reset-locks buttons, plus up to six value boxes bound to the lane's host
 * parameters. launch finds the editor, reads the step-lock switch, binds and sizes the menu, and
 * shows it asynchronously at the menu button. Button actions reach the lane through the strip's
 * enclosing LaneBasePanel. The menu keeps a raw pointer to the strip. detach clears that pointer
 * and dismisses the box when the strip goes first. The destructor drops every attachment and text
 * function, then asks a still-live strip to switch its menu state off after a delay.
 */
#include "gui/lanes/LaneCtrlPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/LaneMenuLayout.h"
#include "gui/lanes/RightCtrlPanel.h"
#include "gui/toolkit/EmbeddedFonts.h"
#include "model/PropertyIds.h"
#include "model/ZuData.h"

namespace
{
// resetLocks clears this many step-lock properties.
constexpr int laneMenuSteps = 16;
constexpr float laneMenuHeadingPoints = 12.0f;
constexpr float laneMenuCaptionPoints = 13.0f;

/** One line of caption text, left-aligned and vertically centred, squeezed down to 0.9. */
void addLaneMenuText (juce::GlyphArrangement& glyphs, float points, const juce::String& text, juce::Rectangle<int> area)
{
    // An empty area adds no text.
    if (area.isEmpty())
        return;
    auto font = zu::fonts::fontForPoints ("Regular", points);
    font.setExtraKerningFactor (0.01f);
    // Single line, squeezed horizontally to at most 0.9 of normal width before it is cut.
    glyphs.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                          (float) area.getHeight(), juce::Justification::centredLeft, 1, 0.9f);
}

void placeLaneMenuBox (juce::Component& box, const lanemenu::BoxRow& row)
{
    box.setBounds (row.box);
    // A hidden row still gets its bounds, so showing it later needs no new layout.
    box.setVisible (row.isShown());
}
} // namespace

LaneCtrlPanel::LaneCtrlPanel (RightCtrlPanel& stripToUse, GlobalData& modelToUse, juce::Colour colour, int row,
                              bool locksEnabled)
    : strip (&stripToUse), model (modelToUse), laneColour (colour), laneRow (row)
{
    for (auto* path : { &headingPath, &captionPath })
    {
        addAndMakeVisible (*path);
        path->setFill (juce::Colour (captionFill));
        // The text paths lie over the boxes, so they let clicks pass through to them.
        path->setInterceptsMouseClicks (false, false);
    }

    setUpButton (nudgeLeftButton, nudgeStyle.get(), "0", "Shift the active lane values to the left.");
    setUpButton (nudgeRightButton, nudgeStyle.get(), "1", "Shift the active lane values to the right.");
    setUpButton (randomizeButton, textButtonStyle.get(), "Randomize",
                 "Randomize all the active lane values according to the lane menu settings.");
    setUpButton (resetButton, textButtonStyle.get(), "Reset",
                 "Click to reset all the active lane values back to default.");
    setUpButton (resetLocksButton, resetLocksStyle.get(), "Reset Locks",
                 "Reset all Step Locks in the corresponding lane");
    // Read once, when the menu opens: a change of the lock switch meanwhile does not reach it.
    resetLocksButton.setEnabled (locksEnabled);

    // Direction 0 shifts left and 1 shifts right, matching shiftStepValues, where any non-zero
    // value means right.
    nudgeLeftButton.onClick = [this] { nudge (0); };
    nudgeRightButton.onClick = [this] { nudge (1); };
    randomizeButton.onClick = [this] { randomizeLane(); };
    resetButton.onClick = [this] { resetLane(); };
    resetLocksButton.onClick = [this] { resetLocks(); };

    setUpBox (densityBox, "Adjust the probability of the value randomization.");
    setUpBox (highBox, "Adjust the range of the value randomization.");
    setUpBox (lowBox, "Adjust the range of the value randomization.");
    setUpBox (defaultBox,
              "Define the default value upon reset. Right click on a step will set it to the default value.");
    setUpBox (maximumBox, "Adjust the maximum range of the value action. Acts as an attenuverter.");
    setUpBox (minimumBox, "Adjust the minimum range of the value action. Acts as an attenuverter.");
}

LaneCtrlPanel::~LaneCtrlPanel()
{
    // Attachments and text functions go first, while their parameters and the model are still
    // reachable.
    dropAttachments();

    // The strip switches "menu" off a little later, unless it is going itself.
    if (strip != nullptr && strip->isLive())
        strip->startTimer (RightCtrlPanel::timerMenuOff, RightCtrlPanel::menuOffDelayMs);
    // Cleared so that nothing later in teardown uses the strip.
    strip = nullptr;

    // Each child is unhooked from its style before the members are destroyed.
    for (auto* button : { &nudgeLeftButton, &nudgeRightButton, &randomizeButton, &resetButton, &resetLocksButton })
        button->setLookAndFeel (nullptr);
    for (auto* box : { &densityBox, &highBox, &lowBox, &defaultBox, &maximumBox, &minimumBox })
        box->setLookAndFeel (nullptr);
}

void LaneCtrlPanel::setUpButton (AniButton& button, juce::LookAndFeel& style, const juce::String& text,
                                 const juce::String& tooltip)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (&style);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    // Fill is the same in both states; only the brightness, 0 on and 0.07 off, tells them apart.
    const auto fill = juce::Colour (buttonFill);
    const auto labelColour = laneColour.withAlpha ((juce::uint8) 0xe6);
    button.setColour (juce::TextButton::buttonColourId, fill);
    button.setColour (juce::TextButton::buttonOnColourId, fill);
    button.setColour (juce::TextButton::textColourOffId, labelColour);
    button.setColour (juce::TextButton::textColourOnId, labelColour);
    button.onColour = fill;
    button.offColour = fill;
    button.onBrightness = 0.0f;
    button.offBrightness = 0.07f;
}

void LaneCtrlPanel::setUpBox (AniSlider& box, const juce::String& tooltip)
{
    addAndMakeVisible (box);
    box.setLookAndFeel (&boxStyle.get());
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, false, 20, 20);
    box.setColour (juce::Slider::textBoxTextColourId, laneColour);
    box.bgColour = laneColour;
    box.brightness = 0.06f;
    // This default range holds only until an attachment replaces it with the parameter's range, so
    // an unbound box keeps 0..100.
    box.setRange (0.0, 100.0, 1.0);
    box.setTooltip (tooltip);
}

//==============================================================================
LaneCtrlPanel* LaneCtrlPanel::launch (RightCtrlPanel& strip)
{
    auto* editor = strip.findParentComponentOfClass<DormikAudioProcessorEditor>();
    // A strip outside the editor opens nothing and returns nullptr.
    if (editor == nullptr)
        return nullptr;

    // The property is read as text and then as a number: a missing property gives 0, which means
    // locks are off.
    const bool locksEnabled = editor->mainTree.getProperty (trelvo::ids::stepLocks, 0).toString().getIntValue() > 0;
    // The editor's flag is refreshed each time a menu opens.
    editor->stepLockFlag = locksEnabled;

    const int row = strip.getLaneRow();
    auto menu = std::make_unique<LaneCtrlPanel> (strip, strip.getModel(), strip.getLaneColour(), row, locksEnabled);
    if (auto* state = strip.getParameterState())
        menu->bindParameters (*state, strip.getLaneLetter());
    // The height depends on the lane row.
    menu->setSize (lanemenu::contentWidth, lanemenu::contentHeight (row));

    const auto& button = strip.menuButton;
    // The top half of the menu button in editor coordinates; the half is truncated, so a button 25
    // high gives 12.
    const auto topHalf = editor->getLocalArea (
        &button,
        juce::Rectangle<int> (0, 0, button.getWidth(), juce::jmax ((int) (0.5f * (float) button.getHeight()), 0)));
    const auto place = lanemenu::placeCallOut (topHalf, editor->scaleFactor, row);

    // Ownership moves into the box, so a SafePointer tracks the menu. It returns nullptr if the
    // menu is already gone.
    juce::Component::SafePointer<LaneCtrlPanel> opened (menu.get());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (menu), place.target, editor);
    box.setArrowSize (place.arrowSize);
    box.setTransform (place.transform);
    // Only the menu's own rounded box shows, not a bubble around it.
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colours::transparentBlack);
    return opened.getComponent();
}

void LaneCtrlPanel::bindParameters (juce::AudioProcessorValueTreeState& state, const juce::String& letter)
{
    namespace kind = trelvo::ids::lanekind;
    const auto attach = [&state, &letter] (std::unique_ptr<Attachment>& attachment, char kindLetter,
                                           juce::Slider& box) {
        // The old binding is dropped first. A missing parameter leaves the box unbound, with its
        // default range.
        attachment.reset();
        const auto id = trelvo::ids::laneKey (letter, kindLetter);
        if (state.getParameter (id) != nullptr)
            attachment = std::make_unique<Attachment> (state, id, box);
    };

    attach (densityAttachment, kind::stepLock, densityBox); // "<L>_d" alone is the density
    attach (defaultAttachment, kind::defaultValue, defaultBox);
    // Lanes B, H, J and O have no random range, so their high and low boxes stay unbound.
    const bool randomRange = ! juce::StringArray { "B", "H", "J", "O" }.contains (letter);
    if (randomRange)
    {
        attach (highAttachment, kind::randomHigh, highBox);
        attach (lowAttachment, kind::randomLow, lowBox);
    }
    // Only lanes F, G, K, L and M get maximum and minimum bindings.
    if (juce::StringArray { "F", "G", "K", "L", "M" }.contains (letter))
    {
        attach (maximumAttachment, kind::maxValue, maximumBox);
        attach (minimumAttachment, kind::minValue, minimumBox);
    }

    // After binding: an attachment replaces its slider's text function with the parameter's.
    if (letter == "C" || letter == "D")
    {
        auto& scale = model.scaleData;
        for (auto* box : { &defaultBox, &highBox, &lowBox })
        {
            // Pitch lanes C and D show note names from the model's scale data. The reference is
            // cleared again in dropAttachments.
            box->textFromValueFunction = [&scale] (double value) { return scale.getScaledPitch (value); };
            box->repaint();
        }
    }
}

void LaneCtrlPanel::dropAttachments()
{
    for (auto* attachment : { &densityAttachment, &highAttachment, &lowAttachment, &defaultAttachment,
                              &maximumAttachment, &minimumAttachment })
        attachment->reset();

    // The text functions an attachment leaves behind point at its parameter, and the note
    // names at the model: neither may be reached once they may be gone.
    for (auto* box : { &densityBox, &highBox, &lowBox, &defaultBox, &maximumBox, &minimumBox })
    {
        // Both directions are cleared, leaving the boxes with JUCE's plain number text.
        box->textFromValueFunction = nullptr;
        box->valueFromTextFunction = nullptr;
    }
}

void LaneCtrlPanel::detach()
{
    // The strip is cleared first, so the destructor will not start a timer on a strip that is
    // going.
    strip = nullptr;
    dropAttachments();
    setVisible (false);
    // Outside a CallOutBox the menu is only hidden.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

//==============================================================================
void LaneCtrlPanel::nudge (int direction)
{
    if (strip == nullptr)
        return;
    // The lane is looked up at click time; a strip outside a lane does nothing.
    if (auto* lane = strip->findParentComponentOfClass<LaneBasePanel>())
        lane->shiftStepValues (direction);
}

void LaneCtrlPanel::randomizeLane()
{
    if (strip == nullptr)
        return;
    if (auto* lane = strip->findParentComponentOfClass<LaneBasePanel>())
        lane->trigRndRst (0, (float) densityBox.getValue());
}

void LaneCtrlPanel::resetLane()
{
    if (strip == nullptr)
        return;
    if (auto* lane = strip->findParentComponentOfClass<LaneBasePanel>())
        lane->trigRndRst (1, (float) defaultBox.getValue());
}

void LaneCtrlPanel::resetLocks()
{
    if (strip == nullptr)
        return;
    auto tree = strip->getLaneTree();
    // A strip with no valid lane tree leaves every lock untouched.
    if (! tree.isValid())
        return;
    const auto& letter = strip->getLaneLetter();
    // Each of the 16 step locks is set to 0 without an undo manager, so this reset cannot be
    // undone.
    for (int n = 0; n < laneMenuSteps; ++n)
        tree.setProperty (trelvo::ids::laneStepKey (letter, trelvo::ids::lanekind::stepLock, n), 0, nullptr);
}

//==============================================================================
void LaneCtrlPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (menuFill));
    // Inset by half a pixel so the rounded edge falls on pixel centres.
    g.fillRoundedRectangle (0.5f, 0.5f, (float) getWidth() - 1.0f, (float) getHeight() - 1.0f, 2.0f);
}

void LaneCtrlPanel::resized()
{
    // The layout depends on the lane row, like the height chosen in launch.
    const auto layout = lanemenu::compute (getWidth(), getHeight(), laneRow);

    nudgeLeftButton.setBounds (layout.nudgeLeft);
    nudgeRightButton.setBounds (layout.nudgeRight);
    randomizeButton.setBounds (layout.randomize);
    resetButton.setBounds (layout.reset);
    resetLocksButton.setBounds (layout.resetLocks);

    placeLaneMenuBox (densityBox, layout.density);
    placeLaneMenuBox (highBox, layout.high);
    placeLaneMenuBox (lowBox, layout.low);
    placeLaneMenuBox (maximumBox, layout.maximum);
    placeLaneMenuBox (minimumBox, layout.minimum);
    placeLaneMenuBox (defaultBox, layout.defaultValue);

    juce::GlyphArrangement headings;
    addLaneMenuText (headings, laneMenuHeadingPoints, "NUDGE STEPS", layout.nudgeHeading);
    addLaneMenuText (headings, laneMenuHeadingPoints, "RANGE", layout.rangeHeading);
    juce::Path headingOutline;
    // Headings and captions become outlines drawn by the two path drawables, rebuilt on every
    // resize.
    headings.createPath (headingOutline);
    headingPath.setPath (headingOutline);

    juce::GlyphArrangement captions;
    const std::pair<const char*, const lanemenu::BoxRow*> captioned[] = {
        { "Density", &layout.density }, { "High Value", &layout.high }, { "Low Value", &layout.low },
        { "Maximum", &layout.maximum }, { "Minimum", &layout.minimum }, { "Default Value", &layout.defaultValue },
    };
    // A caption whose area is empty adds no text, so hidden rows show no label.
    for (const auto& [text, row] : captioned)
        addLaneMenuText (captions, laneMenuCaptionPoints, text, row->caption);
    juce::Path captionOutline;
    captions.createPath (captionOutline);
    captionPath.setPath (captionOutline);
}
