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

// Settings applied before rendering, in the order they were given.
struct SettingStep
{
    enum class Kind
    {
        parameter, // --set id=value
        chain,     // --chain N|name
        preset     // --preset FILE
    };
    Kind kind;
    ParameterSetting parameter{};
    juce::String chain{};
    juce::File preset{};
};

struct RenderOptions
{
    juce::File input;
    juce::File output;
    std::vector<juce::File> inputs; // --out-dir: every file to render, each to DIR under its own name
    juce::File outDir;
    int jobs = 0; // -j: files rendered at once in a batch; 0 = one per core
    juce::File reference;
    juce::File analysis; // CSV of the published values per block, when set
    juce::File eqCurve;  // CSV of the ten-band EQ's response, when set
    juce::File report;   // PNG picture of the render, when set
    std::vector<SettingStep> steps;
    juce::File savePreset;          // --save-preset: the settings as a chain file
    bool startFromDefaults = false; // --defaults: skip factory chain 1
    bool fit = false;               // --fit: fit the chain to the voice before rendering
    double fitStart = 0.0;          // --fit-start: where the 3 s measurement begins
    int fitVariant = 0;             // --fit-variant: 1..10 after the base fit, 0 none
    bool listChains = false;
    bool listParams = false;  // --list-params
    bool showVersion = false; // --version
    int blockSize = 512;
    int bits = 24;
    bool compensateLatency = true;
    bool showHelp = false;
};

RenderOptions parseArguments(const juce::StringArray& args);

const char* usageText();

} // namespace nuvela::render
