// The lane menu on screen: the plug-in's window with Hold, Octave, Velocity and CC 1 on, the
// velocity lane's menu opened by a real click (pointer and button through XTest), still open a
// second later (a call-out closes when its process is not in front), its "menu" button lit, and
// closed by a click outside with the button going off afterwards.

#include "LiveChecks.h"
#include "LivePointer.h"

#include "GallerySheet.h"
#include "gui/editor/PluginEditor.h"
#include "gui/lanes/LaneCtrlPanel.h"
#include "support/MessagePump.h"

#include <cstdio>

namespace livelanemenu
{
using testsupport::pumpPast;
using testsupport::pumpUntil;

struct Report
{
    int failures = 0;
    void check (bool ok, const char* what)
    {
        std::printf ("live lane menu: %-62s %s\n", what, ok ? "ok" : "FAILED");
        failures += ok ? 0 : 1;
    }
};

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

int run (const juce::File& folder)
{
    Report report;
    livepointer::XTestButton mouseButton;
    if (! mouseButton.available())
    {
        std::fprintf (stderr, "live lane menu: no XTest extension\n");
        return 2;
    }

    DormikAudioProcessor processor;
    processor.windowScaleFactor = 1.0f;
    for (const char* power : { "J_z", "H_z", "F_z", "K_z" })
        setPlain (processor, power, 1.0f);

    std::unique_ptr<DormikAudioProcessorEditor> editor (
        dynamic_cast<DormikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    editor->toFront (true);
    if (! pumpUntil ([&] { return editor->isShowing() && editor->getPeer() != nullptr; }))
    {
        std::fprintf (stderr, "live lane menu: no window (is an X server running?)\n");
        return 2;
    }
    // A call-out stays open only while the process is in front, which takes the focus.
    report.check (pumpUntil ([&] { return editor->getPeer()->isFocused(); }, 3000), "the window has the focus");
    report.check (pumpUntil ([&] { return editor->mainPanel->hasStartedUp(); }), "the window has started up");

    auto* velocity = editor->mainPanel->laneForRow (4);
    report.check (velocity != nullptr, "the velocity lane is shown");
    if (velocity == nullptr)
        return 1;
    auto& strip = velocity->rightStrip;
    auto& menuButton = strip.menuButton;

    // A real click on "menu": the pointer moves there, the button goes down and up.
    const bool over = livepointer::moveUntil (menuButton.getScreenBounds().getCentre(),
                                              [&] { return menuButton.isMouseOver (false); });
    click (mouseButton);
    const bool opened = pumpUntil ([&] { return strip.getLaneMenu() != nullptr; });
    report.check (over && opened, "a click on the velocity lane's \"menu\" opens its menu");
    juce::Component::SafePointer<LaneCtrlPanel> menu (strip.getLaneMenu());

    pumpPast (1000);
    auto* box = callOutOf (menu);
    const bool stillOpen = box != nullptr && box->isCurrentlyModal (false) && box->isShowing();
    report.check (stillOpen, "a second later it is still open");
    report.check (menuButton.getToggleState(), "\"menu\" is lit while it is open");
    report.check (menu != nullptr && menu->getHeight() == 450 && menu->maximumBox.isVisible(),
                  "the full kind: 450 px high, with RANGE");

    const auto shot = editor->createComponentSnapshot (editor->getLocalBounds());
    report.check (gallery::writePng (shot, folder.getChildFile ("live-lane-menu.png")),
                  "window snapshot written (live-lane-menu.png)");
    std::printf ("live lane menu: window %d x %d\n", editor->getWidth(), editor->getHeight());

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
    return report.failures == 0 ? 0 : 1;
}
} // namespace livelanemenu

int runLiveLaneMenuCheck (const juce::File& folder)
{
    return livelanemenu::run (folder);
}
