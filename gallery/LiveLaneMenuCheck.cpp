// The lane menu on screen: the plug-in's window with Hold, Octave, Velocity and CC 1 on, the
// velocity lane's menu opened by a real click (pointer and button through XTest), still open a
// second later (a call-out closes when its process is not in front), its "menu" button lit, and
// closed by a click outside with the button going off afterwards.

#include "LiveChecks.h"
#include "LivePointer.h"

#include "GallerySheet.h"
#include "gui/editor/PluginEditor.h"
#include "gui/lanes/LaneCtrlPanel.h"
#include "LiveReport.h"
#include "support/MessagePump.h"

#include <cstdio>

namespace livelanemenu
{
using testsupport::pumpPast;
using testsupport::pumpUntil;

void setPlain (DormikAudioProcessor& p, const char* id, float plain)
{
    if (auto* parameter = p.parameterState.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

void click (livepointer::XTestButton& button)
{
    button.set (true);
    pumpPast (30);
    button.set (false);
}

juce::CallOutBox* callOutOf (LaneCtrlPanel* menu)
{
    return menu != nullptr ? menu->findParentComponentOfClass<juce::CallOutBox>() : nullptr;
}

/** Opens a window at a zoom and the menu of one lane in it by a real click; writes its snapshot. */
void checkMenuInWindow (livecheck::Report& report, livepointer::XTestButton& mouseButton, float zoom, int row,
                        int menuHeight, const juce::File& png)
{
    std::printf ("live lane menu: zoom %.2f, lane row %d\n", (double) zoom, row);
    DormikAudioProcessor processor;
    processor.windowScaleFactor = zoom;
    for (const char* power : { "J_z", "H_z", "F_z", "K_z" })
        setPlain (processor, power, 1.0f);

    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    editor->toFront (true);
    const bool shown = pumpUntil ([&] { return editor->isShowing() && editor->getPeer() != nullptr; });
    report.check (shown, "the window is on screen");
    if (! shown)
        return;
    // A call-out stays open only while the process is in front, which takes the focus.
    report.check (pumpUntil ([&] { return editor->getPeer()->isFocused(); }, 3000), "the window has the focus");
    report.check (pumpUntil ([&] { return editor->mainPanel->hasStartedUp(); }), "the window has started up");

    auto* lane = editor->mainPanel->laneForRow (row);
    report.check (lane != nullptr, "the lane is shown");
    if (lane == nullptr)
        return;
    auto& strip = lane->rightStrip;
    auto& menuButton = strip.menuButton;

    // A real click on "menu": the pointer moves there, the button goes down and up.
    const bool over = livepointer::moveUntil (menuButton.getScreenBounds().getCentre(),
                                              [&] { return menuButton.isMouseOver (false); });
    click (mouseButton);
    const bool opened = pumpUntil ([&] { return strip.getLaneMenu() != nullptr; });
    report.check (over && opened, "a click on the lane's \"menu\" opens its menu");
    juce::Component::SafePointer<LaneCtrlPanel> menu (strip.getLaneMenu());

    pumpPast (1000);
    auto* box = callOutOf (menu);
    const bool stillOpen = box != nullptr && box->isCurrentlyModal (false) && box->isShowing();
    report.check (stillOpen, "a second later it is still open");
    report.check (menuButton.getToggleState(), "\"menu\" is lit while it is open");
    report.check (menu != nullptr && menu->getHeight() == menuHeight, "the menu of its kind's height");
    report.check (box != nullptr && box->getTransform().mat00 == zoom, "the call-out zoomed with the window");

    const auto shot = editor->createComponentSnapshot (editor->getLocalBounds());
    report.check (gallery::writePng (shot, png), "window snapshot written");
    std::printf ("live lane menu: window %d x %d -> %s\n", editor->getWidth(), editor->getHeight(),
                 png.getFileName().toRawUTF8());

    // A click far from the call-out closes it; the button goes off 200 ms later.
    livepointer::moveUntil (editor->getScreenBounds().getTopLeft() + juce::Point<int> (600, 20),
                            [&] { return ! menuButton.isMouseOver (false); });
    click (mouseButton);
    const bool closed = pumpUntil ([&] { return menu == nullptr; });
    const bool litAfterClose = menuButton.getToggleState();
    const bool off = pumpUntil ([&] { return ! menuButton.getToggleState(); });
    report.check (closed && litAfterClose && off, "a click outside closes it; \"menu\" goes off after");

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    pumpPast (50);
}

int run (const juce::File& folder)
{
    livepointer::XTestButton mouseButton;
    if (! mouseButton.available())
    {
        std::fprintf (stderr, "live lane menu: no XTest extension\n");
        return 2;
    }

    livecheck::Report report { "live lane menu" };
    // Velocity at the base size; the gate lane's menu, which hangs higher, at a smaller zoom.
    checkMenuInWindow (report, mouseButton, 1.0f, 4, 450, folder.getChildFile ("live-lane-menu.png"));
    checkMenuInWindow (report, mouseButton, 0.8f, 3, 271, folder.getChildFile ("live-lane-menu-gate-0.8.png"));
    return report.failures == 0 ? 0 : 1;
}
} // namespace livelanemenu

int runLiveLaneMenuCheck (const juce::File& folder)
{
    return livelanemenu::run (folder);
}
