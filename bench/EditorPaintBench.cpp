// Painting the whole editor at 800 x 600 with the software renderer, per
// page: the baseline for the scene, cards and graphs drawn on top later.
#include "editor/VelmoraEditor.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
void editorPaint(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI framework;
    const auto appearance = juce::File::createTempFile("nuvela-bench-appearance");
    {
        nuvela::VelmoraAudioProcessor processor;
        nuvela::editor::VelmoraEditor editor(processor, appearance);
        editor.showPage(static_cast<int>(state.range(0)));
        juce::Image image(juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true,
                          juce::SoftwareImageType());
        for (auto _ : state)
        {
            juce::Graphics g(image);
            editor.paintEntireComponent(g, false);
            benchmark::DoNotOptimize(image.getPixelAt(400, 300));
        }
        state.counters["frames/s"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    appearance.deleteRecursively();
}
} // namespace

BENCHMARK(editorPaint)
    ->ArgName("page")
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Unit(benchmark::kMicrosecond);
