// Checks under an X server of the looks that read JUCE's own mouse state, which the headless
// tests reach only through the styles' flag-taking drawing functions: ArpBox's hover background,
// CcMenu's tint, and MenuBox's pressed colour while a mouse button is really held (XTest).

#include "gui/toolkit/DefaultStyle.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"
#include "GallerySheet.h"
#include "LiveChecks.h"
#include "LivePointer.h"
#include "support/MessagePump.h"

#include <cstdio>
#include <functional>

namespace livestylechecks
{
// True when each of the four ARGB channels differs by at most the tolerance. Example: actual
// 0xff41434a against 0xff40434a differs by 1 in red and passes at the default 2.
bool near (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    return std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance
           && std::abs (actual.getRed() - expected.getRed()) <= tolerance
           && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

// One named result; all of them are printed together at the end, after cleanUp.
struct Outcome
{
    const char* what;
    bool ok;
};

/** Parks the pointer, then moves it onto the widget and snapshots it before and after. */
struct PointerProbe
{
    // Held by reference, so the widget and the folder must outlive the probe; each probe lives
    // only in its own block.
    juce::Component& widget;
    const juce::File& folder;

    // Writes the snapshot as live-<name>.png and also returns it for the pixel checks; a failed
    // write does not affect the result.
    juce::Image snapshot (const char* name) const
    {
        auto image = widget.createComponentSnapshot (widget.getLocalBounds());
        gallery::writePng (image, folder.getChildFile (juce::String ("live-") + name + ".png"));
        return image;
    }

    // Screen point (5, 5) lies outside the window, which starts at (100, 100), so the pointer
    // leaves every widget there.
    bool park (const std::function<bool()>& away) const { return livepointer::moveUntil ({ 5, 5 }, away); }
    bool moveOnto (const std::function<bool()>& over) const
    {
        // Moves to the centre of the widget's screen bounds and waits until the predicate holds,
        // returning false if it never does.
        return livepointer::moveUntil (widget.getScreenBounds().getCentre(), over);
    }
};
} // namespace livestylechecks

// Returns 2 when no window shows, 0 when every outcome passes and 1 otherwise; cleanUp runs on
// both paths.
int runLiveStyleChecks (const juce::File& folder)
{
    using namespace livestylechecks;
    DefaultStyleHolder defaultStyle;
    // The styles before the widgets that use them.
    ZuCLAF_ArpBox arpStyle;
    ZuCLAF_CcMenu ccStyle;
    ZuCLAF_MenuBox menuBoxStyle;

    // Fills its whole area, which setOpaque (true) later relies on.
    struct Window : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff121212)); }
    } window;

    // The background colour set here is the one the hover check at (4, 12) expects.
    juce::Slider arpBox;
    arpBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    arpBox.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    arpBox.setRange (0.0, 10.0, 1.0);
    arpBox.setValue (3.0, juce::dontSendNotification);
    arpBox.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff40434a));
    arpBox.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xb2ffffff));
    arpBox.setLookAndFeel (&arpStyle);

    // Item IDs start at 1, because a ComboBox does not accept ID 0; the list holds 0 to 127.
    juce::ComboBox ccMenu;
    for (int i = 0; i < 128; ++i)
        ccMenu.addItem (juce::String (i), i + 1);
    ccMenu.setSelectedItemIndex (5, juce::dontSendNotification);
    ccMenu.setLookAndFeel (&ccStyle);

    juce::ComboBox menuBox;
    menuBox.addItemList ({ "Major", "Minor" }, 1);
    menuBox.setSelectedId (1, juce::dontSendNotification);
    // This background is the colour expected at (4, 14) before and after the press.
    menuBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2c2e33));
    menuBox.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);
    menuBox.setLookAndFeel (&menuBoxStyle);

    window.setBounds (100, 100, 220, 170);
    arpBox.setBounds (20, 16, 60, 24);
    ccMenu.setBounds (20, 56, 90, 32);
    menuBox.setBounds (20, 110, 130, 28);
    // Each pointer is cast to Component* so that the braced list has a single element type.
    for (auto* c : { (juce::Component*) &arpBox, (juce::Component*) &ccMenu, (juce::Component*) &menuBox })
        window.addAndMakeVisible (c);
    window.setOpaque (true);
    window.addToDesktop (0);
    window.setVisible (true);

    // Closes any open popup, takes the window off the desktop and detaches the styles, so that no
    // widget is left pointing at a style.
    const auto cleanUp = [&] {
        juce::PopupMenu::dismissAllActiveMenus();
        window.removeFromDesktop();
        for (auto* c : { (juce::Component*) &arpBox, (juce::Component*) &ccMenu, (juce::Component*) &menuBox })
            c->setLookAndFeel (nullptr);
    };

    if (! testsupport::pumpUntil ([&] { return window.isShowing() && window.getPeer() != nullptr; }))
    {
        std::fprintf (stderr, "live style check: no window (is an X server running?)\n");
        cleanUp();
        return 2;
    }

    std::vector<Outcome> outcomes;
    // A snapshot is transparent wherever nothing was painted, so alpha 0 means the idle look draws
    // no background at that pixel.
    const auto transparentAt = [] (const juce::Image& image, int x, int y) {
        return image.getPixelAt (x, y).getAlpha() == 0;
    };

    // ArpBox: the rounded background while the pointer is over it, gone when it leaves.
    {
        PointerProbe probe { arpBox, folder };
        // Each hover check needs the pointer first away and then over the widget; if either move
        // fails, the outcome fails, whatever the pixels show.
        const bool parked = probe.park ([&] { return ! arpBox.isMouseOverOrDragging (false); });
        const auto idle = probe.snapshot ("arpbox-idle");
        const bool over = probe.moveOnto ([&] { return arpBox.isMouseOverOrDragging (false); });
        const auto hover = probe.snapshot ("arpbox-hover");
        outcomes.push_back ({ "ArpBox background under the pointer",
                              parked && over && transparentAt (idle, 4, 12)
                                  && near (hover.getPixelAt (4, 12), juce::Colour (0xff40434a)) });
    }

    // CcMenu: a light tint while the pointer is over the box.
    {
        PointerProbe probe { ccMenu, folder };
        const bool parked = probe.park ([&] { return ! ccMenu.isMouseOver (false); });
        const auto idle = probe.snapshot ("ccmenu-idle");
        const bool over = probe.moveOnto ([&] { return ccMenu.isMouseOver (false); });
        const auto hover = probe.snapshot ("ccmenu-hover");
        // The tint is faint and blended, so this pixel allows a tolerance of 3 instead of 2.
        outcomes.push_back (
            { "CcMenu tint under the pointer", parked && over && transparentAt (idle, 3, 16)
                                                   && near (hover.getPixelAt (3, 16), juce::Colour (0x14ffffff), 3) });
    }

    // MenuBox: 0xff27282c while a mouse button is held on it, its own colour otherwise.
    {
        PointerProbe probe { menuBox, folder };
        // XTest presses a real mouse button, so JUCE's own button-down state is what gets tested;
        // without the extension, this outcome simply fails.
        livepointer::XTestButton button;
        bool ok = button.available();
        if (! ok)
            std::fprintf (stderr, "live style check: no XTest extension\n");
        if (ok)
        {
            // The result of the move becomes part of ok, and everything below still runs so that
            // the diagnostics print.
            ok = probe.moveOnto ([&] { return menuBox.isMouseOver (false); });
            const auto before = probe.snapshot ("menubox-over");
            button.set (true);
            // The pressed snapshot is taken only after JUCE has seen the button go down.
            const bool held = testsupport::pumpUntil ([&] { return menuBox.isMouseButtonDown (false); });
            const auto pressed = probe.snapshot ("menubox-pressed");
            button.set (false);
            const bool released = testsupport::pumpUntil ([&] { return ! menuBox.isMouseButtonDown (false); });
            // The press can open the combo's popup. Dismissal is repeated inside the predicate, so
            // a popup that opens only after the first dismissal is closed too, before the released
            // snapshot.
            juce::PopupMenu::dismissAllActiveMenus();
            testsupport::pumpUntil (
                [&] { return juce::PopupMenu::dismissAllActiveMenus(), ! menuBox.isPopupActive(); });
            const auto after = probe.snapshot ("menubox-released");
            // All three snapshots are sampled at the same pixel, (4, 14).
            const auto b = before.getPixelAt (4, 14), p = pressed.getPixelAt (4, 14), a = after.getPixelAt (4, 14);
            const bool looks = near (b, juce::Colour (0xff2c2e33)) && near (p, juce::Colour (0xff27282c))
                               && near (a, juce::Colour (0xff2c2e33));
            // On failure, the reason is printed: each flag, and the three sampled colours.
            if (! (ok && held && released && looks))
                std::fprintf (
                    stderr, "live style check: MenuBox over %d held %d released %d; before %s, pressed %s, after %s\n",
                    (int) ok, (int) held, (int) released, b.toDisplayString (true).toRawUTF8(),
                    p.toDisplayString (true).toRawUTF8(), a.toDisplayString (true).toRawUTF8());
            ok = ok && held && released && looks;
        }
        outcomes.push_back ({ "MenuBox pressed colour while a button is held", ok });
    }

    cleanUp();
    bool allOk = true;
    for (const auto& o : outcomes)
    {
        std::printf ("live style check: %s -> %s\n", o.what, o.ok ? "ok" : "FAILED");
        allOk = allOk && o.ok;
    }
    return allOk ? 0 : 1;
}
