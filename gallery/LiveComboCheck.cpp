// A check of the live combo box under an X server (by hand: bash gallery/live-check.sh <build>):
// the chevron must appear when the pointer really moves over the box, not only through the
// flag-taking drawing routine that the headless tests use.

#include "gui/toolkit/DefaultStyle.h"
#include "LiveChecks.h"
#include "GallerySheet.h"
#include "LivePointer.h"
#include "support/MessagePump.h"

#include <cstdio>
#include <functional>

namespace
{
using testsupport::pumpUntil;

/** Whether any pixel of the right-most 20 px is brighter than the box's own background. */
bool showsChevron (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = image.getWidth() - 20; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                return true;
    return false;
}
} // namespace

int runLiveComboCheck (const juce::File& folder)
{
    DefaultStyleHolder defaultStyle;

    struct Window : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff121212)); }
    } window;
    juce::ComboBox box;
    box.addItemList ({ "Major", "Minor" }, 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2c2e33));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    window.setBounds (100, 100, 200, 80);
    box.setBounds (20, 26, 130, 28);
    window.addAndMakeVisible (box);
    window.setOpaque (true);
    window.addToDesktop (0);
    window.setVisible (true);

    if (! pumpUntil ([&] { return window.isShowing() && window.getPeer() != nullptr; }))
    {
        std::fprintf (stderr, "live check: no window (is an X server running?)\n");
        return 2;
    }

    livepointer::moveUntil ({ 10, 10 }, [&] { return ! box.isMouseOver (true); });
    const auto idle = box.createComponentSnapshot (box.getLocalBounds());

    // Over the text: the label passes the mouse on, so the box itself is under the pointer.
    const bool over =
        livepointer::moveUntil (box.getScreenBounds().getCentre(), [&] { return box.isMouseOver (false); });
    const auto hover = box.createComponentSnapshot (box.getLocalBounds());

    gallery::writePng (idle, folder.getChildFile ("live-combo-idle.png"));
    gallery::writePng (hover, folder.getChildFile ("live-combo-hover.png"));
    window.removeFromDesktop();

    const bool ok = over && ! showsChevron (idle) && showsChevron (hover);
    std::printf ("live check: pointer over the box %s; chevron idle %s, under the pointer %s -> %s\n",
                 over ? "yes" : "no", showsChevron (idle) ? "shown" : "hidden",
                 showsChevron (hover) ? "shown" : "hidden", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
