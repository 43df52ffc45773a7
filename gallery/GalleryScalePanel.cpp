// The scale editor of the bottom strip, bound to a processor: the keyboard on a few roots and
// scales, in and out of edit mode.

#include "GalleryPages.h"

#include "gui/scales/ScalePanel.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace gallery
{
namespace
{
// A processor and a scale panel bound to its state; show() rewrites that state before each cell
// paints the panel.
struct ScaleScene
{
    DormikAudioProcessor processor;
    std::unique_ptr<ScalePanel> panel;

    // The panel is bound to this processor's parameters, tree, undo manager and attacher, so the
    // processor must be built first, as member order ensures.
    ScaleScene()
    {
        // Sized to match the sheet's 378 × 153 cell.
        panel = std::make_unique<ScalePanel> (processor.parameterState, processor.getGlobalData(), processor.mainTree,
                                              processor.getUndoManager(), *processor.paramAttacher);
        panel->setSize (378, 153);
    }
    // Destroys the panel at the start of the destructor, before the processor it is bound to.
    ~ScaleScene() { panel.reset(); }

    /** Shows a scale (degrees above the root) on a root, as the panel's refresh would. */
    void show (const std::vector<int>& degrees, int root, bool editing, bool locked)
    {
        // Sets each of the 12 semitone switches to 1 if its degree is listed and 0 if not; an
        // empty list turns every switch off.
        auto tree = processor.mainTree.getChildWithName ("scaletree");
        for (int d = 0; d < 12; ++d)
            tree.setProperty (trelvo::ids::noteSwitchOfSemitone[(size_t) d],
                              std::find (degrees.begin(), degrees.end(), d) != degrees.end() ? 1 : 0, nullptr);
        tree.setProperty ("Z_g", locked ? 1 : 0, nullptr);
        // The root goes through the parameter, converted to its 0..1 form; if "Z_d" is missing,
        // the root is left as it was.
        if (auto* parameter = processor.parameterState.getParameter ("Z_d"))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) root));
        // The scale list is rebuilt before the editor's updates below read it, and these then run
        // in the order shown.
        processor.getGlobalData().scaleData.updateType1ScaleList();

        auto& editor = panel->scaleType1Panel;
        editor.editButton.setToggleState (editing, juce::dontSendNotification);
        editor.updateRootNote();
        editor.updateDrawable();
        editor.scaleRecognition();
    }
};
} // namespace

// One scene is shared by every cell; each paint first calls show() with its own case, so a cell
// depends only on its own entry.
std::vector<NamedSheet> scalePanelPages()
{
    auto scene = std::make_shared<ScaleScene>();
    Sheet sheet ("Scale editor (378 x 153): keyboard on the root, root box, recognised name, lock, edit and menu", 378,
                 153);

    struct Shown
    {
        const char* caption;
        std::vector<int> degrees;
        int root;
        bool editing, locked;
    };
    const std::vector<Shown> shown {
        { "Chromatic on C", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 0, false, false },
        { "Major on D", { 0, 2, 4, 5, 7, 9, 11 }, 2, false, false },
        { "Major on D, edit mode", { 0, 2, 4, 5, 7, 9, 11 }, 2, true, false },
        { "Minor Pentatonic on A, locked", { 0, 3, 5, 7, 10 }, 9, false, true },
        { "Custom on F#, edit mode", { 0, 1, 6 }, 6, true, false },
        { "none on: all keys lit", {}, 0, false, false },
    };
    sheet.startRow ("States");
    for (const auto& s : shown)
        sheet.add (s.caption, [scene, s] (juce::Graphics& g) {
            scene->show (s.degrees, s.root, s.editing, s.locked);
            paintWidget (g, *scene->panel);
        });
    return { { "panel-scale-editor.png", std::move (sheet) } };
}
} // namespace gallery
