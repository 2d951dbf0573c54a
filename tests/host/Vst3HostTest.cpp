// The VST3 bundle loaded from disk through the framework's VST3 hosting.
#include "BusLayoutCases.h"
#include "MessagePump.h"
#include "host/CrossPlatformCase.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

namespace
{
using Set = juce::AudioChannelSet;

class Vst3Host : public testing::Test
{
protected:
    // Scans the bundle once for the whole suite, and every test and load() share the description
    // it keeps.
    static void SetUpTestSuite()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile(found, NUVELA_VST3_BUNDLE);
        ASSERT_EQ(found.size(), 1) << "no plug-in found in " << NUVELA_VST3_BUNDLE;
        description = *found[0];
    }

    // Creates a new instance at 48 kHz with 512-sample blocks for each test. On failure the
    // framework's error text is recorded and nullptr is returned, so each caller stops with its
    // own ASSERT.
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::VST3PluginFormat format;
        juce::String error;
        auto instance = format.createInstanceFromDescription(description, 48000.0, 512, error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }

    // Inline static, so the suite has a single description, filled before its first test runs.
    static inline juce::PluginDescription description;
};
} // namespace

TEST_F(Vst3Host, IdentifiesItselfAsTheProduct)
{
    EXPECT_EQ(description.name, "NUVELA ROZER EVE VANTU");
    EXPECT_EQ(description.manufacturerName, "Kalvestra");
    EXPECT_EQ(description.version, "2.4.0");
    EXPECT_EQ(description.category, "Fx");
    EXPECT_EQ(description.pluginFormatName, "VST3");
    EXPECT_FALSE(description.isInstrument);
}

TEST_F(Vst3Host, Lists138ParametersPlusBypass)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    const auto& params = plugin->getParameters();
    // 139 entries are the 138 parameters plus the bypass. Indices 0, 11 and 137 pin the order in
    // which the host sees them.
    EXPECT_EQ(params.size(), 139);
    ASSERT_NE(plugin->getBypassParameter(), nullptr);
    EXPECT_EQ(params[0]->getName(100), "Interface Theme");
    EXPECT_EQ(params[11]->getName(100), "Output");
    EXPECT_EQ(params[137]->getName(100), "Reverb EQ High Cut");
}

TEST_F(Vst3Host, NegotiatesItsBuses)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getBusCount(true), 2);
    // Input bus 1 is the side input the plug-in names Reference.
    EXPECT_EQ(plugin->getBus(true, 1)->getName(), "Reference");

    expectDocumentedBusLayouts(*plugin, true);
}

