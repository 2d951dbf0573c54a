/*
 * Looks up the chosen preset, moving an out-of-range ID to the first or last preset, and writes
 * its amount, tone and mix through writeParameter.
 */
#include "ui/widgets/ExciterStyles.h"

#include "plugin/Parameters.h"

namespace nuvela::ui
{

void applyExciterStyle(juce::AudioProcessorValueTreeState& tree, int selectedId)
{
    const auto& preset = kExciterPresets[static_cast<size_t>(juce::jlimit(0, 4, selectedId - 1))];
    writeParameter(tree, Param::exciterAmount, preset.amount);
    writeParameter(tree, Param::exciterTone, preset.tone);
    writeParameter(tree, Param::exciterMix, preset.mix);
}

} // namespace nuvela::ui
