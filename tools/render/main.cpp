// nuvela-render: runs the plug-in's processor over audio files, offline.
#include "BatchRender.h"
#include "ParameterListing.h"
#include "RenderJob.h"
#include "RenderOptions.h"
#include "chains/FactoryChainData.h"
#include "chains/FactoryChains.h"
#include "plugin/Identity.h"
#include "ui/look/EmbeddedFonts.h"

#include <iostream>
#include <unistd.h>

namespace
{
using namespace nuvela::render;

// Draws only when stderr is a terminal, and redraws only when the whole percent changes. With 40
// cells, 0.37 gives 37% and 37 * 40 / 100 = 14 filled cells. The line ends once 100% is reached.
class ProgressBar
{
public:
    ProgressBar() : enabled(isatty(STDERR_FILENO) != 0) {}
    void update(double fraction)
    {
        const int percent = int(fraction * 100.0);
        if (!enabled || percent == shown)
            return;
        shown = percent;
        const int filled = percent * 40 / 100;
        std::cerr << "\r[" << std::string(size_t(filled), '#') << std::string(size_t(40 - filled), ' ')
                  << "] " << percent << "%" << std::flush;
        if (percent >= 100)
            std::cerr << "\n";
    }

private:
    bool enabled;
    int shown = -1;
};

// Help, version, parameter listing and chain listing are checked in that order, so the first one
// given wins. They run without starting the framework.
int run(const juce::StringArray& args)
{
    const auto options = parseArguments(args);
    if (options.showHelp)
    {
        std::cout << usageText();
        return 0;
    }
    if (options.showVersion)
    {
        std::cout << "nuvela-render " << nuvela::identity::kVersion << " (" << nuvela::identity::kName << ", "
                  << nuvela::identity::kVendor << ")\n";
        return 0;
    }
    if (options.listParams)
    {
        writeParameterList(std::cout);
        return 0;
    }
    if (options.listChains)
    {
        for (int n = 1; n <= nuvela::chains::kNumFactoryChains; ++n)
            std::cout << n << "\t" << nuvela::chains::factoryChainName(n) << "\n";
        return 0;
    }

    // The framework must be up before any rendering. Fonts are installed here, on this thread,
    // before a batch's threads draw their reports.
    juce::ScopedJuceInitialiser_GUI framework;
    nuvela::ui::EmbeddedFonts::install(); // here, before a batch draws reports on its threads
    ProgressBar bar;
    // A batch returns its own exit code, while a single render returns 0 and reports failure only
    // by throwing.
    if (options.outDir != juce::File())
        return renderBatch(options, std::cout, std::cerr, [&](double f) { bar.update(f); });
    renderFile(options, std::cout, std::cerr, [&](double f) { bar.update(f); });
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    // User errors exit with 1, adding the usage text when no arguments were given, and any other
    // exception exits with 2.
    try
    {
        return run(args);
    }
    catch (const RenderError& error)
    {
        std::cerr << "nuvela-render: " << error.what() << "\n";
        if (args.isEmpty())
            std::cerr << usageText();
        return 1;
    }
    catch (const std::exception& error)
    {
        std::cerr << "nuvela-render: unexpected failure: " << error.what() << "\n";
        return 2;
    }
}
