#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The editor's flat, opaque backdrop. */
class ZuBgComp : public juce::Component
{
public:
    explicit ZuBgComp (juce::Colour colourToUse);
    ~ZuBgComp() override;

    void paint (juce::Graphics&) override;

    juce::Colour colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuBgComp)
};

/** Shows an already blurred snapshot of the window behind the about box; black without one. */
class BlurComp : public juce::Component
{
public:
    BlurComp();
    ~BlurComp() override;

    void paint (juce::Graphics&) override;

    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurComp)
};

/** The about box: wordmark, version and credits on a rounded black panel. A press on it
    closes it (and the blur behind it) through the editor. */
class ZuMessageWindow : public juce::Component
{
public:
    ZuMessageWindow();
    ~ZuMessageWindow() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    static constexpr int designWidth = 376;
    static constexpr int designHeight = 246;

private:
    juce::DrawablePath backgroundPath;
    juce::DrawablePath textPath;
    std::unique_ptr<juce::Drawable> logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZuMessageWindow)
};
