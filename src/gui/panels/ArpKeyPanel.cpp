/*
 * Holds three one-octave key buttons between a "<" and a ">" arrow and colours the arrows from the
 * display list. The owning arpeggiator panel calls setBaseNote, which hands each key button its
 * twelve-note range and a prebuilt label, lays it out and recolours the arrows at once. A timer
 * repeats the recolouring while the panel is visible. An arrow click only passes its step up to
 * the enclosing ArpPanel, which owns and stores the base note and calls setBaseNote back.
 */
#include "gui/panels/ArpKeyPanel.h"

#include "gui/panels/ArpPanel.h"
#include "gui/panels/ArpPanelLayout.h"
#include "gui/toolkit/NoteDispHandler.h"
#include "model/ZuData.h"

ArpKeyPanel::ArpKeyPanel (GlobalData& modelToUse) : model (modelToUse)
{
    for (auto& octave : octaves)
    {
        octave = std::make_unique<ArpKeyButton> (model);
        addAndMakeVisible (*octave);
    }

    // Labels and note names share the host's octave numbering.
    const int baseOctave = NoteDispHandler::hostBaseOctave();
    // One label per octave start 0, 12 ... 120, built once here; setBaseNote only picks among
    // them.
    for (int k = 0; k < (int) labels.size(); ++k)
        labels[(size_t) k] = arpkeys::octaveLabel (k, baseOctave);

    // The first arrow gets -12 and the second 12; each lambda captures its own copy of step.
    int step = -12;
    for (auto* arrow : { &leftArrow, &rightArrow })
    {
        addAndMakeVisible (*arrow);
        arrow->setButtonText (step < 0 ? "<" : ">");
        arrow->getProperties().set ("svg", 1);
        arrow->setLookAndFeel (&arrowStyle.get());
        arrow->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00d0d0d0));
        arrow->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff27282c));
        arrow->setColour (juce::TextButton::textColourOffId, juce::Colour (arpkeys::arrowIdleArgb));
        arrow->setColour (juce::TextButton::textColourOnId, juce::Colour (arpkeys::arrowIdlePressedArgb));
        arrow->onColour = juce::Colour (0xff5c5c5c);
        arrow->onBrightness = 0.0f;
        arrow->offColour = juce::Colour (0xff27282c);
        arrow->offBrightness = 0.09f;
        arrow->onClick = [this, step] { arrowClicked (step); };
        step = 12;
    }

    startTimer (timerPoll, pollMs);
}

ArpKeyPanel::~ArpKeyPanel()
{
    // Stops polling and detaches the shared style before the members are destroyed.
    stopTimer (timerPoll);
    leftArrow.setLookAndFeel (nullptr);
    rightArrow.setLookAndFeel (nullptr);
}

void ArpKeyPanel::setBaseNote (int note)
{
    baseNote = lowNote = note;
    highNote = note + 36;
    for (int i = 0; i < numOctaves; ++i)
    {
        // note / 12 picks the label of the octave the range starts in: note 48 gives labels 4, 5
        // and 6. The clamp keeps the index inside the label array.
        const int labelIndex = juce::jlimit (0, (int) labels.size() - 1, note / 12 + i);
        auto& octave = *octaves[(size_t) i];
        octave.setRange (note + 12 * i, note + 12 * i + 12, labels[(size_t) labelIndex]);
        // Called directly so each keyboard lays out its dots for the new range without waiting for
        // a bounds change.
        octave.resized();
    }
    updateButtonDisp();
}

void ArpKeyPanel::updateButtonDisp()
{
    ArpDisplayBuffer::Entries entries;
    // read fills entries and returns how many are valid; arrowColours clamps that count again.
    const int count = model.arpDisplay.read (entries);
    const auto colours = arpkeys::arrowColours (entries, count, lowNote, highNote);

    leftArrow.setColour (juce::TextButton::textColourOffId, juce::Colour (colours.leftOff));
    leftArrow.setColour (juce::TextButton::textColourOnId, juce::Colour (colours.leftOn));
    rightArrow.setColour (juce::TextButton::textColourOffId, juce::Colour (colours.rightOff));
    rightArrow.setColour (juce::TextButton::textColourOnId, juce::Colour (colours.rightOn));
}

void ArpKeyPanel::resized()
{
    const auto layout = arplayout::keyPanel (getWidth(), getHeight());
    leftArrow.setBounds (layout.leftArrow);
    rightArrow.setBounds (layout.rightArrow);
    for (size_t i = 0; i < octaves.size(); ++i)
        octaves[i]->setBounds (layout.octaves[i]);
}

void ArpKeyPanel::timerCallback (int id)
{
    if (id == timerPoll && isVisible())
        updateButtonDisp();
}

void ArpKeyPanel::arrowClicked (int step)
{
    if (auto* panel = findParentComponentOfClass<ArpPanel>())
        panel->shiftBaseNote (step);
}
