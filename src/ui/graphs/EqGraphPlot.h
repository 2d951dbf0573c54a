#pragma once

#include "engine/TenBandEq.h"

#include <juce_graphics/juce_graphics.h>

namespace nuvela::ui
{

// The EQ graph's plot: 20 Hz .. 20 kHz logarithmic across, -18 .. +18 dB up.
struct EqGraphPlot
{
    float left = 0, top = 0, width = 0, height = 0;

    // The plot inside a component's bounds: 44 px of margin left and right,
    // 20 above and below.
    static EqGraphPlot within(juce::Rectangle<int> bounds) noexcept;

    bool isEmpty() const noexcept { return width <= 0.0f || height <= 0.0f; }
    float right() const noexcept { return left + width; }
    float bottom() const noexcept { return top + height; }

    float xOf(float hz) const noexcept; // the frequency's place, limited to the plot
    float yOf(float db) const noexcept; // not limited

    // Mouse mapping: the frequency under x (30 .. 18000 Hz, the bands' own
    // range) and the gain under y (+18 .. -18 dB).
    float frequencyAt(float x) const noexcept;
    float gainAt(float y) const noexcept;
};

// What the graph's curve is made of: the EQ bands as the engine sets them
// (its dynamic cut included) and the cleanup module's low and high cut.
struct EqCurveInputs
{
    TenBandEq::Settings bands{};
    bool eqRuns = true; // false with EQ GLOBAL off: the bands leave the sound as it is
    bool cleanupCutOn = false;
    float lowCutHz = 20.0f, highCutHz = 20000.0f;
    double sampleRate = 44100.0;
};

// The rate the curve is computed at: the processor's, 44.1 kHz before it is
// prepared, never below 8 kHz.
double eqGraphSampleRate(double processorRate) noexcept;

// The curve in dB at a frequency, from the engine's own filter coefficients;
// frequencies at or above half the sample rate read just below it.
double eqGraphCurveDb(const EqCurveInputs& inputs, double hz) noexcept;

} // namespace nuvela::ui
