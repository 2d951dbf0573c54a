/*
 * Captures, compares, applies and stores SettingsSnapshots. captureSettings reads the normalised
 * values, chain entry and state properties. applySettings writes back only what differs, each
 * write as a host gesture. settingsToTree and settingsFromTree convert to and from a tree in the
 * live state's shape, cleaning and completing it with the StateXml helpers. Parameters are
 * addressed by position, which relies on getParameters following Param order.
 */
#include "plugin/SettingsSnapshot.h"

#include "chains/ChainNumbers.h"
#include "plugin/StateXml.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <algorithm>
#include <numeric>

namespace nuvela
{
namespace
{
// Must match the name ProcessorState stores, so A/B slots round-trip through projects.
const juce::Identifier kSelectedPresetId("selectedPresetId");

juce::RangedAudioParameter& rangedParameter(VelmoraAudioProcessor& processor, int index)
{
    // Unchecked cast: every processor parameter must be a ranged one, as the layout creates.
    return *static_cast<juce::RangedAudioParameter*>(processor.getParameters()[index]);
}
} // namespace

juce::NamedValueSet propertiesOf(const juce::ValueTree& tree)
{
    juce::NamedValueSet properties;
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName(i);
        properties.set(name, tree.getProperty(name));
    }
    return properties;
}

void replaceProperties(juce::ValueTree tree, const juce::NamedValueSet& properties)
{
    // Equal sets return early, so listeners see no remove-and-re-add notifications.
    if (propertiesOf(tree) == properties)
        return;
    // Always removes index 0, since each removal shifts the rest down.
    while (tree.getNumProperties() > 0)
        tree.removeProperty(tree.getPropertyName(0), nullptr);
    for (const auto& property : properties)
        tree.setProperty(property.name, property.value, nullptr);
}

bool SettingsSnapshot::operator==(const SettingsSnapshot& other) const
{
    // Appearance parameters are skipped, so a theme change never makes snapshots differ.
    for (int i = 0; i < kNumParameters; ++i)
        if (!isAppearanceParameter(i) && values[size_t(i)] != other.values[size_t(i)])
            return false;
    return chainId == other.chainId && properties == other.properties;
}

SettingsSnapshot captureSettings(VelmoraAudioProcessor& processor)
{
    SettingsSnapshot s;
    const auto& parameters = processor.getParameters();
    for (int i = 0; i < kNumParameters; ++i)
        s.values[size_t(i)] = parameters[i]->getValue();
    s.chainId = processor.selectedPresetId.load();
    s.properties = propertiesOf(processor.parameters.state);
    return s;
}

void writeNormalised(VelmoraAudioProcessor& processor, int index, float normalised)
{
    auto* parameter = processor.getParameters()[index];
    // Exact comparison: an unchanged value sends no gesture and adds nothing to host automation.
    if (parameter->getValue() == normalised)
        return;
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(normalised);
    parameter->endChangeGesture();
}

void applySettings(VelmoraAudioProcessor& processor, const SettingsSnapshot& target,
                   std::span<const int> parameters, bool properties)
{
    // The master-section switch first: changing it writes the switches and
    // its store, which the target's own values and properties then replace.
    constexpr int master = static_cast<int>(Param::soloMasterOn);
    const auto includes = [&](int i)
    { return std::find(parameters.begin(), parameters.end(), i) != parameters.end(); };
    if (includes(master))
        writeNormalised(processor, master, target.values[size_t(master)]);
    if (properties)
        replaceProperties(processor.parameters.state, target.properties);
    // Writes follow the span's order. A duplicate index finds the value already set and writes
    // nothing the second time.
    for (int i : parameters)
        if (i != master && !isAppearanceParameter(i))
            writeNormalised(processor, i, target.values[size_t(i)]);
}

void applySettings(VelmoraAudioProcessor& processor, const SettingsSnapshot& target)
{
    // iota fills {0, 1, 2, …}, every parameter index in order.
    std::array<int, kNumParameters> all{};
    std::iota(all.begin(), all.end(), 0);
    applySettings(processor, target, all, true);
    processor.selectedPresetId = target.chainId;
}

juce::ValueTree settingsToTree(VelmoraAudioProcessor& processor, const SettingsSnapshot& settings)
{
    juce::ValueTree tree(processor.parameters.state.getType());
    for (const auto& property : settings.properties)
        tree.setProperty(property.name, property.value, nullptr);
    // Set after the properties, so it wins over any same-named property.
    tree.setProperty(kSelectedPresetId, settings.chainId, nullptr);
    for (int i = 0; i < kNumParameters; ++i)
    {
        auto& parameter = rangedParameter(processor, i);
        juce::ValueTree child("PARAM");
        child.setProperty("id", parameter.paramID, nullptr);
        // Values are stored plain, as the live state stores them.
        child.setProperty("value", parameter.convertFrom0to1(settings.values[size_t(i)]), nullptr);
        tree.appendChild(child, nullptr);
    }
    return tree;
}

SettingsSnapshot settingsFromTree(VelmoraAudioProcessor& processor, juce::ValueTree tree)
{
    // ValueTree copies share data, so without this the caller's tree would be edited.
    tree = tree.createCopy();
    dropUnreadableValues(tree);
    completeParameterValues(tree, processor.getParameters());

    SettingsSnapshot s;
    for (int i = 0; i < kNumParameters; ++i)
    {
        auto& parameter = rangedParameter(processor, i);
        // The framework binds a parameter to the last child carrying its id.
        juce::ValueTree child;
        // A linear scan per parameter. completeParameterValues has given each parameter a child
        // with a value, so one is always found.
        for (auto c : tree)
            if (c["id"].toString() == parameter.paramID)
                child = c;
        const float plain = static_cast<float>(double(child["value"]));
        s.values[size_t(i)] = parameter.convertTo0to1(plain); // limited to the range
    }
    // A missing entry reads as 2, and out-of-list numbers are clamped, e.g. 999 becomes
    // kLastChainId.
    s.chainId =
        std::clamp(int(tree.getProperty(kSelectedPresetId, 2)), chains::kCustomChainId, chains::kLastChainId);
    // Removed because the live state keeps this only in saved copies; left in, properties would
    // never equal a captured snapshot's.
    tree.removeProperty(kSelectedPresetId, nullptr);
    s.properties = propertiesOf(tree);
    return s;
}

} // namespace nuvela
