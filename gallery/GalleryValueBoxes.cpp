// Case sheets of the value-box styles: the global controls' boxes with drawn numbers, the
// number and bar boxes, the direction boxes (also at zoom 0.55), the step-size boxes and the
// flat knob.

#include "GalleryPages.h"
#include "gui/toolkit/ZuCLAF_Dormik.h"

#include <cmath>

namespace gallery
{
// Paints a component through a temporary parent sized to reach the component's right and bottom
// edges, so it shows at its own position; disabling the parent disables the widget with it.
void paintWidget (juce::Graphics& g, juce::Component& c, bool enabled)
{
    juce::Component parent;
    parent.setSize (c.getRight(), c.getBottom());
    parent.addAndMakeVisible (c);
    parent.setEnabled (enabled);
    parent.paintEntireComponent (g, true);
    // Releases the widget before the local parent is destroyed, so the caller still owns it
    // intact.
    parent.removeAllChildren();
}

// Draws into a small image at the true pixel size for the zoom, then scales it up onto g. For h =
// 26 at zoom 0.55 the image is 14 pixels high.
void drawAtZoom (juce::Graphics& g, int w, int h, float zoom, float enlarge, const DrawFn& draw)
{
    // The max with 1 keeps both sides at least one pixel for tiny sizes or zooms.
    juce::Image small (juce::Image::ARGB, std::max (1, juce::roundToInt ((float) w * zoom)),
                       std::max (1, juce::roundToInt ((float) h * zoom)), true);
    {
        juce::Graphics sg (small);
        // The fill comes before the transform, so it covers the whole small image.
        sg.fillAll (sheetBackground);
        sg.addTransform (juce::AffineTransform::scale (zoom));
        // The inner block ends sg before the image is drawn, so drawing into the small image is
        // finished first.
        draw (sg);
    }
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // With enlarge set to 1 / zoom, the image returns to about its design size, with its pixels
    // blocky.
    g.drawImageTransformed (small, juce::AffineTransform::scale (enlarge));
}

namespace valueboxpages
{
// Default text colour for the boxes.
const juce::Colour boxText { 0xb2ffffff };
const juce::Colour ccLaneColour { 0xff8dd0db };

// One value-box case: value, the "fade" property, the enabled state, an optional "prmid", a text
// function and colours. The default rotary span runs from 1.2π to 2.8π.
struct Box
{
    double value = 0.0;
    double fade = 0.0;
    bool enabled = true;
    const char* prmid = nullptr;
    std::function<juce::String (double)> text;
    juce::Colour colour = boxText;
    float startAngle = 1.2f * juce::MathConstants<float>::pi, endAngle = 2.8f * juce::MathConstants<float>::pi;
};

// Paints a rotary slider with no text box in the given style; the style sees only the slider's
// value, colours, text function and properties.
void drawBox (juce::Graphics& g, juce::LookAndFeel& style, int w, int h, const Box& b)
{
    juce::Slider s;
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    s.setRotaryParameters (b.startAngle, b.endAngle, true);
    // An interval of 0 means no snapping, so values such as 0.25 or 120 keep their exact value.
    s.setRange (-1000.0, 1000.0, 0.0);
    s.setSize (w, h);
    if (std::isfinite (b.value))
        s.setValue (b.value, juce::dontSendNotification); // also moves the knob's drawn position
    else
        s.getValueObject() = b.value; // kept raw, as a host may leave it
    s.setColour (juce::Slider::textBoxTextColourId, b.colour);
    s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff40434a));
    s.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff3b3f45));
    s.setColour (juce::Slider::trackColourId, juce::Colour (0xff737fbc));
    s.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    // With no text function, the slider keeps its own default text.
    if (b.text)
        s.textFromValueFunction = b.text;
    // The "prmid" property is set only when given; the "fade" property is set on every box.
    if (b.prmid != nullptr)
        s.getProperties().set ("prmid", b.prmid);
    s.getProperties().set ("fade", b.fade);
    s.setLookAndFeel (&style);
    paintWidget (g, s, b.enabled);
    s.setLookAndFeel (nullptr);
}

