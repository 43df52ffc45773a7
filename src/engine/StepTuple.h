#pragma once

/** The step one block plays: every lane engine fills its own field (gate lane first). */
struct StepTuple
{
    bool trigger = false;       // gate lane B, may be cleared by the trigger-chance lane N
    double pitchA = 0.0;        // lane C, 0..1
    double pitchB = 0.0;        // lane D, 0..1
    float abProbability = 0.0f; // lane E: chance of pitch A
    float velocity = 0.0f;      // lane F
    float lengthFactor = 0.0f;  // lane G
    int octave = 0;             // lane H, semitones
    int transpose = 0;          // lane I, semitones (or scale degrees)
    bool slide = false;         // lane J
    int stepOffset = 0;         // sample of the block at which the step begins
    int ratchet = 0;            // lane O, 0..3
    int arpNote = -1;           // arpeggiator note, -1 for none
};
