/*
 * Saves and restores the module switches around the master-section switch, keeping the saved copy
 * as properties on the parameter tree's state. Switching on captures the 19 switches, then turns
 * the vocal ones off and the master ones on. Switching off writes the captured values back and
 * deletes them. rewriteMasterSectionStore updates captured entries only while the section is on
 * and a store exists.
 */
#include "chains/MasterSectionSwitch.h"

namespace nuvela::chains
{
namespace
{
// The store's properties in the parameter tree's state: a validity flag and
// one entry per switch.
const juce::Identifier kValid{"masterRestoreValid"};

juce::Identifier storeKey(Param p)
{
    return "masterRestore_" + parameterId(p);
}

bool isOn(juce::AudioProcessorValueTreeState& tree, Param p)
{
    auto* value = tree.getRawParameterValue(parameterId(p));
    // A parameter that is not found reads as off; any value above 0.5 counts as on.
    return value != nullptr && value->load() > 0.5f;
}
} // namespace

void switchMasterSection(juce::AudioProcessorValueTreeState& tree, bool on)
{
    auto& state = tree.state;
    if (on)
    {
        for (auto p : kMasterSectionSwitches)
            state.setProperty(storeKey(p), isOn(tree, p), nullptr);
        // Set only after every entry is stored; it is the flag both later calls check.
        state.setProperty(kValid, true, nullptr);
        for (size_t i = 0; i < kMasterSectionSwitches.size(); ++i)
            writeParameter(tree, kMasterSectionSwitches[i], i < kVocalSwitches ? 0.0f : 1.0f);
        return;
    }

    // With no flag there is nothing to restore, so switching off twice changes no switch.
    if (!bool(state.getProperty(kValid, false)))
        return;
    for (auto p : kMasterSectionSwitches)
        writeParameter(tree, p, bool(state.getProperty(storeKey(p), false)) ? 1.0f : 0.0f);
    state.removeProperty(kValid, nullptr);
    for (auto p : kMasterSectionSwitches)
        state.removeProperty(storeKey(p), nullptr);
}

void rewriteMasterSectionStore(juce::AudioProcessorValueTreeState& tree, std::span<const Param> switches)
{
    if (!isOn(tree, Param::soloMasterOn) || !bool(tree.state.getProperty(kValid, false)))
        return;
    for (auto p : switches)
        if (tree.getRawParameterValue(parameterId(p)) != nullptr)
            tree.state.setProperty(storeKey(p), isOn(tree, p), nullptr);
}

} // namespace nuvela::chains
