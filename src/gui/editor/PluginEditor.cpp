#include "gui/editor/PluginEditor.h"

#include "gui/editor/StandaloneTransportControls.h"
#include "gui/editor/StandaloneWindowPlacement.h"

#include "gui/toolkit/TextOutlines.h"
#include "model/PropertyIds.h"

namespace
{
constexpr int windowSetupDelayMs = 10;
constexpr int undoButtonsPeriodMs = 300;
constexpr int laneCheckDelayMs = 100;
constexpr int foldParameterIndex = 82; // "A_z": 1 while the bottom strip is folded
constexpr int scaleRedrawAfterLoadMs = 100;
constexpr int scaleRefreshAfterLoadMs = 200;
constexpr int scaleRefreshAfterUndoMs = 100;

// Where the Standalone's transport controls sit in the top strip (design pixels).
const juce::Rectangle<int> playButtonBounds { 166, 12, 56, 24 };
const juce::Rectangle<int> tempoBoxBounds { 230, 12, 104, 24 };

int truncatedProduct (float a, float b) noexcept
{
    return (int) (a * b);
}
} // namespace

DormikAudioProcessorEditor::DormikAudioProcessorEditor (DormikAudioProcessor& p, GlobalData& model,
                                                        juce::ValueTree tree, juce::UndoManager& undoManager)
    : juce::AudioProcessorEditor (p), background (juce::Colour (0xff0d0d0d)), mainTree (tree), processor (p)
{
    auto& style = baseStyle.style();
    style.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x0040434a));
    style.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffd9d9d9));

    // The outline tables are made once, here, never inside a paint.
    zu::outlines::textOutlineTables();

    addAndMakeVisible (background);

    mainPanel =
        std::make_unique<MainPanel> (processor.parameterState, model, mainTree, undoManager, *processor.paramAttacher);
    addAndMakeVisible (*mainPanel);

    // The Standalone has no host transport: it gets Play/Stop and a tempo of its own.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
    {
        transportControls = std::make_unique<StandaloneTransportControls> (processor);
        transportControls->addTo (*mainPanel);
        transportControls->setBounds (playButtonBounds, tempoBoxBounds);
        setWantsKeyboardFocus (true);
        // JUCE places its window for the first size below; the strip and lanes come in later.
        windowKeeper = std::make_unique<standalone::WindowKeeper> (*this);
    }

    blurOverlay.addMouseListener (this, false);

    const float zoom = juce::jmax (processor.windowScaleFactor, windowsize::minStoredZoom);
    setSize (truncatedProduct ((float) baseWidth, zoom), truncatedProduct ((float) baseHeight, zoom));

    startTimer (timerWindowSetup, windowSetupDelayMs);

    background.toBack();
    blurOverlay.setVisible (false);

    // An own timer rather than a detached delayed call: it dies with the window.
    startTimer (timerStartUp, startupDelayMs);
}

DormikAudioProcessorEditor::~DormikAudioProcessorEditor()
{
    for (const int id : { timerScaleRefresh, timerUndoButtons, timerWindowSetup, timerShowBlur, timerStartUp })
        stopTimer (id);
    windowKeeper.reset();

    blurOverlay.removeMouseListener (this);

    if (processor.windowWidth != getWidth())
    {
        processor.windowWidth = getWidth();
        processor.windowHeight = getHeight();
    }

    const float zoom = (float) juce::jmax (getWidth(), 1) / (float) juce::jmax (baseWidth, 1);
    if (zoom != processor.windowScaleFactor)
        processor.windowScaleFactor = zoom;

    // Every close saves, so the size survives even when nothing else changed the file.
    processor.updateAndSaveSettingFile();

    // The overlays and the panel go before the style they are drawn with.
    renameWindow.reset();
    fileChooser.reset();
    aboutWindow.reset();
    transportControls.reset();
    mainPanel.reset();
}

