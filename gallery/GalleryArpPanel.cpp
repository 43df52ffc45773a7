// The arpeggiator section as the window shows it, fed with held-note lists.

#include "GalleryPages.h"

#include "gui/panels/ArpPanel.h"
#include "gui/toolkit/ZuParamAttacher.h"
#include "model/ZuData.h"

namespace gallery
{
namespace
{
// One held note for a gallery cell; its three fields are copied by position into a display entry,
// in this order.
struct ArpGalleryNote
{
    int note, isCurrent, octaveOffset;
};

/** A bound panel on a tree of its own, with the model's display list set to the notes. */
void drawArpPanel (juce::Graphics& g, std::initializer_list<std::pair<const char*, juce::var>> stored,
                   std::initializer_list<ArpGalleryNote> notes)
{
    // Builds a display list from the given notes. `count` ends as the number of notes, and the
    // list and count are published together, so an empty list publishes a count of zero.
    GlobalData model;
    ArpDisplayBuffer::Entries entries {};
    int count = 0;
    for (const auto& n : notes)
        entries[(size_t) count++] = { n.note, n.isCurrent, n.octaveOffset };
    model.arpDisplay.publish (entries, count);

    // Only the given properties are set on the tree, so an empty list leaves it bare; the first
    // row's cell relies on this.
    juce::ValueTree tree ("maintree");
    for (const auto& [id, value] : stored)
        tree.setProperty (id, value, nullptr);
    juce::UndoManager undo;
    ZuParamAttacher binder;
    binder.setUndoManager (&undo);

    ArpPanel panel (model, tree);
    // The panel is declared after the model, tree, undo manager and binder, so it is destroyed
    // before them and never outlives anything it was attached to.
    panel.setBounds (0, 0, 1205, 68);
    // Bounds are set before the attachment and before the key display is refreshed from the tree,
    // and painting comes last.
    panel.setAttachment (binder, tree);
    panel.keyPanel.updateButtonDisp();
    paintWidget (g, panel);
}

// The panel has no attachment here. Only its pop-up child is painted, at `width` by `width / 3`:
// 144 gives 144 x 48 and 288 gives 288 x 96.
void drawArpPopup (juce::Graphics& g, int mode, int width)
{
    GlobalData model;
    juce::ValueTree tree ("maintree");
    ArpPanel panel (model, tree);
    auto& popup = panel.dirSelWindow;
    popup.showMode (mode);
    popup.setBounds (0, 0, width, width / 3);
    paintWidget (g, popup);
}
} // namespace

std::vector<NamedSheet> arpPanelPages()
{
    Sheet sheet ("Arpeggiator section (1205 x 68) and its play-mode pop-up", 1205, 68);
    sheet.startRow ("defaults, nothing held");
    sheet.add ("P_a..P_e missing, A_q missing (60)", [] (juce::Graphics& g) { drawArpPanel (g, {}, {}); });
    sheet.startRow ("60 64 67 held, 64 playing");
    sheet.add ("octave shift 0", [] (juce::Graphics& g) {
        drawArpPanel (g, {}, { { 60, 0, 0 }, { 64, 1, 0 }, { 67, 0, 0 } });
    });
    sheet.startRow ("64 playing +12");
    sheet.add ("opaque E in octave 2, half E in octave 1", [] (juce::Graphics& g) {
        drawArpPanel (g, {}, { { 60, 0, 12 }, { 64, 1, 12 }, { 67, 0, 12 } });
    });
    sheet.startRow ("outside the range");
    sheet.add ("40 playing, 100 held: both arrows opaque; hold on, Down, 2, Gate, random", [] (juce::Graphics& g) {
        // Five properties are stored on the tree and two notes are held, with 40 marked current;
        // the tree must also hold a default value for the stored properties.
        drawArpPanel (g, { { "P_a", 2 }, { "P_b", 1 }, { "P_c", 3 }, { "P_d", 2 }, { "P_e", 2 } },
                      { { 40, 1, 0 }, { 100, 0, 0 } });
    });
    sheet.add ("40 held only: '<' half", [] (juce::Graphics& g) { drawArpPanel (g, {}, { { 40, 0, 0 } }); });
    sheet.startRow ("A_q 96");
    sheet.add ("labels C-6 C-7 C-8; 100 held, 127 playing", [] (juce::Graphics& g) {
        drawArpPanel (g, { { "A_q", 96 }, { "P_a", 1 } }, { { 100, 0, 0 }, { 127, 1, 0 } });
    });

    Sheet popups ("Arpeggiator play-mode pop-up at 1 and 2 times the base size", 300, 100);
    popups.startRow ({});
    // Modes 0, 1 and 2 each get a cell at base size; the second row repeats mode 1 at twice the
    // width.
    for (int mode = 0; mode < 3; ++mode)
        popups.add ("mode " + juce::String (mode) + ", 144 x 48",
                    [mode] (juce::Graphics& g) { drawArpPopup (g, mode, 144); });
    popups.startRow ({});
    popups.add ("mode 1, 288 x 96", [] (juce::Graphics& g) { drawArpPopup (g, 1, 288); });

    return { { "arp-panel.png", sheet }, { "arp-popup.png", popups } };
}
} // namespace gallery
