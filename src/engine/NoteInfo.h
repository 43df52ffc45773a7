#pragma once

/** One note that the engine has started or is about to start. */
struct NoteInfo
{
    int note = 0;          // MIDI note; -1 marks a new note tied into a sounding one (not sent)
    int remaining = 0;     // samples from the start of the current block until its note-off
    bool slide = false;    // not counted down; sounds until a following note ends, ties or overlaps it
    int offset = 0;        // sample position of its note-on within the block it starts in
    float velocity = 0.0f; // 0..1
    int channel = 1;       // MIDI channel 1..16 (the engine always uses 1)
    bool ratchet = false;  // first note of a ratchet step
    bool overlapPending = false;
    int overlapLength = 0;
    bool tied = false;
};
