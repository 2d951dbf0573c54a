/*
 * Hands the host's factory one new processor, owned by the caller.
 */
#include "plugin/VelmoraAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new nuvela::VelmoraAudioProcessor();
}
