#pragma once

#include "engine/PublishedValues.h"
#include "ui/graphs/LimiterGraph.h"
#include "ui/graphs/VoiceAnalysisGraph.h"
#include "ui/graphs/VoiceAnalysisMonitor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace nuvela::render
{

// A picture of a render, drawn by the editor's own display components: the
// take's meters and its input and output spectra (averaged over the voiced
// part), its level and the limiter's bands across the whole take.
class RenderReport
{
public:
    RenderReport(juce::AudioProcessorValueTreeState& tree, double inputSeconds);

    // After each processed block, with the block's start time and length.
    void afterBlock(const PublishedValues& live, double startSeconds, double blockSeconds);
    // The finished picture, titled with the chain and the input file.
    juce::Image draw(const juce::String& chainName, const juce::String& fileName);

private:
    double inputSeconds, pushInterval, nextPush = 0.0;
    PublishedValues shown; // what the components read
    ui::VoiceAnalysisMonitor monitor;
    ui::LevelHistory levels{shown};
    ui::VoiceAnalysisGraph graph;
    ui::LimiterGraph limiter;

    // Sums over the voiced blocks (power for levels), for the averages shown.
    struct Sums
    {
        int blocks = 0;
        double input = 0, bass = 0, sibilance = 0, variation = 0;
        float peak = -100.0f;
        std::array<double, 10> in{}, out{};
    };
    Sums voiced, all;
};

} // namespace nuvela::render
