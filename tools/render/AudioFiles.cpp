/*
 * Reads input audio into a buffer with its sample rate. Files it cannot handle are rejected with a
 * RenderError that names the file's role and path. Output files, whether WAV, text or PNG, are
 * first written to a hidden part file beside the destination and then moved over it, so the
 * destination only ever receives a finished file. While a part file is pending, SIGINT and SIGTERM
 * run a handler that deletes it and then ends the process with the same signal.
 */
#include "AudioFiles.h"

#include "RenderOptions.h"

#include <csignal>
#include <cstdio>
#include <functional>

namespace nuvela::render
{
namespace
{
// The file being written, removed if the user interrupts the render.
char pendingPath[4096] = {};

// Reads the fixed pendingPath buffer without allocating, where an empty first byte means there is
// nothing to remove. It then restores the default action and raises the signal again, so the
// process ends with that signal's usual status.
extern "C" void removePendingFileAndExit(int signalNumber)
{
    if (pendingPath[0] != '\0')
        std::remove(pendingPath);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// On construction, records the part file's path for the handler and installs the handler for both
// signals. The handlers stay installed after it is gone.
struct PendingFile
{
    explicit PendingFile(const juce::File& f) : file(f)
    {
        // A path longer than the buffer is cut to fit, with a terminator.
        file.getFullPathName().copyToUTF8(pendingPath, sizeof(pendingPath));
        std::signal(SIGINT, removePendingFileAndExit);
        std::signal(SIGTERM, removePendingFileAndExit);
    }
    // Deletes whatever is still at the part path, which is nothing after a successful move and the
    // partial file after an exception, then clears the path so a later signal removes nothing.
    ~PendingFile()
    {
        file.deleteFile();
        pendingPath[0] = '\0';
    }
    juce::File file;
};
} // namespace

AudioFileData readAudioFile(const juce::File& file, const char* role)
{
    const auto name = file.getFullPathName().toStdString();
    if (!file.existsAsFile())
        throw RenderError(std::string(role) + " file not found: " + name);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        throw RenderError(std::string(role) + " file is not a readable audio file: " + name);
    // Only one or two channels are accepted.
    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw RenderError(std::string(role) + " file must be mono or stereo, it has " +
                          std::to_string(reader->numChannels) + " channels: " + name);
    // Allows up to 1,073,741,823 samples per channel, about 6.2 hours at 48 kHz.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
        throw RenderError(std::string(role) + " file is too long: " + name);
    // Written as a negated range, so a NaN rate is rejected as well.
    if (!(reader->sampleRate >= 8000.0 && reader->sampleRate <= 384000.0))
        throw RenderError(std::string(role) + " file has an unsupported sample rate: " + name);

    AudioFileData data;
    data.sampleRate = reader->sampleRate;
    data.samples.setSize(int(reader->numChannels), int(reader->lengthInSamples));
    // Reads every frame from position 0 of the file into the start of the buffer.
    if (!reader->read(&data.samples, 0, int(reader->lengthInSamples), 0, true, true))
        throw RenderError(std::string(role) + " file could not be read completely: " + name);
    return data;
}

namespace
{
// Runs write on a hidden sibling file, then renames it over the destination.
void commitAtomically(const juce::File& destination,
                      const std::function<void(const juce::File& part, const std::string& name)>& write)
{
    const auto name = destination.getFullPathName().toStdString();
    if (!destination.getParentDirectory().isDirectory())
        throw RenderError("output folder does not exist: " + name);

    // For example, out.wav gets ".out.wav.part-" plus a random hex number in the same folder. It
    // is hidden by the leading dot and sits on the same file system as the destination.
    PendingFile pending(
        destination.getSiblingFile("." + destination.getFileName() + ".part-" +
                                   juce::String::toHexString(juce::Random::getSystemRandom().nextInt())));
    // If write throws, pending deletes the part file on the way out.
    write(pending.file, name);
    // Runs after write has returned and its streams have closed; moveFileTo replaces an existing
    // destination.
    if (!pending.file.moveFileTo(destination))
        throw RenderError("cannot move the finished file into place: " + name);
}
} // namespace

void writeWavAtomically(const juce::File& destination, const juce::AudioBuffer<float>& samples,
                        double sampleRate, int bits)
{
    commitAtomically(
        destination,
        [&](const juce::File& part, const std::string& name)
        {
            auto stream = part.createOutputStream();
            if (stream == nullptr)
                throw RenderError("cannot write the output file: " + name);

            juce::WavAudioFormat wav;
            // Held here so the stream is freed if no writer is created, and released only once the
            // writer exists.
            std::unique_ptr<juce::OutputStream> streamForWriter(std::move(stream));
            std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(
                streamForWriter.get(), sampleRate, unsigned(samples.getNumChannels()), bits, {}, 0));
            if (writer == nullptr)
                throw RenderError("cannot create a " + std::to_string(bits) + "-bit WAV writer for: " + name);
            streamForWriter.release(); // the writer owns the stream now

            // Flushing makes write errors show before the file is moved.
            if (!writer->writeFromAudioSampleBuffer(samples, 0, samples.getNumSamples()) || !writer->flush())
                throw RenderError("writing the output file failed (disk full?): " + name);
        });
}

void writeTextAtomically(const juce::File& destination, const juce::String& text)
{
    commitAtomically(destination,
                     [&](const juce::File& part, const std::string& name)
                     {
                         // Plain 8-bit text with no byte-order mark and \n line endings.
                         if (!part.replaceWithText(text, false, false, "\n"))
                             throw RenderError("writing the file failed (disk full?): " + name);
                     });
}

void writePngAtomically(const juce::File& destination, const juce::Image& image)
{
    commitAtomically(destination,
                     [&](const juce::File& part, const std::string& name)
                     {
                         juce::FileOutputStream stream(part);
                         juce::PNGImageFormat png;
                         // No write is tried when the part file could not be opened.
                         bool written = stream.openedOk() && png.writeImageToStream(image, stream);
                         // Flushed before the status check so a failed buffered write is caught.
                         // The stream closes at the end of the lambda, before the move.
                         stream.flush();
                         if (!written || stream.getStatus().failed())
                             throw RenderError("writing the image failed (disk full?): " + name);
                     });
}

} // namespace nuvela::render
