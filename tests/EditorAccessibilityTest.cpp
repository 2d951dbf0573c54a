// The editor as a screen reader and a keyboard see it: every control named,
// every value with its unit, and Tab following each page's reading order.
#include "EditorTestSupport.h"
#include "editor/CardTable.h"
#include "plugin/Parameters.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
bool isInteractive(juce::AccessibilityRole role)
{
    using R = juce::AccessibilityRole;
    return role == R::button || role == R::toggleButton || role == R::comboBox || role == R::slider ||
           role == R::radioButton;
}

void collectShowing(juce::Component& c, std::vector<juce::Component*>& out)
{
    for (auto* child : c.getChildren())
        if (child->isVisible())
        {
            out.push_back(child);
            collectShowing(*child, out);
        }
}

// The unit a slider's value must be spoken with.
juce::String expectedUnit(const juce::Component& slider)
{
    const auto id = slider.getComponentID();
    if (id == "outputKnob" || id == "dynamicThreshold" || id == "dynamicRange")
        return "dB";
    if (id == "eqExactFrequency")
        return "Hz";
    if (id == "eqExactWidth")
        return "Q";
    for (const auto& s : nuvela::kParameterSpecs)
        if (id == juce::String(s.id.data(), s.id.size()))
            return juce::String(s.label.data(), s.label.size());
    return "?";
}
} // namespace

TEST_F(EditorFixture, EveryControlOnEveryPageHasATitleAndSlidersSpeakTheirUnit)
{
    ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
        << "needs a display (the test command runs under xvfb-run)";
    open();
    editor->addToDesktop(0); // accessibility handlers exist for components in a window
    for (int page : {0, 2, 3, 4, 5, 6, 7})
    {
        editor->showPage(pageNo(page));
        std::vector<juce::Component*> showing;
        collectShowing(*editor, showing);
        int controls = 0;
        for (auto* c : showing)
        {
            auto* handler = c->getAccessibilityHandler();
            if (handler == nullptr || !isInteractive(handler->getRole()))
                continue;
            ++controls;
            const auto title = handler->getTitle().trim();
            EXPECT_TRUE(title.length() >= 3 && title.containsAnyOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                << "page " << page << ": control '" << c->getComponentID() << "' titled '" << title << "'";
            if (handler->getRole() == juce::AccessibilityRole::slider)
            {
                const auto unit = expectedUnit(*c);
                ASSERT_NE(handler->getValueInterface(), nullptr);
                const auto text = handler->getValueInterface()->getCurrentValueAsString();
                EXPECT_NE(unit, "?") << c->getComponentID();
                if (unit.isNotEmpty())
                    EXPECT_TRUE(text.endsWith(" " + unit) || text.endsWith(unit))
                        << title << " reads '" << text << "', no " << unit;
            }
        }
        EXPECT_GT(controls, 12) << "page " << page;
    }
    // Tooltips show: the window has a tooltip window to show the card texts.
    juce::TooltipWindow* tooltips = nullptr;
    for (auto* c : editor->getChildren())
        if (auto* t = dynamic_cast<juce::TooltipWindow*>(c))
            tooltips = t;
    ASSERT_NE(tooltips, nullptr);
    editor->showPage(pageNo(7));
    auto& masterPower = editor->getCard(nuvela::editor::CardId::master).powerButton();
    EXPECT_TRUE(masterPower.getTooltip().startsWith("Usa esta seccion en el bus master principal."));

    // A card's knob is named by card and caption.
    auto* delayTime = editor->getCard(nuvela::editor::CardId::delay).knob(0).getAccessibilityHandler();
    ASSERT_NE(delayTime, nullptr);
    EXPECT_EQ(delayTime->getTitle(), juce::String::fromUTF8("DELAY \xc2\xb7 TIME"));
    editor->removeFromDesktop();
}

TEST_F(EditorFixture, TabWalksEachPageInReadingOrder)
{
    open();
    using nuvela::editor::kCards;
    const auto order = [this]
    { return editor->createKeyboardFocusTraverser()->getAllComponents(editor.get()); };
    const auto cardOf = [this](juce::Component* c) -> int
    {
        for (size_t i = 0; i < kCards.size(); ++i)
            if (editor->getCard(kCards[i].id).isParentOf(c))
                return int(i);
        return -1;
    };

    for (int page : {0, 2, 3, 4, 5, 7})
    {
        editor->showPage(pageNo(page));
        const auto walk = order();
        // Header first, then the cards in the page's order, each card whole.
        std::vector<int> cardSequence;
        for (auto* c : walk)
        {
            const int k = cardOf(c);
            if (k >= 0 && (cardSequence.empty() || cardSequence.back() != k))
                cardSequence.push_back(k);
        }
        std::vector<int> expected;
        for (size_t i = 0; i < kCards.size(); ++i)
            if (kCards[i].page == pageNo(page))
                expected.push_back(int(i));
        EXPECT_EQ(cardSequence, expected) << "page " << page;
        EXPECT_EQ(walk.front()->getComponentID(), "paletteButton");
        // One stop per knob: a value box opens with Return, it is no stop of its own.
        for (auto* c : walk)
            EXPECT_EQ(dynamic_cast<juce::Slider*>(c->getParentComponent()), nullptr)
                << "page " << page << ": a stop inside the slider " << c->getParentComponent()->getTitle();
    }

    // Inside a card: the top row left to right, then the knobs left to right.
    editor->showPage(pageNo(0));
    std::vector<juce::String> delay;
    for (auto* c : order())
        if (editor->getCard(nuvela::editor::CardId::delay).isParentOf(c))
            delay.push_back(c->getComponentID());
    EXPECT_EQ(delay, (std::vector<juce::String>{"fxPlus", "power", "smart", "eqPlus", "delayTime",
                                                "delayFeedback", "delayMix"}));
}
