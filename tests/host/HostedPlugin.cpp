/*
 * Hosts the built Trelvo bundles through JUCE's VST3 and LV2 formats for the tests, and moves the
 * plug-in's own state block into and out of each format's host state. Each format object is built
 * on first use and kept in a file-scope pointer until releaseFormats resets it, so loading needs
 * JUCE running and releaseFormats must come before it shuts down. VST3 state travels as base64
 * text inside a VST3PluginState XML element, while LV2 state is spliced into the quoted
 * state-string value of the instance's own lilv text. BlockRunner owns one audio buffer sized at
 * construction and hands each block a view of it, and eventsAreWellFormed checks the MIDI that
 * comes back.
 */
#include "HostedPlugin.h"

namespace trelvo::host
{
namespace
{
// Built on first request by getFormat and reset only by releaseFormats; one format object serves
// every instance of its kind.
std::unique_ptr<juce::VST3PluginFormat> vst3Format;
std::unique_ptr<juce::LV2PluginFormat> lv2Format;

// Builds the format on its first call; any value other than vst3 yields the LV2 format.
juce::AudioPluginFormat& getFormat (PluginFormat format)
{
    if (format == PluginFormat::vst3)
    {
        if (vst3Format == nullptr)
            vst3Format = std::make_unique<juce::VST3PluginFormat>();
        return *vst3Format;
    }

    if (lv2Format == nullptr)
    {
        lv2Format = std::make_unique<juce::LV2PluginFormat>();
        // Only the freshly built bundle: the folder that holds it, not the user's ~/.lv2.
        lv2Format->searchPathsForPlugins (
            juce::FileSearchPath (juce::File (TRELVO_LV2_BUNDLE).getParentDirectory().getFullPathName()), false, false);
    }
    return *lv2Format;
}

// VST3 finds the plug-in by the bundle's file path and LV2 by its plug-in URI, both supplied by
// the build.
juce::String getIdentifier (PluginFormat format)
{
    if (format == PluginFormat::vst3)
        return juce::File (TRELVO_VST3_BUNDLE).getFullPathName();
    return TRELVO_LV2_URI;
}

bool restoreVst3 (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& pluginState)
{
    // Mirrors the host XML that readPluginState parses back: the plug-in's block, base64-encoded,
    // as the text of an IComponent child.
    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (pluginState.toBase64Encoding());

    juce::MemoryBlock block;
    // copyXmlToBinary wraps the XML in JUCE's binary XML format, which is the form handed to the
    // hosted instance's setStateInformation.
    juce::AudioProcessor::copyXmlToBinary (hostState, block);
    plugin.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    // Returns true in every case, unlike restoreLv2, which can fail.
    return true;
}

/** Where the quoted base64 value of the wrapper's state-string property sits in a lilv state. */
juce::Range<int> findLv2StateString (const juce::String& lilvState)
{
    // Finds the URI followed by ":StateString>", then the first quote after it and the next quote
    // after that; the range covers the characters between the quotes. If any step finds nothing,
    // the range is empty and callers treat it as no state string.
    const auto key = lilvState.indexOf (juce::String (TRELVO_LV2_URI) + ":StateString>");
    const auto open = key < 0 ? -1 : lilvState.indexOfChar (key, '"');
    const auto close = open < 0 ? -1 : lilvState.indexOfChar (open + 1, '"');
    return close < 0 ? juce::Range<int>() : juce::Range<int> (open + 1, close);
}

/** JUCE's VST3 wrapper appends its own data (the bypass) to the plug-in's binary XML block ("VC2!",
    the text's length, the text and a zero byte): cut it off. */
void keepOnlyBinaryXml (juce::MemoryBlock& block)
{
    constexpr int magic = 0x21324356;
    const auto* bytes = static_cast<const char*> (block.getData());
    // Blocks shorter than the 8-byte header, or not starting with the wrapper's marker, are left
    // whole.
    if (block.getSize() < 8 || static_cast<int> (juce::ByteOrder::littleEndianInt (bytes)) != magic)
        return;
    // The header is a 4-byte marker plus a 4-byte little-endian length, so a 100-byte text gives 8
    // + 100 + 1 = 109 bytes kept, the last being the zero byte; a block no longer than that is
    // left as it is.
    const auto size = 8 + static_cast<size_t> (juce::ByteOrder::littleEndianInt (bytes + 4)) + 1;
    if (size < block.getSize())
        block.setSize (size);
}

// The host state as text, which for LV2 is the lilv state that findLv2StateString searches.
juce::String getHostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state.toString();
}

// Needs the instance's current host state to hold a state-string property; without one it returns
// false and leaves the instance untouched.
bool restoreLv2 (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& pluginState)
{
    // Take the instance's own lilv state and swap the value of its state-string property.
    const auto text = getHostState (plugin);
    const auto value = findLv2StateString (text);
    if (value.isEmpty())
        return false;

    // Everything around the quoted value is kept, so the rest of the lilv state goes back
    // unchanged.
    const auto replaced =
        text.substring (0, value.getStart()) + pluginState.toBase64Encoding() + text.substring (value.getEnd());
    plugin.setStateInformation (replaced.toRawUTF8(), static_cast<int> (replaced.getNumBytesAsUTF8()));
    return true;
}
} // namespace

