#pragma once

#include "gui/toolkit/AniWidgets.h"
#include "gui/toolkit/TextButtonStyles.h"
#include "gui/toolkit/ZuCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The rename dialog's layout and result rules, apart from the dialog (which needs a display). */
namespace renamedialog
{
struct Layout
{
    juce::Rectangle<int> title, field, cancel, ok;
};

/** The four rows inside a dialog of the given size: 12-px margins, a 16-px title, the 24-px
    field and the buttons, 24 px apart; "Cancel" at most 68 wide, "OK" at most 176. */
Layout layoutFor (int width, int height);

/** The dialog's own size, in window pixels (it is not zoomed with the window's content). */
constexpr int dialogWidth = 292;
constexpr int dialogHeight = 136;

/** Where the dialog goes in its owner's window (area: the window's bounds, in its own pixels):
    centred, and no larger than the window, so it shows whole at every zoom. */
juce::Rectangle<int> boundsWithin (juce::Rectangle<int> area);

enum class Action
{
    okClicked,
    cancelClicked,
    returnKey,
    escapeKey
};

/** A result that leaves the dialog open. */
constexpr int staysOpen = -1;

/** A name of blanks only is no name. */
bool isEmptyName (const juce::String& text);

/** What an action with the field's text does: 1 confirms a name, 0 cancels, staysOpen keeps
    the dialog (Return with no name). */
int resultFor (Action, const juce::String& text);
} // namespace renamedialog

/**
    The modal dialog in which the user types a new name ("Rename Preset", also for scales). It
    only collects the text: its owner places it (292 x 136), enters its modal state with a
    callback, and on result 1 reads `textEditor`. It starts with nothing focused, so the
    placeholder shows until the user clicks into the field.
*/
class RenameWindow : public juce::AlertWindow
{
public:
    RenameWindow();
    ~RenameWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

    /** Ends the modal state as the action and the current text decide. */
    void act (renamedialog::Action);

    /** True once the focus has been taken away after opening (50 ms after construction). */
    bool hasSettled() const noexcept { return settled; }

private:
    juce::SharedResourcePointer<ZuCLAF_Base> baseStyle;
    juce::SharedResourcePointer<ZuCLAF_OkButton> buttonStyle;
    juce::DrawablePath titlePath;
    bool settled = false;

public:
    juce::TextEditor textEditor;
    juce::TextButton cancelButton;
    AniButton okButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameWindow)
};
