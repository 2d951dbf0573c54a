/*
 * Turns the command-line words into a RenderOptions and holds the usage text. parseArguments walks
 * the arguments once. It stores flags and files as it goes, and records --set, --chain and
 * --preset as SettingSteps in the order given. Any other word becomes a positional name. After the
 * loop, help, version and the two listings return at once. Otherwise --out-dir takes every
 * positional as an input, and without it exactly an input and an output are required. Each problem
 * is thrown as a RenderError, and relative paths are resolved against the working directory while
 * parsing.
 */
#include "RenderOptions.h"

namespace nuvela::render
{
namespace
{
// Accepts only digits, from one to nine of them. Nine digits stay below 2^31 - 1, so getIntValue
// cannot overflow. Signs, spaces and decimals are refused: "-4" and "2.5" throw, while "007" gives
// 7. "0" passes here, so each caller checks its own range.
int parseInteger(const juce::String& text, const char* what)
{
    if (!text.containsOnly("0123456789") || text.isEmpty() || text.length() > 9)
        throw RenderError(std::string(what) + " must be a positive whole number, not '" + text.toStdString() +
                          "'");
    return text.getIntValue();
}
} // namespace

const char* usageText()
{
    return "usage: nuvela-render IN.wav OUT.wav [options]\n"
           "       nuvela-render IN.wav... --out-dir DIR [-j N] [options]\n"
           "  --out-dir DIR         render every input to DIR, each under its own name as .wav,\n"
           "                        several at once (-j N, default one per core); a file that\n"
           "                        fails is reported by name and the others go on\n"
           "  --reference REF.wav   instrumental on the Reference input (measured only)\n"
           "  --chain N|NAME        apply factory chain N (1..39) or the chain of that exact name\n"
           "  --preset FILE         load a .nuvelaPreset chain file\n"
           "  --set id=value        set a parameter (plain units, e.g. --set compressorOn=1,\n"
           "                        --set delayStyle=Tape); may be repeated\n"
           "  --block N             block size in samples (default 512)\n"
           "  --bits 16|24|32       output sample format; 32 is floating point (default 24)\n"
           "  --no-latency-compensation   keep the plug-in's latency in the output\n"
           "  --defaults            start from the parameter defaults instead of factory chain 1\n"
           "  --fit                 fit the chain to the voice first, as \"AJUSTAR A MI VOZ\" does:\n"
           "                        measure 3 s of the input, write the base fit, then render\n"
           "  --fit-start SECONDS   where the measurement begins (default 0; implies --fit)\n"
           "  --fit-variant K       then apply variant K (1..10, as the button \"VOZ K\"; implies --fit)\n"
           "  --save-preset FILE    also save the settings (after any fit) as a chain file\n"
           "  --list-chains         list the factory chains and exit\n"
           "  --list-params         list every parameter (id, name, range, step, default, unit,\n"
           "                        choices; tab-separated, in the hosts' order) and exit\n"
           "  --version             print the version and exit\n"
           "  (--chain, --preset and --set apply in the order given)\n"
           "  --eq-curve FILE.csv   the ten-band EQ's response (frequency, dB) with the final settings\n"
           "  --analysis FILE.csv   one row per block with every meter and analysis value\n"
           "  --report FILE.png     a picture of the render: meters, spectra, level and limiter\n";
}

RenderOptions parseArguments(const juce::StringArray& args)
{
    RenderOptions options;
    juce::StringArray positional;

    // Moves i onto the value so the loop does not read it again as an option. When the option is
    // the last word, it throws with that option's own name, e.g. "--block needs a value".
    const auto valueAfter = [&](int& i) -> juce::String
    {
        if (i + 1 >= args.size())
            throw RenderError(args[i].toStdString() + " needs a value");
        return args[++i];
    };

    // Options are matched exactly and may come in any order. A later repeat of a single-valued
    // option replaces the earlier one. A lone "-" is not treated as an option and lands among the
    // positionals.
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        if (arg == "-h" || arg == "--help")
            options.showHelp = true;
        else if (arg == "--reference")
            options.reference = juce::File::getCurrentWorkingDirectory().getChildFile(valueAfter(i));
        else if (arg == "--eq-curve")
            options.eqCurve = juce::File::getCurrentWorkingDirectory().getChildFile(valueAfter(i));
        else if (arg == "--report")
            options.report = juce::File::getCurrentWorkingDirectory().getChildFile(valueAfter(i));
        else if (arg == "--analysis")
            options.analysis = juce::File::getCurrentWorkingDirectory().getChildFile(valueAfter(i));
        else if (arg == "--set")
        {
            const auto setting = valueAfter(i);
            // Only the id before the first '=' must be non-empty. "a=b=c" gives id "a" and value
            // "b=c", both trimmed, and "gain=" passes with an empty value.
            if (!setting.containsChar('=') || setting.upToFirstOccurrenceOf("=", false, false).isEmpty())
                throw RenderError("--set expects id=value, not '" + setting.toStdString() + "'");
            // Only the member that matches the kind is filled; the others keep their defaults.
            SettingStep step{SettingStep::Kind::parameter};
            step.parameter = {setting.upToFirstOccurrenceOf("=", false, false).trim(),
                              setting.fromFirstOccurrenceOf("=", false, false).trim()};
            options.steps.push_back(step);
        }
        else if (arg == "--chain")
        {
            SettingStep step{SettingStep::Kind::chain};
            // The chain is kept as typed, whether number or name, without being checked here.
            step.chain = valueAfter(i);
            options.steps.push_back(step);
        }
        else if (arg == "--preset")
        {
            SettingStep step{SettingStep::Kind::preset};
            step.preset = juce::File::getCurrentWorkingDirectory().getChildFile(valueAfter(i));
            options.steps.push_back(step);
        }
        else if (arg == "--save-preset")
            options.savePreset = juce::File::getCurrentWorkingDirectory().getChildFile(valueAfter(i));
        else if (arg == "--fit")
            options.fit = true;
        else if (arg == "--fit-start")
        {
            // Allows digits with at most one dot, at least one digit and at most 12 characters.
            // "1.5", ".5" and "3." pass, while "-1", "1e3" and "." throw.
            const auto text = valueAfter(i);
            if (text.isEmpty() || !text.containsOnly("0123456789.") ||
                text.indexOfChar('.') != text.lastIndexOfChar('.') || !text.containsAnyOf("0123456789") ||
                text.length() > 12)
                throw RenderError("--fit-start must be a time in seconds, not '" + text.toStdString() + "'");
            options.fitStart = text.getDoubleValue();
            options.fit = true;
        }
        else if (arg == "--fit-variant")
        {
            // Any accepted variant also turns the fit on, as --fit-start does.
            options.fitVariant = parseInteger(valueAfter(i), "--fit-variant");
            if (options.fitVariant < 1 || options.fitVariant > 10)
                throw RenderError("--fit-variant must be between 1 and 10");
            options.fit = true;
        }
        else if (arg == "--defaults")
            options.startFromDefaults = true;
        else if (arg == "--list-chains")
            options.listChains = true;
        else if (arg == "--list-params")
            options.listParams = true;
        else if (arg == "--version")
            options.showVersion = true;
        else if (arg == "--block")
        {
            // parseInteger already refuses signs, so only 0 and values above 65536 reach this
            // check.
            options.blockSize = parseInteger(valueAfter(i), "--block");
            if (options.blockSize < 1 || options.blockSize > 65536)
                throw RenderError("--block must be between 1 and 65536");
        }
        else if (arg == "--bits")
        {
            options.bits = parseInteger(valueAfter(i), "--bits");
            if (options.bits != 16 && options.bits != 24 && options.bits != 32)
                throw RenderError("--bits must be 16, 24 or 32");
        }
        else if (arg == "--out-dir")
            options.outDir = juce::File::getCurrentWorkingDirectory().getChildFile(valueAfter(i));
        else if (arg == "-j" || arg == "--jobs")
        {
            // Passing arg's own text makes the error name the spelling used, -j or --jobs.
            options.jobs = parseInteger(valueAfter(i), arg.toRawUTF8());
            if (options.jobs < 1 || options.jobs > 256)
                throw RenderError(arg.toStdString() + " must be between 1 and 256");
        }
        else if (arg == "--no-latency-compensation")
            options.compensateLatency = false;
        else if (arg.startsWith("-") && arg.length() > 1)
            throw RenderError("unknown option '" + arg.toStdString() + "'");
        else
            positional.add(arg);
    }

    // These requests return before any positional check, so "--version" alone is valid and file
    // names given with it are ignored.
    if (options.showHelp || options.listChains || options.listParams || options.showVersion)
        return options;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // A default-constructed File means --out-dir was not given.
    if (options.outDir != juce::File())
    {
        if (positional.isEmpty())
            throw RenderError("--out-dir needs at least one input file");
        for (const auto& name : positional)
            options.inputs.push_back(cwd.getChildFile(name));
        // Each of these names a single file, and a batch has several renders, so they are refused
        // together with --out-dir.
        for (const auto& [file, what] :
             {std::pair{options.analysis, "--analysis"}, std::pair{options.eqCurve, "--eq-curve"},
              std::pair{options.report, "--report"}, std::pair{options.savePreset, "--save-preset"}})
            if (file != juce::File())
                throw RenderError(std::string(what) + " names one file; it cannot be used with --out-dir");
        return options;
    }
    // One name, or three or more, fail here. With no arguments at all, this is the error the user
    // sees.
    if (positional.size() != 2)
        throw RenderError("expected an input and an output file (or inputs and --out-dir DIR)");

    options.input = cwd.getChildFile(positional[0]);
    options.output = cwd.getChildFile(positional[1]);
    return options;
}

} // namespace nuvela::render
