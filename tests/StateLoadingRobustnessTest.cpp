// Hostile state blocks and chain files: damaged, huge, deeply nested and
// non-UTF-8 inputs never crash, never leave a parameter out of range, and a
// rejected input changes nothing.
#include "StateTestSupport.h"
#include "chains/ChainFiles.h"
#include "plugin/StateXml.h"

#include <gtest/gtest.h>

namespace
{
// A generated corpus of damaged and hostile blocks built from one valid block.
std::vector<juce::MemoryBlock> hostileBlocks(const juce::MemoryBlock& valid)
{
    std::vector<juce::MemoryBlock> corpus;
    for (size_t n = 0; n < valid.getSize(); n += 97) // truncations
        corpus.emplace_back(valid.getData(), n);
    juce::Random random(1234);
    for (int i = 0; i < 300; ++i) // bit flips, a few at a time
    {
        juce::MemoryBlock flipped(valid);
        for (int k = 0; k < 1 + random.nextInt(4); ++k)
            flipped[size_t(random.nextInt(int(flipped.getSize())))] ^= char(1 << random.nextInt(8));
        corpus.push_back(flipped);
    }
    // Built with std::string: appending to a juce::String a hundred thousand
    // times is quadratic.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<PARAMETERS>";
    const juce::String nested(deep);
    corpus.push_back(encodeStateBlock(nested));
    corpus.push_back(encodeStateBlock("<PARAMETERS>" + nested + "</PARAMETERS>"));
    corpus.push_back(encodeStateBlock("<PARAMETERS><PARAM id=\"outputGain\" value=\"" +
                                      juce::String::repeatedString("9", 2000000) + "\"/></PARAMETERS>"));
    std::string many = "<PARAMETERS>";
    for (int i = 0; i < 50000; ++i)
        many += "<PARAM id=\"delayTime\" value=\"" + std::to_string((i * 37 % 5000) - 1000) + "\"/>";
    corpus.push_back(encodeStateBlock(juce::String(many + "</PARAMETERS>")));
    for (const char* value : {"nan", "inf", "-inf", "1e39", "-1e39", "0x10", "", "  ", "1,5"})
        corpus.push_back(encodeStateBlock(juce::String("<PARAMETERS><PARAM id=\"compressorRatio\" value=\"") +
                                          value + "\"/><PARAM id=\"reverbMode\" value=\"" + value +
                                          "\"/></PARAMETERS>"));
    juce::MemoryBlock nonUtf8(valid);
    for (size_t i = 20; i < nonUtf8.getSize() - 1; i += 11)
        nonUtf8[i] = char(0xC0 | (i & 0x3F)); // lead bytes without continuations
    corpus.push_back(nonUtf8);
    // Found by the fuzzer: invalid UTF-8 lead bytes once sent the nesting scan
    // past the end of the text.
    juce::MemoryOutputStream found;
    juce::Base64::convertFromBase64(found,
                                    "VkMyIUAAAAA8UFJUQU1FUlM+PP////////8DPSJjb210aW8iIDBhbC91ZT2iMv/"
                                    "u7u7u7u7u7u7u7u7u7u7u7u7u7u7u7u7u7u7u7u7/Az0iY29tdGlvIiAwRVJTPgA=");
    corpus.push_back(found.getMemoryBlock());
    // Also found by the fuzzer: a processing instruction followed by text
    // inside an element hangs the framework's XML parser.
    corpus.push_back(
        encodeStateBlock("<PARAMETERS><??>??<PARAM id=\"outputGain\" value=\"1\"/></PARAMETERS>"));
    corpus.push_back(
        encodeStateBlock("<PARAMETERS><PARAM id=\"a=\"2\"/>x><??>><PARAM id=\"b\"/></PARAMETERS>"));
    // ... and an entity cut off by the end of the text.
    corpus.push_back(encodeStateBlock("<P ><td>VAA><Pe<&#X"));
    corpus.push_back(encodeStateBlock("<PARAMETERS><PARAM id=\"x\" value=\"&#X"));
    corpus.push_back(encodeStateBlock("<PARAMETERS note=\"a &amp; b &#65; &#x42;\"><PARAM id=\"outputGain\" "
                                      "value=\"-2\"/></PARAMETERS>"));
    juce::MemoryBlock lying(valid);
    reinterpret_cast<juce::uint32*>(lying.getData())[1] = 0x7fffffff; // length far beyond the block
    corpus.push_back(lying);
    return corpus;
}
} // namespace

TEST(StateLoadingRobustness, HostileStateBlocks)
{
    nuvela::VelmoraAudioProcessor source;
    randomise(source, 1);
    juce::MemoryBlock valid;
    source.getStateInformation(valid);

    nuvela::VelmoraAudioProcessor p;
    int rejected = 0;
    for (const auto& block : hostileBlocks(valid))
    {
        const auto before = snapshot(p);
        const bool restoredBefore = p.stateRestored.load();
        const bool acceptable = nuvela::decodeStateBlock(block.getData(), int(block.getSize())) != nullptr;
        p.setStateInformation(block.getData(), int(block.getSize()));
        ASSERT_TRUE(allParametersLegal(p));
        ASSERT_GE(p.selectedPresetId.load(), 1);
        ASSERT_LE(p.selectedPresetId.load(), 40);
        if (!acceptable)
        {
            ++rejected;
            ASSERT_EQ(snapshot(p), before);
            ASSERT_EQ(p.stateRestored.load(), restoredBefore);
        }
    }
    EXPECT_GT(rejected, 10);
}

TEST(StateLoadingRobustness, HostileChainFiles)
{
    nuvela::VelmoraAudioProcessor source;
    randomise(source, 2);
    juce::MemoryBlock valid;
    source.getStateInformation(valid);

    juce::TemporaryFile temp(".nuvelaPreset");
    nuvela::VelmoraAudioProcessor p;
    for (const auto& block : hostileBlocks(valid))
    {
        // The XML text of the block, as if someone saved it to disk.
        const auto size = block.getSize() > 8 ? block.getSize() - 8 : 0;
        temp.getFile().replaceWithData(static_cast<const char*>(block.getData()) + (size > 0 ? 8 : 0), size);
        const auto before = snapshot(p);
        if (!nuvela::chains::loadChainFile(p, temp.getFile()))
            ASSERT_EQ(snapshot(p), before);
        ASSERT_TRUE(allParametersLegal(p));
    }
}
