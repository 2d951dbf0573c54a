#pragma once

#include "plugin/VelmoraAudioProcessor.h"

#include <memory>

// A processor set up the way a host would: bus layout, prepare, parameters
// written through the host-notifying path.
struct ProcessorHarness
{
    explicit ProcessorHarness(int mainChannels = 2, int referenceChannels = 0, double sampleRate = 48000.0,
                              int maxBlock = 512);

    void set(const char* id, float plainValue);
    // Processes main (and optional reference) channels in place.
    void process(juce::AudioBuffer<float>& buffer);
    // Allocates a buffer laid out as the processor expects: main channels, then Reference.
    juce::AudioBuffer<float> makeBuffer(int numSamples) const;

    std::unique_ptr<nuvela::VelmoraAudioProcessor> processor;
    int mainChannels;
    int referenceChannels;
};

// Sets every module switch off, so only the output stage runs.
void switchEverythingOff(ProcessorHarness& h);

// Flat master-colour gains and no harmonics, so the master section (which
// forces the colour on) leaves the level alone.
void neutralMasterColour(ProcessorHarness& h);
