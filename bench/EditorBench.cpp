#include <benchmark/benchmark.h>

#include "gui/editor/PluginEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
/** Opening the window as a host does: construction, the layout that the start-up gives it
    (sequencer mode, strip shown: 1205 x 643 at zoom 1) and the first paint of everything. */
void BM_EditorOpenAndFirstPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DormikAudioProcessor processor;
    processor.windowScaleFactor = 1.0f;

    for (auto _ : state)
    {
        std::unique_ptr<DormikAudioProcessorEditor> editor (
            dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        editor->prmLaneSizeChanged();

        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (image.getPixelAt (600, 300));

        state.PauseTiming();
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorOpenAndFirstPaint)->Unit (benchmark::kMillisecond);

/** The about box at zoom 1 and 2 with every lane on (the tallest window): the press that opens
    it (snapshot of the window and its blur), then a repaint of the window with the blur in front. */
void BM_AboutBox (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DormikAudioProcessor processor;
    processor.windowScaleFactor = (float) state.range (0);
    for (const auto* id : { "F_z", "G_z", "H_z", "I_z", "J_z", "K_z", "L_z", "M_z", "N_z", "O_z" })
        if (auto* parameter = processor.parameterState.getParameter (id))
            parameter->setValueNotifyingHost (1.0f);

    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    editor->mainPanel->updateActivePrmRows();
    editor->prmLaneSizeChanged();

    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> wordmark (60.0f, 20.0f);
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), wordmark, {}, 1.0f, 0.0f, 0.0f,
                                  0.0f, 0.0f, editor->mainPanel.get(), editor->mainPanel.get(), now, wordmark, now, 1,
                                  false);
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    const bool paintOnly = state.range (1) != 0;

    for (auto _ : state)
    {
        if (paintOnly)
            state.PauseTiming();
        editor->mainPanel->mouseDown (press);
        editor->timerCallback (DormikAudioProcessorEditor::timerShowBlur);
        if (paintOnly)
        {
            state.ResumeTiming();
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
            benchmark::DoNotOptimize (image.getPixelAt (10, 10));
        }
        state.PauseTiming();
        editor->closeAboutBox();
        state.ResumeTiming();
    }
    const auto label = juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight())
                       + (paintOnly ? ", repaint with the blur" : ", open: snapshot and blur");
    state.SetLabel (label.toRawUTF8());

    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_AboutBox)->ArgsProduct ({ { 1, 2 }, { 0, 1 } })->Unit (benchmark::kMillisecond);
} // namespace