//==============================================================================
void DormikAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void DormikAudioProcessorEditor::resized()
{
    const int width = getWidth();
    const int height = getHeight();

    // Headless (no display) there is no monitor to fit into, and JUCE would dereference none.
    if (height > 0 && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
    {
        const auto fitted = windowsize::fitToMonitor (getParentMonitorArea().getHeight(), width, height);
        if (fitted != juce::Point<int> (width, height))
        {
            setSize (fitted.x, fitted.y); // lays out again at the fitted size
            return;
        }
    }

    // A zero-sized window would give a singular zoom.
    if (width < 1 || height < 1)
        return;

    scaleFactor = (float) width / (float) juce::jmax (baseWidth, 10);

    if (scaleFactor != processor.windowScaleFactor)
    {
        processor.windowScaleFactor = scaleFactor;
        processor.updateAndSaveSettingFile();
    }

    const double aspect = getConstrainer() != nullptr ? getConstrainer()->getFixedAspectRatio() : 0.0;
    if (aspect <= 0.0)
        return;

    // Rounded, not cut: the aspect ratio is a float quotient, and a cut would lose a design row.
    const int designHeight = juce::roundToInt ((double) baseWidth / aspect);
    if (designHeight <= 0)
        return;

    background.setBounds (getLocalBounds());

    const juce::Rectangle<int> design (0, 0, baseWidth, designHeight);
    const auto zoom = juce::AffineTransform::scale (scaleFactor);

    mainPanel->setTransform (zoom);
    if (mainPanel->getBounds() == design)
        mainPanel->resized();
    else
        mainPanel->setBounds (design);

    // The blur is not zoomed: it is as large as the window in pixels, like the snapshot it shows,
    // so it paints as a plain copy of the image instead of resampling it on every repaint.
    blurOverlay.setBounds (getLocalBounds());
}

void DormikAudioProcessorEditor::prmLaneSizeChanged()
{
    std::vector<int> rows;
    processor.getCurActivePrmRowList (rows);

    float fold = 0.0f;
    processor.getValueFromValueTree (fold, foldParameterIndex);

    const int h = windowsize::designHeight (processor.getSeqArpMode(), rows, fold != 0.0f);
    const float zoom = juce::jmax (processor.windowScaleFactor, windowsize::minStoredZoom);
    const int newHeight = juce::jmax (1, truncatedProduct (zoom, (float) h));
    const int newWidth = juce::jmax (1, getWidth());

    // Straight on the constrainer: the editor's own setResizeLimits would first refit the current
    // size to the old aspect ratio, passing through a size that changes the stored zoom.
    if (auto* sizeRules = getConstrainer())
    {
        sizeRules->setSizeLimits (truncatedProduct ((float) baseWidth, windowsize::minZoom),
                                  truncatedProduct (windowsize::minZoom, (float) h),
                                  truncatedProduct ((float) baseWidth, windowsize::maxZoom),
                                  truncatedProduct ((float) h, windowsize::maxZoom));
        sizeRules->setFixedAspectRatio ((double) ((float) newWidth / (float) newHeight));
    }

    setSize (newWidth, newHeight);
    resized();
}

ScaleType1Panel* DormikAudioProcessorEditor::scaleEditor() const noexcept
{
    if (mainPanel == nullptr || mainPanel->bottomStrip == nullptr)
        return nullptr;
    return &mainPanel->bottomStrip->scalePanel.scaleType1Panel;
}

//==============================================================================
void DormikAudioProcessorEditor::handleCommandMessage (int command)
{
    switch (command)
    {
        case cmdStateLoaded:
            if (auto* scale = scaleEditor())
                scale->setValueTree (processor.mainTree);
            mainTree = processor.mainTree;
            stepLockFlag = mainTree.getProperty (trelvo::ids::stepLocks, 0).toString().getIntValue() > 0;
            break;

        case cmdRebuildLanes:
            if (mainPanel == nullptr)
                break;
            for (int row = 4; row <= 13; ++row)
                mainPanel->delRowPanel (row);
            mainPanel->updateActivePrmRows();
            prmLaneSizeChanged();
            mainPanel->resized();
            // A loaded state brings its own key display range.
            mainPanel->arpPanel->reloadBaseNote();
            // The pitch steps just loaded are left alone: rewriting them to chromatic here would
            // map them through the previous scale. That rewrite belongs to choosing Chromatic.
            if (auto* scale = scaleEditor())
            {
                scale->setValueTree (mainPanel->bottomStrip->scalePanel.mainTree);
                scale->startTimer (ScaleType1Panel::timerRedraw, scaleRedrawAfterLoadMs);
                scale->startTimer (ScaleType1Panel::timerRefresh, scaleRefreshAfterLoadMs);
            }
            handleCommandMessage (cmdCheckLaneLengths);
            break;

        case cmdRefreshUndoButtons: startTimer (timerUndoButtons, undoButtonsPeriodMs); break;

        case cmdCheckLaneLengths:
            if (mainPanel != nullptr)
                mainPanel->startTimer (MainPanel::timerLaneLengthCheck, laneCheckDelayMs);
            break;

        case cmdLengthPopupYes:
        case cmdLengthPopupNo:
            // "Yes" lets the next turn of the knob set every lane.
            if (command == cmdLengthPopupYes && mainPanel != nullptr)
                mainPanel->gateHeader.sizeKnob.confirmFlag = false;
            if (sizePopup != nullptr)
            {
                sizePopup->setVisible (false);
                sizePopup.reset();
            }
            break;

        case cmdRefreshPresetName:
            if (mainPanel != nullptr)
                mainPanel->presetBar.updatePresetName();
            break;

        default: // 1001 (scale learned) needs nothing here
            break;
    }
}

bool DormikAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    return false;
}

