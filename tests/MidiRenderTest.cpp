/*
 * Checks MidiFileGenerator's offline render of the pattern into a juce::MidiMessageSequence in
 * several ways: against fixed tick values, against the live engine driven through EngineSession,
 * across render block sizes, slice by slice, with re-preparation mid-render and with no
 * preparation at all. ZuMidiRecEngine is also tested on its own. RenderRig builds a session at 48
 * kHz and 120 bpm and prepares a generator on its model. notesOf turns each finished sequence into
 * note, on and off triples so renders can be compared. A render runs either through reset() and
 * generateMidiFile(bars, held), or through startRender followed by renderSlice calls until one
 * returns true; the result is read from getFinishedSequence and the model's rendering and
 * renderReady flags.
 */
#include <gtest/gtest.h>

#include "engine/MidiFileGenerator.h"
#include "support/EngineSession.h"

#include <cmath>

using trelvo::test::EngineSession;

namespace
{
// Sample rate for every rig and recorder here; with 120 bpm it fixes the 0.04 ticks-per-sample
// factor behind the expected tick values 3818.88, 3838.848 and 3828.
constexpr double renderRate = 48000.0;

// One note read back from a sequence, with times in the sequence's timestamps; off stays -1 until
// a note-off is matched to it.
struct RenderedNote
{
    int note;
    double on;
    double off;
};

// Pairs each note-off with the earliest still-open note-on of the same number, so repeated pitches
// close in the order they started. The result keeps note-on order, and a note-on with no later
// note-off keeps off = -1.
std::vector<RenderedNote> notesOf (const juce::MidiMessageSequence& seq)
{
    std::vector<RenderedNote> result;

    for (int i = 0; i < seq.getNumEvents(); ++i)
    {
        const auto& m = seq.getEventPointer (i)->message;
        if (m.isNoteOn())
            result.push_back ({ m.getNoteNumber(), m.getTimeStamp(), -1.0 });
        else if (m.isNoteOff())
            for (auto& n : result)
                if (n.off < 0.0 && n.note == m.getNoteNumber())
                {
                    n.off = m.getTimeStamp();
                    // A note-off closes only one open note, even when several of that pitch are
                    // open.
                    break;
                }
    }

    return result;
}

/** A session whose model is set up for a plain sequence at 120 bpm, plus a renderer on it. */
struct RenderRig
{
    // session is declared before render, so the model exists when the generator is built on it.
    // The sequence and the 120 bpm tempo are set before prepare(), so every rig starts from the
    // same pattern and tempo.
    explicit RenderRig (float length = 1.0f, int block = 512) : session (renderRate, block), render (session.model())
    {
        session.basicSequence (7, 0.0f, length);
        session.model().transport.bpm.store (120.0);
        render.prepare (renderRate, block);
    }

