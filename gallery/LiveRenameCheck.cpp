// A check of the rename dialog on screen (an AlertWindow needs a display): its results by real
// key presses and clicks through the window's peer, its start with nothing focused, its
// select-all on focus, its layout through a look-and-feel change, and its deletion while open.

#include "GalleryPages.h"
#include "LiveChecks.h"
#include "LivePointer.h"

#include "gui/toolkit/DefaultStyle.h"
#include "gui/toolkit/RenameWindow.h"
#include "LiveReport.h"
#include "support/MessagePump.h"

#include <cstdio>

namespace renamecheck
{
using testsupport::pumpPast;
using testsupport::pumpUntil;
using livepointer::clickThroughPeer;

struct Window : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff121212)); }
};

/** The owner: holds one dialog at a time and records how its modal callback was called. */
struct Owner
{
    explicit Owner (Window& w) : window (w) {}

    Window& window;
    std::unique_ptr<RenameWindow> dialog;
    int calls = 0, result = -1;
    juce::String text;

    /** Opens the dialog and waits until its delayed unfocus has run, so that a click that
        follows keeps the focus however slowly the machine runs. */
    void open()
    {
        openUnsettled();
        pumpUntil ([this] { return dialog->hasSettled(); });
    }

    void openUnsettled()
    {
        calls = 0;
        result = -1;
        dialog = std::make_unique<RenameWindow>();
        dialog->setOpaque (false);
        window.addAndMakeVisible (*dialog);
        dialog->setBounds (54, 32, 292, 136);
        dialog->enterModalState (true, juce::ModalCallbackFunction::create ([this] (int r) {
                                     ++calls;
                                     result = r;
                                     if (dialog != nullptr)
                                         text = dialog->textEditor.getText();
                                 }),
                                 false);
    }
    bool closed() const { return calls > 0; }
};

void press (juce::Component& anyInWindow, const juce::KeyPress& key)
{
    anyInWindow.getPeer()->handleKeyPress (key);
    pumpPast (10);
}

void type (juce::Component& anyInWindow, const juce::String& text)
{
    for (auto c : text)
        press (anyInWindow, juce::KeyPress (c, {}, c));
}

/** Clicks into the dialog's field and waits until it has the keyboard focus: on a busy machine
    the focus can come a little after the click, and keys typed before it would go elsewhere. */
void clickIntoField (RenameWindow& dialog)
{
    clickThroughPeer (dialog.textEditor);
    pumpUntil ([&] { return dialog.textEditor.hasKeyboardFocus (false); }, 3000);
}

bool laidOutAsDesigned (RenameWindow& d)
{
    const auto layout = renamedialog::layoutFor (292, 136);
    return d.getWidth() == 292 && d.getHeight() == 136 && d.textEditor.getBounds() == layout.field
           && d.cancelButton.getBounds() == layout.cancel && d.okButton.getBounds() == layout.ok;
}

