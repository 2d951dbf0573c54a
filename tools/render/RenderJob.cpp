/*
 * Renders one input file from start to finish. renderFile checks that no output would overwrite an
 * input, then reads the input and the optional Reference. It builds a processor and applies the
 * setting steps, plus the voice fit when asked, and saves a preset if requested. It then runs
 * renderOffline and fills the analysis log and the report block by block. The WAV, text and PNG
 * outputs are written after the render, followed by levels, latency and speed on out, while
 * warnings and notes go to err.
 */
#include "RenderJob.h"

#include "AnalysisLog.h"
#include "AudioFiles.h"
#include "EqCurve.h"
#include "FitCommand.h"
#include "InputProtection.h"
#include "OfflineRender.h"
#include "RenderReport.h"
#include "chains/ChainFiles.h"
#include "chains/FactoryChainData.h"
#include "chains/FactoryChains.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/look/Palette.h"

#include <cmath>
#include <optional>

namespace nuvela::render
{
namespace
{

struct Levels
{
    float peakDb;
    float rmsDb;
};

// Peak and RMS over all channels together; e.g. a full-scale square wave gives 0 dBFS for both,
// and silence or an empty buffer gives the -120 dB floor.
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
    // At least 1, so an empty buffer gives 0/1 instead of dividing by zero.
    const double count = std::max(1, audio.getNumChannels() * audio.getNumSamples());
    const auto toDb = [](double v)
    { return v > 0.0 ? float(std::max(-120.0, 20.0 * std::log10(v))) : -120.0f; };
    return {toDb(peak), toDb(std::sqrt(sum / count))};
}

void printLevels(std::ostream& out, const char* label, const juce::File& file,
                 const juce::AudioBuffer<float>& audio, double rate)
{
    const auto levels = measure(audio);
    out << label << file.getFullPathName() << "\n"
        << "          " << audio.getNumChannels() << " ch, " << rate << " Hz, "
        << juce::String(audio.getNumSamples() / rate, 2) << " s, peak " << juce::String(levels.peakDb, 2)
        << " dBFS, RMS " << juce::String(levels.rmsDb, 2) << " dBFS\n";
}

// Factory chain 1 (as a fresh instance gets when its editor opens) unless
// --defaults, then --chain, --preset and --set in the order given.
void applySettingSteps(nuvela::VelmoraAudioProcessor& processor, const RenderOptions& options,
                       std::ostream& err)
{
    namespace chains = nuvela::chains;
    // The factory chain goes in before any step, so every later step overrides it.
    if (!options.startFromDefaults)
        chains::applyFactoryChain(processor.parameters, 1);

    for (const auto& step : options.steps)
        switch (step.kind)
        {
        case SettingStep::Kind::parameter:
            applySetting(processor, step.parameter, [&err](const juce::String& m) { err << m << "\n"; });
            break;
        case SettingStep::Kind::chain:
        {
            const auto n = chains::findFactoryChain(step.chain);
            if (!n)
                throw RenderError("unknown factory chain '" + step.chain.toStdString() + "' (give 1.." +
                                  std::to_string(chains::kNumFactoryChains) +
                                  " or an exact name; see --list-chains)");
            // selectedPresetId is what the report later reads back to name the chain.
            processor.selectedPresetId = chains::chainIdOf(*n);
            chains::applyFactoryChain(processor.parameters, *n);
            break;
        }
        case SettingStep::Kind::preset:
            if (!step.preset.existsAsFile())
                throw RenderError("preset file not found: " + step.preset.getFullPathName().toStdString());
            {
                const auto loaded = chains::loadChainFile(processor, step.preset);
                if (!loaded)
                    throw RenderError("not a NUVELA chain file (XML with a PARAMETERS root): " +
                                      step.preset.getFullPathName().toStdString());
                // A chain file whose values are partly non-numeric still loads; the count only
                // picks the singular or plural wording of the warning.
                if (loaded.ignoredValues > 0)
                    err << "warning: " << loaded.ignoredValues
                        << (loaded.ignoredValues == 1 ? " value" : " values") << " in "
                        << step.preset.getFullPathName() << " not a number; "
                        << (loaded.ignoredValues == 1 ? "that parameter keeps its"
                                                      : "those parameters keep their")
                        << " default\n";
                break;
            }
        }
}

void savePresetIfAsked(nuvela::VelmoraAudioProcessor& processor, const RenderOptions& options,
                       std::ostream& err)
{
    namespace chains = nuvela::chains;
    if (options.savePreset != juce::File())
    {
        // The extension is added before saving, matching the name refuseOutputsThatAreInputs
        // checked.
        const auto target = chains::withChainFileExtension(options.savePreset);
        if (!chains::saveChainFile(processor, target))
            throw RenderError("could not save the chain file: " + target.getFullPathName().toStdString());
        err << "saved chain file " << target.getFullPathName() << "\n";
    }
}

} // namespace

