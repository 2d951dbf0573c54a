// nuvela-lv2-preset CHAIN.nuvelaPreset OUT_DIR.lv2 [LABEL]
// Turns a chain file into an LV2 preset bundle for the plug-in, so LV2 hosts
// that only load presets (such as lv2file) can run it with any settings. The
// preset holds the plug-in's full state the way its LV2 client stores it.
#include "chains/ChainFiles.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: nuvela-lv2-preset CHAIN.nuvelaPreset OUT_DIR.lv2 [LABEL]\n";
        return 2;
    }
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto chainFile = cwd.getChildFile(juce::String::fromUTF8(argv[1]));
    const auto bundle = cwd.getChildFile(juce::String::fromUTF8(argv[2]));
    const juce::String label =
        argc > 3 ? juce::String::fromUTF8(argv[3]) : chainFile.getFileNameWithoutExtension();

    nuvela::VelmoraAudioProcessor processor;
    if (!nuvela::chains::loadChainFile(processor, chainFile))
    {
        std::cerr << "nuvela-lv2-preset: not a chain file: " << chainFile.getFullPathName() << "\n";
        return 1;
    }
    juce::MemoryBlock state;
    processor.getStateInformation(state);

    const juce::String plugin = JucePlugin_LV2URI;
    const auto presetUri =
        plugin + "#preset-" + juce::URL::addEscapeChars(label.removeCharacters(" "), false);
    const juce::String prefixes = "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
                                  "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                                  "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                                  "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                  "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n";
    const auto manifest = prefixes + "<" + presetUri + ">\n\ta pset:Preset ;\n\tlv2:appliesTo <" + plugin +
                          "> ;\n\trdfs:seeAlso <preset.ttl> .\n";
    // The key and encoding the framework's LV2 client stores its state under. A
    // plain literal: lilv hands it over as an atom:String, which the client
    // requires (an explicit ^^atom:String datatype reaches it as another type).
    const auto preset = prefixes + "<" + presetUri + ">\n\ta pset:Preset ;\n\tlv2:appliesTo <" + plugin +
                        "> ;\n\trdfs:label \"" + label + "\" ;\n\tstate:state [\n\t\t<" + plugin +
                        ":StateString> \"" + state.toBase64Encoding() + "\"\n\t] .\n";

    if (!bundle.createDirectory() || !bundle.getChildFile("manifest.ttl").replaceWithText(manifest) ||
        !bundle.getChildFile("preset.ttl").replaceWithText(preset))
    {
        std::cerr << "nuvela-lv2-preset: cannot write " << bundle.getFullPathName() << "\n";
        return 1;
    }
    std::cout << presetUri << "\n";
    return 0;
}
