// The "EQ +" and "FX +" popups, opened by posted clicks on the cards.
#include "EditorTestSupport.h"
#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/popups/EffectEQPopup.h"
#include "ui/popups/EffectFXPopup.h"

#include <gtest/gtest.h>

namespace
{
struct PopupFixture : EditorFixture
{
    // Clicks a card button and returns the popup its call-out box shows.
    template <typename Popup> Popup& openFrom(juce::Button& button)
    {
        button.triggerClick();
        runPendingMessages();
        auto* box = findBox();
        if (box == nullptr)
            throw std::runtime_error("no call-out box opened");
        for (auto* child : box->getChildren())
            if (auto* popup = dynamic_cast<Popup*>(child))
                return *popup;
        throw std::runtime_error("the box holds no popup of that kind");
    }
    juce::CallOutBox* findBox() { return openCallOutBox(*editor); }
};
} // namespace

TEST_F(PopupFixture, EqPopupEditsTheCardsCutsAndFollowsThem)
{
    open();
    auto& reverb = editor->getCard(nuvela::editor::CardId::reverb);
    auto& popup = openFrom<nuvela::ui::EffectEQPopup>(reverb.eqButton());
    EXPECT_EQ(popup.getWidth(), 340);
    EXPECT_EQ(popup.getHeight(), 285);

    // Its arrow points at the button that opened it.
    auto* box = findBox();
    const auto buttonArea = editor->getLocalArea(&reverb.eqButton(), reverb.eqButton().getLocalBounds());
    EXPECT_TRUE(box->getBounds().expanded(2).intersects(buttonArea));

    popup.lowCutKnob().setValue(180.0, juce::sendNotificationSync);
    EXPECT_NEAR(plain("eqReverbLow"), 180.0f, 1.0f);
    set("eqReverbHigh", 7000.0f);
    EXPECT_NEAR(popup.highCutKnob().getValue(), 7000.0, 1.0);

    // Dismissed, the box goes and takes the popup with it.
    box->dismiss();
    runPendingMessages();
    EXPECT_EQ(findBox(), nullptr);
}

TEST_F(PopupFixture, FxPopupOfTheDelayCardHoldsTheDelaysAdvancedControls)
{
    open();
    auto& delay = editor->getCard(nuvela::editor::CardId::delay);
    auto& popup = openFrom<nuvela::ui::EffectFXPopup>(delay.fxButton());
    EXPECT_EQ(popup.getTitle(), juce::String::fromUTF8("DELAY \xc2\xb7 CONTROL DE EFECTO"));
    EXPECT_EQ(popup.styleList().getNumItems(), 10);
    EXPECT_EQ(popup.modeList().getItemText(2), "PING-PONG");
    const auto accented = [](juce::juce_wchar c, const char* after)
    { return juce::String::charToString(c) + after; };
    EXPECT_EQ(popup.modeList().getTooltip(), "Establece c" + accented(0xf3, "mo se distribuye la se") +
                                                 accented(0xf1, "al h") + accented(0xfa, "meda del efecto."));

    set("delayDuckOn", 0.0f);
    EXPECT_EQ(popup.duckingToggle().getButtonText(), "DUCKING OFF");
    popup.duckingToggle().triggerClick();
    runPendingMessages();
    EXPECT_EQ(plain("delayDuckOn"), 1.0f);
    EXPECT_EQ(popup.duckingToggle().getButtonText(), "DUCKING ON");
    set("delayWetLimiterOn", 1.0f);
    EXPECT_EQ(popup.wetLimiterToggle().getButtonText(), "LIMITADOR WET ON");

    popup.styleList().setSelectedId(9, juce::sendNotificationSync); // "Slapback"
    EXPECT_EQ(plain("delayStyle"), 8.0f);
    set("delayMode", 2.0f);
    EXPECT_EQ(popup.modeList().getSelectedId(), 3);
    popup.tailKnob().setValue(900.0, juce::sendNotificationSync);
    EXPECT_NEAR(plain("delayTail"), 900.0f, 1.0f);
    set("delayCeiling", -12.0f);
    EXPECT_NEAR(popup.ceilingKnob().getValue(), -12.0, 0.01);
    EXPECT_NEAR(plain("reverbTail"),
                processor.parameters.getParameter("reverbTail")
                    ->convertFrom0to1(processor.parameters.getParameter("reverbTail")->getDefaultValue()),
                1e-3f)
        << "the delay's popup touched the reverb";
}

TEST_F(PopupFixture, ClosingTheEditorWithPopupsOpenLeavesNothingBound)
{
    open();
    auto& reverb = editor->getCard(nuvela::editor::CardId::reverb);
    openFrom<nuvela::ui::EffectFXPopup>(reverb.fxButton());
    openFrom<nuvela::ui::EffectEQPopup>(reverb.eqButton());
    editor.reset();
    // Parameters change after the editor has gone and before the boxes are
    // deleted: nothing may reach the dead popups.
    set("reverbDuck", 40.0f);
    set("eqReverbLow", 300.0f);
    runPendingMessages();
    EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

// Every popup lies wholly inside the plug-in's window, whichever card's
// button opens it, also where the host frames the window (a standalone
// window's title and tool bar above it): a box cut by an edge or hidden by
// the host's bar loses its border and its controls.
TEST_F(PopupFixture, EveryPopupLiesInsideTheWindow)
{
    open();
    juce::Component hostFrame;
    hostFrame.setSize(editor->getWidth(), editor->getHeight() + 60);
    hostFrame.addAndMakeVisible(*editor);
    editor->setTopLeftPosition(0, 60);
    int opened = 0;
    for (const auto& row : nuvela::editor::kCards)
    {
        editor->showPage(row.page);
        auto& card = editor->getCard(row.id);
        for (auto* button : {&card.eqButton(), &card.fxButton()})
        {
            if (!shown(*button))
                continue;
            button->triggerClick();
            runPendingMessages();
            auto* box = findBox();
            ASSERT_NE(box, nullptr) << row.card.title << " " << button->getButtonText();
            EXPECT_TRUE(editor->getLocalBounds().contains(box->getBounds()))
                << row.card.title << " " << button->getButtonText() << ": " << box->getBounds().toString();
            box->dismiss();
            runPendingMessages();
            ++opened;
        }
    }
    EXPECT_EQ(opened, 8);
    hostFrame.removeChildComponent(editor.get());
}

// The popup's style and mode lists open their menus in the palette's
// colours, like every other list of the window, in a light and a dark palette.
TEST_F(PopupFixture, PopupListsOpenMenusInThePalette)
{
    open();
    for (int theme : {2, 5})
    {
        editor->applyTheme(theme);
        auto& popup =
            openFrom<nuvela::ui::EffectFXPopup>(editor->getCard(nuvela::editor::CardId::reverb).fxButton());
        const auto& roles = nuvela::ui::palette();
        for (auto* list : {&popup.styleList(), &popup.modeList()})
        {
            auto& look = list->getLookAndFeel();
            EXPECT_EQ(look.findColour(juce::PopupMenu::backgroundColourId), roles.panel) << theme;
            EXPECT_EQ(look.findColour(juce::PopupMenu::highlightedBackgroundColourId), roles.accent) << theme;
            EXPECT_EQ(look.findColour(juce::PopupMenu::textColourId),
                      nuvela::ui::legibleOn(roles.text, {roles.panel}))
                << theme;
        }
        findBox()->dismiss();
        runPendingMessages();
    }
}
