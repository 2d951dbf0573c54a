// The editor window: construction, page switching and its header controls.
#include "EditorTestSupport.h"
#include "chains/FactoryChains.h"
#include "editor/Page.h"
#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/look/TabLookAndFeel.h"

#include <gtest/gtest.h>

#include <set>

using nuvela::editor::kPages;
using nuvela::editor::Page;

namespace
{
// The reference dynamic_cast throws std::bad_cast when the component is no Button, so a wrongly
// typed child fails the test instead of handing back a null.
juce::Button& asButton(juce::Component& c)
{
    return dynamic_cast<juce::Button&>(c);
}
} // namespace

TEST_F(EditorFixture, OpeningAFreshInstanceAppliesChainOneEveryTimeUntilAStateIsRestored)
{
    // A setting chain 1 overwrites...
    processor.parameters.getParameter("compressorThreshold")->setValueNotifyingHost(0.0f);
    // Setting the normalised value 0.0 puts the threshold at its range start, so any other plain
    // value after opening shows that the editor applied a chain.
    open();
    auto& list = dynamic_cast<juce::ComboBox&>(child("chainList"));
    EXPECT_EQ(list.getNumItems(), 40);
    EXPECT_EQ(list.getItemText(0), "Personalizado");
    EXPECT_EQ(list.getItemText(1), "Nuvela - Voz Natural");
    // List ids run one above the item index: id 1 is "Personalizado" at index 0, and id 2 is the
    // first chain at index 1, which is selected on a fresh opening.
    EXPECT_EQ(list.getSelectedId(), 2);
    const float afterFirstOpening = plain("compressorThreshold");
    EXPECT_NE(afterFirstOpening, processor.parameters.getParameterRange("compressorThreshold").start);

    // ...and it is applied again at the next opening,
    editor.reset();
    processor.parameters.getParameter("compressorThreshold")->setValueNotifyingHost(0.0f);
    open();
    EXPECT_EQ(plain("compressorThreshold"), afterFirstOpening);

    // but not once the host has restored a state.
    editor.reset();
    // Saving and restoring the state through the processor's own calls makes the next opening keep
    // the restored values and the stored chain id 7.
    juce::MemoryBlock state;
    processor.parameters.getParameter("compressorThreshold")->setValueNotifyingHost(0.0f);
    processor.selectedPresetId = 7;
    processor.getStateInformation(state);
    processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    open();
    EXPECT_EQ(plain("compressorThreshold"),
              processor.parameters.getParameterRange("compressorThreshold").start);
    EXPECT_EQ(dynamic_cast<juce::ComboBox&>(child("chainList")).getSelectedId(), 7);
}

TEST_F(EditorFixture, ChoosingAChainRecordsItAndPersonalizadoAppliesNothing)
{
    open();
    auto& list = dynamic_cast<juce::ComboBox&>(child("chainList"));
    // Id 6 is chain 5, since ids run one above chain numbers; the synchronous notification runs
    // the list's handler before the check below.
    list.setSelectedId(6, juce::sendNotificationSync); // chain 5
    EXPECT_EQ(processor.selectedPresetId.load(), 6);

    // The same values as applying chain 5 directly on a second processor.
    nuvela::VelmoraAudioProcessor reference;
    // The reference processor receives the chain directly, without any editor, so the loop
    // compares the editor's path against the chain alone.
    nuvela::chains::applyFactoryChain(reference.parameters, 5);
    for (auto* p : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*>(p)->paramID;
        // The theme and animation parameters are left out of the comparison.
        if (id != "uiThemeIndex" && id != "uiAnimationIndex")
            EXPECT_EQ(p->getValue(), reference.parameters.getParameter(id)->getValue()) << id;
    }

    processor.parameters.getParameter("delayMix")->setValueNotifyingHost(0.9f);
    // Choosing id 1 records the selection but writes no parameter, so the delayMix value of 0.9
    // set just before must survive.
    list.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(processor.selectedPresetId.load(), 1);
    EXPECT_FLOAT_EQ(processor.parameters.getParameter("delayMix")->getValue(), 0.9f);
}

