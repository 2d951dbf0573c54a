// Chain files: the extension rule, the exact layout, and loading.
#include "chains/ChainFiles.h"
#include "StateTestSupport.h"
#include "chains/FactoryChains.h"

#include <gtest/gtest.h>

namespace chains = nuvela::chains;

namespace
{
// A TemporaryFile path made into a directory on construction. operator/ names a child inside it,
// whether or not that child exists.
struct TempFolder
{
    TempFolder() { folder.getFile().createDirectory(); }
    juce::File operator/(const char* name) const { return folder.getFile().getChildFile(name); }
    juce::TemporaryFile folder;
};
} // namespace

// Any other extension, such as .txt, is replaced, and an existing .nuvelaPreset is never doubled.
TEST(ChainFiles, ExtensionRule)
{
    const juce::File base("/tmp/presets");
    EXPECT_EQ(chains::withChainFileExtension(base.getChildFile("voz")).getFileName(), "voz.nuvelaPreset");
    EXPECT_EQ(chains::withChainFileExtension(base.getChildFile("voz.txt")).getFileName(), "voz.nuvelaPreset");
    EXPECT_EQ(chains::withChainFileExtension(base.getChildFile("voz.nuvelaPreset")).getFileName(),
              "voz.nuvelaPreset");
}

TEST(ChainFiles, SavedFileHasTheFrameworkTextLayout)
{
    TempFolder dir;
    nuvela::VelmoraAudioProcessor p;
    // masterRestoreValid is a state property, not a parameter. It is set so the file can be
    // checked for it as an attribute written "1".
    p.parameters.state.setProperty("masterRestoreValid", true, nullptr);
    ASSERT_TRUE(chains::saveChainFile(p, dir / "voz"));
    const auto file = dir / "voz.nuvelaPreset";
    ASSERT_TRUE(file.existsAsFile());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS"));
    // Equal counts of LF and CR are the check that each line ends in CR LF.
    EXPECT_EQ(text.retainCharacters("\n").length(), text.retainCharacters("\r").length())
        << "every line ends CR LF";

    juce::StringArray lines;
    lines.addLines(text);
    int paramLines = 0;
    for (const auto& line : lines)
        if (line.contains("<PARAM "))
        {
            ++paramLines;
            EXPECT_EQ(line.indexOf("<PARAM "), line.lastIndexOf("<PARAM ")) << "one PARAM per line";
            EXPECT_TRUE(line.startsWith("  <PARAM id=\"")) << line;
        }
    // One line per parameter, 138 in all, and the preset selection is not written to the file.
    EXPECT_EQ(paramLines, 138);
    EXPECT_FALSE(text.contains("selectedPresetId"));
    EXPECT_TRUE(text.contains("masterRestoreValid=\"1\""));
}

TEST(ChainFiles, LoadReproducesEverySettingAndSelectsPersonalizado)
{
    TempFolder dir;
    nuvela::VelmoraAudioProcessor source;
    randomise(source, 77);
    source.parameters.state.setProperty("masterRestoreValid", true, nullptr);
    source.parameters.state.setProperty("masterRestore_delayOn", true, nullptr);
    // Two restore properties ride along with the randomised parameters, so the load is checked to
    // bring back more than parameter values.
    ASSERT_TRUE(chains::saveChainFile(source, dir / "voz.nuvelaPreset"));

    nuvela::VelmoraAudioProcessor target;
    ASSERT_TRUE(chains::loadChainFile(target, dir / "voz.nuvelaPreset"));
    EXPECT_EQ(snapshot(target), snapshot(source));
    EXPECT_TRUE(target.stateRestored.load());
    // After a load the selection is always 1, whatever the source had selected.
    EXPECT_EQ(target.selectedPresetId.load(), 1);
    EXPECT_TRUE(bool(target.parameters.state["masterRestore_delayOn"]));
}

TEST(ChainFiles, AStateBlocksXmlAndPartialFilesLoad)
{
    TempFolder dir;
    nuvela::VelmoraAudioProcessor source;
    randomise(source, 5);
    source.selectedPresetId = 9;
    juce::MemoryBlock block;
    source.getStateInformation(block);
    (dir / "state.nuvelaPreset")
        .replaceWithText(
            juce::String::fromUTF8(static_cast<const char*>(block.getData()) + 8, int(block.getSize() - 9)));

    nuvela::VelmoraAudioProcessor fromState;
    ASSERT_TRUE(chains::loadChainFile(fromState, dir / "state.nuvelaPreset"));
    EXPECT_EQ(snapshot(fromState), snapshot(source));
    // The source had 9 selected, but loading still sets 1.
    EXPECT_EQ(fromState.selectedPresetId.load(), 1) << "a chain file's stored selection is not read";

    (dir / "partial.nuvelaPreset")
        .replaceWithText(
            "<?xml version=\"1.0\"?>\n<PARAMETERS><PARAM id=\"delayTime\" value=\"123\"/></PARAMETERS>");
    nuvela::VelmoraAudioProcessor partial;
    randomise(partial, 6);
    ASSERT_TRUE(chains::loadChainFile(partial, dir / "partial.nuvelaPreset"));
    nuvela::VelmoraAudioProcessor fresh;
    auto expected = snapshot(fresh);
    expected["delayTime"] = 123.0f;
    // Parameters missing from the file go back to their defaults and do not keep the randomised
    // values, so the expected state is a fresh processor's plus delayTime 123.
    EXPECT_EQ(snapshot(partial), expected);
}

