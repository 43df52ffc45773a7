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
} // namespace
