#pragma once

#include "plugin/Parameters.h"

#include <array>
#include <string_view>
#include <vector>

namespace nuvela
{
struct PublishedValues;
}

namespace nuvela::fit
{

// What one refresh tick samples of the values the audio thread publishes.
struct VoiceFitSample
{
    float level = -90.0f;     // voice input RMS, dBFS
    float bass = -90.0f;      // below 180 Hz, dBFS
    float sibilance = -90.0f; // above 5 kHz, dBFS
    float variation = 0.0f;   // level against its slow average, dB
    float reference = -90.0f; // Reference bus RMS, dBFS
    std::array<float, 10> bands{};

    static VoiceFitSample read(const PublishedValues& published) noexcept;
};

// The means of one completed measurement, in dB.
struct VoiceFitMeasures
{
    float level = 0.0f;          // mean input level, dBFS
    float bass = 0.0f;           // mean of bass level - level
    float instrumental = -90.0f; // mean Reference level, or -90 when none was heard
    float sibilance = 0.0f;      // mean of sibilance level - level
    float variation = 0.0f;      // mean absolute phrase variation
    float bassTilt = 0.0f, presenceTilt = 0.0f, airTilt = 0.0f; // spectral balance, within +-18

    bool hasInstrumental() const noexcept { return instrumental > -80.0f; }
};

// One variant of the fit: its name and the offsets added to the computed values.
struct VoiceVariant
{
    std::string_view name; // UTF-8
    float warmth, presence, air, threshold, ratio, deEsser, highPass;
};

inline constexpr std::array<VoiceVariant, 10> kVoiceVariants{{
    {"RECOMENDADO", 0, 0, 0, 0, 0, 0, 0},
    {"LIMPIEZA DE GRAVES", -1, -0.2f, 0, 0, 0, 0, 18},
    {"CONTROL DE S", 0, 0, -0.8f, 0, 0, 2, 0},
    {"DIN\xc3\x81MICA FIRME", 0, 0, 0, -2, 0.8f, 0, 0},
    {"C\xc3\x81LIDA", 1.5f, -0.5f, -0.5f, 0, 0, 0, -4},
    {"M\xc3\x81S PRESENCIA", -0.2f, 1.5f, 0.3f, 0, 0, 0.3f, 0},
    {"AIRE CONTROLADO", -0.2f, 0.3f, 1.4f, 0, 0, 0.8f, 0},
    {"NATURAL", 0.3f, 0.2f, 0.2f, 0.5f, 0, 0, 0},
    {"\xc3\x8dNTIMA", 0.8f, -0.8f, -0.8f, 0.5f, -0.2f, 0, -2},
    {"VOZ ABIERTA", -0.2f, 0.8f, 0.8f, -0.5f, 0.2f, 0.5f, 0},
}};

// A plain value for one parameter; switches take 1 for on.
struct ParameterWrite
{
    Param parameter;
    float value;
};
using ParameterWrites = std::vector<ParameterWrite>;

// "Fit to my voice": averages 90 ticks of published analysis values, then
// computes a base fit and ten variants. It holds no parameters itself, so the
// editor and the command-line renderer run the same arithmetic.
class VoiceFit
{
public:
    static constexpr int kTicks = 90;
    static constexpr float kNoVoiceBelowDb = -65.0f;
    static constexpr float kReferenceHeardAboveDb = -80.0f;

    // The press: starts (or restarts) a measurement unless the input level
    // says there is no voice, in which case nothing changes and it returns false.
    bool start(float inputLevel) noexcept;

    // One tick of the measurement; true when this tick completed it.
    bool tick(const VoiceFitSample& sample) noexcept;

    bool running() const noexcept { return isRunning; }
    bool hasResult() const noexcept { return resultValid; }
    int ticksLeft() const noexcept { return remaining; }
    float progress() const noexcept; // 0..1
    // Shown while measuring: 2 after the first tick, 99 on the last.
    int progressPercent() const noexcept { return 100 - remaining * 100 / kTicks; }
    const VoiceFitMeasures& measures() const noexcept { return measured; }

    // Written when a measurement completes.
    ParameterWrites baseFit() const;
    // Variant index 0..9; empty without a valid result or for another index.
    ParameterWrites variant(int index) const;

private:
    void finish() noexcept;

    bool isRunning = false;
    bool resultValid = false;
    int remaining = kTicks;
    VoiceFitMeasures measured;
    float sumLevel = 0, sumBass = 0, sumSibilance = 0, sumVariation = 0;
    double sumReferencePower = 0.0;
    int referenceCount = 0;
    std::array<float, 10> bandSums{};
    int tickCount = 0;
};

// Writes each value through the tree as a host sees it, in order.
void applyParameterWrites(juce::AudioProcessorValueTreeState& tree, const ParameterWrites& writes);

} // namespace nuvela::fit
