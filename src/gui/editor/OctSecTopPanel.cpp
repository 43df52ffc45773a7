/*
 * Header bar of the octave section, holding three lane switches. The constructor adds the
 * background and then the switches, all in one style and colour set. setAttachment binds the
 * switches in order to slots 0..2. The background outline is rebuilt from noLanes whenever
 * updateDrawpath or resized runs.
 */
#include "gui/editor/OctSecTopPanel.h"

#include "gui/editor/HeaderBarLayout.h"
#include "gui/editor/HeaderBarParts.h"

OctSecTopPanel::OctSecTopPanel (juce::ValueTree)
{
    headerbars::addBackground (*this, background);
    const headerbars::SwitchColours colours { 0xff9be198, 0x5c9be198, 0.43f, 0.9f };
    headerbars::addSwitch (*this, octaveSwitch, switchStyle.get(), colours, "Octave");
    headerbars::addSwitch (*this, transposeSwitch, switchStyle.get(), colours, "Transpose");
    headerbars::addSwitch (*this, velocitySwitch, switchStyle.get(), colours, "Velocity");
}

OctSecTopPanel::~OctSecTopPanel()
{
    // The buttons are left without a pointer to the shared style as the panel goes.
    for (auto* button : { &octaveSwitch, &transposeSwitch, &velocitySwitch })
        button->setLookAndFeel (nullptr);
}

void OctSecTopPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters)
{
    // Each switch takes its own attachment slot; a parameter ID that is not found leaves its slot
    // empty.
    headerbars::attachLaneSwitch (parameters, "H_z", octaveSwitch, attachments[0]);
    headerbars::attachLaneSwitch (parameters, "I_z", transposeSwitch, attachments[1]);
    headerbars::attachLaneSwitch (parameters, "F_z", velocitySwitch, attachments[2]);
}

void OctSecTopPanel::updateDrawpath()
{
    background.setPath (headerlayout::outline ((float) getWidth(), (float) getHeight(), noLanes));
}

void OctSecTopPanel::resized()
{
    // The outline follows every size change, using whatever noLanes holds at the time.
    updateDrawpath();
    const auto places = headerlayout::octave ((float) getWidth(), (float) getHeight());
    octaveSwitch.setBounds (places[0]);
    transposeSwitch.setBounds (places[1]);
    velocitySwitch.setBounds (places[2]);
}
