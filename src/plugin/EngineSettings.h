#pragma once

#include "engine/VoiceChainSettings.h"
#include "plugin/Parameters.h"

namespace nuvela
{

// The one place where parameters become the voice chain's settings: every
// value in its plain unit, switches on above one half, choices rounded.
VoiceChainSettings readVoiceChainSettings(const ParameterReader& params) noexcept;

// The ten-band EQ's part alone (what the EQ graph needs).
VoiceChainSettings::MasterEq readMasterEqSettings(const ParameterReader& params) noexcept;

// Whether the ten-band EQ shapes the sound: "EQ GLOBAL" on, or the master
// section soloed (which runs it whatever the switch says).
bool masterEqRuns(const ParameterReader& params) noexcept;

} // namespace nuvela
