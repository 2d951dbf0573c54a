#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace nuvela::render
{

// A problem with what the user asked for: reported as one line, exit code 1.
struct RenderError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct ParameterSetting
{
    juce::String id;
    juce::String value;
};

struct RenderOptions
{
    juce::File input;
    juce::File output;
    juce::File reference;
    juce::File analysis; // CSV of the published values per block, when set
    std::vector<ParameterSetting> settings;
    int blockSize = 512;
    int bits = 24;
    bool compensateLatency = true;
    bool showHelp = false;
};

RenderOptions parseArguments(const juce::StringArray& args);

const char* usageText();

} // namespace nuvela::render