// A text function that returns t whatever the value.
std::function<juce::String (double)> fixedText (juce::String t)
{
    return [t] (double) { return t; };
}

// Builds the page of boxes with drawn numbers: three CtrlBox rows of the same nine cases, then one
// ArpBox row.
Sheet numberBoxes()
{
    juce::SharedResourcePointer<ZuCLAF_CtrlBox> ctrl;
    juce::SharedResourcePointer<ZuCLAF_ArpBox> arp;
    Sheet sheet ("Value boxes with drawn numbers (90 x 44): prmid, value; rest / hover (fade 1) / disabled", 90, 44);
    struct Case
    {
        const char* caption;
        const char* prmid;
        double value;
    };
    // (double) 0.7f is the float's value widened, which is not exactly 0.7.
    const Case cases[] = { { "prmid 0, 7: 1/16", "0", 7.0 },
                           { "prmid 1, 0.25: +25", "1", 0.25 },
                           { "prmid 1, 0.7f: +70", "1", (double) 0.7f },
                           { "prmid 2, 0.5: 50", "2", 0.5 },
                           { "prmid 3, 0.5: 64", "3", 0.5 },
                           { "prmid 4, 0: -2", "4", 0.0 },
                           { "prmid 5, 0: -12", "5", 0.0 },
                           { "no prmid: own text", nullptr, 3.0 },
                           { "prmid abc: clock 1/4", "abc", 3.0 } };
    // The three rows differ only in fade and enabled state.
    for (auto [label, fade, enabled] :
         { std::tuple { "CtrlBox at rest", 0.0, true }, std::tuple { "CtrlBox hover", 1.0, true },
           std::tuple { "CtrlBox disabled", 1.0, false } })
    {
        sheet.startRow (label);
        for (const auto& c : cases)
            sheet.add (c.caption, [ctrl, c, fade = fade, enabled = enabled] (juce::Graphics& g) {
                drawBox (g, const_cast<ZuCLAF_CtrlBox&> (ctrl.get()), 90, 44,
                         { c.value, fade, enabled, c.prmid, fixedText ("Text") });
            });
    }
    sheet.startRow ("ArpBox (60 x 24): text case");
    // The caption, the hover flag, fade and enabled state vary; the slider itself is the same in
    // every case.
    for (auto [caption, over, fade, enabled] :
         { std::tuple { "rest", false, 0.0, true }, std::tuple { "hovered (flag)", true, 1.0, true },
           std::tuple { "fade 0.5", false, 0.5, true }, std::tuple { "disabled", false, 1.0, false } })
        sheet.add (caption, [arp, over = over, fade = fade, enabled = enabled] (juce::Graphics& g) {
            juce::Slider s;
            s.setSize (60, 24);
            s.setRange (0.0, 10.0, 1.0);
            s.setValue (3.0, juce::dontSendNotification);
            s.textFromValueFunction = fixedText ("Up 2");
            s.setColour (juce::Slider::textBoxTextColourId, boxText);
            s.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff2c2e33));
            s.getProperties().set ("fade", fade);
            juce::Component parent;
            parent.setSize (60, 24);
            parent.addAndMakeVisible (s);
            // Disabling the local parent disables the slider before the static drawBox paints it
            // with the hover flag.
            parent.setEnabled (enabled);
            ZuCLAF_ArpBox::drawBox (g, s, over);
            parent.removeAllChildren();
            juce::ignoreUnused (arp);
        });
    return sheet;
}