std::string toString (PluginFormat format)
{
    return format == PluginFormat::vst3 ? "VST3" : "LV2";
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (PluginFormat format, double sampleRate, int blockSize,
                                                       juce::String& error)
{
    auto& pluginFormat = getFormat (format);

    juce::OwnedArray<juce::PluginDescription> found;
    // Only the first description found is used; when the identifier yields none, error names the
    // identifier and null is returned.
    pluginFormat.findAllTypesForFile (found, getIdentifier (format));
    if (found.isEmpty())
    {
        error = "no plug-in found at " + getIdentifier (format);
        return nullptr;
    }

    // On failure createInstanceFromDescription returns null and fills error itself.
    return pluginFormat.createInstanceFromDescription (*found.getFirst(), sampleRate, blockSize, error);
}

bool restorePluginState (PluginFormat format, juce::AudioPluginInstance& plugin, const juce::MemoryBlock& pluginState)
{
    return format == PluginFormat::vst3 ? restoreVst3 (plugin, pluginState) : restoreLv2 (plugin, pluginState);
}

juce::MemoryBlock readPluginState (PluginFormat format, juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock pluginState;

    if (format == PluginFormat::vst3)
    {
        juce::MemoryBlock hostState;
        plugin.getStateInformation (hostState);
        // If the state is not JUCE binary XML or has no IComponent child, the result stays empty.
        if (const auto xml =
                juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize())))
            if (const auto* component = xml->getChildByName ("IComponent"))
            {
                pluginState.fromBase64Encoding (component->getAllSubText());
                // The decoded component state still carries the wrapper's trailing data; cutting
                // it makes the result comparable with the block restoreVst3 was handed.
                keepOnlyBinaryXml (pluginState);
            }
    }
    else
    {
        const auto text = getHostState (plugin);
        const auto value = findLv2StateString (text);
        // Stays empty when the lilv state holds no state-string property.
        if (! value.isEmpty())
            pluginState.fromBase64Encoding (text.substring (value.getStart(), value.getEnd()));
    }
    return pluginState;
}

juce::MemoryBlock makeGateStepsState()
{
    // ReturnsRestoredStateThroughTheHost expects this root tag, and the B_c7 attribute set below,
    // to come back out through the host.
    juce::XmlElement root ("TRELVO");
    root.setAttribute ("pluginVersion", 1.561);
    root.createNewChildElement ("mainparams");

    auto* mainTree = root.createNewChildElement ("maintree");
    // B_c0 to B_c15, each "1"; the pattern's B_stp attributes run from 1 to 16 instead.
    for (int step = 0; step < 16; ++step)
        mainTree->setAttribute ("B_c" + juce::String (step), "1");
    mainTree->setAttribute ("Y_a", "0");

    auto* firstPattern = mainTree->createNewChildElement ("snapmain")->createNewChildElement ("snap1");
    for (int step = 1; step <= 16; ++step)
        firstPattern->setAttribute ("B_stp" + juce::String (step), "1");

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    return block;
}

juce::MemoryBlock readFixture (const char* name)
{
    juce::MemoryBlock bytes;
    // A missing fixture comes back empty, and the tests catch that by asserting a non-zero size.
    juce::File (TRELVO_FIXTURES_DIR).getChildFile (name).loadFileAsData (bytes);
    return bytes;
}

void releaseFormats()
{
    // main calls this once after RUN_ALL_TESTS, when every test's instances have already been
    // destroyed.
    vst3Format.reset();
    lv2Format.reset();
}

// Uses at least one channel even when the instance reports none, otherwise the larger of its input
// and output counts; maxBlockSize caps the blocks process can take.
BlockRunner::BlockRunner (juce::AudioPluginInstance& pluginToRun, int maxBlockSize)
    : plugin (pluginToRun),
      buffer (juce::jmax (1, pluginToRun.getTotalNumInputChannels(), pluginToRun.getTotalNumOutputChannels()),
              maxBlockSize)
{}

juce::MidiBuffer BlockRunner::process (int numSamples, const juce::MidiBuffer& input)
{
    // Works on a copy so the caller's buffer is left untouched; after processBlock the copy holds
    // the plug-in's output.
    juce::MidiBuffer midi (input);
    processInPlace (numSamples, midi);
    return midi;
}

void BlockRunner::processInPlace (int numSamples, juce::MidiBuffer& midi)
{
    // A block longer than the size given at construction would run past the buffer.
    jassert (numSamples <= buffer.getNumSamples());
    // A buffer of so few channels keeps its channel pointers inside itself.
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), numSamples);
    // Silence goes in, so the output depends only on the MIDI and the plug-in.
    block.clear();
    plugin.processBlock (block, midi);
}

bool eventsAreWellFormed (const juce::MidiBuffer& midi, int numSamples)
{
    for (const auto metadata : midi)
    {
        // Positions must lie in [0, numSamples): in a 512-sample block an event at 512 fails.
        if (metadata.samplePosition < 0 || metadata.samplePosition >= numSamples)
            return false;

        const auto message = metadata.getMessage();
        // JUCE reports channel 0 for messages that are not channel messages, such as sysex, so
        // those fail as well.
        if (message.getChannel() < 1 || message.getChannel() > 16)
            return false;
        if (message.isNoteOnOrOff() && (message.getNoteNumber() < 0 || message.getNoteNumber() > 127))
            return false;
    }
    // An empty buffer passes.
    return true;
}
} // namespace trelvo::host
