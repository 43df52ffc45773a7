/*
 * Draws a header bar: a background outline and a row of CC lane switches, each labelled with the
 * MIDI CC number of its lane. setAttachment binds each switch and its number holder to host
 * parameters, labels the switches once, then relabels one whenever its holder changes. resized
 * rebuilds the outline and places the switches.
 */
#include "gui/editor/CcSecTopPanel.h"

#include "gui/editor/HeaderBarLayout.h"
#include "gui/editor/HeaderBarParts.h"
#include "model/ValueConversion.h"

CcSecTopPanel::CcSecTopPanel (juce::ValueTree)
{
    headerbars::addBackground (*this, background);
    const headerbars::SwitchColours colours { 0xff8dd0d8, 0x668dd0d8, 0.46f, 0.9f };
    // Every switch starts as "Midi CC --" until setAttachment reads the stored numbers.
    for (auto& button : ccSwitches)
        headerbars::addSwitch (*this, button, switchStyle.get(), colours, labelFor (0));
}

CcSecTopPanel::~CcSecTopPanel()
{
    // The callbacks capture this, so they are dropped before the holders can outlive the panel's
    // use.
    for (auto& holder : ccNumberHolders)
        holder.onValueChange = nullptr;
    for (auto& button : ccSwitches)
        button.setLookAndFeel (nullptr);
}

juce::String CcSecTopPanel::labelFor (int value)
{
    // 0 means no controller; any other value shows one less, so a holder value of 1 reads "Midi CC
    // 0".
    return value == 0 ? juce::String ("Midi CC --") : "Midi CC " + juce::String (value - 1);
}

void CcSecTopPanel::setCcNumb (int index, int value)
{
    if (index < 0 || index >= (int) ccSwitches.size())
        return;
    // setButtonText repaints only when the text changes.
    ccSwitches[(size_t) index].setButtonText (labelFor (value));
}

void CcSecTopPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters)
{
    static constexpr const char* switchIds[] { "K_z", "L_z", "M_z" };
    static constexpr const char* numberIds[] { "K_y", "L_y", "M_y" };

    for (size_t i = 0; i < ccSwitches.size(); ++i)
    {
        headerbars::attachLaneSwitch (parameters, switchIds[i], ccSwitches[i], switchAttachments[i]);
        // Without that parameter the holder keeps its own value and its label is never driven by
        // the host.
        if (parameters.getParameter (numberIds[i]) != nullptr)
            numberAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
                parameters, numberIds[i], ccNumberHolders[i]);
    }

    const auto holderValue = [this] (size_t i) { return trelvo::toIntSafe (ccNumberHolders[i].getValue()); };
    // Labels are set once here, since onValueChange fires only on later changes.
    for (size_t i = 0; i < ccSwitches.size(); ++i)
        setCcNumb ((int) i, holderValue (i));
    for (size_t i = 0; i < ccSwitches.size(); ++i)
        ccNumberHolders[i].onValueChange = [this, i, holderValue] { setCcNumb ((int) i, holderValue (i)); };
}

void CcSecTopPanel::updateDrawpath()
{
    background.setPath (headerlayout::outline ((float) getWidth(), (float) getHeight(), noLanes));
}

void CcSecTopPanel::resized()
{
    updateDrawpath();
    const auto places = headerlayout::cc ((float) getWidth(), (float) getHeight());
    for (size_t i = 0; i < ccSwitches.size(); ++i)
        ccSwitches[i].setBounds (places[i]);
}
