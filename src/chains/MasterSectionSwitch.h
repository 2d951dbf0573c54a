#pragma once

#include "plugin/Parameters.h"

#include <array>
#include <span>

namespace nuvela::chains
{

// The switches the master section overrides: the 16 vocal switches, then
// the master chain's three.
inline constexpr std::array<Param, 19> kMasterSectionSwitches{
    Param::highPassOn,    Param::compressorOn,  Param::deEsserOn,         Param::saturationOn,
    Param::delayOn,       Param::reverbOn,      Param::exciterOn,         Param::voiceCharacterOn,
    Param::smartSOn,      Param::phraseLevelOn, Param::consonantOn,       Param::dynamicEQOn,
    Param::smartDelayOn,  Param::smartReverbOn, Param::delayDuckOn,       Param::reverbDuckOn,
    Param::masterColorOn, Param::masterEQOn,    Param::multibandLimiterOn};
inline constexpr int kVocalSwitches = 16;

// Switching the master section on stores the 19 switches in the state's
// properties (so the store travels with saved projects and chain files),
// turns the vocal modules off and the master chain on; switching it off
// puts the stored switches back and removes the store.
void switchMasterSection(juce::AudioProcessorValueTreeState& tree, bool on);

// While the master section is on and holds a store, rewrites the stored
// entries of these switches to their current values (a chain chosen then
// changes what switching the section off brings back).
void rewriteMasterSectionStore(juce::AudioProcessorValueTreeState& tree, std::span<const Param> switches);

} // namespace nuvela::chains
