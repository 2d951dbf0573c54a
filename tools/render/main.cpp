// nuvela-render: runs the plug-in's processor over an audio file, offline.
#include "AnalysisLog.h"
#include "AudioFiles.h"
#include "EqCurve.h"
#include "FitCommand.h"
#include "InputProtection.h"
#include "OfflineRender.h"
#include "RenderOptions.h"
#include "RenderReport.h"
#include "chains/ChainFiles.h"
#include "chains/FactoryChainData.h"
#include "chains/FactoryChains.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/Palette.h"

#include <cmath>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace
{
using namespace nuvela::render;

struct Levels
{
    float peakDb;
    float rmsDb;
};

Levels measure(const juce::AudioBuffer<float>& audio)
{
    double sum = 0.0;
    float peak = 0.0f;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const float x = audio.getSample(ch, i);
            sum += double(x) * x;
            peak = std::max(peak, std::abs(x));
        }
    const double count = std::max(1, audio.getNumChannels() * audio.getNumSamples());
    const auto toDb = [](double v)
    { return v > 0.0 ? float(std::max(-120.0, 20.0 * std::log10(v))) : -120.0f; };
    return {toDb(peak), toDb(std::sqrt(sum / count))};
}

class ProgressBar
{
public:
    ProgressBar() : enabled(isatty(STDERR_FILENO) != 0) {}
    void update(double fraction)
    {
        const int percent = int(fraction * 100.0);
        if (!enabled || percent == shown)
            return;
        shown = percent;
        const int filled = percent * 40 / 100;
        std::cerr << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(40 - filled), ' ')
                  << "] " << percent << "%" << std::flush;
        if (percent >= 100)
            std::cerr << "\n";
    }

private:
    bool enabled;
    int shown = -1;
};

void printLevels(const char* label, const juce::File& file, const juce::AudioBuffer<float>& audio,
                 double rate)
{
    const auto levels = measure(audio);
    std::cout << label << file.getFullPathName() << "\n"
              << "          " << audio.getNumChannels() << " ch, " << rate << " Hz, "
              << juce::String(audio.getNumSamples() / rate, 2) << " s, peak "
              << juce::String(levels.peakDb, 2) << " dBFS, RMS " << juce::String(levels.rmsDb, 2)
              << " dBFS\n";
}

// Factory chain 1 (as a fresh instance gets when its editor opens) unless
// --defaults, then --chain, --preset and --set in the order given.
void applySettingSteps(nuvela::VelmoraAudioProcessor& processor, const RenderOptions& options)
{
    namespace chains = nuvela::chains;
    if (!options.startFromDefaults)
        chains::applyFactoryChain(processor.parameters, 1);

    for (const auto& step : options.steps)
        switch (step.kind)
        {
        case SettingStep::Kind::parameter:
            applySetting(processor, step.parameter, [](const juce::String& m) { std::cerr << m << "\n"; });
            break;
        case SettingStep::Kind::chain:
        {
            const auto n = chains::findFactoryChain(step.chain);
            if (!n)
                throw RenderError("unknown factory chain '" + step.chain.toStdString() + "' (give 1.." +
                                  std::to_string(chains::kNumFactoryChains) +
                                  " or an exact name; see --list-chains)");
            processor.selectedPresetId = *n + 1;
            chains::applyFactoryChain(processor.parameters, *n);
            break;
        }
        case SettingStep::Kind::preset:
            if (!step.preset.existsAsFile())
                throw RenderError("preset file not found: " + step.preset.getFullPathName().toStdString());
            if (!chains::loadChainFile(processor, step.preset))
                throw RenderError("not a NUVELA chain file (XML with a PARAMETERS root): " +
                                  step.preset.getFullPathName().toStdString());
            break;
        }
}

void savePresetIfAsked(nuvela::VelmoraAudioProcessor& processor, const RenderOptions& options)
{
    namespace chains = nuvela::chains;
    if (options.savePreset != juce::File())
    {
        const auto target = chains::withChainFileExtension(options.savePreset);
        if (!chains::saveChainFile(processor, target))
            throw RenderError("could not save the chain file: " + target.getFullPathName().toStdString());
        std::cerr << "saved chain file " << target.getFullPathName() << "\n";
    }
}

