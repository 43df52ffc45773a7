#include "Dormik_ColorTheme.h"

juce::Colour Dormik_ColorTheme::getLaneColour (int laneRow) const noexcept
{
    switch (laneRow)
    {
        case 0: return laneSalmon;  // pitch A
        case 1: return laneYellow;  // pitch B
        case 2: return laneApricot; // A/B probability
        case 4:
        case 6:
        case 7: return laneGreen; // velocity, octave, transpose
        case 9:
        case 10:
        case 11: return laneCyan; // CC 1 to 3
        default: return lanePink; // gate, length, slide, trigger chance, ratchet, others
    }
}
