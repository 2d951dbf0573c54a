/*
 * Builds the plugin's parameters from the kParameterSpecs table and gives both threads access to
 * them. createParameterLayout turns each spec into a JUCE parameter of its kind, in table order,
 * so a parameter's position matches its Param value. writeParameter is the message-thread write
 * path. ParameterReader is the audio-thread read path and must be built from a tree made with this
 * layout.
 */
#include "plugin/Parameters.h"

namespace nuvela
{
namespace
{
juce::String toString(std::string_view text)
{
    return juce::String(text.data(), text.size());
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter(const ParameterSpec& s)
{
    // Every parameter carries version hint 1.
    const juce::ParameterID id{toString(s.id), 1};
    const auto name = toString(s.name);

    switch (s.kind)
    {
    case ParamKind::Float:
        return std::make_unique<juce::AudioParameterFloat>(
            id, name, juce::NormalisableRange<float>(s.min, s.max, s.step, s.skew, false), s.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel(toString(s.label)));
    case ParamKind::Bool:
        // Any default above 0.5 is on; the bool entries store exactly 1 or 0.
        return std::make_unique<juce::AudioParameterBool>(id, name, s.defaultValue > 0.5f);
    case ParamKind::Choice:
    {
        juce::StringArray choices;
        for (auto choice : s.choices)
            choices.add(toString(choice));
        // The default is a choice index, rounded: 2.0 selects the third entry.
        return std::make_unique<juce::AudioParameterChoice>(id, name, choices,
                                                            juce::roundToInt(s.defaultValue));
    }
    case ParamKind::Int:
        return std::make_unique<juce::AudioParameterInt>(
            id, name, juce::roundToInt(s.min), juce::roundToInt(s.max), juce::roundToInt(s.defaultValue));
    }
    // Only reached with a kind outside the four handled; layout.add then gets an empty pointer.
    jassertfalse;
    return {};
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& s : kParameterSpecs)
        layout.add(makeParameter(s));
    return layout;
}

void writeParameter(juce::AudioProcessorValueTreeState& tree, Param p, float plainValue)
{
    // With skew 1, a range of 0..10 and a plain 5 this sends 0.5.
    if (auto* parameter = tree.getParameter(parameterId(p)))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
}

ParameterReader::ParameterReader(juce::AudioProcessorValueTreeState& tree)
{
    // raw and kParameterSpecs both hold kNumParameters entries, so slot i serves Param i.
    for (size_t i = 0; i < raw.size(); ++i)
    {
        raw[i] = tree.getRawParameterValue(toString(kParameterSpecs[i].id));
        jassert(raw[i] != nullptr);
    }
}

} // namespace nuvela