void DormikAudioProcessorEditor::filesDropped (const juce::StringArray&, int, int)
{}

void DormikAudioProcessorEditor::timerCallback (int id)
{
    switch (id)
    {
        case timerWindowSetup:
        {
            stopTimer (timerWindowSetup);
            setResizeLimits (truncatedProduct ((float) baseWidth, windowsize::minZoom),
                             truncatedProduct ((float) baseHeight, windowsize::minZoom),
                             truncatedProduct ((float) baseWidth, windowsize::maxZoom),
                             truncatedProduct ((float) baseHeight, windowsize::maxZoom));
            if (auto* sizeRules = getConstrainer())
                sizeRules->setFixedAspectRatio ((double) aspectRatio);
            // After the limits, which would allow host resizing again; FL Studio resizes badly.
            setResizable (! juce::PluginHostType().isFruityLoops(), true);
            break;
        }

        case timerShowBlur:
            stopTimer (timerShowBlur);
            if (aboutWindow == nullptr)
                break;
            blurOverlay.image = blurSnapshot;
            addAndMakeVisible (blurOverlay);
            blurOverlay.toFront (false);
            // Hidden behind the blur, the zoomed panel would still be painted on every repaint
            // (JUCE skips only unzoomed components under an opaque one).
            if (mainPanel != nullptr)
                mainPanel->setVisible (false);
            break;

        case timerScaleRefresh:
            // After an undo or redo: the scale editor reads the restored tree.
            stopTimer (timerScaleRefresh);
            if (auto* scale = scaleEditor())
                scale->startTimer (ScaleType1Panel::timerRefresh, scaleRefreshAfterUndoMs);
            break;

        case timerStartUp:
            stopTimer (timerStartUp);
            handleCommandMessage (cmdRefreshUndoButtons);
            break;

        case timerUndoButtons:
            // Never stopped: it keeps the preset bar's undo and redo buttons current.
            if (mainPanel != nullptr)
            {
                auto& undoManager = processor.getUndoManager();
                auto& bar = mainPanel->presetBar;
                for (const auto& [button, can] : { std::pair { &bar.undoButton, undoManager.canUndo() },
                                                   std::pair { &bar.redoButton, undoManager.canRedo() } })
                {
                    if (button->isEnabled() != can)
                    {
                        button->setEnabled (can);
                        button->repaint();
                    }
                }
            }
            break;

        default: break;
    }
}

void DormikAudioProcessorEditor::closeAboutBox()
{
    stopTimer (timerShowBlur);

    if (aboutWindow != nullptr)
    {
        removeChildComponent (aboutWindow.get());
        aboutWindow->setVisible (false);
        aboutWindow->setEnabled (false);
        aboutWindow.reset();
    }

    if (blurOverlay.getParentComponent() == this)
        removeChildComponent (&blurOverlay);
    if (mainPanel != nullptr)
        mainPanel->setVisible (true);
    blurOverlay.image = {};
    blurSnapshot = {};
}

void DormikAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // The blur covers the whole window while the about box is open: a press on it closes both.
    if (e.eventComponent == &blurOverlay)
        closeAboutBox();
}

bool DormikAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    return transportControls != nullptr && transportControls->keyPressed (key);
}