// A value that does not read as a number takes the default, exactly like a
// missing one; the load says how many there were, and the text is never
// saved again.
TEST(ChainFiles, ValuesThatAreNoNumberTakeTheirDefaultsAndAreCounted)
{
    // "abc", the empty string and the comma decimal "12,5" are the three unreadable values. Only
    // "-3" reads as a number.
    TempFolder dir;
    (dir / "garbage.nuvelaPreset")
        .replaceWithText("<?xml version=\"1.0\"?>\n<PARAMETERS>"
                         "<PARAM id=\"compressorThreshold\" value=\"abc\"/>"
                         "<PARAM id=\"delayTime\" value=\"\"/>"
                         "<PARAM id=\"reverbMix\" value=\"12,5\"/>"
                         "<PARAM id=\"outputGain\" value=\"-3\"/></PARAMETERS>");
    nuvela::VelmoraAudioProcessor p;
    randomise(p, 11);
    const auto loaded = chains::loadChainFile(p, dir / "garbage.nuvelaPreset");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.ignoredValues, 3);
    nuvela::VelmoraAudioProcessor fresh;
    auto expected = snapshot(fresh);
    expected["outputGain"] = -3.0f;
    EXPECT_EQ(snapshot(p), expected);

    ASSERT_TRUE(chains::saveChainFile(p, dir / "again"));
    const auto saved = (dir / "again.nuvelaPreset").loadFileAsString();
    // Saving again writes numbers in place of the unreadable text, so a reload finds nothing to
    // ignore.
    EXPECT_FALSE(saved.contains("\"abc\"") || saved.contains("\"12,5\"") || saved.contains("value=\"\""))
        << saved;

    nuvela::VelmoraAudioProcessor clean;
    EXPECT_EQ(chains::loadChainFile(clean, dir / "again.nuvelaPreset").ignoredValues, 0);
    EXPECT_EQ(snapshot(clean), expected);
}

TEST(ChainFiles, ForeignOrBrokenFilesChangeNothing)
{
    TempFolder dir;
    (dir / "foreign.nuvelaPreset").replaceWithText("<OTHER><PARAM id=\"delayTime\" value=\"123\"/></OTHER>");
    (dir / "text.nuvelaPreset").replaceWithText("just some words");
    (dir / "empty.nuvelaPreset").replaceWithText("");
    // A 1000-byte block that is not text stands for a binary file.
    juce::MemoryBlock binary(1000);
    for (size_t i = 0; i < binary.getSize(); ++i)
        binary[i] = char(i * 37);
    (dir / "binary.nuvelaPreset").replaceWithData(binary.getData(), binary.getSize());

    for (const char* name : {"foreign.nuvelaPreset", "text.nuvelaPreset", "empty.nuvelaPreset",
                             "binary.nuvelaPreset", "missing.nuvelaPreset"})
    {
        nuvela::VelmoraAudioProcessor p;
        randomise(p, 9);
        const auto before = snapshot(p);
        EXPECT_FALSE(chains::loadChainFile(p, dir / name)) << name;
        EXPECT_EQ(snapshot(p), before) << name;
        EXPECT_FALSE(p.stateRestored.load()) << name;
        // After a failed load the selection stays at 2, while a successful load would have set it
        // to 1.
        EXPECT_EQ(p.selectedPresetId.load(), 2) << name;
    }
    nuvela::VelmoraAudioProcessor p;
    EXPECT_FALSE(chains::loadChainFile(p, dir.folder.getFile())) << "a folder is not a file";
}

TEST(ChainFiles, AFailedSaveReportsFailureAndKeepsTheExistingFile)
{
    TempFolder dir;
    (dir / "blocker").replaceWithText("a file where a folder would have to be");
    nuvela::VelmoraAudioProcessor p;
    // The folder would have to sit where a file already is, so the save cannot create it. The
    // default juce::File has no path at all.
    EXPECT_FALSE(chains::saveChainFile(p, (dir / "blocker").getChildFile("voz")));
    EXPECT_FALSE(chains::saveChainFile(p, juce::File()));

    // A save over a file that fails half-way leaves the file byte for byte.
    // A name of 250 characters is legal, the temporary beside it (the name
    // and a suffix) is not, so the write fails for every user, root too.
    const auto longName = dir / (juce::String::repeatedString("v", 237) + ".nuvelaPreset").toRawUTF8();
    const char oldBytes[] = "old \x01\xff contents";
    {
        juce::FileOutputStream out(longName); // written in place: a temporary beside it could not be
        ASSERT_TRUE(out.openedOk() && out.write(oldBytes, sizeof(oldBytes)));
    }
    EXPECT_FALSE(chains::saveChainFile(p, longName));
    juce::MemoryBlock kept;
    ASSERT_TRUE(longName.loadFileAsData(kept));
    EXPECT_EQ(kept, juce::MemoryBlock(oldBytes, sizeof(oldBytes)));
    ASSERT_TRUE(longName.deleteFile());

    (dir / "kept.nuvelaPreset").replaceWithText("old contents");
    ASSERT_TRUE(chains::saveChainFile(p, dir / "kept.nuvelaPreset"));
    EXPECT_TRUE((dir / "kept.nuvelaPreset").loadFileAsString().contains("<PARAMETERS"));
    // Exactly two files remain, "blocker" and kept.nuvelaPreset.
    EXPECT_EQ(dir.folder.getFile().getNumberOfChildFiles(juce::File::findFiles), 2)
        << "no temporary left behind";
}
