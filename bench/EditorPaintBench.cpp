// Painting the whole editor at 800 x 600 with the software renderer, per
// page, once its caches are warm.
#include "editor/VelmoraEditor.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// One whole frame; out of line so a profiler can single it out
// (valgrind --tool=callgrind --toggle-collect='*paintFrame*').
[[gnu::noinline]] void paintFrame(juce::Component& editor, juce::Image& image)
{
    juce::Graphics g(image);
    editor.paintEntireComponent(g, false);
}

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
        // The first frames load fonts and fill the glyph and knob caches.
        for (int i = 0; i < 3; ++i)
        {
            juce::Graphics g(image);
            editor.paintEntireComponent(g, false);
        }
        for (auto _ : state)
        {
            paintFrame(editor, image);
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