TEST_F(Vst3Host, ReportsLatencyTailAndProcessesAudio)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    // Stereo main input and output with the Reference input disabled. If the layout is refused,
    // the ASSERT stops the test before prepareToPlay.
    ASSERT_TRUE(plugin->setBusesLayout(busesLayout(Set::stereo(), Set::disabled(), Set::stereo())));
    plugin->prepareToPlay(48000.0, 512);

    // Two channels at factor 2 (2² = 4× oversampling), with half-band polyphase IIR filters at
    // maximum quality and no integer latency. This is the test's own stage, used only to derive
    // the latency the plug-in should report.
    juce::dsp::Oversampling<float> oversampler(
        2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    oversampler.initProcessing(512);
    // The expected latency is three times that stage's latency, rounded up. For example, 4.2
    // samples would give 12.6 and so 13.
    EXPECT_EQ(plugin->getLatencySamples(), int(std::ceil(3.0f * oversampler.getLatencyInSamples())));
    EXPECT_DOUBLE_EQ(plugin->getTailLengthSeconds(), 3.0);

    // "Output" at -6 dB through the host's normalised parameter path.
    auto* output = plugin->getParameters()[11];
    // The normalised value for a linear −24 to +12 dB range is (−6 + 24) / 36 = 0.5.
    output->setValueNotifyingHost((-6.0f + 24.0f) / 36.0f);

    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    // A sine of amplitude 0.5 that advances 0.05 rad per sample, a period of about 126 samples. It
    // is indexed by the absolute sample, so the blocks join without a jump.
    const auto input = [](int i) { return 0.5f * std::sin(float(i) * 0.05f); };
    // Four blocks of 512 samples run, and only the last one, samples 1536 to 2047, is checked.
    for (int block = 0; block < 4; ++block)
    {
        for (int i = 0; i < 512; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample(ch, i, input(block * 512 + i));
        plugin->processBlock(buffer, midi);
    }
    // −6 dB as a linear factor is 10^(−0.3) ≈ 0.501.
    const float gain = std::pow(10.0f, -6.0f / 20.0f);
    // Every 37th sample of the right channel, from 0 to 481 (14 points), must match the scaled
    // input to within 1e-3.
    for (int i = 0; i < 512; i += 37)
        EXPECT_NEAR(buffer.getSample(1, i), gain * input(3 * 512 + i), 1e-3f) << i;
    plugin->releaseResources();
}

// A project state that lists one parameter, as an older version or another
// tool may write it: the state the plug-in gives back lists all 138 with values.
TEST_F(Vst3Host, APartialStateComesBackWithEveryParameterAndItsValue)
{
    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    // Wraps a component state in the XML the framework's VST3 host uses: a VST3PluginState element
    // with a base64 IComponent child, packed as binary.
    const auto wrap = [](const juce::MemoryBlock& component)
    {
        juce::XmlElement outer("VST3PluginState");
        outer.createNewChildElement("IComponent")->addTextElement(component.toBase64Encoding());
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary(outer, block);
        return block;
    };
    juce::MemoryBlock pluginState;
    // The inner state names only outputGain, at −3.
    juce::XmlElement partial("PARAMETERS");
    auto* gain = partial.createNewChildElement("PARAM");
    gain->setAttribute("id", "outputGain");
    gain->setAttribute("value", -3.0);
    juce::AudioProcessor::copyXmlToBinary(partial, pluginState);
    const auto block = wrap(pluginState);
    plugin->setStateInformation(block.getData(), static_cast<int>(block.getSize()));

    juce::MemoryBlock saved;
    // Unwrapping takes the two layers in reverse: binary to the outer XML, its IComponent text out
    // of base64, then that block to the plug-in's own XML.
    plugin->getStateInformation(saved);
    const auto outer =
        juce::AudioProcessor::getXmlFromBinary(saved.getData(), static_cast<int>(saved.getSize()));
    ASSERT_NE(outer, nullptr);
    juce::MemoryBlock component;
    ASSERT_TRUE(component.fromBase64Encoding(outer->getChildByName("IComponent")->getAllSubText()));
    const auto state =
        juce::AudioProcessor::getXmlFromBinary(component.getData(), static_cast<int>(component.getSize()));
    ASSERT_NE(state, nullptr);
    int params = 0, withValue = 0;
    for (auto* param : state->getChildWithTagNameIterator("PARAM"))
    {
        ++params;
        withValue += param->hasAttribute("value");
    }
    // There are 138 PARAM entries, one per parameter with the bypass not among them, and each
    // carries a value.
    EXPECT_EQ(params, 138);
    EXPECT_EQ(withValue, 138);
    // The value that was given survives, and delayTime, which the partial state did not name,
    // comes back as 350.
    EXPECT_DOUBLE_EQ(state->getChildByAttribute("id", "outputGain")->getDoubleAttribute("value"), -3.0);
    EXPECT_DOUBLE_EQ(state->getChildByAttribute("id", "delayTime")->getDoubleAttribute("value"), 350.0);
}

// The host asks for the editor and puts it in a window of its own, while
// audio runs; then closes it and opens it again.
TEST_F(Vst3Host, EditorOpensInAHostWindowWhileAudioRuns)
{
    // Stops with a message, rather than failing inside window creation, when no X display is set.
    ASSERT_TRUE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty())
        << "needs a display (the test command runs under xvfb-run)";

    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setBusesLayout(busesLayout(Set::stereo(), Set::disabled(), Set::stereo())));
    plugin->prepareToPlay(48000.0, 512);
    ASSERT_TRUE(plugin->hasEditor());

    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    // Lets the window and the plug-in's view run their events and timers while audio runs.
    const auto runFor = [&](int milliseconds)
    {
        // After each message step one block runs with a single 0.5 impulse at the start of the
        // left channel. The buffer is cleared first, so output is never fed back in.
        pump::runMessagesFor(milliseconds,
                             [&]
                             {
                                 buffer.clear();
                                 buffer.setSample(0, 0, 0.5f);
                                 plugin->processBlock(buffer, midi);
                             });
    };
    // Two rounds check that an editor can be created again after the first one was destroyed along
    // with its window.
    for (int opening = 0; opening < 2; ++opening)
    {
        // The unique_ptr makes the test the editor's owner, as a host would be.
        std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->getWidth(), 800);
        EXPECT_EQ(editor->getHeight(), 600);
        juce::Component window;
        window.setSize(800, 600);
        window.addAndMakeVisible(*editor);
        // Style flags 0 give a bare native window with no title bar, and through it the editor
        // gets a native peer.
        window.addToDesktop(0);
        window.setVisible(true);
        // 400 ms of messages and audio give the editor time to start before the checks.
        runFor(400);
        EXPECT_NE(editor->getPeer(), nullptr);
        // The plug-in's own editor ran: it stored the palette it applied.
        EXPECT_EQ(juce::File("~/.config/Kalvestra/Nuvela Rozer Eve/theme.txt").loadFileAsString(), "0");
        EXPECT_EQ(editor->getWidth(), 800);
        EXPECT_EQ(editor->getHeight(), 600);
        // As hosts close it: the editor goes first, then its window.
        editor.reset();
        // Messages queued by the editor's destruction run before the window leaves the desktop.
        runFor(100);
        window.removeFromDesktop();
    }
    // The final block, processed after the last close, must hold only finite samples.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE(std::isfinite(buffer.getSample(ch, i)));
    plugin->releaseResources();
}

