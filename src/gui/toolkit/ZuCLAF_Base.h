#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/**
    The base look-and-feel of every widget style. It resolves the face words ("Regular",
    "Light", ...) to the embedded font, draws the framework widgets that no style redraws
    (pop-up menus, combo boxes, labels, bubbles, call-out boxes) and offers the two text
    routines through which all styles draw their texts.

    Styles are stateless and shared process-wide through juce::SharedResourcePointer.
    The face words only work while a ZuCLAF_Base is the default look-and-feel: see
    DefaultStyleHolder.
*/
class ZuCLAF_Base : public juce::LookAndFeel_V4
{
public:
    ZuCLAF_Base();
    ~ZuCLAF_Base() override;

    /** Step backgrounds by state: 0 idle, 1 under the mouse, 2 playing. */
    const std::array<juce::Colour, 3> stateColours { juce::Colour (0xff27282c), juce::Colour (0xff2c2e33),
                                                     juce::Colour (0xff3b3f45) };
    /** Height of the box that a step-number outline is fitted into. */
    const float stepNumberHeight = 13.0f;
    const float stepNumberHeight2 = 12.5f;

    /** One line of text at heightFactor x the area's height (in points of the embedded font),
        squeezed horizontally down to 0.6 when too wide, then cut. The last argument is unused. */
    static void drawText (juce::Graphics& g, juce::String text, juce::String faceWord, juce::Rectangle<float> area,
                          float heightFactor, juce::Colour colour, juce::Justification justification,
                          float unused = 0.0f);

    /** One line of text at the given point height, squeezed down to 0.9 when too wide, then cut.
        The last argument is unused. */
    static void drawText3 (juce::Graphics& g, juce::String text, juce::String faceWord, juce::Rectangle<float> area,
                           float pointHeight, juce::Colour colour, juce::Justification justification,
                           float unused = 0.0f);

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;
    void drawLasso (juce::Graphics&, juce::Component&) override;
    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                             const juce::PopupMenu::Options&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override;
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override;
    float getCallOutBoxCornerSize (const juce::CallOutBox&) override;

    /** The combo-box face for explicit hover and press flags; drawComboBox passes the box's own
        state, so tests and the gallery can show every look without a mouse. */
    static void drawComboBoxFace (juce::Graphics&, juce::ComboBox&, bool mouseOver, bool mouseDown);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuCLAF_Base)
};