void renderFile(const RenderOptions& options, std::ostream& out, std::ostream& err,
                const std::function<void(double)>& progress)
{
    // Runs before any file is read or written, so a refused render leaves every file untouched.
    refuseOutputsThatAreInputs(options);
    const auto input = readAudioFile(options.input, "input");
    juce::AudioBuffer<float> reference;
    if (options.reference != juce::File())
    {
        auto ref = readAudioFile(options.reference, "reference");
        // The rates must match exactly because both buffers are fed sample for sample into the
        // same blocks.
        if (ref.sampleRate != input.sampleRate)
            throw RenderError("reference sample rate (" + std::to_string(int(ref.sampleRate)) +
                              " Hz) differs from the input's (" + std::to_string(int(input.sampleRate)) +
                              " Hz)");
        // Positive only when the Reference is shorter; fillBlock pads it with silence, and the
        // note tells the user so.
        const int shortBy = input.samples.getNumSamples() - ref.samples.getNumSamples();
        reference = std::move(ref.samples);
        if (shortBy > 0)
        {
            err << "note: the reference is " << juce::String(shortBy / input.sampleRate, 2)
                << " s shorter than the input; silence is used after its end\n";
        }
    }

    // The folders for the extra outputs are checked before rendering, so a missing folder fails
    // before the whole input is processed.
    for (const auto& [file, what] :
         {std::pair{options.analysis, "analysis"}, std::pair{options.eqCurve, "EQ curve"},
          std::pair{options.report, "report"}})
        if (file != juce::File() && !file.getParentDirectory().isDirectory())
            throw RenderError(std::string(what) +
                              " folder does not exist: " + file.getFullPathName().toStdString());

    nuvela::VelmoraAudioProcessor processor;
    applySettingSteps(processor, options, err);
    // setUp repeats the same setting steps on the fit's own processor, so measuring starts from
    // the settings the render uses.
    if (options.fit)
        fitToVoice(
            processor, [&](nuvela::VelmoraAudioProcessor& p) { applySettingSteps(p, options, err); }, options,
            input.samples, reference, input.sampleRate, out);
    // Saved after the fit, so the preset holds the fitted values.
    savePresetIfAsked(processor, options, err);

    AnalysisLog log;
    const bool logging = options.analysis != juce::File();
    std::optional<RenderReport> report;
    if (options.report != juce::File())
        report.emplace(processor.parameters, input.samples.getNumSamples() / input.sampleRate);
    // One block's duration, passed to the report with each block's start time.
    const double blockSeconds = options.blockSize / input.sampleRate;
    const auto result = renderOffline(
        processor, input.samples, reference, input.sampleRate, options.blockSize, options.compensateLatency,
        [&](double f)
        {
            if (progress)
                progress(f);
        },
        [&](double seconds)
        {
            // processor.published is read after each block, so each row and report entry reflects
            // that block.
            if (logging)
                log.addRow(seconds, processor.published);
            if (report)
                report->afterBlock(processor.published, seconds, blockSeconds);
        });

    // The WAV is written first; a failure writing a later file still leaves it in place.
    writeWavAtomically(options.output, result.output, input.sampleRate, options.bits);
    if (logging)
        writeTextAtomically(options.analysis, log.text());
    if (options.eqCurve != juce::File())
        writeTextAtomically(options.eqCurve, eqCurveCsv(processor, input.sampleRate));
    if (report)
    {
        const int chain = processor.selectedPresetId.load();
        // Ids of 2 and above name a factory chain through id - 1; lower ids are labelled
        // "Personalizado".
        const auto chainName =
            chain >= 2 ? nuvela::chains::factoryChainName(chain - 1) : juce::String("Personalizado");
        // The palette follows the uiThemeIndex parameter before drawing, so the report uses the
        // theme the settings chose.
        nuvela::ui::selectPalette(
            juce::roundToInt(processor.parameters.getRawParameterValue("uiThemeIndex")->load()));
        writePngAtomically(options.report, report->draw(chainName, options.input.getFileName()));
    }

    printLevels(out, "input:    ", options.input, input.samples, input.sampleRate);
    printLevels(out, "output:   ", options.output, result.output, input.sampleRate);
    out << "latency:  " << result.latency << " samples"
        << (options.compensateLatency ? " (compensated)" : " (kept in the output)") << "\n";
    // Output duration divided by processing time, with the time floored at 1e-9 s; 60 s rendered
    // in 2 s prints "30.0 x real time".
    const double audioSeconds = result.output.getNumSamples() / input.sampleRate;
    out << "speed:    " << juce::String(audioSeconds / std::max(1e-9, result.processingSeconds), 1)
        << " x real time\n";
}

} // namespace nuvela::render
