/*
 * Guards against a render overwriting one of its own sources. refuseOutputsThatAreInputs lists
 * every file read and every file written, each with a phrase for the message. It checks each
 * output against each input with isSameFile, which compares device and inode numbers instead of
 * paths.
 */
#include "InputProtection.h"

#include "chains/ChainFiles.h"

#include <sys/stat.h>

#include <vector>

namespace nuvela::render
{

bool isSameFile(const juce::File& a, const juce::File& b)
{
    // stat follows symbolic links; device and inode name the file itself, so
    // other spellings and hard links compare equal too.
    struct stat first
    {
    }, second{};
    // When either file does not exist, stat fails and the pair counts as different, so an output
    // that has not been created yet passes.
    if (::stat(a.getFullPathName().toRawUTF8(), &first) != 0 ||
        ::stat(b.getFullPathName().toRawUTF8(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void refuseOutputsThatAreInputs(const RenderOptions& options)
{
    struct Named
    {
        juce::File file;
        const char* what;
    };
    std::vector<Named> inputs{{options.input, "the input"}};
    if (options.reference != juce::File())
        inputs.push_back({options.reference, "the reference"});
    for (const auto& step : options.steps)
        if (step.kind == SettingStep::Kind::preset)
            inputs.push_back({step.preset, "a preset being loaded"});

    std::vector<Named> outputs{{options.output, "the output"}};
    if (options.savePreset != juce::File())
        outputs.push_back({chains::withChainFileExtension(options.savePreset), "--save-preset"});
    if (options.analysis != juce::File())
        outputs.push_back({options.analysis, "--analysis"});
    if (options.eqCurve != juce::File())
        outputs.push_back({options.eqCurve, "--eq-curve"});
    if (options.report != juce::File())
        outputs.push_back({options.report, "--report"});

    // The first matching pair throws, naming the output option, its path and the input it would
    // overwrite.
    for (const auto& out : outputs)
        for (const auto& in : inputs)
            if (isSameFile(out.file, in.file))
                throw RenderError(std::string(out.what) + " " + out.file.getFullPathName().toStdString() +
                                  " is " + in.what + " (" + in.file.getFullPathName().toStdString() +
                                  "); refusing to overwrite it");
}

} // namespace nuvela::render
