#pragma once

// The bus layouts a host may offer and whether the plug-in accepts each one;
// checked in-process and through the built VST3 alike.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

inline juce::AudioProcessor::BusesLayout
busesLayout(juce::AudioChannelSet in, juce::AudioChannelSet reference, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(in);
    layout.inputBuses.add(reference);
    layout.outputBuses.add(out);
    return layout;
}

// Through VST3 a disabled bus is deactivated by the host, never offered to the
// plug-in, so the all-disabled layout is only checked in-process.
inline void expectDocumentedBusLayouts(juce::AudioProcessor& processor, bool throughVst3 = false)
{
    using Set = juce::AudioChannelSet;
    const struct
    {
        Set in, reference, out;
        bool accepted;
    } cases[] = {
        {Set::mono(), Set::disabled(), Set::mono(), true},
        {Set::stereo(), Set::disabled(), Set::stereo(), true},
        {Set::stereo(), Set::mono(), Set::stereo(), true},
        {Set::stereo(), Set::stereo(), Set::stereo(), true},
        {Set::mono(), Set::stereo(), Set::mono(), true},
        {Set::mono(), Set::disabled(), Set::stereo(), false},
        {Set::stereo(), Set::disabled(), Set::mono(), false},
        {Set::disabled(), Set::disabled(), Set::disabled(), false},
        {Set::create5point1(), Set::disabled(), Set::create5point1(), false},
        {Set::stereo(), Set::create5point1(), Set::stereo(), false},
    };
    for (const auto& c : cases)
    {
        if (throughVst3 && c.in.isDisabled())
            continue;
        EXPECT_EQ(processor.checkBusesLayoutSupported(busesLayout(c.in, c.reference, c.out)), c.accepted)
            << c.in.getDescription() << " / " << c.reference.getDescription() << " -> "
            << c.out.getDescription();
    }
}
