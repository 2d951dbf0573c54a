// The 18 module cards in the editor: pages, places, optional controls,
// handlers and the per-tick display.
#include "EditorTestSupport.h"
#include "editor/CardTable.h"
#include "ui/look/Palette.h"

#include <gtest/gtest.h>

using nuvela::editor::kCards;
using nuvela::ui::VocalEffectCard;

namespace
{
struct CardsFixture : EditorFixture
{
    // A card by the title the user reads on it.
    VocalEffectCard& card(const juce::String& title)
    {
        for (const auto& row : kCards)
            if (juce::String::fromUTF8(row.card.title) == title)
                return editor->getCard(row.id);
        throw std::runtime_error("no card " + title.toStdString());
    }
};
} // namespace

TEST_F(CardsFixture, EachCardShowsOnItsOwnPageAtItsPlace)
{
    open();
    struct Place
    {
        const char* title;
        int page;
        juce::Rectangle<int> bounds; // at 800 x 600
    } places[] = {
        {"LIMPIEZA", 0, {19, 120, 246, 202}},
        {"DELAY", 0, {276, 331, 246, 202}},
        {"REVERB", 0, {533, 331, 246, 202}},
        {"GRAVE", 2, {19, 259, 146, 253}},
        {"AIRE", 2, {635, 259, 146, 253}},
        {"LIMITADOR MULTIBANDA", 3, {19, 273, 762, 239}},
        {"EXCITADOR ARMONICO", 4, {195, 195, 409, 234}},
        {"CARACTER VOCAL", 5, {19, 139, 375, 177}},
        {"CONTROL DE CONSONANTES", 5, {405, 328, 375, 177}},
        {"MASTER PRINCIPAL", 7, {19, 305, 762, 209}},
    };
    for (int page : {0, 2, 3, 4, 5, 6, 7})
    {
        editor->showPage(pageNo(page));
        for (const auto& entry : kCards)
            EXPECT_EQ(shown(editor->getCard(entry.id)), entry.page == pageNo(page))
                << entry.card.title << " on page " << page;
        for (const auto& p : places)
            if (p.page == page)
                EXPECT_EQ(boundsInWindow(card(p.title)), p.bounds) << p.title;
    }
}

TEST_F(CardsFixture, OptionalControlsFollowTheTable)
{
    open();
    struct Expect
    {
        const char* title;
        bool eq, smart, fx, global, style;
        int knobs;
    } cases[] = {
        {"LIMPIEZA", true, false, false, false, false, 3},
        {"SATURACION", true, false, false, false, false, 3},
        {"DELAY", true, true, true, false, false, 3},
        {"REVERB", true, true, true, false, false, 3},
        {"MEDIOS", false, false, false, false, false, 2},
        {"LIMITADOR MULTIBANDA", false, false, false, true, false, 7},
        {"EXCITADOR ARMONICO", false, false, false, false, true, 3},
        {"NIVEL AUTOMATICO", false, false, false, false, false, 3},
        {"MASTER PRINCIPAL", false, false, false, false, false, 5},
    };
    for (const auto& c : cases)
    {
        auto& k = card(c.title);
        EXPECT_EQ(k.eqButton().isVisible(), c.eq) << c.title;
        EXPECT_EQ(k.smartButton().isVisible(), c.smart) << c.title;
        EXPECT_EQ(k.fxButton().isVisible(), c.fx) << c.title;
        EXPECT_EQ(k.globalButton().isVisible(), c.global) << c.title;
        EXPECT_EQ(k.styleList().isVisible(), c.style) << c.title;
        EXPECT_EQ(k.knobCount(), c.knobs) << c.title;
    }
    EXPECT_EQ(card("LIMITADOR MULTIBANDA").caption(3).getText(),
              juce::String::fromUTF8("GLOBAL \xc2\xb7 dB"));
}

TEST_F(CardsFixture, ControlsMoveWithTheirParametersAndClicksReachTheHost)
{
    open();
    auto& delay = card("DELAY");

    // A value from outside (automation, a chain) moves knob, switch and text.
    set("delayFeedback", 42.0f);
    EXPECT_DOUBLE_EQ(delay.knob(1).getValue(), 42.0);
    set("delayOn", 0.0f);
    EXPECT_FALSE(delay.powerButton().getToggleState());
    EXPECT_EQ(delay.powerButton().getButtonText(), "OFF");
    set("smartDelayOn", 1.0f);
    EXPECT_TRUE(delay.smartButton().getToggleState());

    // A posted click switches the module and shows it at once.
    delay.powerButton().triggerClick();
    runPendingMessages();
    EXPECT_EQ(plain("delayOn"), 1.0f);
    EXPECT_EQ(delay.powerButton().getButtonText(), "ON");
    const float global = plain("limiterGlobalOn");
    card("LIMITADOR MULTIBANDA").globalButton().triggerClick();
    runPendingMessages();
    EXPECT_EQ(plain("limiterGlobalOn"), 1.0f - global);

    // Turning a knob writes its parameter.
    delay.knob(0).setValue(500.0, juce::sendNotificationSync);
    EXPECT_NEAR(plain("delayTime"), 500.0f, 1.0f);

    // The cleanup card's FREQ knob is the same parameter its popup edits.
    set("eqHighPassHigh", 12000.0f);
    EXPECT_NEAR(card("LIMPIEZA").knob(1).getValue(), 12000.0, 1.0);
}

