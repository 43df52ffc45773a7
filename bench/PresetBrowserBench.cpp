#include <benchmark/benchmark.h>

#include "gui/editor/PluginEditor.h"
#include "processor/StateDocument.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace
{
/** 50,000 preset files in 50 folders of 10 sub-folders of 100 files: a sample library or a home
    folder chosen as the preset folder. Made once per run, removed at exit. */
const juce::File& largePresetTree()
{
    struct Tree
    {
        juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getNonexistentChildFile ("trelvo-bench-presets", "", false);
        Tree()
        {
            for (int a = 0; a < 50; ++a)
                for (int b = 0; b < 10; ++b)
                {
                    const auto folder =
                        root.getChildFile ("Bank " + juce::String (a)).getChildFile ("Set " + juce::String (b));
                    folder.createDirectory();
                    for (int f = 0; f < 100; ++f)
                        folder.getChildFile ("Preset " + juce::String (f) + ".trelvo").create();
                }
        }
        ~Tree() { root.deleteRecursively(); }
    };
    static Tree tree;
    return tree.root;
}

/** The preset browser built over that tree: the walk stops at its bounds, so this stays short. */
void BM_PresetBrowserOnALargeTree (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    DormikAudioProcessor processor;
    processor.windowScaleFactor = 1.0f;
    processor.presetFolder = largePresetTree().getFullPathName();
    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));

    for (auto _ : state)
    {
        auto menu = editor->buildPresetMenu();
        benchmark::DoNotOptimize (menu.getNumItems());
    }
    state.counters["presets listed"] = (double) editor->presetPathList.size();
    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_PresetBrowserOnALargeTree)->Unit (benchmark::kMillisecond);

/** A 16 MB document of extra "maintree" attributes: refused by the document gate at its bounds. */
void BM_HostileDocumentRefused (benchmark::State& state)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TRELVO pluginVersion=\"1.561\"><maintree";
    const auto limit = (size_t) trelvo::state::maxDocumentBytes - 64;
    for (int i = 0; text.size() < limit; ++i)
        text += " a" + std::to_string (i) + "=\"0\"";
    text += "/></TRELVO>";

    for (auto _ : state)
    {
        auto root = trelvo::state::parseUtf8 (text.data(), text.size());
        if (root != nullptr)
            state.SkipWithError ("the hostile document was read");
        benchmark::DoNotOptimize (root);
    }
}
BENCHMARK (BM_HostileDocumentRefused)->Unit (benchmark::kMillisecond);
} // namespace
