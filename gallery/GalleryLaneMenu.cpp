// The lane menu of each kind, bound to a processor's parameters as opening binds it: the full
// kind (velocity), the random-range kinds (pitch A with note names, the A/B split's wide default)
// and the plain kind (gate), with the lock switch on and off.

#include "GalleryPages.h"

#include "gui/lanes/LaneBasePanel.h"
#include "gui/lanes/LaneCtrlPanel.h"
#include "gui/lanes/LaneKinds.h"
#include "gui/lanes/LaneMenuLayout.h"
#include "processor/PluginProcessor.h"

#include <memory>

namespace gallery
{
namespace
{
/** A processor, some of its lanes in a plain parent, and a menu for each. */
struct LaneMenuScene
{
    DormikAudioProcessor processor;
    juce::Component parent;
    std::vector<std::unique_ptr<LaneBasePanel>> lanes;
    std::vector<std::unique_ptr<LaneCtrlPanel>> menus;

    ~LaneMenuScene()
    {
        menus.clear();
        lanes.clear();
    }

    LaneCtrlPanel& add (int row, bool locksEnabled)
    {
        auto lane = lanekinds::create (processor.getGlobalData(), processor.mainTree, row);
        const auto letter = lane->laneLetter;
        lane->laneRow = row;
        parent.addAndMakeVisible (*lane);
        lane->setAttachment (processor.parameterState, *processor.paramAttacher, letter + "_a", letter + "_b", row);

        auto& strip = lane->rightStrip;
        auto menu = std::make_unique<LaneCtrlPanel> (strip, processor.getGlobalData(), strip.getLaneColour(), row,
                                                     locksEnabled);
        menu->bindParameters (processor.parameterState, letter);
        menu->setSize (lanemenu::contentWidth, lanemenu::contentHeight (row));
        lanes.push_back (std::move (lane));
        menus.push_back (std::move (menu));
        return *menus.back();
    }
};
} // namespace

std::vector<NamedSheet> laneMenuPages()
{
    auto scene = std::make_shared<LaneMenuScene>();
    Sheet sheet ("Lane menu: the three kinds, bound (real parameter values and texts)", lanemenu::contentWidth + 8,
                 lanemenu::contentHeight (4) + 8);

    struct Shown
    {
        const char* caption;
        int row;
        bool locks;
    };
    const Shown shown[] {
        { "velocity F (full), locks on", 4, true },        { "CC 1 K (full), locks off", 9, false },
        { "pitch A C (random range), locks on", 0, true }, { "A/B split E (random range)", 2, true },
        { "gate B (plain), locks off", 3, false },         { "ratchet O (plain), locks on", 13, true },
    };
    for (const auto& s : shown)
    {
        auto& menu = scene->add (s.row, s.locks);
        sheet.add (s.caption, [scene, &menu] (juce::Graphics& g) {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (4, 4);
            menu.paintEntireComponent (g, true);
        });
    }
    return { { "lane-menus.png", std::move (sheet) } };
}
} // namespace gallery