    EngineSession session;
    MidiFileGenerator render;
    // Notes handed to each render; empty unless a test fills it, as the arpeggiator test does.
    HeldNotes held;
};

//==============================================================================
TEST (MidiRender, OneBarAt120BpmStartsWithTheTempoEvent)
{
    RenderRig rig;
    rig.render.reset();
    rig.render.generateMidiFile (1, rig.held);

    const auto& seq = rig.render.getFinishedSequence();
    // The tempo event plus at least one more must exist before event 0 is read.
    ASSERT_GE (seq.getNumEvents(), 2);
    const auto& tempo = seq.getEventPointer (0)->message;
    ASSERT_TRUE (tempo.isTempoMetaEvent());
    EXPECT_EQ (tempo.getTimeStamp(), 0.0);
    const auto* raw = tempo.getRawData();
    // Standard MIDI set-tempo meta event: FF 51 03 followed by three bytes of microseconds per
    // quarter note, here 60,000,000 / 120 = 500000.
    ASSERT_EQ (tempo.getRawDataSize(), 6);
    EXPECT_EQ (raw[0], 0xFF);
    EXPECT_EQ (raw[1], 0x51);
    EXPECT_EQ (raw[2], 0x03);
    EXPECT_EQ (raw[3], 0x07);
    EXPECT_EQ (raw[4], 0xA1);
    EXPECT_EQ (raw[5], 0x20);

    // 960 ticks per quarter over 0.5 s * 48000 samples gives 0.04 ticks per sample.
    EXPECT_DOUBLE_EQ (rig.render.getRecorder().getTicksPerSample(), 0.04);
    EXPECT_DOUBLE_EQ (rig.render.getRecorder().getNoteOnEnd(), 3818.88);
    EXPECT_DOUBLE_EQ (rig.render.getRecorder().getEventEnd(), 3838.848);
    // A finished whole render leaves renderReady set and rendering cleared.
    EXPECT_TRUE (rig.session.model().renderReady.load());
    EXPECT_FALSE (rig.session.model().rendering.load());
}

TEST (MidiRender, CutsAtTheEndOfTheBarAndClosesTheLastNote)
{
    RenderRig rig (1.0f);
    rig.render.reset();
    rig.render.generateMidiFile (1, rig.held);

    const auto notes = notesOf (rig.render.getFinishedSequence());
    // A one-bar pattern of 16 steps gives one note per step.
    ASSERT_EQ (notes.size(), 16u);

    for (const auto& n : notes)
    {
        // No note starts at or after the note-on cut-off, and every note is closed before the
        // event cut-off.
        EXPECT_LT (n.on, 3818.88);
        EXPECT_GT (n.off, n.on);
        EXPECT_LT (n.off, 3838.848);
    }

    // Step 15 (6000 samples long) would end after the bar: closed at floor(3838.848) - 10.
    EXPECT_DOUBLE_EQ (notes.back().off, 3828.0);
}

TEST (MidiRender, MatchesTheLiveEngineNoteForNote)
{
    for (float length : { 0.5f, 1.0f })
    {
        RenderRig rig (length);
        rig.render.reset();
        rig.render.generateMidiFile (1, rig.held);
        const auto rendered = notesOf (rig.render.getFinishedSequence());

        auto& live = rig.session;
        live.play (0.0);
        // One bar is 96000 samples at 120 bpm (2 s at 48 kHz); two more 6000-sample steps let
        // notes that cross the bar end release.
        live.runUntil (96000 + 12000);

        std::vector<trelvo::test::PlayedNote> liveNotes;
        for (const auto& n : live.notes())
            if (static_cast<double> (n.onset) * 0.04 < 3818.88)
                liveNotes.push_back (n);

        ASSERT_EQ (rendered.size(), liveNotes.size()) << length;

        for (size_t k = 0; k < rendered.size(); ++k)
        {
            EXPECT_EQ (rendered[k].note, liveNotes[k].note);
            EXPECT_NEAR (rendered[k].on, static_cast<double> (liveNotes[k].onset) * 0.04, 1.0e-6) << k;

            const double liveOff = static_cast<double> (liveNotes[k].release) * 0.04;
            // A live release before the event cut-off must match exactly. A later release is cut
            // by the render at 3828 (floor(3838.848) - 10), or at onset + 0.05 when the note
            // started after that.
            const double expectedOff = liveOff < 3838.848 ? liveOff : std::max (3828.0, rendered[k].on + 0.05);
            EXPECT_NEAR (rendered[k].off, expectedOff, 1.0e-6) << k;
        }
    }
}

TEST (MidiRender, AllGatesOffGivesAnEmptySequence)
{
    RenderRig rig;
    // With the single gate value 0 the render has no notes, and the finished sequence holds not
    // even the tempo event.
    rig.session.setGates ({ 0 });
    rig.render.reset();
    rig.render.generateMidiFile (2, rig.held);
    EXPECT_EQ (rig.render.getFinishedSequence().getNumEvents(), 0);
    EXPECT_TRUE (rig.session.model().renderReady.load());
}

TEST (MidiRender, BeforePreparationRendersAtTheFallbackRateAndBlockSize)
{
    // A Standalone without an audio device, or a window opened before the host prepares the
    // plug-in: the render is in ticks and needs no device, so it still gives the pattern's notes.
    RenderRig prepared (0.5f, MidiFileGenerator::fallbackBlockSize);
    prepared.session.setGates ({ 1, 0, 0, 0 }); // steps 1, 5, 9 and 13
    prepared.render.generateMidiFile (1, prepared.held);
    const auto expected = notesOf (prepared.render.getFinishedSequence());
    ASSERT_EQ (expected.size(), 4u);

    GlobalData& model = prepared.session.model();
    // A second generator on the same model that never gets prepare(). Its notes must equal those
    // of the rig that was prepared with fallbackBlockSize.
    MidiFileGenerator never (model);
    never.generateMidiFile (1, prepared.held);
    const auto rendered = notesOf (never.getFinishedSequence());
    ASSERT_EQ (rendered.size(), expected.size());
    for (size_t k = 0; k < rendered.size(); ++k)
    {
        EXPECT_EQ (rendered[k].note, expected[k].note) << k;
        EXPECT_DOUBLE_EQ (rendered[k].on, expected[k].on) << k;
        EXPECT_DOUBLE_EQ (rendered[k].off, expected[k].off) << k;
    }
    // 0.04 ticks per sample from the fallback shows the same rate as the prepared rig.
    EXPECT_DOUBLE_EQ (never.getRecorder().getTicksPerSample(), 0.04); // 48 kHz at 120 bpm
    EXPECT_FALSE (model.rendering.load());
    EXPECT_TRUE (model.renderReady.load());

    // A render of no bars still ends at once without rendering.
    never.generateMidiFile (0, prepared.held);
    EXPECT_EQ (never.getFinishedSequence().getNumEvents(), 0);
    EXPECT_FALSE (model.rendering.load());
    EXPECT_TRUE (model.renderReady.load());
}

TEST (MidiRender, LeavesTheLiveEngineValuesAlone)
{
    RenderRig rig;
    auto& m = rig.session.model();
    rig.session.play (0.0);
    rig.session.runUntil (30000); // the live engine mid-bar, at step 5
    // Snapshot of the live clock before the render, compared field by field afterwards.
    const auto live = rig.session.engine().getClockContext();
    // Model values a render might overwrite; each must read back unchanged after generateMidiFile.
    m.heldNotesChanged.store (true);
    m.laneB.playPos.store (7);
    m.laneB.playPosChanged.store (false);
    m.transport.barCount.store (99);

    rig.render.reset();
    rig.render.generateMidiFile (2, rig.held);
    // More than two events shows that the render really wrote notes before the checks below.
    ASSERT_GT (rig.render.getFinishedSequence().getNumEvents(), 2);

    const auto& after = rig.session.engine().getClockContext();
    EXPECT_EQ (after.samplesPerStep, live.samplesPerStep);
    EXPECT_EQ (after.oddStep, live.oddStep);
    EXPECT_EQ (after.barCount, live.barCount);
    EXPECT_TRUE (m.heldNotesChanged.load());
    EXPECT_EQ (m.laneB.playPos.load(), 7);
    EXPECT_FALSE (m.laneB.playPosChanged.load());
    EXPECT_EQ (m.transport.barCount, 99);
    EXPECT_TRUE (m.transport.isPlaying.load());
    EXPECT_DOUBLE_EQ (m.transport.bpm.load(), 120.0);
}

TEST (MidiRender, ArpeggiatorPlaysTheNotesHandedToIt)
{
    RenderRig rig (0.5f);
    auto& m = rig.session.model();
    m.seqMode.store (1);
    // With seqMode 1 the render arpeggiates the notes in held; two held notes alternate 60, 67
    // over the 16 steps.
    rig.held.push_back ({ 60, 0 });
    rig.held.push_back ({ 67, 0 });

    rig.render.reset();
    rig.render.generateMidiFile (1, rig.held);
    const auto notes = notesOf (rig.render.getFinishedSequence());
    ASSERT_EQ (notes.size(), 16u);

    for (size_t k = 0; k < notes.size(); ++k)
        EXPECT_EQ (notes[k].note, k % 2 == 0 ? 60 : 67) << k;

    // Nothing of it reached the live display.
    EXPECT_TRUE (m.arpDisplay.isEmpty());
}

TEST (MidiRender, TempoBelowTenCountsAsTenEverywhere)
{
    RenderRig rig;
    rig.session.model().transport.bpm.store (5.0);
    rig.session.model().masterClock.store (13); // 1/128 keeps the render short
    rig.render.reset();
    rig.render.generateMidiFile (1, rig.held);

    const auto& seq = rig.render.getFinishedSequence();
    ASSERT_GE (seq.getNumEvents(), 2);
    const auto* raw = seq.getEventPointer (0)->message.getRawData();
    // Big-endian tempo bytes: 6000000 microseconds per quarter note is 10 bpm, so the stored 5 bpm
    // is raised to 10 in the file.
    EXPECT_EQ ((raw[3] << 16) | (raw[4] << 8) | raw[5], 6000000);
    // Ticks per sample uses the same 10 bpm: 960 ticks over 6 s of samples.
    EXPECT_DOUBLE_EQ (rig.render.getRecorder().getTicksPerSample(), 960.0 / (6.0 * renderRate));

    // 1/128 at 10 bpm: one step every 0.1875 s = 180 ticks apart.
    const auto notes = notesOf (seq);
    ASSERT_GE (notes.size(), 3u);
    EXPECT_NEAR (notes[2].on - notes[1].on, 30.0, 0.5);
}

//==============================================================================
TEST (ZuMidiRecEngine, ClosesEveryOpenNoteNotOnlyTheNewest)
{
    // The recorder alone: 48 kHz with setRender(1, 120.0) gives the same one-bar cut-offs as the
    // render tests.
    ZuMidiRecEngine rec;
    rec.setSampleRate (renderRate);
    rec.setRender (1, 120.0);
    rec.reset();

    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), 10);
    block.addEvent (juce::MidiMessage::noteOn (1, 64, static_cast<juce::uint8> (100)), 20);
    block.addEvent (juce::MidiMessage::noteOn (1, 67, static_cast<juce::uint8> (100)), 30);
    block.addEvent (juce::MidiMessage::noteOff (1, 64), 40);
    // Note-ons for 60, 64 and 67 at samples 10, 20 and 30, and a note-off for 64 at 40, leave 60
    // and 67 open.
    rec.recordBlock (block, 512, 0.0, true);
    EXPECT_TRUE (rec.isRecording());

    // A block far past the end of the bar: the event is not written and the open notes close.
    juce::MidiBuffer late;
    late.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    // 200 blocks of 512 samples (102400) pass the 96000-sample bar; the loop stops as soon as
    // recording ends, so the late note-off may never be offered.
    for (int k = 0; k < 200 && rec.isRecording(); ++k)
        rec.recordBlock (k == 199 ? late : juce::MidiBuffer(), 512, 0.0, true);

    EXPECT_FALSE (rec.isRecording());
    rec.finishIfDone();

    const auto notes = notesOf (rec.getFinishedSequence());
    ASSERT_EQ (notes.size(), 3u);
    EXPECT_DOUBLE_EQ (notes[0].off, 3828.0);
    // 64 closes at its own note-off, 40 * 0.04 = 1.6 ticks; 60 and 67 close at the cut-off, 3828.
    EXPECT_DOUBLE_EQ (notes[1].off, 40 * 0.04);
    EXPECT_DOUBLE_EQ (notes[2].off, 3828.0);
}

