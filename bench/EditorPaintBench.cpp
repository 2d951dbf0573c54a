// The editor's cost: painting the whole window at 800 x 600 with the software
// renderer, per page, one refresh tick, and the CPU an open editor takes in a
// real window with its 30 Hz refresh running. The editor is first fed five
// seconds of the demo voice on the audio clock, so meters, spectra and
// histories are live.
#include "BenchSupport.h"
#include "MessagePump.h"
#include "WindowManagerAtoms.h"
#include "editor/VelmoraEditor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace
{
// Before the framework first talks to X (see WindowManagerAtoms).
const WindowManagerAtoms atoms;

// A processor with an editor on it, fed 5 s of the demo voice in 512-sample
// blocks with one refresh tick per 1/30 s of audio (or left silent).
struct FedEditor
{
    explicit FedEditor(int page, bool feed = true)
        : appearance(juce::File::createTempFile("nuvela-bench-appearance"))
    {
        processor.prepareToPlay(48000.0, 512);
        editor = std::make_unique<nuvela::editor::VelmoraEditor>(processor, appearance);
        editor->showPage(*nuvela::editor::pageFromNumber(page));
        if (!feed)
            return;
        const auto voice = bench::loadDemoVoice(512);
        juce::AudioBuffer<float> block(2, 512);
        juce::MidiBuffer midi;
        double nextTick = 1.0 / 30.0;
        for (int start = 0; start + 512 <= std::min(voice.getNumSamples(), 5 * 48000); start += 512)
        {
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom(ch, 0, voice, ch, start, 512);
            processor.processBlock(block, midi);
            for (; nextTick <= (start + 512) / 48000.0; nextTick += 1.0 / 30.0)
                editor->timerCallback();
        }
    }
    ~FedEditor()
    {
        editor.reset();
        appearance.deleteRecursively();
    }

    juce::ScopedJuceInitialiser_GUI framework;
    const juce::File appearance;
    nuvela::VelmoraAudioProcessor processor;
    std::unique_ptr<nuvela::editor::VelmoraEditor> editor;
};

// One whole frame; out of line so a profiler can single it out
// (valgrind --tool=callgrind --toggle-collect='*paintFrame*').
[[gnu::noinline]] void paintFrame(juce::Component& editor, juce::Image& image)
{
    juce::Graphics g(image);
    editor.paintEntireComponent(g, false);
}

void editorPaint(benchmark::State& state)
{
    FedEditor fed(static_cast<int>(state.range(0)));
    juce::Image image(juce::Image::ARGB, 800, 600, true, juce::SoftwareImageType());
    // The first frames load fonts and fill the glyph and knob caches.
    for (int i = 0; i < 3; ++i)
    {
        juce::Graphics g(image);
        fed.editor->paintEntireComponent(g, false);
    }
    for (auto _ : state)
    {
        paintFrame(*fed.editor, image);
        benchmark::DoNotOptimize(image.getPixelAt(400, 300));
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The ECUALIZADOR page's EQ graph alone, fed and with the dynamic EQ on:
// its share of that page's frame.
void eqGraphPaint(benchmark::State& state)
{
    FedEditor fed(2);
    nuvela::writeParameter(fed.processor.parameters, nuvela::Param::dynamicEQOn, 1.0f);
    auto& graph = fed.editor->getPage<nuvela::editor::EqPage>().eqGraph();
    juce::Image image(juce::Image::ARGB, graph.getWidth(), graph.getHeight(), true,
                      juce::SoftwareImageType());
    paintFrame(graph, image);
    for (auto _ : state)
    {
        paintFrame(graph, image);
        benchmark::DoNotOptimize(image.getPixelAt(10, 10));
    }
}

// The window's backdrop alone (no cards or graphs) with each of the nine
// scenes, on ARMONICOS, the page that draws the most of it.
void scenePaint(benchmark::State& state)
{
    FedEditor fed(4);
    fed.editor->applyAnimation(static_cast<int>(state.range(0)), false);
    juce::Image image(juce::Image::ARGB, 800, 600, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(image);
        fed.editor->paint(g);
        benchmark::DoNotOptimize(image.getPixelAt(400, 300));
    }
}

// One refresh tick (the repaints it asks for are not drawn here).
void editorTick(benchmark::State& state)
{
    FedEditor fed(static_cast<int>(state.range(0)));
    for (auto _ : state)
        fed.editor->timerCallback();
}

// The demo voice played through the processor on an audio thread of its
// own, in real time and in a loop, as a host plays a track.
class LiveVoice
{
public:
    explicit LiveVoice(nuvela::VelmoraAudioProcessor& processor)
        : thread(
              [this, &processor]
              {
                  const auto voice = bench::loadDemoVoice(512);
                  juce::AudioBuffer<float> block(2, 512);
                  juce::MidiBuffer midi;
                  const auto start = std::chrono::steady_clock::now();
                  for (long long n = 0; !stop.load(); ++n)
                  {
                      const int at = static_cast<int>((n * 512) % (voice.getNumSamples() - 512));
                      for (int ch = 0; ch < 2; ++ch)
                          block.copyFrom(ch, 0, voice, ch, at, 512);
                      processor.processBlock(block, midi);
                      std::this_thread::sleep_until(
                          start + std::chrono::microseconds((n + 1) * 512 * 1000000 / 48000));
                  }
              })
    {
    }
    ~LiveVoice()
    {
        stop = true;
        thread.join();
    }

private:
    std::atomic<bool> stop{false};
    std::thread thread;
};

// The CPU time of the calling thread (the message thread, where the window
// is drawn): an audio thread's work is not counted.
double threadCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1.0e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

bool hasDisplay(benchmark::State& state)
{
    if (juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty())
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

// Shows the component in a window for 10 s per iteration with the message
// loop running: the share of one core the process takes, and the frames per
// second painted when the component counts them.
void measureInWindow(benchmark::State& state, juce::Component& window, const int* paintedFrames = nullptr)
{
    window.addToDesktop(0);
    window.setVisible(true);
    pump::runMessagesFor(500);
    for (auto _ : state)
    {
        const double cpu = threadCpuSeconds();
        const auto wall = juce::Time::getMillisecondCounterHiRes();
        const int framesBefore = paintedFrames != nullptr ? *paintedFrames : 0;
        pump::runMessagesFor(10000);
        const double seconds = 0.001 * (juce::Time::getMillisecondCounterHiRes() - wall);
        state.counters["core %"] = 100.0 * (threadCpuSeconds() - cpu) / seconds;
        if (paintedFrames != nullptr)
            state.counters["frames/s"] = (*paintedFrames - framesBefore) / seconds;
    }
    window.removeFromDesktop();
}

// The editor open in a window for 10 s, its own timer ticking and the window
// repainting, with full motion (reduced 0) or reduced motion (1), the demo
// voice playing on an audio thread (voice 1) or silence (voice 0).
void openEditorCpu(benchmark::State& state)
{
    if (!hasDisplay(state))
        return;
    const bool reduced = state.range(1) != 0, voice = state.range(2) != 0;
    FedEditor fed(static_cast<int>(state.range(0)), voice);
    fed.editor->setReducedMotion(reduced, false);
    std::optional<LiveVoice> live;
    if (voice)
        live.emplace(fed.processor);
    measureInWindow(state, *fed.editor);
}

// The framework's own floor for the design's repaint rule: an 800 x 600
// window that repaints itself whole 30 times a second, painting as little
// as a window can (kind 0: one solid fill; kind 1: one opaque picture drawn
// at its place, the cheapest whole-window picture). Whatever the editor
// draws comes on top of this. Kind 2: the same window with its 30 Hz timer
// and no repaint at all, what an idle window costs.
void windowRepaintFloor(benchmark::State& state)
{
    if (!hasDisplay(state))
        return;
    struct Window : juce::Component, juce::Timer
    {
        explicit Window(int paintKind) : kind(paintKind)
        {
            setOpaque(true);
            setSize(800, 600);
            juce::Graphics g(image);
            g.setGradientFill(
                juce::ColourGradient(juce::Colours::darkblue, 0, 0, juce::Colours::gold, 800, 600, false));
            g.fillAll();
            startTimer(1000 / 30);
        }
        void paint(juce::Graphics& g) override
        {
            ++frames;
            if (kind == 1)
                g.drawImageAt(image, 0, 0);
            else
                g.fillAll(juce::Colours::darkblue);
        }
        void timerCallback() override
        {
            if (kind != 2)
                repaint();
        }
        const int kind;
        int frames = 0;
        juce::Image image{juce::Image::RGB, 800, 600, true, juce::SoftwareImageType()};
    };
    juce::ScopedJuceInitialiser_GUI framework;
    Window window(static_cast<int>(state.range(0)));
    measureInWindow(state, window, &window.frames);
}

void pages(benchmark::internal::Benchmark* b)
{
    b->ArgName("page");
    for (int page : {0, 2, 3, 4, 5, 6, 7})
        b->Arg(page);
}
} // namespace

BENCHMARK(editorPaint)->Apply(pages)->Unit(benchmark::kMicrosecond);
BENCHMARK(eqGraphPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(scenePaint)->ArgName("animation")->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(editorTick)->Apply(pages)->Unit(benchmark::kMicrosecond);
BENCHMARK(openEditorCpu)
    ->Apply(
        [](benchmark::internal::Benchmark* b)
        {
            b->ArgNames({"page", "reduced", "voice"});
            for (int page : {0, 2, 3, 4, 5, 6, 7})
                for (auto [reduced, voice] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{1, 0}})
                    b->Args({page, reduced, voice});
        })
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(windowRepaintFloor)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
