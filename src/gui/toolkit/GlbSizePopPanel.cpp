/*
 * Builds the "change all lanes" confirmation: a rounded panel, three text lines drawn as one
 * filled path, and a "No" and a "Yes" button. The constructor styles both buttons the same way
 * apart from colour and brightness, and wires each click to a command posted to the editor.
 * resized() asks sizepopup::layoutFor for every rectangle, then rebuilds the text path and places
 * the buttons, so the panel keeps no layout state of its own. The destructor detaches the shared
 * button style from both buttons.
 */
#include "gui/toolkit/GlbSizePopPanel.h"

#include "gui/editor/PluginEditor.h"
#include "gui/toolkit/EmbeddedFonts.h"

namespace sizepopup
{
Layout layoutFor (int w, int h)
{
    // Negative sizes become zero before the 24-px margin comes off, and the next line keeps the
    // inner box at zero or more. At the standard 289 x 149 the inner box is (24, 24, 241, 101):
    // the title runs y 24-39, the gap to 47, question1 47-62 and question2 62-77.
    auto inner = juce::Rectangle<int> (0, 0, juce::jmax (w, 0), juce::jmax (h, 0)).reduced (24);
    inner.setSize (juce::jmax (inner.getWidth(), 0), juce::jmax (inner.getHeight(), 0));

    Layout layout;
    auto text = inner;
    layout.title = text.removeFromTop (15);
    text.removeFromTop (8);
    layout.question1 = text.removeFromTop (15);
    layout.question2 = text.removeFromTop (15);

    // Cut from inner rather than from the text rows, so the buttons keep to the bottom margin
    // whatever the text takes. At 289 x 149 the band is y 101-125, "No" spans x 24-85 and "Yes" x
    // 89-265.
    auto buttons = inner.removeFromBottom (24);
    layout.no = buttons.removeFromLeft (61);
    layout.yes = buttons.removeFromRight (176);
    return layout;
}
} // namespace sizepopup

namespace
{
// The same colour goes into both JUCE colour ids and both AniButton colours, so toggling never
// changes the face; the two buttons differ only in that colour and in offBrightness.
void setUpPopupButton (juce::Component& parent, AniButton& button, juce::LookAndFeel& style, const juce::String& text,
                       bool highlighted)
{
    parent.addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&style);
    const juce::Colour colour (highlighted ? 0xff4d5159 : 0xff40434a);
    button.setColour (juce::TextButton::buttonOnColourId, colour);
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xb2ffffff));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xb2ffffff));
    button.onColour = colour;
    button.offColour = colour;
    button.onBrightness = 0.0f;
    button.offBrightness = highlighted ? 0.08f : 0.1f;
}
} // namespace

GlbSizePopPanel::GlbSizePopPanel (juce::Component& editorToUse) : editor (editorToUse)
{
    // The text path lets clicks through, so it never takes a press meant for the panel.
    addAndMakeVisible (textPath);
    textPath.setFill (juce::Colour (0xb2ffffff));
    textPath.setInterceptsMouseClicks (false, false);

    setUpPopupButton (*this, noButton, buttonStyle.get(), "No", false);
    setUpPopupButton (*this, yesButton, buttonStyle.get(), "Yes", true);

    // Posted, not sent: the editor deletes this panel, which must not happen inside its click.
    yesButton.onClick = [this] { editor.postCommandMessage (DormikAudioProcessorEditor::cmdLengthPopupYes); };
    noButton.onClick = [this] { editor.postCommandMessage (DormikAudioProcessorEditor::cmdLengthPopupNo); };
}

GlbSizePopPanel::~GlbSizePopPanel()
{
    // Both buttons drop the shared style here, while the panel still holds it.
    noButton.setLookAndFeel (nullptr);
    yesButton.setLookAndFeel (nullptr);
}

// Only the background; the text path and the buttons paint themselves as children.
void GlbSizePopPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff40434a));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}

void GlbSizePopPanel::resized()
{
    const auto layout = sizepopup::layoutFor (getWidth(), getHeight());

    juce::GlyphArrangement glyphs;
    // A text too wide for its row is squeezed to no less than 90 % width on its single line before
    // JUCE shortens it.
    const juce::Font font = juce::Font (zu::fonts::getRegFont()).withHeight (12.2f);
    const auto addLine = [&] (const juce::String& text, juce::Rectangle<int> row) {
        const auto r = row.toFloat();
        glyphs.addFittedText (font, text, r.getX(), r.getY(), r.getWidth(), r.getHeight(),
                              juce::Justification::centredLeft, 1, 0.9f);
    };
    addLine ("CHANGE ALL LANES", layout.title);
    addLine ("Do you want to change the length", layout.question1);
    addLine (" of all lanes?", layout.question2);

    juce::Path path;
    // All glyph outlines merge into one path in panel coordinates, filled with the colour set in
    // the constructor.
    glyphs.createPath (path);
    textPath.setPath (path);

    noButton.setBounds (layout.no);
    yesButton.setBounds (layout.yes);
}
