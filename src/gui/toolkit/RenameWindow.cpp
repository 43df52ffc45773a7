/*
 * Runs a preset-rename dialog built on AlertWindow. Its layout, its size within an area and the
 * result of each user action are plain functions in renamedialog, and the window wires its field
 * and buttons to them. Every action goes through act, which asks resultFor for a result and leaves
 * the modal state unless the result is staysOpen. The title is drawn as a glyph path that is
 * rebuilt on every resize. lookAndFeelChanged puts the bounds back after AlertWindow's own
 * handling.
 */
#include "gui/toolkit/RenameWindow.h"

#include "gui/toolkit/EmbeddedFonts.h"

namespace renamedialog
{
Layout layoutFor (int width, int height)
{
    // Rows are cut from the top, each cut clamped to what is left.
    juce::Rectangle<int> r (12, 12, std::max (width - 24, 0), std::max (height - 24, 0));
    Layout layout;
    layout.title = r.removeFromTop (16);
    r.removeFromTop (24);
    layout.field = r.removeFromTop (24);
    r.removeFromTop (24);
    layout.cancel = r.removeFromLeft (68);
    r.removeFromLeft (24);
    layout.ok = r.removeFromLeft (176);
    return layout;
}

juce::Rectangle<int> boundsWithin (juce::Rectangle<int> area)
{
    // In an area smaller than dialogWidth x dialogHeight, the dialog shrinks to fit. It is then
    // centred and clamped into the area.
    const juce::Rectangle<int> dialog (std::min (dialogWidth, area.getWidth()),
                                       std::min (dialogHeight, area.getHeight()));
    return dialog.withCentre (area.getCentre()).constrainedWithin (area);
}

bool isEmptyName (const juce::String& text)
{
    // A name made only of whitespace counts as empty.
    return text.trim().isEmpty();
}

int resultFor (Action action, const juce::String& text)
{
    switch (action)
    {
        // OK with an empty name closes with 0, just like Cancel, whereas Return with an empty name
        // keeps the dialog open.
        case Action::okClicked: return isEmptyName (text) ? 0 : 1;
        case Action::returnKey: return isEmptyName (text) ? staysOpen : 1;
        case Action::cancelClicked:
        case Action::escapeKey: return 0;
    }
    // Reached only for a value outside the enum.
    return 0;
}
} // namespace renamedialog

RenameWindow::RenameWindow() : juce::AlertWindow ({}, {}, juce::MessageBoxIconType::NoIcon)
{
    setColour (backgroundColourId, juce::Colours::transparentBlack);

    addAndMakeVisible (titlePath);
    titlePath.setFill (juce::Colour (0xb2ffffff));

    addAndMakeVisible (textEditor);
    textEditor.setSelectAllWhenFocused (true);
    textEditor.setEscapeAndReturnKeysConsumed (false);
    textEditor.setIndents (3, 0);
    // Each look-and-feel set here is reset to nullptr in the destructor, since JUCE asserts when a
    // look-and-feel is deleted while a component still uses it.
    textEditor.setLookAndFeel (&baseStyle.get());
    textEditor.setColour (juce::TextEditor::textColourId, juce::Colour (0xb2ffffff));
    textEditor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffffffff));
    textEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff1a1b1e));
    textEditor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textEditor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textEditor.setMultiLine (false, true);
    textEditor.setJustification (juce::Justification::centredLeft);
    // Return goes through act like the buttons, so an empty name keeps the dialog open.
    textEditor.onReturnKey = [this] { act (renamedialog::Action::returnKey); };
    textEditor.setTextToShowWhenEmpty ("Enter New Preset Name", juce::Colour (0x80ffffff));

    addAndMakeVisible (okButton);
    okButton.setButtonText ("OK");
    okButton.setLookAndFeel (&buttonStyle.get());
    okButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff4d5159));
    okButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4d5159));
    okButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xb2ffffff));
    okButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xb2ffffff));
    okButton.onColour = juce::Colour (0xff4d5159);
    okButton.offColour = juce::Colour (0xff4d5159);
    okButton.onBrightness = 0.0f;
    okButton.offBrightness = 0.08f;

    addAndMakeVisible (cancelButton);
    cancelButton.setButtonText ("Cancel");
    cancelButton.setLookAndFeel (&buttonStyle.get());
    cancelButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff40434a));
    cancelButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff40434a));
    cancelButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xb2ffffff));
    cancelButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xb2ffffff));

    cancelButton.onClick = [this] { act (renamedialog::Action::cancelClicked); };
    okButton.onClick = [this] { act (renamedialog::Action::okClicked); };

    // Start with nothing focused, so the placeholder shows until the user clicks into the field.
    juce::Timer::callAfterDelay (50, [safe = juce::Component::SafePointer<RenameWindow> (this)] {
        // The SafePointer skips the work when the window has been deleted within the 50 ms.
        if (safe != nullptr)
        {
            juce::Component::unfocusAllComponents();
            safe->settled = true;
        }
    });
}

RenameWindow::~RenameWindow()
{
    textEditor.setLookAndFeel (nullptr);
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void RenameWindow::act (renamedialog::Action action)
{
    // The result is judged on the field's text at the moment of the action.
    const auto result = renamedialog::resultFor (action, textEditor.getText());
    if (result != renamedialog::staysOpen)
        exitModalState (result);
}

void RenameWindow::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff40434a));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}

void RenameWindow::resized()
{
    const auto layout = renamedialog::layoutFor (getWidth(), getHeight());

    juce::GlyphArrangement glyphs;
    const auto title = layout.title.toFloat();
    // The title is set at 13 points in the regular face on a single line. A minimum scale of 1.0
    // means it is never squeezed.
    glyphs.addFittedText (juce::Font (zu::fonts::getRegFont()).withHeight (13.0f), "Rename Preset", title.getX(),
                          title.getY(), title.getWidth(), title.getHeight(), juce::Justification::centredLeft, 1, 1.0f);
    juce::Path path;
    glyphs.createPath (path);
    titlePath.setPath (path);

    textEditor.setBounds (layout.field);
    cancelButton.setBounds (layout.cancel);
    okButton.setBounds (layout.ok);
}

void RenameWindow::lookAndFeelChanged()
{
    // Every editor that opens installs the default look-and-feel again, and JUCE then tells every
    // desktop window; the alert window's own handler would lay this dialog out as a message box.
    const auto bounds = getBounds();
    juce::AlertWindow::lookAndFeelChanged();
    // The saved bounds are set back, and resized then lays out this dialog's own rows again.
    setBounds (bounds);
    resized();
}