TEST (ZuMidiRecEngine, DropsLateNoteOnsAndKeepsLateNoteOffs)
{
    ZuMidiRecEngine rec;
    rec.setSampleRate (renderRate);
    rec.setRender (1, 120.0);
    rec.reset();

    // Skip ahead to sample 95400 (tick 3816) without events.
    juce::MidiBuffer empty;
    // 95400 / 600 = 159 blocks.
    for (int k = 0; k < 95400 / 600; ++k)
        rec.recordBlock (empty, 600, 0.0, false);

    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::noteOn (1, 50, static_cast<juce::uint8> (90)), 10);  // 3816.4: kept
    block.addEvent (juce::MidiMessage::noteOn (1, 52, static_cast<juce::uint8> (90)), 100); // 3820: dropped
    block.addEvent (juce::MidiMessage::noteOff (1, 50), 500);                               // 3836: kept
    rec.recordBlock (block, 600, 0.0, false);
    // This block starts at sample 96000, tick 3840, taking the recorder past the bar end before
    // finishIfDone.
    rec.recordBlock (empty, 600, 0.0, false);
    rec.finishIfDone();

    const auto notes = notesOf (rec.getFinishedSequence());
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].note, 50);
    EXPECT_DOUBLE_EQ (notes[0].off, 3836.0);
}
} // namespace