// Builds the page of number, CC and bar boxes, each at rest, on hover and disabled, plus two small
// bar boxes.
Sheet otherNumberBoxes()
{
    juce::SharedResourcePointer<ZuCLAF_Numbox2> num;
    juce::SharedResourcePointer<ZuCLAF_CtrlBoxCc> cc;
    juce::SharedResourcePointer<ZuCLAF_Barbox> bar;
    Sheet sheet ("Number boxes: rest / hover (fade 1) / disabled", 104, 32);
    // The three states shared by the first three rows: caption, fade and enabled.
    const std::tuple<const char*, double, bool> states[] = { { "rest", 0.0, true },
                                                             { "hover", 1.0, true },
                                                             { "disabled", 1.0, false } };
    sheet.startRow ("Numbox2 60 x 30: \"16\"");
    for (auto [caption, fade, enabled] : states)
        sheet.add (caption, [num, fade = fade, enabled = enabled] (juce::Graphics& g) {
            drawBox (g, const_cast<ZuCLAF_Numbox2&> (num.get()), 60, 30,
                     { 1.0, fade, enabled, nullptr, fixedText ("16") });
        });
    sheet.startRow ("CtrlBoxCc 91 x 32: lane's CC box");
    for (auto [caption, fade, enabled] : states)
        sheet.add (caption, [cc, fade = fade, enabled = enabled] (juce::Graphics& g) {
            drawBox (g, const_cast<ZuCLAF_CtrlBoxCc&> (cc.get()), 91, 32,
                     { 1.0, fade, enabled, nullptr, fixedText ("CC 1"), ccLaneColour });
        });
    sheet.startRow ("Barbox 104 x 24: tempo box");
    for (auto [caption, fade, enabled] : states)
        sheet.add (caption, [bar, fade = fade, enabled = enabled] (juce::Graphics& g) {
            drawBox (g, const_cast<ZuCLAF_Barbox&> (bar.get()), 104, 24,
                     { 120.0, fade, enabled, nullptr, fixedText ("120 BPM") });
        });
    sheet.startRow ("Barbox 80 x 20 / 40 x 20");
    sheet.add ("80 x 20, hover: \"4\"", [bar] (juce::Graphics& g) {
        drawBox (g, const_cast<ZuCLAF_Barbox&> (bar.get()), 80, 20, { 4.0, 1.0, true, nullptr, fixedText ("4") });
    });
    // Same case as the 80-wide one, at half the width.
    sheet.add ("40 x 20: text width 0", [bar] (juce::Graphics& g) {
        drawBox (g, const_cast<ZuCLAF_Barbox&> (bar.get()), 40, 20, { 4.0, 1.0, true, nullptr, fixedText ("4") });
    });
    return sheet;
}

// Adds one cell for each value from -1 through modes, so modes 6 gives 8 cells, each a 30 × 26 box
// in the shared style.
template <typename Style>
void addDirectionRow (Sheet& sheet, const char* label, int modes, float zoom, double fade)
{
    juce::SharedResourcePointer<Style> style;
    sheet.startRow (label);
    for (int i = -1; i <= modes; ++i)
        sheet.add ("value " + juce::String (i), [style, i, zoom, fade] (juce::Graphics& g) {
            // Captures the cell's locals by reference; it is only called within this paint.
            const auto draw = [&] (juce::Graphics& dg) {
                drawBox (dg, const_cast<Style&> (style.get()), 30, 26, { (double) i, fade, true, nullptr, {} });
            };
            // At zoom 1 the box is drawn directly; otherwise it is drawn at its true zoomed pixels
            // and enlarged by 1 / zoom to fill the same cell.
            if (zoom == 1.0f)
                draw (g);
            else
                drawAtZoom (g, 30, 26, zoom, 1.0f / zoom, draw);
        });
}

// Dirbox covers values -1 to 6 and Dirbox2 -1 to 3, at rest, on hover and at zoom 0.55.
Sheet directionBoxes()
{
    Sheet sheet ("Direction boxes (30 x 26): values -1 .. n; at zoom 0.55 shown as its true pixels, enlarged", 30, 26);
    addDirectionRow<ZuCLAF_Dirbox> (sheet, "Dirbox, fade 0", 6, 1.0f, 0.0);
    addDirectionRow<ZuCLAF_Dirbox> (sheet, "Dirbox, hover (fade 1)", 6, 1.0f, 1.0);
    addDirectionRow<ZuCLAF_Dirbox> (sheet, "Dirbox at zoom 0.55", 6, 0.55f, 0.0);
    addDirectionRow<ZuCLAF_Dirbox2> (sheet, "Dirbox2, fade 0", 3, 1.0f, 0.0);
    addDirectionRow<ZuCLAF_Dirbox2> (sheet, "Dirbox2 at zoom 0.55", 3, 0.55f, 0.0);
    return sheet;
}

