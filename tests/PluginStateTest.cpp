// What the host stores with a project and gets back.
#include "StateTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Returns whatever getStateInformation writes for the processor's current values and state
// properties.
juce::MemoryBlock saved(nuvela::VelmoraAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation(block);
    return block;
}
} // namespace

// The block has an 8-byte header, then the XML, then one zero byte. The first four bytes must
// equal a fixed constant, and bytes 4 to 7 hold the text length, which equals the block size minus
// 9.
TEST(PluginState, BlockUsesTheFrameworkXmlEncodingOnOneLine)
{
    nuvela::VelmoraAudioProcessor p;
    const auto block = saved(p);
    const auto* bytes = static_cast<const char*>(block.getData());
    ASSERT_GT(block.getSize(), 9u);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes), 0x21324356u);
    EXPECT_EQ(juce::ByteOrder::littleEndianInt(bytes + 4), block.getSize() - 9);
    EXPECT_EQ(bytes[block.getSize() - 1], 0);
    // Starting at offset 8 and taking size minus 9 bytes leaves out both the header and the
    // trailing zero byte.
    const juce::String text = juce::String::fromUTF8(bytes + 8, int(block.getSize() - 9));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE(text.containsAnyOf("\r\n"));
    EXPECT_TRUE(text.contains("<PARAMETERS selectedPresetId=\"2\""));
    EXPECT_TRUE(text.contains("<PARAM id=\"compressorThreshold\" value=\"-18.0\"/>"));
    // selectedPresetId is written into the saved copy only, so saving never changes the live state
    // tree.
    EXPECT_FALSE(p.parameters.state.hasProperty("selectedPresetId")) << "added to the saved copy only";
}

// Randomised values, a preset id of 17, master-restore properties and an unknown property and
// child all go through one save into a fresh processor. The snapshots must then match exactly.
TEST(PluginState, RoundTripRestoresEveryValueTheSelectionAndTheMasterStore)
{
    nuvela::VelmoraAudioProcessor source;
    randomise(source, 42);
    source.selectedPresetId = 17;
    source.parameters.state.setProperty("masterRestoreValid", true, nullptr);
    source.parameters.state.setProperty("masterRestore_reverbOn", true, nullptr);
    source.parameters.state.setProperty("futureProperty", "kept", nullptr);
    source.parameters.state.appendChild(juce::ValueTree("FUTURE_CHILD").setProperty("x", 3, nullptr),
                                        nullptr);

    nuvela::VelmoraAudioProcessor target;
    const auto block = saved(source);
    target.setStateInformation(block.getData(), int(block.getSize()));

    EXPECT_EQ(snapshot(target), snapshot(source));
    EXPECT_EQ(target.selectedPresetId.load(), 17);
    EXPECT_TRUE(target.stateRestored.load());
    EXPECT_TRUE(bool(target.parameters.state["masterRestoreValid"]));
    EXPECT_TRUE(bool(target.parameters.state["masterRestore_reverbOn"]));

    // Unknown properties and children survive and are saved again.
    const auto again = saved(target);
    const auto text =
        juce::String::fromUTF8(static_cast<const char*>(again.getData()) + 8, int(again.getSize() - 9));
    EXPECT_TRUE(text.contains("futureProperty=\"kept\""));
    EXPECT_TRUE(text.contains("<FUTURE_CHILD x=\"3\"/>"));
}