TEST_F(EditorFixture, ShowPageLightsExactlyTheCurrentTab)
{
    open();
    const auto& roles = nuvela::ui::palette();
    for (const auto& tab : kPages)
    {
        editor->showPage(tab.page);
        EXPECT_EQ(editor->getCurrentPage(), tab.page);
        for (const auto& other : kPages)
        {
            auto& button = asButton(child(juce::String("tab.") + other.tab));
            const bool lit = other.page == tab.page;
            // The intelligence tab lights in the violet accent; every other tab lights in the
            // palette's highlight, and unlit tabs use the edge colour.
            const auto litColour =
                other.page == Page::intelligence ? nuvela::ui::violetAccent() : roles.highlight;
            EXPECT_EQ(button.getToggleState(), lit) << other.tab;
            EXPECT_EQ(button.findColour(juce::TextButton::buttonColourId), lit ? litColour : roles.edge);
            // The palette's own text colours, except where the violet needs a darker one.
            const auto text = button.findColour(juce::TextButton::textColourOffId);
            // The contrast floor holds for every tab, lit or unlit, including the intelligence
            // tab, whose text colour is checked only through this ratio.
            EXPECT_GE(nuvela::ui::contrastRatio(text, button.findColour(juce::TextButton::buttonColourId)),
                      nuvela::ui::kMinimumSmallTextContrast);
            if (other.page != Page::intelligence)
            {
                EXPECT_EQ(text, lit ? roles.background : roles.text);
            }
        }
    }
}

TEST_F(EditorFixture, ClickingTabsSwitchesPagesAndTheCurrentTabStaysLit)
{
    open();
    auto& analyser = asButton(child("tab.ANALIZADOR"));
    // The click is delivered as a posted message, so runPendingMessages must run before the page
    // can be checked.
    analyser.triggerClick();
    runPendingMessages();
    EXPECT_EQ(editor->getCurrentPage(), Page::analyser);
    EXPECT_TRUE(analyser.getToggleState());

    // A click on the tab already lit flips its toggle off; showPage sets it again.
    analyser.triggerClick();
    runPendingMessages();
    EXPECT_EQ(editor->getCurrentPage(), Page::analyser);
    EXPECT_TRUE(analyser.getToggleState());
    EXPECT_FALSE(asButton(child("tab.EFECTOS")).getToggleState());
}

TEST_F(EditorFixture, PageChildrenVisibility)
{
    open();
    struct Expect
    {
        const char* id;
        // An empty list means the component shows on none of the pages tested.
        std::vector<int> pages; // where it shows
    };
    const Expect table[] = {{"chainCaption", {0}},
                            {"chainList", {0}},
                            {"save", {0}},
                            {"load", {0}},
                            {"eqGlobal", {2}},
                            {"dynamicEq", {2}},
                            {"dynamicThreshold", {2}},
                            {"dynamicRange", {2}},
                            {"status", {6}},
                            {"recommendation0", {}},
                            {"recommendation9", {}}};
    // The header components must stay visible on every page, whatever page content is shown
    // beneath them.
    const char* header[] = {"title",      "maker",          "version", "paletteButton", "animationButton",
                            "outputKnob", "outputModeList", "power",   "tab.EFECTOS",   "tab.MASTER"};
    // Page numbers skip 1; pageNo accepts 0 and 2 to 7.
    for (int page : {0, 2, 3, 4, 5, 6, 7})
    {
        editor->showPage(pageNo(page));
        for (const auto& e : table)
            EXPECT_EQ(shown(child(e.id)), std::find(e.pages.begin(), e.pages.end(), page) != e.pages.end())
                << e.id << " on page " << page;
        for (auto* id : header)
            EXPECT_TRUE(shown(child(id))) << id << " on page " << page;
    }
}

TEST_F(EditorFixture, EditorTogglesFollowTheirParametersAndShowOnOffTexts)
{
    open();
    auto& power = asButton(child("power"));
    EXPECT_EQ(power.getButtonText(), "PLUGIN ON");
    EXPECT_EQ(asButton(child("eqGlobal")).getButtonText(), "EQ GLOBAL ON");
    EXPECT_EQ(asButton(child("dynamicEq")).getButtonText(), "EQ DINAMICO OFF");

    // Automation reaches the text at once through the attachment and the click handler.
    processor.parameters.getParameter("masterPowerOn")->setValueNotifyingHost(0.0f);
    processor.parameters.getParameter("dynamicEQOn")->setValueNotifyingHost(1.0f);
    processor.parameters.getParameter("masterEQOn")->setValueNotifyingHost(0.0f);
    runPendingMessages(); // attachments deliver changes from other threads asynchronously
    EXPECT_FALSE(power.getToggleState());
    EXPECT_EQ(power.getButtonText(), "PLUGIN OFF");
    EXPECT_EQ(asButton(child("dynamicEq")).getButtonText(), "EQ DINAMICO ON");
    EXPECT_EQ(asButton(child("eqGlobal")).getButtonText(), "EQ GLOBAL OFF");

    // A click writes the parameter.
    power.setToggleState(true, juce::sendNotificationSync);
    EXPECT_EQ(plain("masterPowerOn"), 1.0f);
    // The tick is called directly because no message loop drives the editor's timer in this test.
    editor->timerCallback();
    EXPECT_EQ(power.getButtonText(), "PLUGIN ON");
    EXPECT_EQ(power.findColour(juce::TextButton::buttonColourId), nuvela::ui::palette().highlight);
}

