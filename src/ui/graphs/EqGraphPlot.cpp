/*
 * Maps between the EQ graph's pixels and its axes, and evaluates the curve the graph draws.
 * Frequency runs logarithmically from 20 Hz to 20 kHz across the plot and gain runs linearly from
 * -18 to +18 dB up it, with inverse mappings for the mouse. eqGraphCurveDb adds the engine's band
 * response and, when it is on, the cleanup cut.
 */
#include "ui/graphs/EqGraphPlot.h"

#include "engine/ModuleBandLimits.h"

#include <algorithm>
#include <cmath>

namespace nuvela::ui
{

EqGraphPlot EqGraphPlot::within(juce::Rectangle<int> bounds) noexcept
{
    const auto b = bounds.toFloat();
    return {b.getX() + 44.0f, b.getY() + 20.0f, std::max(b.getWidth() - 88.0f, 0.0f),
            std::max(b.getHeight() - 40.0f, 0.0f)};
}

float EqGraphPlot::xOf(float hz) const noexcept
{
    // This is the base-1000 log of hz / 20. For example, 20 Hz lands at the left edge, about 632
    // Hz halfway, and 20 kHz at the right.
    return left + width * std::clamp(std::log(hz / 20.0f) / std::log(1000.0f), 0.0f, 1.0f);
}

float EqGraphPlot::yOf(float db) const noexcept
{
    return bottom() + (db + 18.0f) / 36.0f * (top - bottom());
}

float EqGraphPlot::frequencyAt(float x) const noexcept
{
    const float u = width > 0.0f ? std::clamp((x - left) / width, 0.0f, 1.0f) : 0.0f;
    return std::clamp(20.0f * std::pow(1000.0f, u), 30.0f, 18000.0f);
}

float EqGraphPlot::gainAt(float y) const noexcept
{
    const float v = height > 0.0f ? std::clamp((y - top) / height, 0.0f, 1.0f) : 0.5f;
    return 18.0f - 36.0f * v;
}

double eqGraphSampleRate(double processorRate) noexcept
{
    // A zero, negative, infinite or NaN rate falls back to 44.1 kHz.
    const double fs = processorRate > 0.0 && std::isfinite(processorRate) ? processorRate : 44100.0;
    return std::max(fs, 8000.0);
}

double eqGraphCurveDb(const EqCurveInputs& in, double hz) noexcept
{
    const double f = std::min(hz, 0.4999 * in.sampleRate);
    double db = in.eqRuns ? TenBandEq::settingsResponseDb(in.bands, f, in.sampleRate) : 0.0;
    if (in.cleanupCutOn)
        db += ModuleBandLimits::responseDb(in.lowCutHz, in.highCutHz, f, in.sampleRate);
    return std::isfinite(db) ? db : 0.0;
}

} // namespace nuvela::ui