// The preset id is set to 30 first, so each case shows that loading overwrote it. Ids clamp to
// 1..40, a missing attribute gives 2, and a non-numeric value gives 1.
TEST(PluginState, SelectedPresetIdIsClampedAndDefaultsToTwo)
{
    const struct
    {
        const char* attribute;
        int expected;
    } cases[] = {
        {" selectedPresetId=\"0\"", 1},   {" selectedPresetId=\"99\"", 40}, {"", 2},
        {" selectedPresetId=\"17\"", 17}, {" selectedPresetId=\"-5\"", 1},  {" selectedPresetId=\"x\"", 1}};
    for (const auto& c : cases)
    {
        nuvela::VelmoraAudioProcessor p;
        p.selectedPresetId = 30;
        const auto block = encodeStateBlock(
            juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><PARAMETERS") + c.attribute + "/>");
        p.setStateInformation(block.getData(), int(block.getSize()));
        EXPECT_EQ(p.selectedPresetId.load(), c.expected) << c.attribute;
    }
}

TEST(PluginState, OlderStatesGiveMissingParametersTheirDefaults)
{
    nuvela::VelmoraAudioProcessor p;
    randomise(p, 3);
    // Values that are not numbers, or that overflow (nan, 1e999, abc), are expected to leave their
    // parameter at its fresh default. Every parameter missing from the XML returns to its default
    // too, even though the processor was randomised first.
    const auto block = encodeStateBlock("<PARAMETERS><PARAM id=\"outputGain\" value=\"-3.5\"/>"
                                        "<PARAM id=\"reverbStyle\" value=\"42\"/>"
                                        "<PARAM id=\"delayTime\" value=\"nan\"/>"
                                        "<PARAM id=\"compressorRatio\" value=\"1e999\"/>"
                                        "<PARAM id=\"compressorThreshold\" value=\"abc\"/>"
                                        "<PARAM id=\"eqBand1Gain\" value=\"0.675\"/></PARAMETERS>");
    p.setStateInformation(block.getData(), int(block.getSize()));

    nuvela::VelmoraAudioProcessor fresh;
    auto expected = snapshot(fresh);
    expected["outputGain"] = -3.5f;
    expected["reverbStyle"] = 9.0f; // an index beyond the list lands on the last entry
    expected["eqBand1Gain"] = 0.7f; // on the step
    const auto actual = snapshot(p);
    for (const auto& [id, value] : expected)
        EXPECT_NEAR(actual.at(id), value, 1e-5f) << id;
    EXPECT_TRUE(allParametersLegal(p));
}

// Each malformed block must leave the values, the preset id of 12 and stateRestored exactly as
// they were. The blocks are: empty, header only, XML without the header, a wrong root, text that
// is not XML, one flipped magic bit, and a zeroed length field. A null pointer with a non-zero
// size is tried as well.
TEST(PluginState, BadBlocksChangeNothing)
{
    const juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PARAMETERS><PARAM id=\"outputGain\" "
                             "value=\"-3\"/></PARAMETERS>";
    auto wrongMagic = encodeStateBlock(xml);
    // XOR with 1 flips only the lowest bit of the first byte, the smallest possible change to the
    // leading constant.
    static_cast<char*>(wrongMagic.getData())[0] ^= 1;
    auto zeroLength = encodeStateBlock(xml);
    // Zeroes bytes 4 to 7, the length field, while the XML text stays in the block.
    std::memset(static_cast<char*>(zeroLength.getData()) + 4, 0, 4);

    const struct
    {
        const char* name;
        juce::MemoryBlock block;
    } cases[] = {
        {"empty", {}},
        {"eight bytes", juce::MemoryBlock(encodeStateBlock(xml).getData(), 8)},
        {"plain XML without the prefix", juce::MemoryBlock(xml.toRawUTF8(), xml.getNumBytesAsUTF8())},
        {"wrong root", encodeStateBlock("<OTHER><PARAM id=\"outputGain\" value=\"-3\"/></OTHER>")},
        {"not XML", encodeStateBlock("this is not xml")},
        {"wrong magic", wrongMagic},
        {"zero length", zeroLength},
    };
    for (const auto& c : cases)
    {
        nuvela::VelmoraAudioProcessor p;
        randomise(p, 8);
        p.selectedPresetId = 12;
        const auto before = snapshot(p);
        p.setStateInformation(c.block.getData(), int(c.block.getSize()));
        EXPECT_EQ(snapshot(p), before) << c.name;
        EXPECT_EQ(p.selectedPresetId.load(), 12) << c.name;
        EXPECT_FALSE(p.stateRestored.load()) << c.name;
    }
    nuvela::VelmoraAudioProcessor p;
    p.setStateInformation(nullptr, 100);
    EXPECT_FALSE(p.stateRestored.load());
}

// The ampersand, angle brackets and quotes must be escaped when the text is written as XML and
// restored unchanged when it is read back.
TEST(PluginState, EscapedTextInUnknownPropertiesStillLoads)
{
    nuvela::VelmoraAudioProcessor source;
    source.parameters.state.setProperty("note", "Voz & <reverb> \"larga\"", nullptr);
    juce::MemoryBlock block;
    source.getStateInformation(block);

    nuvela::VelmoraAudioProcessor target;
    target.setStateInformation(block.getData(), int(block.getSize()));
    EXPECT_TRUE(target.stateRestored.load());
    EXPECT_EQ(target.parameters.state["note"].toString(), "Voz & <reverb> \"larga\"");
}
