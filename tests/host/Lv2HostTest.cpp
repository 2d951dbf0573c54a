// The LV2 bundle run by Debian's lv2file, compared with the in-process renderer.
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdlib>

namespace
{
// If no reader opens the file, an empty buffer comes back, so the later channel and length
// assertions fail cleanly.
juce::AudioBuffer<float> readWav(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return {};
    juce::AudioBuffer<float> audio(int(reader->numChannels), int(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

void writeFloatWav(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    // Deleting first matters because JUCE's file output stream appends to an existing file.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
        file.createOutputStream().release(), 48000.0, unsigned(audio.getNumChannels()), 32, {}, 0));
    ASSERT_NE(writer, nullptr);
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
}

int run(const juce::String& command)
{
    // This returns std::system's raw status, which callers only compare with 0.
    return std::system(command.toRawUTF8());
}
} // namespace

TEST(Lv2Host, Lv2fileOutputMatchesTheInProcessRender)
{
    // A missing lv2file fails the test instead of skipping it.
    if (run("command -v lv2file > /dev/null") != 0)
        GTEST_FAIL() << "lv2file is not installed (Debian package lv2file)";

    // The temporary file supplies only a unique path, and a directory is created there.
    juce::TemporaryFile folder;
    const auto dir = folder.getFile();
    ASSERT_TRUE(dir.createDirectory());

    // Peaks above the safety ceiling (but below full scale, which lv2file treats as
    // clipping), so the limiter acts and both paths do real work.
    juce::AudioBuffer<float> input(2, 48000);
    juce::Random random(2);
    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        // A fast sine times a slow one gives peaks near 0.999, under full scale.
        const float voice = 0.999f * std::sin(float(i) * 0.031f) * std::sin(float(i) * 0.0007f);
        input.setSample(0, i, voice);
        // The second channel is scaled and carries a little noise, so the channels differ.
        input.setSample(1, i, 0.9f * voice + 0.05f * (random.nextFloat() - 0.5f));
    }
    const auto in = dir.getChildFile("in.wav");
    writeFloatWav(in, input);

    const auto viaLv2 = dir.getChildFile("lv2.wav");
    const auto viaRender = dir.getChildFile("render.wav");
    // The macros are pasted by string-literal concatenation, and paths are single-quoted for the
    // shell.
    ASSERT_EQ(run("LV2_PATH='" NUVELA_LV2_DIR "' lv2file -i '" + in.getFullPathName() + "' -o '" +
                  viaLv2.getFullPathName() + "' " NUVELA_LV2_URI " > /dev/null 2>&1"),
              0);
    // Latency compensation is off so the render lines up sample for sample with lv2file's output.
    ASSERT_EQ(run("'" NUVELA_RENDER "' '" + in.getFullPathName() + "' '" + viaRender.getFullPathName() +
                  "' --defaults --no-latency-compensation --bits 32 > /dev/null"),
              0);

    const auto a = readWav(viaLv2);
    const auto b = readWav(viaRender);
    ASSERT_EQ(a.getNumChannels(), 2);
    ASSERT_GE(a.getNumSamples(), input.getNumSamples());
    ASSERT_GE(b.getNumSamples(), input.getNumSamples());

    float largestDifference = 0.0f, largestChange = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            largestDifference =
                std::max(largestDifference, std::abs(a.getSample(ch, i) - b.getSample(ch, i)));
            largestChange = std::max(largestChange, std::abs(a.getSample(ch, i) - input.getSample(ch, i)));
        }
    // Both paths must agree to within 1e-6 over the input's length. Any samples past that length
    // are ignored.
    EXPECT_LT(largestDifference, 1.0e-6f);
    EXPECT_GT(largestChange, 0.01f) << "the safety limiter should have acted";
}

TEST(Lv2Host, DeclaresNoOptionalAudioPortAHostCouldLeaveUnconnected)
{
    const auto ttl =
        juce::File(NUVELA_LV2_DIR).getChildFile("NUVELA ROZER EVE VANTU.lv2").getChildFile("dsp.ttl");
    const auto text = ttl.loadFileAsString();
    ASSERT_TRUE(text.isNotEmpty()) << ttl.getFullPathName();
    EXPECT_TRUE(text.contains("\"audio_in_2\""));
    EXPECT_FALSE(text.contains("\"audio_in_3\""));
    EXPECT_TRUE(text.contains("\"audio_out_2\""));
    // Every audio port is required: a host must connect all of them.
    for (const auto& port : juce::StringArray::fromTokens(text, "[]", ""))
        if (port.contains("lv2:AudioPort"))
            EXPECT_FALSE(port.contains("connectionOptional")) << port;
}
