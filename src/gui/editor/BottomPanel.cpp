#include "gui/editor/BottomPanel.h"

BottomPanel::BottomPanel()
{
    // Until its parts are built the strip is empty room: presses fall through to the panel.
    setInterceptsMouseClicks (false, true);
}

BottomPanel::~BottomPanel() = default;