//==============================================================================
namespace
{
// Flattens a sequence into (timestamp, raw bytes) pairs so two renders compare byte for byte with
// ==.
std::vector<std::pair<double, std::vector<juce::uint8>>> renderedEvents (const juce::MidiMessageSequence& seq)
{
    std::vector<std::pair<double, std::vector<juce::uint8>>> events;
    for (const auto* e : seq)
    {
        const auto* raw = e->message.getRawData();
        events.push_back (
            { e->message.getTimeStamp(), std::vector<juce::uint8> (raw, raw + e->message.getRawDataSize()) });
    }
    return events;
}

/** Renders in the smallest slices there are: one block each. The number of slices. */
int renderInSlices (MidiFileGenerator& render, int bars, const HeldNotes& held)
{
    // renderSlice returns true on the slice that finishes the render, and that slice is counted
    // too.
    render.startRender (bars, held);
    int slices = 1;
    while (! render.renderSlice (0.0))
        ++slices;
    return slices;
}
} // namespace

TEST (MidiRender, TheSameNotesAtEveryRenderBlockSize)
{
    RenderRig reference (0.5f, 512);
    reference.render.generateMidiFile (4, reference.held);
    const auto expected = notesOf (reference.render.getFinishedSequence());
    // Four bars of 16 steps give 64 notes.
    ASSERT_EQ (expected.size(), 64u);

    for (const int block : { 16, 64, 480, 2048, 8192 })
    {
        SCOPED_TRACE (block);
        RenderRig rig (0.5f, block);
        rig.render.generateMidiFile (4, rig.held);
        const auto notes = notesOf (rig.render.getFinishedSequence());
        ASSERT_EQ (notes.size(), expected.size());
        for (size_t k = 0; k < notes.size(); ++k)
        {
            EXPECT_EQ (notes[k].note, expected[k].note);
            // Note numbers and order must match exactly; times may differ by up to one tick
            // between block sizes.
            EXPECT_NEAR (notes[k].on, expected[k].on, 1.0) << k;
            EXPECT_NEAR (notes[k].off, expected[k].off, 1.0) << k;
        }
    }
}

