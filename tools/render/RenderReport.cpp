/*
 * Gathers a render's published meter values block by block and paints them into one image using
 * the editor's display components. afterBlock copies the live values into `shown` and pushes the
 * level and limiter histories at evenly spaced times, so there are kPushes entries across the
 * input whatever the block size. It also sums the meters over all blocks and over voiced blocks
 * only. draw replaces the values in `shown` with those averages, lays out three strips under a
 * title header and paints each one. draw belongs after the last afterBlock, since it overwrites
 * what the histories were fed.
 */
#include "RenderReport.h"

#include "ui/look/EmbeddedFonts.h"
#include "ui/look/Palette.h"
#include "ui/look/TitleFont.h"

#include <cmath>

namespace nuvela::render
{
namespace
{
constexpr int kWidth = 800;
// pushInterval is the input's length divided by this count: a 6 s input gets a push every 0.04 s.
constexpr size_t kPushes = 150; // the displays' history length

float load(const std::atomic<float>& v) noexcept
{
    return v.load(std::memory_order_relaxed);
}

// Levels are averaged as power: -10 and -30 dB give a mean of 0.0505, which is about -13 dB, not
// -20.
double power(float db) noexcept
{
    return std::pow(10.0, double(db) / 10.0);
}

// A zero or negative mean, as from no counted blocks, gives the -100 dB floor.
float toDb(double meanPower) noexcept
{
    return meanPower > 0.0 ? float(std::max(-100.0, 10.0 * std::log10(meanPower))) : -100.0f;
}

void copyValues(const PublishedValues& from, PublishedValues& to) noexcept
{
    for (size_t b = 0; b < 3; ++b)
    {
        to.limiterBandLevel[b] = load(from.limiterBandLevel[b]);
        to.limiterBandReduction[b] = load(from.limiterBandReduction[b]);
    }
    for (size_t i = 0; i < 10; ++i)
    {
        to.inputBandLevels[i] = load(from.inputBandLevels[i]);
        to.outputBandLevels[i] = load(from.outputBandLevels[i]);
    }
    for (auto [src, dst] :
         {std::pair{&from.inputLevel, &to.inputLevel}, std::pair{&from.bassLevel, &to.bassLevel},
          std::pair{&from.sibilanceLevel, &to.sibilanceLevel},
          std::pair{&from.referenceLevel, &to.referenceLevel}, std::pair{&from.peakLevel, &to.peakLevel},
          std::pair{&from.phraseVariation, &to.phraseVariation}})
        *dst = load(*src);
}
} // namespace

// The 1 ms floor keeps the interval positive for a zero-length input, so the push loop in
// afterBlock always advances.
RenderReport::RenderReport(juce::AudioProcessorValueTreeState& tree, double seconds)
    : inputSeconds(seconds), pushInterval(std::max(seconds, 1.0e-3) / double(kPushes)), monitor(shown),
      graph(shown, tree, levels), limiter(shown, tree)
{
    graph.historyTitle =
        juce::String::fromUTF8("NIVEL EN MOVIMIENTO \xc2\xb7 ") + juce::String(seconds, 1) + " s";
}

void RenderReport::afterBlock(const PublishedValues& live, double start, double blockSeconds)
{
    // This test applies to both the history and the sums, so latency or effect tails past the
    // input's end add nothing.
    if (start >= inputSeconds)
        return; // the tail: nothing of the take
    // Pushes once for each interval time that falls inside the block. At 48 kHz, 512-sample blocks
    // last 0.0107 s, so a 0.04 s interval pushes about every fourth block. A block longer than the
    // interval pushes the same values several times.
    for (; nextPush < start + blockSeconds && nextPush < inputSeconds; nextPush += pushInterval)
    {
        copyValues(live, shown);
        levels.push();
        limiter.pushHistory();
    }

    const float level = load(live.inputLevel);
    // Every block counts in `all`, and it counts in `voiced` as well when its input level is above
    // -60 dB. The null entry is skipped.
    for (auto* sums : {&all, level > -60.0f ? &voiced : nullptr})
    {
        if (sums == nullptr)
            continue;
        ++sums->blocks;
        sums->input += power(level);
        sums->bass += power(load(live.bassLevel));
        sums->sibilance += power(load(live.sibilanceLevel));
        // Variation is averaged by absolute value, not as power, and the peak keeps its maximum.
        sums->variation += std::abs(load(live.phraseVariation));
        sums->peak = std::max(sums->peak, load(live.peakLevel));
        for (size_t i = 0; i < 10; ++i)
        {
            sums->in[i] += power(load(live.inputBandLevels[i]));
            sums->out[i] += power(load(live.outputBandLevels[i]));
        }
    }
}

juce::Image RenderReport::draw(const juce::String& chainName, const juce::String& fileName)
{
    ui::EmbeddedFonts::install(); // the editor's letters, on any machine
    // The take's averages: over its voiced blocks, or all of it if none.
    const auto& s = voiced.blocks > 0 ? voiced : all;
    // With no counted blocks, n is 1 and each sum is 0, so every level shows -100 dB.
    const double n = std::max(1, s.blocks);
    shown.inputLevel = toDb(s.input / n);
    shown.bassLevel = toDb(s.bass / n);
    shown.sibilanceLevel = toDb(s.sibilance / n);
    shown.phraseVariation = float(s.variation / n);
    shown.peakLevel = s.peak;
    for (size_t i = 0; i < 10; ++i)
    {
        shown.inputBandLevels[i] = toDb(s.in[i] / n);
        shown.outputBandLevels[i] = toDb(s.out[i] / n);
    }

    const auto& roles = ui::palette();
    // The strips stack downward: header 48, monitor 78, graph 300 and limiter 190, with 10 between
    // strips and a 16 margin. That makes an 800 x 652 image.
    constexpr int margin = 16, header = 48;
    const juce::Rectangle<int> monitorArea(margin, header, kWidth - 2 * margin, 78);
    const juce::Rectangle<int> graphArea(margin, monitorArea.getBottom() + 10, kWidth - 2 * margin, 300);
    const juce::Rectangle<int> limiterArea(margin, graphArea.getBottom() + 10, kWidth - 2 * margin, 190);
    juce::Image image(juce::Image::ARGB, kWidth, limiterArea.getBottom() + margin, true,
                      juce::SoftwareImageType());
    juce::Graphics g(image);
    g.fillAll(roles.background);
    g.setColour(roles.highlight);
    g.setFont(ui::titleFont(22.0f));
    g.drawText("NUVELA ROZER EVE", margin, 8, 320, 26, juce::Justification::centredLeft);
    g.setColour(roles.text);
    g.setFont(juce::Font(13.0f, juce::Font::bold));
    g.drawText(chainName, 340, 8, kWidth - 340 - margin, 18, juce::Justification::centredRight);
    g.setColour(roles.dimText);
    g.setFont(juce::Font(12.0f));
    g.drawText(fileName, 340, 26, kWidth - 340 - margin, 16, juce::Justification::centredRight, true);

    // Each component is sized to its strip, then painted with the origin moved there. The saved
    // state restores the origin for the next strip.
    for (auto [component, area] : {std::pair<juce::Component*, juce::Rectangle<int>>{&monitor, monitorArea},
                                   {&graph, graphArea},
                                   {&limiter, limiterArea}})
    {
        component->setBounds(area);
        juce::Graphics::ScopedSaveState saved(g);
        g.setOrigin(area.getPosition());
        component->paintEntireComponent(g, false);
    }
    return image;
}

} // namespace nuvela::render
