// The global controls of the bottom strip as a whole, and the clock selectors.

#include "GalleryPages.h"

#include "gui/editor/SeqCtrlPanel.h"
#include "gui/toolkit/ZuParamAttacher.h"

namespace gallery
{
namespace
{
// Values written straight into the panel's widgets. The defaults give the "defaults" cell; the
// other cells copy this struct and change fields.
struct GlobalControlsState
{
    double clock = 7.0, swing = 0.0, length = 0.5, velocity = 0.79, octave = 2.0, transpose = 12.0;
    int advanceMode = 0;
    bool keyOn = false, lanesGreyed = false;
};

/** A panel given the values its parameters would give it (no processor here), then painted. */
void drawGlobalControls (juce::Graphics& g, int w, int h, const GlobalControlsState& state)
{
    // The binder and tree are declared before the panel, so they outlive it.
    ZuParamAttacher binder;
    juce::ValueTree tree ("maintree");
    // Transpose is the only value written to the tree; every other value goes directly into a
    // widget.
    tree.setProperty ("A_i", state.transpose, nullptr);
    SeqCtrlPanel panel (tree, binder);

    // Each tuple is low, high, step and value; for example, the clock box is set to 0..13 in steps
    // of 1 and takes `state.clock`.
    const std::pair<juce::Slider*, std::tuple<double, double, double, double>> boxes[] {
        { &panel.clockBox, { 0.0, 13.0, 1.0, state.clock } },
        { &panel.valueBoxes[SeqCtrlPanel::swingBox], { -1.0, 1.0, 0.0, state.swing } },
        { &panel.valueBoxes[SeqCtrlPanel::lengthBox], { 0.0, 1.0, 0.0, state.length } },
        { &panel.valueBoxes[SeqCtrlPanel::velocityBox], { 0.0, 1.0, 0.0, state.velocity } },
        { &panel.valueBoxes[SeqCtrlPanel::octaveBox], { 0.0, 4.0, 1.0, state.octave } },
    };
    for (const auto& [box, spec] : boxes)
    {
        const auto [low, high, step, value] = spec;
        // The range is set before the value, so the value is constrained against the new range
        // rather than the box's previous one.
        box->setRange (low, high, step);
        box->setValue (value, juce::dontSendNotification);
    }
    panel.advModeBox.setSelectedItemIndex (state.advanceMode, juce::dontSendNotification);
    panel.midiTransposeButton.setToggleState (state.keyOn, juce::dontSendNotification);
    // Greying disables the velocity and transpose boxes and the MIDI key button, and leaves the
    // other widgets enabled.
    if (state.lanesGreyed)
        for (juce::Component* c : { (juce::Component*) &panel.valueBoxes[SeqCtrlPanel::velocityBox],
                                    (juce::Component*) &panel.valueBoxes[SeqCtrlPanel::transposeBox],
                                    (juce::Component*) &panel.midiTransposeButton })
            c->setEnabled (false);

    panel.setBounds (0, 0, w, h);
    paintWidget (g, panel);
}

Sheet globalControlsSheet()
{
    Sheet sheet ("Global controls (454 x 153): section titles, value boxes, advance mode, MIDI key, order menu", 454,
                 153);
    sheet.startRow ("As opened");
    sheet.add ("defaults", [] (juce::Graphics& g) { drawGlobalControls (g, 454, 153, {}); });
    GlobalControlsState moved;
    moved.clock = 13.0;
    moved.swing = -0.25;
    // 0.7 passes through float first, so the box receives about 0.699999988 rather than 0.7.
    moved.length = (double) 0.7f;
    moved.velocity = 0.0;
    moved.octave = 3.0;
    moved.transpose = 0.0;
    moved.advanceMode = 2;
    moved.keyOn = true;
    sheet.add ("1/128, -25, 70, 1, +1, -12, Midi Trig, key on",
               [moved] (juce::Graphics& g) { drawGlobalControls (g, 454, 153, moved); });

    sheet.startRow ("Lanes shown");
    GlobalControlsState greyed;
    greyed.lanesGreyed = true;
    greyed.keyOn = true;
    sheet.add ("velocity and transpose lanes on: their boxes and the key greyed",
               [greyed] (juce::Graphics& g) { drawGlobalControls (g, 454, 153, greyed); });

    sheet.startRow ("Cut sizes");
    // The same defaults are drawn at a narrower width and at a shorter height.
    sheet.add ("100 wide: CLOCK only", [] (juce::Graphics& g) { drawGlobalControls (g, 100, 153, {}); });
    sheet.add ("77 high: no bottom row", [] (juce::Graphics& g) { drawGlobalControls (g, 454, 77, {}); });
    return sheet;
}

Sheet clockSelectorsSheet()
{
    Sheet sheet ("Clock selectors (built, never placed): Clock/Gate 60 x 40, clock type row 100 x 30, column 30 x 100",
                 110, 100);
    sheet.startRow ("Clock / Gate");
    // With -1, no button is toggled; 0 and 1 toggle the first or second button.
    for (int on : { -1, 0, 1 })
        sheet.add (on < 0    ? "none on"
                   : on == 0 ? "Clock on"
                             : "Gate on",
                   [on] (juce::Graphics& g) {
                       ClkGateButton selector;
                       selector.setSize (60, 40);
                       if (on >= 0)
                           selector.buttons[(size_t) on].setToggleState (true, juce::dontSendNotification);
                       paintWidget (g, selector);
                   });
    sheet.startRow ("Clock type");
    for (int on : { 0, 1, 2 })
    {
        sheet.add ("row, " + juce::String (on) + " on", [on] (juce::Graphics& g) {
            // The constructor flag chooses the layout: false gives the 100 x 30 row, and true
            // gives the 30 x 100 column, shown with its second button toggled.
            ClockTypeButton selector (false);
            selector.setSize (100, 30);
            selector.buttons[(size_t) on].setToggleState (true, juce::dontSendNotification);
            paintWidget (g, selector);
        });
    }
    sheet.add ("column, T on", [] (juce::Graphics& g) {
        ClockTypeButton selector (true);
        selector.setSize (30, 100);
        selector.buttons[1].setToggleState (true, juce::dontSendNotification);
        paintWidget (g, selector);
    });
    return sheet;
}
} // namespace

std::vector<NamedSheet> globalControlsPages()
{
    std::vector<NamedSheet> pages;
    pages.emplace_back ("panel-global-controls.png", globalControlsSheet());
    pages.emplace_back ("panel-clock-selectors.png", clockSelectorsSheet());
    return pages;
}
} // namespace gallery
