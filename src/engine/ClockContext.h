#pragma once

/**
    The clock values one engine works out for each block and its lane engines read back within
    the same call: scratch of one engine on one thread. The live engine and the offline render
    each own one.
*/
struct ClockContext
{
    float samplesPerStep = 0.0f;
    float swingFactor = 1.0f;   // 1 = straight
    bool oddStep = false;       // the current step is the second of its pair
    int barCount = 0;           // 16-step clock cycles (one per phasor wrap)
    bool midiTrigger = false;   // a trigger note falls in this block
    int midiTriggerSample = -1; // its sample within the block
};