TEST_F(EditorFixture, HeaderTextsAndOutputControls)
{
    open();
    EXPECT_EQ(dynamic_cast<juce::Label&>(child("title")).getText(), "NUVELA ROZER EVE");
    EXPECT_EQ(dynamic_cast<juce::Label&>(child("maker")).getText(), "KALVESTRA");
    EXPECT_EQ(dynamic_cast<juce::Label&>(child("version")).getText(), "v2.4.0 VANTU");
    const auto titleFont = dynamic_cast<juce::Label&>(child("title")).getFont();
    EXPECT_TRUE(titleFont.isBold());
    // The expected height is 38 scaled by 800/1024, which gives 29.6875.
    EXPECT_FLOAT_EQ(titleFont.getHeight(), 38.0f * 800.0f / 1024.0f);
    EXPECT_EQ(asButton(child("paletteButton")).getButtonText(), juce::String::fromUTF8("\xe2\x97\x88"));
    EXPECT_EQ(asButton(child("animationButton")).getButtonText(), juce::String::fromUTF8("\xe2\x9c\xa6"));

    auto& mode = dynamic_cast<juce::ComboBox&>(child("outputModeList"));
    EXPECT_EQ(mode.getItemText(0), "NEUTRO");
    EXPECT_EQ(mode.getItemText(2), "STEREO");
    // Ids run one above the parameter's choice index, so id 2 writes the plain value 1.
    mode.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(plain("outputChannelMode"), 1.0f);

    auto& knob = dynamic_cast<juce::Slider&>(child("outputKnob"));
    // The knob holds the plain gain in dB, so -6 reaches the parameter unchanged through the
    // attachment.
    knob.setValue(-6.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(plain("outputGain"), -6.0f);
    EXPECT_TRUE(knob.getTextFromValue(-6.0).endsWith(" dB"));
}

// Every tab shows its whole word, all in one type size: the largest that
// fits the tightest tab (the tightest one fits with no room to spare).
TEST_F(EditorFixture, EveryTabShowsItsWholeWordInOneSizeAt800x600)
{
    open();
    using nuvela::ui::TabLookAndFeel;
    // The set gathers each tab's font height; a single entry means every tab shares one type size.
    std::set<float> sizes;
    bool aTabIsFull = false;
    for (const auto& entry : kPages)
    {
        auto& tab = dynamic_cast<juce::TextButton&>(child(juce::String("tab.") + entry.tab));
        // The font is asked of the tab's own look and feel at the tab's height, exactly as it
        // would be when drawing.
        const auto font = tab.getLookAndFeel().getTextButtonFont(tab, tab.getHeight());
        // kSqueeze scales the measured string width, so the check uses the width the squeezed word
        // actually takes.
        const auto squeezedWidth = [&](const juce::Font& f)
        { return f.getStringWidthFloat(entry.tab) * TabLookAndFeel::kSqueeze; };
        // Squeezed no narrower than the framework allows before it cuts a word.
        EXPECT_LE(squeezedWidth(font),
                  TabLookAndFeel::textRoom(tab.getWidth(), tab.getHeight(), font.getHeight()))
            << entry.tab;
        // The 9-point floor keeps the shared size from dropping just so that the tightest word
        // fits.
        EXPECT_GE(font.getHeight(), 9.0f) << entry.tab << " shrunk past legibility";
        sizes.insert(font.getHeight());
        // At a size 5 % larger this word would no longer fit its tab.
        const auto larger = font.withHeight(font.getHeight() * 1.05f);
        // At least one tab must overflow at 5 % larger, which shows the shared size is no more
        // than 5 % below the largest that fits every tab.
        aTabIsFull |= squeezedWidth(larger) >
                      TabLookAndFeel::textRoom(tab.getWidth(), tab.getHeight(), larger.getHeight());
    }
    // More than one size here means a tab was given its own size instead of the shared one.
    EXPECT_EQ(sizes.size(), 1u) << "tabs in " << sizes.size() << " type sizes";
    EXPECT_TRUE(aTabIsFull) << "a larger size would fit every tab";
}
