#include "gui/editor/PluginEditor.h"
#include "gui/scales/ChromaticRewrite.h"
#include "model/PropertyIds.h"

namespace
{
/**
    Reloads the pitch steps of the patterns not on show from their snapshots into the model. The
    model never hears snapshot properties, and the engine plays a newly chosen pattern from the
    model before its snapshot is recalled, so an undo or redo of the rewrite must reach the
    model too. One stands first and one last in the rewrite's transaction: JUCE undoes last to
    first and redoes first to last, so one of them always runs after the snapshots changed. The
    pattern on show follows its live properties, which the model hears.
*/
class PitchSnapshotReload : public juce::UndoableAction
{
public:
    explicit PitchSnapshotReload (DormikAudioProcessor& p) : processor (p) {}

    bool perform() override
    {
        reload();
        return true;
    }
    bool undo() override
    {
        reload();
        return true;
    }
    int getSizeInUnits() override { return 1; }

private:
    void reload()
    {
        auto& model = processor.getGlobalData();
        const int shown = model.getShownPattern();
        for (int p = 0; p < trelvo::numPatterns; ++p)
        {
            auto snapshot = processor.getSnapshot (p);
            if (p == shown || ! snapshot.isValid())
                continue;
            model.laneC.loadPatternStpDataFromVt (snapshot, p, "C");
            model.laneD.loadPatternStpDataFromVt (snapshot, p, "D");
        }
    }

    DormikAudioProcessor& processor;
};
} // namespace

bool DormikAudioProcessorEditor::switchToChromatic()
{
    auto& model = processor.getGlobalData();
    auto& scale = model.scaleData;

    // The scale the engine plays now, as it reads it for a step.
    const auto tables = scale.getNewestTables();
    const auto list = chromaticrewrite::engineList (tables, scale.scaleRoot.load(), scale.rootShift.load());
    const int n = (int) list.size();
    if (n < 1 || n > 11)
        return false;

    // Every value is read before anything is written.
    using Steps = std::array<std::array<float, 16>, trelvo::numPatterns>;
    Steps oldC {}, oldD {};
    for (int p = 0; p < trelvo::numPatterns; ++p)
        for (int i = 0; i < 16; ++i)
        {
            oldC[(size_t) p][(size_t) i] = model.laneC.getStep (p, i);
            oldD[(size_t) p][(size_t) i] = model.laneD.getStep (p, i);
        }

    auto& undo = processor.getUndoManager();
    undo.beginNewTransaction();
    undo.perform (new PitchSnapshotReload (processor));

    for (int p = 0; p < trelvo::numPatterns; ++p)
    {
        auto snapshot = processor.getSnapshot (p);
        if (! snapshot.isValid())
            continue;
        for (int i = 0; i < 16; ++i)
        {
            snapshot.setProperty (trelvo::ids::snapStepKey ("C", i + 1),
                                  (double) chromaticrewrite::rewriteValue (oldC[(size_t) p][(size_t) i], list), &undo);
            snapshot.setProperty (trelvo::ids::snapStepKey ("D", i + 1),
                                  (double) chromaticrewrite::rewriteValue (oldD[(size_t) p][(size_t) i], list), &undo);
        }
    }

    const int shown = model.getShownPattern();
    using trelvo::ids::lanekind::step;
    for (int i = 0; i < 16; ++i)
    {
        processor.mainTree.setProperty (
            trelvo::ids::laneStepKey ("C", step, i),
            (double) chromaticrewrite::rewriteValue (oldC[(size_t) shown][(size_t) i], list), &undo);
        processor.mainTree.setProperty (
            trelvo::ids::laneStepKey ("D", step, i),
            (double) chromaticrewrite::rewriteValue (oldD[(size_t) shown][(size_t) i], list), &undo);
    }

    undo.perform (new PitchSnapshotReload (processor));
    processor.startTimer (DormikAudioProcessor::timerReloadPitchSteps, 10);
    return true;
}