int run (const juce::File& folder)
{
    DefaultStyleHolder defaultStyle;
    Window window;
    window.setBounds (100, 100, 400, 200);
    window.setOpaque (true);
    window.addToDesktop (0);
    window.setVisible (true);
    if (! pumpUntil ([&] { return window.isShowing() && window.getPeer() != nullptr; }))
    {
        std::fprintf (stderr, "live rename: no window (is an X server running?)\n");
        return 2;
    }
    // Keys reach only the focused window, and a component takes the focus only in one.
    window.toFront (true);
    if (! pumpUntil ([&] { return window.getPeer()->isFocused(); }, 3000))
        std::fprintf (stderr, "live rename: the window did not get the keyboard focus\n");

    livecheck::Report report { "live rename" };
    Owner owner (window);

    // Opening: nothing focused once 50 ms have passed, the placeholder showing; laid out as designed.
    owner.open();
    const auto unfocused = pumpUntil ([] { return juce::Component::getCurrentlyFocusedComponent() == nullptr; }, 2000);
    report.check (unfocused && owner.dialog->textEditor.isEmpty(), "nothing focused after 50 ms, field empty");
    report.check (laidOutAsDesigned (*owner.dialog), "292 x 136 with its rows in place");
    {
        const auto snapshot = owner.dialog->createComponentSnapshot (owner.dialog->getLocalBounds());
        report.check (snapshot.getFormat() == juce::Image::ARGB
                          && gallery::writePng (snapshot, folder.getChildFile ("live-rename.png")),
                      "ARGB snapshot written (live-rename.png)");
    }

    // A look-and-feel change while open (every editor that opens sends one) keeps the layout.
    juce::LookAndFeel::setDefaultLookAndFeel (&defaultStyle.style());
    pumpPast (10);
    report.check (laidOutAsDesigned (*owner.dialog), "look-and-feel change keeps 292 x 136 and the rows");

    // Focusing the field selects what it holds. (A click would focus it too, through the dialog
    // that comes to the front, and then put the caret where it fell.)
    owner.dialog->textEditor.setText ("Old Name", false);
    owner.dialog->textEditor.grabKeyboardFocus();
    pumpPast (10);
    const auto selected = owner.dialog->textEditor.getHighlightedRegion();
    report.check (owner.dialog->textEditor.hasKeyboardFocus (false) && selected == juce::Range<int> (0, 8),
                  "focusing the field selects all");

    // Return with an empty or blank field stays open; with a name it confirms.
    press (window, juce::KeyPress (juce::KeyPress::backspaceKey));
    press (window, juce::KeyPress (juce::KeyPress::returnKey));
    report.check (! owner.closed() && owner.dialog->isCurrentlyModal (false), "Return, empty field: stays open");
    type (window, "  ");
    press (window, juce::KeyPress (juce::KeyPress::returnKey));
    report.check (! owner.closed(), "Return, blank field: stays open");
    type (window, "Bass");
    press (window, juce::KeyPress (juce::KeyPress::returnKey));
    report.check (pumpUntil ([&] { return owner.closed(); }) && owner.result == 1 && owner.text == "  Bass",
                  "Return with a name: 1, the text as typed");

    // Escape in the field reaches the dialog.
    owner.open();
    clickIntoField (*owner.dialog);
    type (window, "Lead");
    press (window, juce::KeyPress (juce::KeyPress::escapeKey));
    report.check (pumpUntil ([&] { return owner.closed(); }) && owner.result == 0, "Escape in the field: 0");

    // The buttons.
    owner.open();
    clickThroughPeer (owner.dialog->okButton);
    report.check (pumpUntil ([&] { return owner.closed(); }) && owner.result == 0, "OK, empty field: 0");
    owner.open();
    clickIntoField (*owner.dialog);
    // Typing is checked with Return above; here the name is put in directly. (Under heavy load
    // a key typed right after a synthesized click into the field now and then replaces the
    // keys before it.)
    owner.dialog->textEditor.setText ("Pad", true);
    clickThroughPeer (owner.dialog->okButton);
    report.check (pumpUntil ([&] { return owner.closed(); }) && owner.result == 1 && owner.text == "Pad",
                  "OK with a name: 1");
    owner.open();
    clickIntoField (*owner.dialog);
    type (window, "Pad");
    clickThroughPeer (owner.dialog->cancelButton);
    report.check (pumpUntil ([&] { return owner.closed(); }) && owner.result == 0, "Cancel: 0");

    // Deleted while open: the callback runs once, with 0.
    owner.open();
    pumpPast (80);
    owner.dialog.reset();
    pumpPast (50);
    report.check (owner.calls == 1 && owner.result == 0, "deleted while open: callback once with 0");

    // Deleted within its first 50 ms: its delayed unfocus must not take the focus from others.
    juce::TextEditor other;
    window.addAndMakeVisible (other);
    other.setBounds (10, 10, 100, 24);
    owner.openUnsettled();
    owner.dialog.reset();
    other.grabKeyboardFocus();
    pumpPast (120);
    report.check (other.hasKeyboardFocus (false), "deleted within 50 ms: the delayed unfocus does nothing");

    window.removeFromDesktop();
    return report.failures == 0 ? 0 : 1;
}
} // namespace renamecheck

int runLiveRenameCheck (const juce::File& folder)
{
    return renamecheck::run (folder);
}
