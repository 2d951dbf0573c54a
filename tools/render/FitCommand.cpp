/*
 * Runs the voice-fit step of a render and prints what it found. fitToVoice gives a separate
 * processor the same settings through setUp and measures the voice on it. It turns the no-voice
 * and too-short outcomes into RenderErrors. On success it writes the base fit, and optionally one
 * variant, into the processor that will render. printMeasures and printWrites format the report
 * lines.
 */
#include "FitCommand.h"

#include "TickFeed.h"
#include "VoiceFitRun.h"
#include "fit/VoiceFitTexts.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::render
{
namespace
{
// Two decimals with the unit, e.g. 1.5 becomes "1.50 s".
juce::String seconds(double s)
{
    return juce::String(s, 2) + " s";
}

juce::String db(float v, const char* unit = " dB")
{
    return juce::String(v, 1) + unit;
}

void printMeasures(const fit::VoiceFitMeasures& m, double from, std::ostream& out)
{
    // The instrumental line prints a fixed phrase instead of a level when the measures report no
    // instrumental.
    out << "fit:      measured 3 s of voice from " << seconds(from) << "\n"
        << "          level " << db(m.level, " dBFS") << ", bass " << db(m.bass) << ", sibilance "
        << db(m.sibilance) << ", phrase variation " << db(m.variation) << "\n"
        << "          tilt: bass " << db(m.bassTilt) << ", presence " << db(m.presenceTilt) << ", air "
        << db(m.airTilt) << "\n"
        << "          instrumental "
        << (m.hasInstrumental() ? db(m.instrumental, " dBFS") : juce::String("not heard on the Reference"))
        << "\n";
}

// Each write as the parameter now holds it (its range and step applied).
void printWrites(const char* heading, juce::AudioProcessorValueTreeState& tree,
                 const fit::ParameterWrites& writes, std::ostream& out)
{
    out << heading << "\n";
    for (const auto& w : writes)
    {
        auto* parameter = tree.getParameter(parameterId(w.parameter));
        out << "          " << parameterId(w.parameter) << " = " << parameter->getCurrentValueAsText();
        const auto unit = parameter->getLabel();
        if (unit.isNotEmpty())
            out << " " << unit;
        out << "\n";
    }
}
} // namespace

void fitToVoice(VelmoraAudioProcessor& processor, const std::function<void(VelmoraAudioProcessor&)>& setUp,
                const RenderOptions& options, const juce::AudioBuffer<float>& input,
                const juce::AudioBuffer<float>& reference, double sampleRate, std::ostream& out)
{
    // A fresh instance given the same setting steps through setUp; only the resulting parameter
    // writes reach processor.
    VelmoraAudioProcessor measuring;
    setUp(measuring);
    const auto run =
        measureVoiceFit(measuring, input, reference, sampleRate, options.blockSize, options.fitStart);
    // The requested start converted from ticks to seconds, used only in the error texts; pressTick
    // below is where measuring actually began.
    const double fromSeconds = pressTickFor(options.fitStart) / kTicksPerSecond;
    using Outcome = OfflineVoiceFit::Outcome;
    if (run.outcome == Outcome::noVoice)
        throw RenderError("no voice to fit in the 3 s from " + seconds(fromSeconds).toStdString() +
                          " (input level at most " + db(run.loudestLevel, " dBFS").toStdString() +
                          ", a voice needs -65 dBFS); nothing rendered");
    // The start named is the later of the requested start and the run's press point, e.g. a 2 s
    // input measured from 1.5 s reports "before 3 s of voice from 1.50 s".
    if (run.outcome == Outcome::tooShort)
        throw RenderError("the input ends at " + seconds(input.getNumSamples() / sampleRate).toStdString() +
                          ", before 3 s of voice from " +
                          seconds(std::max(fromSeconds, run.pressTick / kTicksPerSecond)).toStdString() +
                          " could be measured");

    const double pressSeconds = run.pressTick / kTicksPerSecond;
    printMeasures(run.fit.measures(), pressSeconds, out);
    const auto base = run.fit.baseFit();
    // The base fit is applied first; a variant's writes come afterwards and take precedence
    // wherever both set a parameter.
    fit::applyParameterWrites(processor.parameters, base);
    printWrites("          wrote (base fit):", processor.parameters, base, out);
    // fitVariant counts from 1 while the fit's variants are indexed from 0, so fitVariant 2 picks
    // variant(1) and 0 applies only the base fit.
    if (options.fitVariant >= 1)
    {
        const auto variant = run.fit.variant(options.fitVariant - 1);
        fit::applyParameterWrites(processor.parameters, variant);
        const auto heading =
            "          wrote (" + fit::recommendationText(options.fitVariant - 1, run.fit.measures()) + "):";
        printWrites(heading.toRawUTF8(), processor.parameters, variant, out);
    }
}

} // namespace nuvela::render
