#include "editor/VelmoraEditor.h"
#include "plugin/Identity.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela
{
namespace
{
bool isMonoOrStereo(const juce::AudioChannelSet& set)
{
    return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
}
} // namespace

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withInput("Reference", juce::AudioChannelSet::stereo(), false)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      parameters(*this, nullptr, identity::kStateType, createParameterLayout())
{
    // Safe defaults so a host that processes before preparing gets sound, not a crash.
    setLatencySamples(engine.prepare(44100.0, 512, getTotalNumOutputChannels()));
}

const juce::String VelmoraAudioProcessor::getName() const
{
    return identity::kName;
}

double VelmoraAudioProcessor::getTailLengthSeconds() const
{
    return identity::kTailSeconds;
}

bool VelmoraAudioProcessor::isBusesLayoutSupported(const BusesLayout& layout) const
{
    const auto mainIn = layout.getMainInputChannelSet();
    const auto mainOut = layout.getMainOutputChannelSet();
    const auto reference =
        layout.inputBuses.size() > 1 ? layout.inputBuses.getReference(1) : juce::AudioChannelSet::disabled();

    const bool mainAccepted = mainIn == mainOut && isMonoOrStereo(mainIn);
    const bool referenceAccepted = reference.isDisabled() || isMonoOrStereo(reference);
    return mainAccepted && referenceAccepted;
}

juce::AudioProcessorEditor* VelmoraAudioProcessor::createEditor()
{
    return new editor::VelmoraEditor(*this);
}

// A single program named "Default": an unnamed program shows as a blank entry
// in hosts' program menus and fails VST3 conformance checks.
const juce::String VelmoraAudioProcessor::getProgramName(int index)
{
    return index == 0 ? juce::String(identity::kProgramName) : juce::String();
}

} // namespace nuvela