TEST_F(CardsFixture, ChoosingAnExciterStyleWritesItsPresetAndALoadedProjectKeepsItsOwnValues)
{
    open();
    auto& list = card("EXCITADOR ARMONICO").styleList();
    list.setSelectedId(5, juce::sendNotificationSync); // the user picks "PUNCH"
    EXPECT_EQ(plain("exciterStyle"), 4.0f);
    EXPECT_FLOAT_EQ(plain("exciterAmount"), 36.0f);
    EXPECT_FLOAT_EQ(plain("exciterTone"), 5200.0f);
    EXPECT_FLOAT_EQ(plain("exciterMix"), 27.0f);

    // The same item again changes nothing.
    set("exciterMix", 50.0f);
    list.setSelectedId(5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(plain("exciterMix"), 50.0f);

    // A project saved with a style and its knobs tuned afterwards comes back
    // as saved, with the list on its style.
    juce::MemoryBlock state;
    list.setSelectedId(4, juce::sendNotificationSync); // "VINTAGE"
    set("exciterTone", 9000.0f);
    processor.getStateInformation(state);
    list.setSelectedId(1, juce::sendNotificationSync);
    processor.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(list.getSelectedId(), 4);
    EXPECT_FLOAT_EQ(plain("exciterTone"), 9000.0f);
    EXPECT_FLOAT_EQ(plain("exciterAmount"), 22.0f);

    // Automation of the style moves the list only.
    set("exciterStyle", 2.0f);
    EXPECT_EQ(list.getSelectedId(), 3);
    EXPECT_FLOAT_EQ(plain("exciterTone"), 9000.0f);
}

TEST_F(CardsFixture, TickColoursFollowValueActivityAndPower)
{
    open();
    const auto& roles = nuvela::ui::palette();
    auto& character = card("CARACTER VOCAL");
    character.updateActivity(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(character.getCurrentAccent().getARGB(), 0xffd3a7ffu); // the violet pair's soft end

    auto& delay = card("DELAY");
    set("delayOn", 1.0f);
    for (int i = 0; i < 40; ++i)
        delay.updateActivity(0.0f, 0.0f, 1.0f, 30.0f);
    EXPECT_GT(delay.getActivity(), 0.95f);
    EXPECT_FLOAT_EQ(delay.getExtra(), 18.0f); // limited
    const auto lit = delay.knob(0).findColour(juce::Slider::rotarySliderFillColourId);
    EXPECT_NE(lit, delay.getCurrentAccent());

    // Power off: knob arcs back to the accent, face to the edge colour.
    set("delayOn", 0.0f);
    delay.updateActivity(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(delay.knob(0).findColour(juce::Slider::rotarySliderFillColourId), delay.getCurrentAccent());
    EXPECT_EQ(delay.powerButton().findColour(juce::TextButton::buttonColourId), roles.edge);

    // One tick with no signal: activity decays by 0.88.
    const float before = delay.getActivity();
    delay.updateActivity(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(delay.getActivity(), 0.88f * before);
}

TEST_F(CardsFixture, EveryCardPaintsAtItsSizeAndAtZeroSize)
{
    open();
    for (const auto& row : kCards)
    {
        auto& c = editor->getCard(row.id);
        c.updateActivity(0.7f, 500.0f, 1.0f, 12.0f);
        juce::Image image(juce::Image::ARGB, std::max(1, c.getWidth()), std::max(1, c.getHeight()), true);
        juce::Graphics g(image);
        c.paintEntireComponent(g, false);
        EXPECT_GT(image.getPixelAt(c.getWidth() / 2, c.getHeight() / 2).getAlpha(), 0) << c.getCardTitle();

        const auto bounds = c.getBounds();
        c.setBounds(0, 0, 0, 0);
        c.paintEntireComponent(g, false);
        c.setBounds(bounds);
    }
}

// Each card's tick shows its own setting, amount and activity, from the row
// that describes it: set every source to a distinct value and read them back.
TEST_F(CardsFixture, EachCardShowsItsOwnSettingAmountAndActivity)
{
    using nuvela::editor::CardId;
    open();
    set("highPassFreq", 145.0f);  // (145 - 40) / 210
    set("compressorRatio", 3.2f); // (3.2 - 1) / 11
    set("deEsserAmount", 4.5f);   // / 18
    set("saturationDrive", 9.8f); // (9.8 - 1) / 11
    set("delayMix", 25.0f);       // / 100
    set("delayDuck", 12.0f);      // the delay's amount
    set("reverbMix", 75.0f);
    set("reverbDuck", 7.0f);
    set("exciterAmount", 30.0f);
    set("masterColorMix", 40.0f);
    const auto setNormalised = [this](const char* id, float v)
    { processor.parameters.getParameter(id)->setValueNotifyingHost(v); };
    for (auto [id, v] : {std::pair{"voicePresence", 0.1f},
                         {"voiceWarmth", 0.2f},
                         {"voiceAir", 0.6f},
                         {"smartSAmount", 0.3f},
                         {"smartSSensitivity", 0.3f},
                         {"smartSFocus", 0.9f},
                         {"phraseMaxGain", 0.4f},
                         {"phraseTarget", 0.5f},
                         {"phraseSpeed", 0.9f},
                         {"consonantSensitivity", 0.7f},
                         {"consonantAmount", 0.8f},
                         {"consonantFocus", 0.6f}})
        setNormalised(id, v);
    const auto normalised = [this](const char* id)
    { return processor.parameters.getParameter(id)->getValue(); };

    auto& published = processor.published;
    published.inputLevel = -37.5f; // the voice's activity: (-37.5 + 60) / 45 = 0.5
    published.masterColorActivity = 1.0f;
    published.voiceCharacterActivity = 0.25f; // × 12 dB
    published.smartSReduction = 4.0f;
    published.phraseLevelGain = -5.0f; // its size
    published.consonantReduction = 3.0f;
    editor->timerCallback(); // one tick: the activity moves 12 % of the way from 0

    struct Expect
    {
        CardId id;
        float value, extra, activity;
    };
    const Expect cases[] = {
        {CardId::cleanup, 0.5f, 0.0f, 0.06f},
        {CardId::compressor, 0.2f, 0.0f, 0.06f},
        {CardId::deEsser, 0.25f, 0.0f, 0.06f},
        {CardId::saturation, 0.8f, 0.0f, 0.06f},
        {CardId::delay, 0.25f, 12.0f, 0.06f},
        {CardId::reverb, 0.75f, 7.0f, 0.06f},
        {CardId::eqLow, 0.45f, 0.0f, 0.06f},
        {CardId::eqAir, 0.45f, 0.0f, 0.06f},
        {CardId::limiter, 0.35f, 0.0f, 0.06f},
        {CardId::exciter, 0.3f, 0.0f, 0.06f},
        {CardId::voiceCharacter,
         (normalised("voicePresence") + normalised("voiceWarmth") + normalised("voiceAir")) / 3.0f, 3.0f,
         0.06f},
        {CardId::smartS,
         (normalised("smartSAmount") + normalised("smartSSensitivity") + normalised("smartSFocus")) / 3.0f,
         4.0f, 0.06f},
        {CardId::phraseLevel,
         (normalised("phraseMaxGain") + normalised("phraseTarget") + normalised("phraseSpeed")) / 3.0f, 5.0f,
         0.06f},
        {CardId::consonants,
         (normalised("consonantSensitivity") + normalised("consonantAmount") + normalised("consonantFocus")) /
             3.0f,
         3.0f, 0.06f},
        {CardId::master, 0.4f, 0.0f, 0.12f},
    };
    for (const auto& c : cases)
    {
        const auto& k = editor->getCard(c.id);
        const auto title = nuvela::editor::cardRow(c.id).card.title;
        EXPECT_NEAR(k.getValue(), c.value, 1e-5f) << title;
        EXPECT_NEAR(k.getExtra(), c.extra, 1e-5f) << title;
        EXPECT_NEAR(k.getActivity(), c.activity, 1e-6f) << title;
    }
    // The means really differ from card to card (the table could not pass by accident).
    EXPECT_GT(std::abs(editor->getCard(CardId::smartS).getValue() -
                       editor->getCard(CardId::phraseLevel).getValue()),
              0.02f);
}

// "nan" or "inf" typed into a value box is no number: the value stays (a
// parameter holding NaN would set a slider and its value spinning forever).
TEST_F(CardsFixture, TypedNanOrInfinityLeavesTheValueAsItWas)
{
    open();
    set("delayTime", 360.0f);
    auto& time = card("DELAY").knob(0);
    for (const char* text : {"nan", "NaN", "inf", "-inf", "1e999"})
    {
        time.setValue(time.getValueFromText(text), juce::sendNotificationSync);
        EXPECT_FLOAT_EQ(plain("delayTime"), 360.0f) << text;
    }
    auto& output = dynamic_cast<juce::Slider&>(child("outputKnob"));
    output.setValue(output.getValueFromText("nan"), juce::sendNotificationSync);
    EXPECT_TRUE(std::isfinite(plain("outputGain")));
}
