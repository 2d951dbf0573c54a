// A state or chain file that lists only some parameters, restored and saved
// again: the saved text lists all 138 with the values the user hears.
#include "StateTestSupport.h"
#include "chains/ChainFiles.h"
#include "plugin/StateXml.h"

#include <gtest/gtest.h>

namespace
{
// The partial inputs, as XML text, with the values they give.
struct PartialCase
{
    const char* name;
    juce::String xml;
    std::map<juce::String, float> given;
};

std::vector<PartialCase> partialCases()
{
    std::vector<PartialCase> cases;
    cases.push_back(
        {"one parameter",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PARAMETERS>\r\n  <PARAM id=\"outputGain\" "
         "value=\"-3\"/>\r\n</PARAMETERS>\r\n",
         {{"outputGain", -3.0f}}});
    cases.push_back({"empty PARAMETERS", "<PARAMETERS/>", {}});
    cases.push_back(
        {"a few lines and an unknown child",
         "<PARAMETERS selectedPresetId=\"9\" custom=\"kept\"><PARAM id=\"delayMix\" value=\"33\"/>"
         "<PARAM id=\"reverbOn\" value=\"1\"/><NOTE text=\"kept\"/><PARAM id=\"eqBand3Gain\"/>"
         "</PARAMETERS>",
         {{"delayMix", 33.0f}, {"reverbOn", 1.0f}}});

    // An older version's state: every parameter but the newest twelve, with
    // values other than their defaults.
    nuvela::VelmoraAudioProcessor older;
    randomise(older, 21);
    auto state = older.parameters.copyState();
    auto values = snapshot(older);
    const auto& all = older.getParameters();
    for (int i = all.size() - 12; i < all.size(); ++i)
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*>(all[i])->getParameterID();
        state.removeChild(state.getChildWithProperty("id", id), nullptr);
        values.erase(id);
    }
    cases.push_back({"an older state without the newest parameters", state.toXmlString(), values});
    return cases;
}

// Every parameter appears with a value: the given one, else the default.
void expectComplete(const juce::XmlElement& saved, const std::map<juce::String, float>& given,
                    const juce::String& context)
{
    nuvela::VelmoraAudioProcessor fresh;
    int withValue = 0;
    for (auto* p : fresh.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p);
        const auto id = ranged->getParameterID();
        const auto* param = saved.getChildByAttribute("id", id);
        if (param == nullptr || !param->hasAttribute("value"))
        {
            ADD_FAILURE() << context << ": " << id << " saved without a value";
            continue;
        }
        ++withValue;
        const auto found = given.find(id);
        const float expected =
            found != given.end() ? found->second : ranged->convertFrom0to1(ranged->getDefaultValue());
        EXPECT_NEAR(param->getDoubleAttribute("value"), expected, 1e-4 * std::max(1.0f, std::abs(expected)))
            << context << ": " << id;
    }
    EXPECT_EQ(withValue, 138) << context;
}
} // namespace

TEST(PartialState, RestoredThroughTheHostStateAndSavedAgainListsEveryParameter)
{
    // Loaded into a fresh instance (parameters already at their defaults are
    // the ones the framework leaves without a value) and into one whose
    // values must not show through.
    for (bool fresh : {true, false})
        for (const auto& c : partialCases())
        {
            nuvela::VelmoraAudioProcessor processor;
            if (!fresh)
                randomise(processor, 5);
            const auto block = encodeStateBlock(c.xml);
            processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
            juce::MemoryBlock saved;
            processor.getStateInformation(saved);
            const auto xml = nuvela::decodeStateBlock(saved.getData(), static_cast<int>(saved.getSize()));
            ASSERT_NE(xml, nullptr) << c.name;
            expectComplete(*xml, c.given, c.name);
        }
}

TEST(PartialState, LoadedAsAChainFileAndSavedAgainListsEveryParameterAndKeepsWhatItDoesNotKnow)
{
    const auto folder = juce::File::createTempFile("nuvela-partial");
    folder.createDirectory();
    for (bool fresh : {true, false})
        for (const auto& c : partialCases())
        {
            nuvela::VelmoraAudioProcessor processor;
            if (!fresh)
                randomise(processor, 8);
            const auto in = folder.getChildFile("in.nuvelaPreset");
            const auto out = folder.getChildFile("out.nuvelaPreset");
            ASSERT_TRUE(in.replaceWithText(c.xml));
            ASSERT_TRUE(nuvela::chains::loadChainFile(processor, in)) << c.name;
            ASSERT_TRUE(nuvela::chains::saveChainFile(processor, out)) << c.name;
            const auto xml = juce::parseXML(out);
            ASSERT_NE(xml, nullptr);
            expectComplete(*xml, c.given, c.name);
            if (c.xml.contains("custom"))
            {
                EXPECT_EQ(xml->getStringAttribute("custom"), "kept");
                EXPECT_NE(xml->getChildByName("NOTE"), nullptr);
            }
        }
    folder.deleteRecursively();
}
