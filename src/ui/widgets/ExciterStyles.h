#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace nuvela::ui
{

// The exciter style list's presets: amount (%), tone (Hz), mix (%).
struct ExciterPreset
{
    const char* item;
    float amount, tone, mix;
};

inline constexpr std::array<ExciterPreset, 5> kExciterPresets{{{"AIR / FRESH", 22, 7600, 28},
                                                               {"SMOOTH", 14, 4200, 24},
                                                               {"BRIGHT", 30, 6800, 33},
                                                               {"VINTAGE", 22, 3600, 30},
                                                               {"PUNCH", 36, 5200, 27}}};

// Writes the preset of the list item `selectedId` (1..5, others limited to
// the nearest) to the exciter's three knobs, as the host sees an edit.
void applyExciterStyle(juce::AudioProcessorValueTreeState& tree, int selectedId);

} // namespace nuvela::ui