int run(const juce::StringArray& args)
{
    const auto options = parseArguments(args);
    if (options.showHelp)
    {
        std::cout << usageText();
        return 0;
    }
    if (options.listChains)
    {
        for (int n = 1; n <= nuvela::chains::kNumFactoryChains; ++n)
            std::cout << n << "\t" << nuvela::chains::factoryChainName(n) << "\n";
        return 0;
    }

    refuseOutputsThatAreInputs(options);
    const auto input = readAudioFile(options.input, "input");
    juce::AudioBuffer<float> reference;
    if (options.reference != juce::File())
    {
        auto ref = readAudioFile(options.reference, "reference");
        if (ref.sampleRate != input.sampleRate)
            throw RenderError("reference sample rate (" + std::to_string(int(ref.sampleRate)) +
                              " Hz) differs from the input's (" + std::to_string(int(input.sampleRate)) +
                              " Hz)");
        const int shortBy = input.samples.getNumSamples() - ref.samples.getNumSamples();
        reference = std::move(ref.samples);
        if (shortBy > 0)
        {
            std::cerr << "note: the reference is " << juce::String(shortBy / input.sampleRate, 2)
                      << " s shorter than the input; silence is used after its end\n";
        }
    }

    for (const auto& [file, what] :
         {std::pair{options.analysis, "analysis"}, std::pair{options.eqCurve, "EQ curve"},
          std::pair{options.report, "report"}})
        if (file != juce::File() && !file.getParentDirectory().isDirectory())
            throw RenderError(std::string(what) +
                              " folder does not exist: " + file.getFullPathName().toStdString());

    juce::ScopedJuceInitialiser_GUI framework;
    nuvela::VelmoraAudioProcessor processor;
    applySettingSteps(processor, options);
    if (options.fit)
        fitToVoice(
            processor, [&](nuvela::VelmoraAudioProcessor& p) { applySettingSteps(p, options); }, options,
            input.samples, reference, input.sampleRate, std::cout);
    savePresetIfAsked(processor, options);

    ProgressBar bar;
    AnalysisLog log;
    const bool logging = options.analysis != juce::File();
    std::optional<RenderReport> report;
    if (options.report != juce::File())
        report.emplace(processor.parameters, input.samples.getNumSamples() / input.sampleRate);
    const double blockSeconds = options.blockSize / input.sampleRate;
    const auto result = renderOffline(
        processor, input.samples, reference, input.sampleRate, options.blockSize, options.compensateLatency,
        [&](double f) { bar.update(f); },
        [&](double seconds)
        {
            if (logging)
                log.addRow(seconds, processor.published);
            if (report)
                report->afterBlock(processor.published, seconds, blockSeconds);
        });

    writeWavAtomically(options.output, result.output, input.sampleRate, options.bits);
    if (logging)
        writeTextAtomically(options.analysis, log.text());
    if (options.eqCurve != juce::File())
        writeTextAtomically(options.eqCurve, eqCurveCsv(processor, input.sampleRate));
    if (report)
    {
        const int chain = processor.selectedPresetId.load();
        const auto chainName =
            chain >= 2 ? nuvela::chains::factoryChainName(chain - 1) : juce::String("Personalizado");
        nuvela::ui::selectPalette(
            juce::roundToInt(processor.parameters.getRawParameterValue("uiThemeIndex")->load()));
        writePngAtomically(options.report, report->draw(chainName, options.input.getFileName()));
    }

    printLevels("input:    ", options.input, input.samples, input.sampleRate);
    printLevels("output:   ", options.output, result.output, input.sampleRate);
    std::cout << "latency:  " << result.latency << " samples"
              << (options.compensateLatency ? " (compensated)" : " (kept in the output)") << "\n";
    const double audioSeconds = result.output.getNumSamples() / input.sampleRate;
    std::cout << "speed:    " << juce::String(audioSeconds / std::max(1e-9, result.processingSeconds), 1)
              << " x real time\n";
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    try
    {
        return run(args);
    }
    catch (const RenderError& error)
    {
        std::cerr << "nuvela-render: " << error.what() << "\n";
        if (args.isEmpty())
            std::cerr << usageText();
        return 1;
    }
    catch (const std::exception& error)
    {
        std::cerr << "nuvela-render: unexpected failure: " << error.what() << "\n";
        return 2;
    }
}
