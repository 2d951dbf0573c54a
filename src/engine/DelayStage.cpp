/*
 * A stereo echo in which each block takes its delay, repeat gain and repeat filter from one style
 * row. Each sample then reads each channel's echo, low-passes it and writes it back with the dry
 * input. Last, the echoes are coloured with tanh and added to the block. prepare must size the
 * line before process runs. Ducking is computed once per block and only exposed through
 * duckingGain, while process applies just the wet level it is handed.
 */
#include "engine/DelayStage.h"

#include "engine/Primitives.h"
#include "engine/VectorMath.h"

namespace nuvela
{
namespace
{
constexpr int kChunk = 256; // samples per pass, on the stack

const DelayStyle& styleRow(int style) noexcept
{
    // Style numbers outside 0..9 use the first or last row.
    return kDelayStyleTable[size_t(std::clamp(style, 0, 9))];
}
} // namespace

float DelayStage::delaySamples(float timeMs, int style, double sampleRate) noexcept
{
    const float fs = float(sampleRate);
    // For 500 ms, style 8 (factor 0.28) at 48 kHz: 500 · 0.28 · 48 = 6720 samples; results stay
    // between one sample and one second.
    return clamp(1.0f, fs, timeMs * styleRow(style).timeFactor * fs / 1000.0f);
}

float DelayStage::feedbackGain(float feedback, int style) noexcept
{
    // Feedback 0.9 with style 7 (factor 1.12) gives 1.008, held to 0.88 so the loop gain stays
    // below one.
    return clamp(0.0f, 0.88f, feedback * styleRow(style).feedbackFactor);
}

void DelayStage::prepare(double sampleRate)
{
    line.prepare(int(sampleRate));
    wetFilter = {};
    duckGain = 1.0f;
}

void DelayStage::clearLine() noexcept
{
    line.reset();
    duckGain = 1.0f;
}

void DelayStage::clearAll() noexcept
{
    clearLine();
    wetFilter = {};
}

void DelayStage::updateDucking(float inputLevelDb, int numSamples, const Ducking& ducking,
                               double sampleRate) noexcept
{
    const float fs = float(sampleRate);
    // Input at −48 dB or lower gives 0, at −18 dB or higher 1, linear between: −33 dB gives 0.5.
    const float loudness = clamp(0.0f, 1.0f, (inputLevelDb + 48.0f) / 30.0f);
    const float depth =
        ducking.on ? std::max(ducking.depthPercent, ducking.smart ? 55.0f : 0.0f) / 100.0f : 0.0f;
    const float target = 1.0f - depth * loudness;
    const float fast = std::exp(-float(numSamples) / std::max(1.0f, 0.012f * fs));
    const float tail = std::exp(-float(numSamples) / std::max(1.0f, fs * ducking.tailMs / 1000.0f));
    // Moves toward the target with a 12 ms time constant while falling and the tail time while
    // rising; 512 samples at 48 kHz give factors 0.41 and, for a 650 ms tail, 0.98.
    duckGain = (duckGain - target) * (duckGain > target ? fast : tail) + target;
}

void DelayStage::process(juce::AudioBuffer<float>& block, const Settings& settings,
                         double sampleRate) noexcept
{
    const float wet = settings.wet;
    const float timeMs = settings.timeMs;
    const float feedback = settings.feedback;
    const int style = settings.style;
    int mode = settings.mode;
    const float ceilingDb = settings.ceilingDb;
    const bool limiterOn = settings.limiterOn;
    const int s = std::clamp(style, 0, 9);
    const auto& row = styleRow(s);
    mode = std::clamp(mode, 0, 2);
    const int channels = std::min(block.getNumChannels(), 2);
    const bool cross = (mode == 2 || (mode == 0 && s == 9)) && channels == 2; // "Wide" in "Stereo" ping-pongs
    const bool monoSum = mode == 1 && channels >= 2;
    line.setDelay(delaySamples(timeMs, s, sampleRate));
    const float fb = feedbackGain(feedback, s);
    const float cd = onePoleCoefficient(row.dampingHz, sampleRate);
    const float cl = dbToGain(ceilingDb);
    auto* const* x = block.getArrayOfWritePointers();
    // Floored at 0.001 so the division below stays bounded for very low ceilings.
    const float ceilingDivisor = std::max(cl, 0.001f);
    const int n = block.getNumSamples();

    // Chunk by chunk in passes: first the echoes' recursion through the line
    // (each channel's filtered echo kept aside), then the colouring and the
    // mix, so the library calls run alone in their loops. Every sample gets
    // exactly the operations of the per-sample form.
    for (int start = 0; start < n; start += kChunk)
    {
        const int len = std::min(kChunk, n - start);
        float coloured[2][kChunk];
        for (int i = start; i < start + len; ++i)
        {
            // Every channel's echo is read before any is written, so the cross feedback below sees
            // both channels' filtered echoes of this index.
            for (int j = 0; j < channels; ++j)
                lowPass(wetFilter[size_t(j)], line.pop(j), cd);

            const float monoDry = monoSum ? (x[0][i] + x[1][i]) * 0.5f : 0.0f;
            const float monoWet = monoSum ? (wetFilter[0] + wetFilter[1]) * 0.5f : 0.0f;
            for (int k = 0; k < channels; ++k)
            {
                const float dry = monoSum ? monoDry : x[k][i];
                const float c = monoSum ? monoWet : wetFilter[size_t(k)];
                coloured[k][i - start] = c * row.drive;
                // With cross feedback each side's repeat comes from the other side's echo, so
                // repeats alternate between channels.
                const float feedbackSource = cross ? wetFilter[size_t(1 - k)] : c;
                line.push(k, feedbackSource * fb + dry);
            }
        }

        for (int k = 0; k < channels; ++k)
        {
            float* e = coloured[k];
            tanhInPlace(e, len);
            if (limiterOn) // the soft ceiling, cl · tanh(D / cl)
            {
                for (int i = 0; i < len; ++i)
                    e[i] /= ceilingDivisor;
                tanhInPlace(e, len);
                for (int i = 0; i < len; ++i)
                    e[i] *= cl;
            }
        }
        // The dry part is the block's own sample, or in mono mode the
        // average of both, formed as before from the unwritten input.
        if (monoSum)
            for (int i = 0; i < len; ++i)
            {
                const float dry = (x[0][start + i] + x[1][start + i]) * 0.5f;
                for (int k = 0; k < channels; ++k)
                    x[k][start + i] = coloured[k][i] * wet + dry;
            }
        else
            for (int k = 0; k < channels; ++k)
                for (int i = 0; i < len; ++i)
                    x[k][start + i] = coloured[k][i] * wet + x[k][start + i];
    }
}

} // namespace nuvela
