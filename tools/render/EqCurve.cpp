/*
 * Samples the master EQ's static response on a logarithmic grid and formats it as CSV text, giving
 * 0 dB at every point when the EQ is not running.
 */
#include "EqCurve.h"

#include "plugin/VelmoraAudioProcessor.h"

#include <cmath>

namespace nuvela::render
{

juce::String eqCurveCsv(const VelmoraAudioProcessor& processor, double sampleRate)
{
    const auto settings = processor.masterEqSettings(false, sampleRate);
    const bool running = processor.masterEqRuns();

    juce::String csv = "frequency_hz,gain_db\n";
    // Kept just below Nyquist: at 32 kHz the top is 15968 Hz, at 48 kHz it is 20000 Hz.
    const double top = std::min(20000.0, 0.499 * sampleRate);
    constexpr int points = 256;
    for (int i = 0; i < points; ++i)
    {
        // Each step multiplies the frequency by the same ratio, so point 0 is 20 Hz and point 255
        // is top.
        const double hz = 20.0 * std::pow(top / 20.0, double(i) / (points - 1));
        const double db = running ? TenBandEq::settingsResponseDb(settings, hz, sampleRate) : 0.0;
        csv << juce::String(hz, 2) << "," << juce::String(db, 4) << "\n";
    }
    return csv;
}

} // namespace nuvela::render
