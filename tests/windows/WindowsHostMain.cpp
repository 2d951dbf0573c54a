// The Windows VST3 as a Windows host sees it, run under wine: identity,
// buses, parameters, latency and tail, the shared processing case (its
// output saved for the comparison with the Linux build), and the editor in a
// host window.
//   nuvela_windows_host_tests BUNDLE.vst3 OUTPUT.raw [--editor]
#include "MessagePump.h"
#include "host/CrossPlatformCase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
// Counts failed checks across the whole of main; the exit status is taken from it at the end.
int failures = 0;

// Prints one ok or FAIL line per check and keeps going, so a run reports every failure instead of
// stopping at the first.
void check(bool ok, const juce::String& what)
{
    std::cout << (ok ? "ok   " : "FAIL ") << what << std::endl;
    if (!ok)
        ++failures;
}

// Both arguments share one deduced T, so string literals are passed as juce::String. T must also
// convert to juce::String for the message.
template <typename T> void checkEqual(const T& actual, const T& expected, const juce::String& what)
{
    check(actual == expected,
          what + " (" + juce::String(actual) + ", expected " + juce::String(expected) + ")");
}

using Set = juce::AudioChannelSet;
// Two input buses, main then Reference, and one output, in the order the bus-name checks below
// expect.
juce::AudioProcessor::BusesLayout layout(const Set& input, const Set& reference, const Set& output)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add(input);
    l.inputBuses.add(reference);
    l.outputBuses.add(output);
    return l;
}
} // namespace

// Exits with 2 for a usage error, 1 when any check failed or the plug-in could not be scanned or
// created, and 0 when every check passed.
int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: nuvela_windows_host_tests BUNDLE.vst3 OUTPUT.raw [--editor]\n";
        return 2;
    }
    // Starts the framework's message manager and GUI support for the whole run. It is declared
    // before the plug-in, so it outlives it.
    juce::ScopedJuceInitialiser_GUI framework;
    const juce::String bundle = juce::String::fromUTF8(argv[1]);
    const juce::File output(juce::String::fromUTF8(argv[2]));
    // Only an exact --editor fourth argument opens the editor; anything else is ignored.
    const bool openEditor = argc > 3 && juce::String(argv[3]) == "--editor";

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle);
    checkEqual(found.size(), 1, "one plug-in in " + bundle);
    // found[0] is read below, so an empty scan ends here with status 1.
    if (found.isEmpty())
        return 1;
    const auto& d = *found[0];
    checkEqual(d.name, juce::String("NUVELA ROZER EVE VANTU"), "name");
    checkEqual(d.manufacturerName, juce::String("Kalvestra"), "vendor");
    checkEqual(d.version, juce::String("2.4.0"), "version");
    checkEqual(d.category, juce::String("Fx"), "category");
    check(!d.isInstrument, "an effect, not an instrument");

    juce::String error;
    auto plugin =
        format.createInstanceFromDescription(d, crossplatform::kSampleRate, crossplatform::kBlockSize, error);
    // On failure the label carries the framework's error text.
    check(plugin != nullptr, "instantiates " + error);
    if (plugin == nullptr)
        return 1;

    checkEqual(plugin->getBusCount(true), 2, "input buses");
    checkEqual(plugin->getBusCount(false), 1, "output buses");
    checkEqual(plugin->getBus(true, 0)->getName(), juce::String("Input"), "main input name");
    checkEqual(plugin->getBus(true, 1)->getName(), juce::String("Reference"), "side-chain name");
    checkEqual(plugin->getBus(false, 0)->getName(), juce::String("Output"), "output name");
    // Mono in and out, and stereo with Reference, must be accepted; mono in with stereo out must
    // be refused.
    check(plugin->checkBusesLayoutSupported(layout(Set::mono(), Set::disabled(), Set::mono())),
          "mono accepted");
    check(plugin->checkBusesLayoutSupported(layout(Set::stereo(), Set::stereo(), Set::stereo())),
          "stereo with Reference accepted");
    check(!plugin->checkBusesLayoutSupported(layout(Set::mono(), Set::disabled(), Set::stereo())),
          "mono in, stereo out refused");

    const auto& parameters = plugin->getParameters();
    checkEqual(parameters.size(), 139, "138 parameters plus bypass");
    check(plugin->getBypassParameter() != nullptr, "bypass parameter");
    checkEqual(parameters[11]->getName(100), juce::String("Output"), "parameter 11");

    check(plugin->setBusesLayout(layout(Set::stereo(), Set::disabled(), Set::stereo())), "stereo layout set");
    // The same shared settings the Linux test applies, so both builds render the same case.
    checkEqual(crossplatform::applySettings(*plugin), static_cast<int>(std::size(crossplatform::kSettings)),
               "case parameters found");
    plugin->prepareToPlay(crossplatform::kSampleRate, crossplatform::kBlockSize);
    // Expects 14 samples of latency and a 3 s tail at the case's sample rate.
    checkEqual(plugin->getLatencySamples(), 14, "latency (samples)");
    checkEqual(plugin->getTailLengthSeconds(), 3.0, "tail (s)");

    const auto rendered = crossplatform::render(*plugin);
    bool finite = true;
    for (int ch = 0; ch < rendered.getNumChannels(); ++ch)
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            finite = finite && std::isfinite(rendered.getSample(ch, i));
    check(finite, "output finite");
    // The peak over every channel and sample must exceed 0.01.
    check(rendered.getMagnitude(0, rendered.getNumSamples()) > 0.01f, "output not silent");
    {
        // FileOutputStream appends to an existing file, so it is rewound and truncated to drop a
        // previous run's output.
        juce::FileOutputStream stream(output);
        stream.setPosition(0);
        stream.truncate();
        // Raw floats, channel 0 then channel 1, with no header: the layout the Linux comparison
        // reads back.
        for (int ch = 0; ch < rendered.getNumChannels(); ++ch)
            stream.write(rendered.getReadPointer(ch),
                         sizeof(float) * static_cast<size_t>(rendered.getNumSamples()));
        // The status is read while the stream is still open; the stream closes when this block
        // ends.
        check(stream.getStatus().wasOk(), "output written to " + output.getFullPathName());
    }

    if (openEditor)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditorIfNeeded());
        check(editor != nullptr, "editor created");
        if (editor != nullptr)
        {
            juce::Component window;
            window.setSize(800, 600);
            window.addAndMakeVisible(*editor);
            window.addToDesktop(0);
            window.setVisible(true);
            // 800 ms of messages give the editor time to lay itself out and get its native window.
            pump::runMessagesFor(800);
            checkEqual(editor->getWidth(), 800, "editor width");
            checkEqual(editor->getHeight(), 600, "editor height");
            check(editor->getPeer() != nullptr, "editor in a native window");
            editor.reset(); // as hosts close it: the editor first, then its window
            // Messages posted while the editor was destroyed run before the window leaves the
            // desktop.
            pump::runMessagesFor(100);
            window.removeFromDesktop();
        }
    }

    plugin->releaseResources();
    // The instance is destroyed before the summary and before the framework initialiser ends with
    // main.
    plugin.reset();
    std::cout << (failures == 0 ? "all checks passed" : "checks failed: " + std::to_string(failures))
              << std::endl;
    return failures == 0 ? 0 : 1;
}
