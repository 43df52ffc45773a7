#include "gui/toolkit/StyleIcons.h"

namespace zu::icons
{
juce::Path svgTick()
{
    // Short left stroke into a long, slightly curved right stroke, as one closed outline.
    juce::Path p;
    p.startNewSubPath (0.0f, 5.3f);
    p.lineTo (1.25f, 4.05f);
    p.lineTo (5.0f, 7.55f);
    p.quadraticTo (8.3f, 3.3f, 12.75f, 0.0f);
    p.lineTo (14.0f, 1.25f);
    p.quadraticTo (9.6f, 4.9f, 5.0f, 9.93f);
    p.closeSubPath();
    return p;
}

juce::Path svgRight()
{
    juce::Path p;
    p.startNewSubPath (1.0f, 15.0f);
    p.cubicTo (1.0f, 13.688f, 5.196f, 8.0f, 7.0f, 8.0f);
    p.cubicTo (5.196f, 8.0f, 1.0f, 2.312f, 1.0f, 1.0f);
    return p;
}

juce::Path svgMenuArrow()
{
    juce::Path p;
    p.startNewSubPath (15.0f, 1.0f);
    p.cubicTo (13.688f, 1.0f, 8.0f, 5.196f, 8.0f, 7.0f);
    p.cubicTo (8.0f, 5.196f, 2.312f, 1.0f, 1.0f, 1.0f);
    return p;
}

juce::Path svgDir2()
{
    juce::Path p;
    p.startNewSubPath (1.0f, 9.0f);
    p.lineTo (21.0f, 9.0f);
    p.startNewSubPath (21.0f, 9.0f);
    p.cubicTo (18.0f, 8.2f, 14.2f, 4.8f, 12.68f, 1.0f);
    p.startNewSubPath (21.0f, 9.0f);
    p.cubicTo (18.0f, 9.8f, 14.2f, 13.2f, 12.68f, 17.0f);
    return p;
}

void fitInto (juce::Path& path, juce::Rectangle<float> box)
{
    const auto bounds = path.getBounds();
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f || bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return;
    path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
}
} // namespace zu::icons
