/*
 * Implements the base look-and-feel. drawText and drawText3 take their layout from zu::text and
 * draw the glyphs in one colour. The framework overrides draw menus, combo boxes, labels, bubbles
 * and call-out boxes with the embedded font and zu::icons paths. getTypefaceForFont maps every
 * font's typeface name through zu::fonts::typefaceForFaceWord, which is how face words such as
 * "Regular" reach the embedded font. The call-out shadow is rendered into the image the framework
 * passes in only while that image is empty.
 */
#include "gui/toolkit/ZuCLAF_Base.h"

#include "gui/toolkit/EmbeddedFonts.h"
#include "gui/toolkit/StyleIcons.h"
#include "gui/toolkit/TextRoutines.h"

namespace
{
constexpr juce::uint32 menuBackground = 0xff40434a;
constexpr juce::uint32 menuText = 0xb2ffffff;
constexpr juce::uint32 menuTextInactive = 0x40ffffff;
constexpr juce::uint32 menuHighlight = 0x14dce8ff;
constexpr juce::uint32 comboPressed = 0xff27282c;

// One shared 1 px mitered stroke with butt caps, used by the bubble outline, the submenu chevron
// and the combo arrow.
const juce::PathStrokeType thinStroke { 1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
} // namespace

ZuCLAF_Base::ZuCLAF_Base() = default;
ZuCLAF_Base::~ZuCLAF_Base() = default;

void ZuCLAF_Base::drawText (juce::Graphics& g, juce::String text, juce::String faceWord, juce::Rectangle<float> area,
                            float heightFactor, juce::Colour colour, juce::Justification justification, float)
{
    const auto line = zu::text::layoutDrawText (text, faceWord, area, heightFactor, justification);
    g.setColour (colour);
    line.glyphs.draw (g);
}

void ZuCLAF_Base::drawText3 (juce::Graphics& g, juce::String text, juce::String faceWord, juce::Rectangle<float> area,
                             float pointHeight, juce::Colour colour, juce::Justification justification, float)
{
    const auto line = zu::text::layoutDrawText3 (text, faceWord, area, pointHeight, justification);
    g.setColour (colour);
    line.glyphs.draw (g);
}

juce::Typeface::Ptr ZuCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    // Every font lookup passes through the face word held as the typeface name.
    return zu::fonts::typefaceForFaceWord (font.getTypefaceName());
}

void ZuCLAF_Base::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.0f);
}

void ZuCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    // A 1 x 1 area at the tip ensures the maximum area contains the tip. An empty body uses the
    // tip area alone.
    const juce::Rectangle<float> tipArea (tip.x, tip.y, 1.0f, 1.0f);
    const auto maximumArea = body.isEmpty() ? tipArea : body.getUnion (tipArea);

    juce::Path path;
    // Corner size 2 and arrow base width 10.
    path.addBubble (body, maximumArea, tip, 2.0f, 10.0f);
    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, thinStroke);
}

void ZuCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    // The whole lasso is filled, then framed with a 1 px outline.
    g.fillAll (juce::Colours::yellowgreen);
    // Nothing sets a lasso outline colour; the framework's registered one avoids an unknown id.
    g.setColour (lasso.findColour (0x1000441 /* LassoComponent's lassoOutlineColourId */));
    g.drawRect (lasso.getLocalBounds(), 1);
}

void ZuCLAF_Base::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                      const juce::PopupMenu::Options&)
{
    juce::Path path;
    path.addRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f, 3.0f, true, true, true, true);
    g.setColour (juce::Colour (menuBackground));
    g.fillPath (path);
}

void ZuCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                     bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                     const juce::String& text, const juce::String&, const juce::Drawable*,
                                     const juce::Colour*)
{
    // Negative item sizes are clamped to zero before any slicing.
    juce::Rectangle<int> r (area.getX(), area.getY(), std::max (area.getWidth(), 0), std::max (area.getHeight(), 0));

    if (isSeparator)
    {
        r.removeFromLeft (5);
        r.removeFromRight (5);
        // The separator is a dark line over a light one, 5 px in from each side and centred
        // vertically. For example, height 10 skips 4 rows, so the lines sit at rows 4 and 5.
        r.removeFromTop (std::max (r.getHeight() / 2 - 1, 0));
        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
        g.setColour (juce::Colour (0x40ffffff));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    if (isHighlighted)
    {
        g.setColour (juce::Colour (menuHighlight));
        g.fillRect (r);
    }

    // 16 px margins sit on both sides, and a 20 px slot at the right holds the tick and the
    // submenu chevron. The text gets what remains.
    r.removeFromLeft (16);
    r.removeFromRight (16);
    auto slot = r.removeFromRight (20).toFloat();

    // An icon whose box has shrunk to nothing is not drawn (fitting would leave it unscaled at
    // the menu's top-left): a ticked item's chevron box, the slot less 12 px, is empty in a 20 px slot.
    g.setColour (juce::Colour (menuText));
    // The tick fits the slot less 4 px on each side, which is 12 px wide in a 20 px slot.
    if (const auto box = slot.reduced (4.0f); isTicked && ! box.isEmpty())
    {
        auto tick = zu::icons::svgTick();
        zu::icons::fitInto (tick, box);
        g.fillPath (tick);
    }

    if (const auto box = slot.reduced (isTicked ? 12.0f : 8.0f); hasSubMenu && ! box.isEmpty())
    {
        auto chevron = zu::icons::svgRight();
        zu::icons::fitInto (chevron, box);
        g.strokePath (chevron, thinStroke);
    }

    // Inactive items use the dimmer text colour. The text is 13 points, squeezed to 0.9 and then
    // cut.
    drawText3 (g, text, "Regular", r.toFloat(), 13.0f, juce::Colour (isActive ? menuText : menuTextInactive),
               juce::Justification::centredLeft);
}

void ZuCLAF_Base::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                             int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // Separators take half the standard item height, or 10 when that half is zero or less.
        idealHeight = standardMenuItemHeight / 2 > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    // The font is capped at the standard height / 1.3 only for measuring the width. For example, a
    // standard height of 26 caps it at 20.
    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.3f)
        font.setHeight ((float) standardMenuItemHeight / 1.3f);

    // The height is always 35, and the width is the text width plus 70, capped at 180.
    idealHeight = 35;
    idealWidth = std::min ((int) std::ceil (font.getStringWidthFloat (text)) + 70, 180);
}

juce::Component* ZuCLAF_Base::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    return options.getParentComponent();
}

void ZuCLAF_Base::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    // Passes the box's live hover and press state.
    drawComboBoxFace (g, box, box.isMouseOver (false), box.isMouseButtonDown (false));
}

void ZuCLAF_Base::drawComboBoxFace (juce::Graphics& g, juce::ComboBox& box, bool mouseOver, bool mouseDown)
{
    const auto w = (float) box.getWidth();
    const auto h = (float) box.getHeight();

    // While the mouse is down, the pressed colour replaces the box's background colour.
    g.setColour (mouseDown ? juce::Colour (comboPressed) : box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 2.0f);

    if (mouseOver)
    {
        // The arrow sits in an 8.5 px square centred in the right strip, which is at most 20 px.
        // For example, w = 100 puts its centre at x = 90.
        const auto strip = std::min (w, 20.0f);
        auto arrow = zu::icons::svgMenuArrow();
        zu::icons::fitInto (arrow, juce::Rectangle<float> (8.5f, 8.5f).withCentre ({ w - strip / 2.0f, h / 2.0f }));
        g.setColour (box.findColour (juce::ComboBox::arrowColourId));
        g.strokePath (arrow, thinStroke);
    }
}

juce::Font ZuCLAF_Base::getComboBoxFont (juce::ComboBox&)
{
    return zu::fonts::fontForPoints ("Regular", 12.0f);
}

juce::Label* ZuCLAF_Base::createComboBoxTextBox (juce::ComboBox&)
{
    // Clicks and hover on the text belong to the box, which opens its list; the text is never edited.
    auto* label = new juce::Label();
    label->setInterceptsMouseClicks (false, false);
    return label;
}

void ZuCLAF_Base::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label covers the whole box.
    label.setBounds (0, 0, box.getWidth(), box.getHeight());
}

void ZuCLAF_Base::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = (float) label.getWidth();
    const auto h = (float) label.getHeight();
    // The text sits in a 12 px band centred vertically, whatever the label's own font or
    // justification.
    drawText3 (g, label.getText(), "Regular", { 0.0f, h / 2.0f - 6.0f, w, 12.0f }, 13.0f,
               label.findColour (juce::Label::textColourId), juce::Justification::centred);
}

// Left empty, so no corner resizer is drawn.
void ZuCLAF_Base::drawCornerResizer (juce::Graphics&, int, int, bool, bool)
{}

void ZuCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    if (cachedImage.isNull())
    {
        cachedImage =
            juce::Image (juce::Image::ARGB, std::max (box.getWidth() - 4, 1), std::max (box.getHeight() - 4, 1), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black.withAlpha (0.2f), 1, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);
    g.setColour (juce::Colour (menuBackground));
    // The menu background colour fills the path over the cached shadow.
    g.fillPath (path);
}

int ZuCLAF_Base::getCallOutBoxBorderSize (const juce::CallOutBox&)
{
    // No border around the call-out box's content.
    return 0;
}

float ZuCLAF_Base::getCallOutBoxCornerSize (const juce::CallOutBox&)
{
    return 3.0f;
}