// The Windows build, run under wine by the test run, processed the shared
// case and saved its output; this build must produce the same within float
// rounding (the two C libraries' tanh, exp and sin differ in the last bits).
TEST_F(Vst3Host, WindowsBuildMatchesThisBuild)
{
    // An unset variable gives an empty path, which equals the default File, so the ASSERT below
    // names the test to run instead.
    const juce::File windowsOutput(juce::SystemStats::getEnvironmentVariable("NUVELA_WINDOWS_OUTPUT", {}));
    ASSERT_NE(windowsOutput, juce::File())
        << "run as the test windows_matches_linux, which gives NUVELA_WINDOWS_OUTPUT";
    ASSERT_TRUE(windowsOutput.existsAsFile()) << windowsOutput.getFullPathName();

    auto plugin = load();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setBusesLayout(busesLayout(Set::stereo(), Set::disabled(), Set::stereo())));
    // applySettings must find every entry of kSettings: the count it returns is compared with the
    // table's size.
    ASSERT_EQ(crossplatform::applySettings(*plugin), int(std::size(crossplatform::kSettings)));
    plugin->prepareToPlay(crossplatform::kSampleRate, crossplatform::kBlockSize);
    const auto ours = crossplatform::render(*plugin);

    juce::MemoryBlock bytes;
    ASSERT_TRUE(windowsOutput.loadFileAsData(bytes));
    // The raw file holds 4-byte floats, channel after channel, with no header. For example, 2
    // channels of 1000 samples must be 8000 bytes.
    ASSERT_EQ(bytes.getSize(), sizeof(float) * size_t(ours.getNumChannels() * ours.getNumSamples()));
    const auto* theirs = static_cast<const float*>(bytes.getData());

    float largest = 0.0f, worst = 0.0f;
    for (int ch = 0; ch < ours.getNumChannels(); ++ch)
        for (int i = 0; i < ours.getNumSamples(); ++i)
        {
            // Channel ch of the raw file starts at ch × numSamples, the order in which the Windows
            // program writes its channels.
            const float a = ours.getSample(ch, i), b = theirs[ch * ours.getNumSamples() + i];
            largest = std::max(largest, std::abs(a));
            worst = std::max(worst, std::abs(a - b));
        }
    std::cout << "largest sample " << largest << ", largest difference " << worst << "\n";
    // A peak above 0.05 keeps a near-silent render from passing the difference check trivially.
    EXPECT_GT(largest, 0.05f);
    // Differences below 1e-5 cover the last-bit rounding described above.
    EXPECT_LT(worst, 1e-5f);

    // And the case really was processed: the output is far from its input.
    juce::AudioBuffer<float> input(2, crossplatform::kBlockSize);
    // Rebuilds input block 10 and compares it with channel 0 of the Windows output at the same
    // place, from sample 10 × kBlockSize onward.
    crossplatform::fillBlock(input, 10);
    float change = 0.0f;
    for (int i = 0; i < crossplatform::kBlockSize; ++i)
        change =
            std::max(change, std::abs(input.getSample(0, i) - theirs[10 * crossplatform::kBlockSize + i]));
    EXPECT_GT(change, 0.05f);
}
