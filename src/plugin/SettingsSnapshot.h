#pragma once

#include "plugin/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <span>

namespace nuvela
{
class VelmoraAudioProcessor;

// Everything a user sets, at one moment: each parameter's normalised value,
// the chain list's entry and the state's own properties (the master
// section's store of switches).
struct SettingsSnapshot
{
    std::array<float, kNumParameters> values{};
    int chainId = 2;
    juce::NamedValueSet properties;

    bool operator==(const SettingsSnapshot& other) const;
};

// The palette and animation are the window's appearance, not settings: no
// undo step, A/B slot or comparison carries them.
constexpr bool isAppearanceParameter(int index) noexcept
{
    return index == static_cast<int>(Param::uiThemeIndex) ||
           index == static_cast<int>(Param::uiAnimationIndex);
}

// A tree's own properties, and making them exactly a given set.
juce::NamedValueSet propertiesOf(const juce::ValueTree& tree);
void replaceProperties(juce::ValueTree tree, const juce::NamedValueSet& properties);

// Message thread: reads the parameters, the chain entry and the state tree.
SettingsSnapshot captureSettings(VelmoraAudioProcessor& processor);

// Writes each setting that differs from `target` (appearance left alone),
// each parameter as one host gesture; the state's properties and the chain
// entry become the target's. Message thread.
void applySettings(VelmoraAudioProcessor& processor, const SettingsSnapshot& target);
// The same for some parameters, and the properties only when asked.
void applySettings(VelmoraAudioProcessor& processor, const SettingsSnapshot& target,
                   std::span<const int> parameters, bool properties);

// One parameter written as a host gesture, unless it already holds the value.
void writeNormalised(VelmoraAudioProcessor& processor, int index, float normalised);

// A snapshot as a "PARAMETERS" tree in the state's own shape (plain values,
// the chain entry as "selectedPresetId"), and back: values missing or
// unreadable take their defaults, the chain entry is limited to the list.
juce::ValueTree settingsToTree(VelmoraAudioProcessor& processor, const SettingsSnapshot& settings);
SettingsSnapshot settingsFromTree(VelmoraAudioProcessor& processor, juce::ValueTree tree);

} // namespace nuvela