TEST (MidiRender, SlicesGiveTheBytesOfOneWholeRender)
{
    RenderRig rig (0.5f, 256);
    rig.render.generateMidiFile (2, rig.held);
    const auto whole = renderedEvents (rig.render.getFinishedSequence());
    ASSERT_GT (whole.size(), 2u);

    auto& m = rig.session.model();
    rig.render.reset();
    // Two bars in 256-sample blocks are 192000 / 256 = 750 blocks, so more than 100 slices shows
    // the render was really split up.
    EXPECT_GT (renderInSlices (rig.render, 2, rig.held), 100);
    // Slicing must not change a single byte or timestamp.
    EXPECT_EQ (renderedEvents (rig.render.getFinishedSequence()), whole);
    EXPECT_FALSE (m.rendering.load());
    EXPECT_TRUE (m.renderReady.load());
    EXPECT_FALSE (rig.render.isRenderRunning());
}

TEST (MidiRender, RenderFlagsHoldUntilTheLastSliceAndANewStartBeginsAgain)
{
    RenderRig rig (0.5f, 256);
    auto& m = rig.session.model();
    rig.render.generateMidiFile (1, rig.held);
    const auto oneBar = renderedEvents (rig.render.getFinishedSequence());

    // A four-bar render left running after one slice; the flags show it is still in progress.
    rig.render.startRender (4, rig.held);
    EXPECT_FALSE (rig.render.renderSlice (0.0));
    EXPECT_TRUE (m.rendering.load());
    EXPECT_FALSE (m.renderReady.load());
    EXPECT_TRUE (rig.render.isRenderRunning());

    // Generate again meanwhile: the first render is dropped, the new one starts from its beginning.
    rig.render.reset();
    renderInSlices (rig.render, 1, rig.held);
    EXPECT_EQ (renderedEvents (rig.render.getFinishedSequence()), oneBar);
}

TEST (MidiRender, APreparationMidRenderWaitsForTheNextRender)
{
    RenderRig rig (0.5f, 512);
    rig.render.generateMidiFile (2, rig.held);
    const auto at48k = renderedEvents (rig.render.getFinishedSequence());

    // A host prepares on its own thread while the window renders in slices.
    rig.render.startRender (2, rig.held);
    for (int i = 0; i < 20; ++i)
        rig.render.renderSlice (0.0);
    // New rate and block size arrive mid-render; the running render keeps 48 kHz, so its bytes
    // match the earlier 48 kHz render and ticks per sample stays 0.04.
    rig.render.prepare (96000.0, 64);
    while (! rig.render.renderSlice (0.0))
    {}
    EXPECT_EQ (renderedEvents (rig.render.getFinishedSequence()), at48k);
    EXPECT_DOUBLE_EQ (rig.render.getRecorder().getTicksPerSample(), 960.0 / (0.5 * renderRate));

    // The next render takes the new rate.
    rig.render.generateMidiFile (2, rig.held);
    // 960 / (0.5 * 96000) = 0.02 ticks per sample once a new render starts.
    EXPECT_DOUBLE_EQ (rig.render.getRecorder().getTicksPerSample(), 960.0 / (0.5 * 96000.0));
}
