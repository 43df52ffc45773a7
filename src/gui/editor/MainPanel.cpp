#include "gui/editor/MainPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/Artwork.h"
#include "gui/toolkit/StackBlur.h"
#include "model/PropertyIds.h"

namespace
{
constexpr int aboutBlurRadius = 4;
constexpr int aboutTop = 96;
constexpr int blurDelayMs = 100;
} // namespace

MainPanel::MainPanel (juce::AudioProcessorValueTreeState& parametersToUse, GlobalData& modelToUse, juce::ValueTree tree,
                      juce::UndoManager& undoManagerToUse, ZuParamAttacher& binderToUse)
    : tooltipBar (parametersToUse), model (modelToUse), mainTree (tree), undoManager (undoManagerToUse),
      parameters (parametersToUse), binder (binderToUse), modeId (trelvo::ids::seqArpMode), modeListenerTree (tree)
{
    addAndMakeVisible (tooltipBar);

    // The logos take no clicks: a press on the wordmark reaches this panel's mouseDown.
    textLogo = trelvo::artwork::createWordmark();
    if (textLogo != nullptr)
        addAndMakeVisible (*textLogo);

    imageLogo = trelvo::artwork::createImageLogo();
    if (imageLogo != nullptr)
        addAndMakeVisible (*imageLogo);

    modeListenerTree.addListener (this);

    // Optional lanes and the bottom strip need the finished window (the editor as an ancestor).
    // An own timer rather than a detached delayed call: it dies with the panel.
    startTimer (timerStartUp, startupDelayMs);
}

MainPanel::~MainPanel()
{
    modeListenerTree.removeListener (this);
    cancelPendingUpdate();
    stopTimer (timerLaneLengthCheck);
    stopTimer (timerStartUp);
    bottomStrip.reset();
}

DormikAudioProcessorEditor* MainPanel::findEditor() const
{
    return findParentComponentOfClass<DormikAudioProcessorEditor>();
}

//==============================================================================
void MainPanel::resized()
{
    auto* editor = findEditor();

    mainlayout::Input input;
    input.mode = editor != nullptr ? editor->processor.getSeqArpMode() : 0;
    for (const int row : activeRows)
        if (row >= mainlayout::firstOptionalRow && row < mainlayout::firstOptionalRow + mainlayout::numOptionalRows)
            input.lanes[(size_t) (row - mainlayout::firstOptionalRow)] = true;
    input.bottomStrip = bottomStrip != nullptr;
    input.width = (float) getWidth();
    input.height = (float) getHeight();

    layout = mainlayout::compute (input);

    if (textLogo != nullptr)
        textLogo->setTransformToFit (layout.textLogo, juce::RectanglePlacement::centred);
    if (imageLogo != nullptr)
        imageLogo->setTransformToFit (layout.imageLogo, juce::RectanglePlacement::stretchToFit);

    tooltipBar.setBounds (layout.tooltipBar);
    if (bottomStrip != nullptr)
        bottomStrip->setBounds (layout.bottomStrip);
}

//==============================================================================
void MainPanel::updateActivePrmRows()
{
    if (auto* editor = findEditor())
    {
        editor->processor.getCurActivePrmRowList (activeRows);
        editor->prmLaneSizeChanged();
    }
}

void MainPanel::delRowPanel (int laneRow)
{
    juce::ignoreUnused (laneRow);

    if (auto* editor = findEditor())
    {
        editor->processor.getCurActivePrmRowList (activeRows);
        editor->prmLaneSizeChanged();
    }
}

void MainPanel::bottomFoldBtnClicked()
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    if (tooltipBar.foldButton.getToggleState())
    {
        if (bottomStrip != nullptr)
            removeChildComponent (bottomStrip.get());
        bottomStrip.reset();
    }
    else if (bottomStrip == nullptr)
    {
        bottomStrip = std::make_unique<BottomPanel>();
        addAndMakeVisible (*bottomStrip);
    }

    editor->prmLaneSizeChanged();
}

//==============================================================================
bool MainPanel::isAboutBoxArea (juce::Point<float> position) noexcept
{
    return position.x >= 19.0f && position.x <= 156.0f && position.y <= 99.0f;
}

void MainPanel::mouseDown (const juce::MouseEvent& e)
{
    if (! isAboutBoxArea (e.getEventRelativeTo (this).position))
        return;

    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    if (editor->aboutWindow != nullptr)
        editor->closeAboutBox();
    else
        openAboutBox (*editor);
}

void MainPanel::openAboutBox (DormikAudioProcessorEditor& editor)
{
    editor.aboutWindow = std::make_unique<ZuMessageWindow>();

    // Taken before the box is a child, so the blur shows the window without it.
    editor.blurSnapshot = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    zu::stackBlur (editor.blurSnapshot, aboutBlurRadius);

    auto& box = *editor.aboutWindow;
    box.toFront (false);
    editor.addAndMakeVisible (box);

    const int width = editor.getWidth();
    const float scale = editor.scaleFactor;
    box.setBounds ((int) ((float) width * 0.5f) - ZuMessageWindow::designWidth / 2, (int) (scale * (float) aboutTop),
                   ZuMessageWindow::designWidth, ZuMessageWindow::designHeight);
    box.setTransform (juce::AffineTransform::scale (scale, scale, (float) width * 0.5f, (float) aboutTop * scale));
    box.setAlwaysOnTop (true);

    editor.startTimer (DormikAudioProcessorEditor::timerShowBlur, blurDelayMs);
}

//==============================================================================
void MainPanel::timerCallback (int id)
{
    if (id == timerStartUp)
    {
        stopTimer (timerStartUp);
        if (findEditor() == nullptr)
            return;
        updateActivePrmRows();
        bottomFoldBtnClicked();
        startedUp = true;
        return;
    }

    if (id != timerLaneLengthCheck)
        return;

    // One-shot; the comparison of the lanes' lengths needs the lanes and the gate header's knob.
    stopTimer (timerLaneLengthCheck);
}

void MainPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Any thread (a state load runs on the host's): only post, never touch components here.
    if (tree == modeListenerTree && property == modeId)
        triggerAsyncUpdate();
}

void MainPanel::handleAsyncUpdate()
{
    if (auto* editor = findEditor())
        editor->prmLaneSizeChanged();
}