// Builds the page of both step-size box styles in pink or default text and the flat knob across
// its range.
Sheet stepSizeBoxes()
{
    juce::SharedResourcePointer<ZuCLAF_StepSizebox> size;
    juce::SharedResourcePointer<ZuCLAF_StepSizebox2> size2;
    juce::SharedResourcePointer<ZuCLAF_FlatKnob> knob;
    const juce::Colour pink (0xfff28cc0);
    Sheet sheet ("Step-size boxes and the flat knob", 100, 50);
    sheet.startRow ("StepSizebox 40 x 50 (as in a lane)");
    for (auto [text, fade, enabled] :
         { std::tuple { "1", 0.0, true }, std::tuple { "11", 0.0, true }, std::tuple { "16", 1.0, true },
           std::tuple { "x", 0.5, true }, std::tuple { "20", 1.0, true }, std::tuple { "8", 1.0, false } })
        sheet.add (juce::String ("\"") + text + "\", fade " + juce::String (fade) + (enabled ? "" : ", disabled"),
                   [size, pink, text = text, fade = fade, enabled = enabled] (juce::Graphics& g) {
                       drawBox (g, const_cast<ZuCLAF_StepSizebox&> (size.get()), 40, 50,
                                { 1.0, fade, enabled, nullptr, fixedText (text), pink });
                   });
    // The same style at a shorter height, 30 instead of 50.
    sheet.add ("40 x 30, \"16\", fade 1", [size, pink] (juce::Graphics& g) {
        drawBox (g, const_cast<ZuCLAF_StepSizebox&> (size.get()), 40, 30,
                 { 1.0, 1.0, true, nullptr, fixedText ("16"), pink });
    });
    sheet.startRow ("StepSizebox2 60 x 30");
    for (auto [text, fade, enabled] : { std::tuple { "16", 0.0, true }, std::tuple { "1", 1.0, true },
                                        std::tuple { "11", 0.5, true }, std::tuple { "8", 1.0, false } })
        sheet.add (juce::String ("\"") + text + "\", fade " + juce::String (fade) + (enabled ? "" : ", disabled"),
                   [size2, text = text, fade = fade, enabled = enabled] (juce::Graphics& g) {
                       drawBox (g, const_cast<ZuCLAF_StepSizebox2&> (size2.get()), 60, 30,
                                { 1.0, fade, enabled, nullptr, fixedText (text) });
                   });
    sheet.startRow ("FlatKnob 100 x 50 (-1000..1000)");
    for (auto [caption, value, enabled] :
         { std::tuple { "value 0: no arc", 0.0, true }, std::tuple { "value -500", -500.0, true },
           std::tuple { "value 500", 500.0, true }, std::tuple { "disabled: track only", 500.0, false } })
        sheet.add (caption, [knob, value = value, enabled = enabled] (juce::Graphics& g) {
            // The range is -1000 to 1000 and the text is value / 10, rounded, followed by " %", so
            // -500 reads "-50 %".
            drawBox (g, const_cast<ZuCLAF_FlatKnob&> (knob.get()), 100, 50,
                     { value, 0.0, enabled, nullptr,
                       [] (double v) { return juce::String (juce::roundToInt (v / 10.0)) + " %"; } });
        });
    return sheet;
}
} // namespace valueboxpages

// Pairs each value-box page's file name with its sheet, in the order given here.
std::vector<NamedSheet> valueBoxPages()
{
    std::vector<NamedSheet> pages;
    pages.emplace_back ("cases-value-boxes.png", valueboxpages::numberBoxes());
    pages.emplace_back ("cases-number-boxes.png", valueboxpages::otherNumberBoxes());
    pages.emplace_back ("cases-direction-boxes.png", valueboxpages::directionBoxes());
    pages.emplace_back ("cases-step-size-knob.png", valueboxpages::stepSizeBoxes());
    return pages;
}
} // namespace gallery
