#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Keeps the dragged lane-length flag on the lane's step cells: the flag's left edge snaps to
    the end of the cell under the proposed position (12 px before the cell's right edge) and
    stays put in the dead zones between cells, 5 px on either side of each cell border. The
    vertical position is fixed. The base class's own limits play no part.
*/
class MyConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    static constexpr int flagSize = 12;
    /** Width of the dead zone on each side of a cell border. */
    static constexpr int deadZone = 5;

    /** Takes the frame's cells (16 when laid out) and derives the allowed x range and y. */
    void setCells (const juce::RectangleList<int>& cells);

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

    juce::RectangleList<int> stepCells;
    int minX = 0;
    int maxX = 0;
    int fixedY = 0;
    /** The cell of the last snap, -1 when the last proposal hit no cell. */
    int snappedCell = -1;
};
