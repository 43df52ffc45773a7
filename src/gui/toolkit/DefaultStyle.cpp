#include "gui/toolkit/DefaultStyle.h"

DefaultStyleHolder::DefaultStyleHolder()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&base.get());
    juce::Typeface::clearTypefaceCache();
}

DefaultStyleHolder::~DefaultStyleHolder()
{
    // Only the last holder of the shared style takes it down; the style dies with this member.
    if (base.getReferenceCount() == 1 && &juce::LookAndFeel::getDefaultLookAndFeel() == &base.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
