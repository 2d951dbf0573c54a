// Values typed and keys pressed as a user does, through the window's peer
// and the framework's message loop: what a value box accepts and refuses,
// and the knobs' keyboard (one Tab stop, a focus ring, the usual keys).
#include "EditorTestSupport.h"
#include "MouseEvents.h"
#include "editor/pages/EqPage.h"
#include "plugin/NumberText.h"
#include "ui/graphs/MasterEQGraph.h"
#include "ui/look/Palette.h"
#include "ui/widgets/ParameterSlider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using nuvela::editor::CardId;

struct KeyboardFixture : EditorFixture
{
    void SetUp() override
    {
        ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
            << "needs a display (the test command runs under xvfb-run)";
        open();
        editor->addToDesktop(0);
        editor->setVisible(true);
        // The window takes the display's keyboard first: the display's focus
        // events arrive later and would otherwise move the focus mid-test.
        editor->toFront(true);
        pump::runMessagesFor(300);
        ASSERT_TRUE(editor->getPeer()->isFocused());
    }
    void TearDown() override
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    // A key as the operating system hands it to the window.
    void press(const juce::KeyPress& key)
    {
        juce::ModifierKeys::currentModifiers = key.getModifiers();
        editor->getPeer()->handleKeyPress(key);
        juce::ModifierKeys::currentModifiers = {};
        runPendingMessages();
    }

    // Opens the slider's box, selects its text and types over it (an empty
    // text: deletes it), then presses Return.
    void typeInto(juce::Slider& slider, const juce::String& text)
    {
        slider.showTextBox();
        runPendingMessages();
        press(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        press(juce::KeyPress(juce::KeyPress::backspaceKey));
        for (auto c : text)
            press(juce::KeyPress(0, {}, c));
        press(juce::KeyPress(juce::KeyPress::returnKey));
    }

    juce::Slider& knob(CardId id, int i) { return editor->getCard(id).knob(i); }
};
} // namespace

// The box's reading of text, as a table: either decimal separator, a sign
// (also the typographic minus), a unit after the number, "k" for thousands;
// anything else is no number.
TEST(NumberText, WhatATypedValueReads)
{
    const struct
    {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"3.7", 3.7},
        {"3,7", 3.7},
        {" -12 dB", -12.0},
        {"\xe2\x88\x92"
         "20,5",
         -20.5},
        {"+2", 2.0},
        {"40%", 40.0},
        {"5k", 5000.0},
        {"2,5 kHz", 2500.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"--1", std::nullopt},
        {"1..2", std::nullopt},
        {"1,2,3", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"12 3", std::nullopt},
        {"dB 12", std::nullopt},
        {"3,7x9", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
    };
    for (const auto& c : cases)
    {
        const auto read = nuvela::typedNumber(juce::String::fromUTF8(c.text));
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << "'" << c.text << "'";
        if (read)
            EXPECT_NEAR(*read, *c.expected, 1e-9) << "'" << c.text << "'";
    }
}

// What a stored value reads: exactly one number as the framework writes it.
TEST(NumberText, WhatAStoredValueReads)
{
    const struct
    {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"-27.2", -27.2},
        {"1e-05", 1e-5},
        {" 0.5 ", 0.5},
        {"+3", 3.0},
        {"12", 12.0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"12dB", std::nullopt},
        {"nan", std::nullopt},
        {"-inf", std::nullopt},
        {"1e999", std::nullopt},
        {"1e", std::nullopt},
        {"3 4", std::nullopt},
    };
    for (const auto& c : cases)
    {
        const auto read = nuvela::storedNumber(c.text);
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << "'" << c.text << "'";
        if (read)
            EXPECT_NEAR(*read, *c.expected, 1e-12) << "'" << c.text << "'";
    }
}

// Typed into the boxes of cards, the header, the EQ page and the EQ graph:
// garbage and empty boxes change nothing and show the value again; both
// separators and a unit are read.
TEST_F(KeyboardFixture, ValueBoxesTakeNumbersAndRefuseTheRest)
{
    set("highPassFreq", 85.0f);
    set("compressorThreshold", -27.2f);
    set("outputGain", -3.5f);
    set("saturationDrive", 1.4f);
    set("dynamicEQThreshold", -30.0f);
    set("eqBand3On", 1.0f);
    set("eqBand3Freq", 1000.0f);

    struct Case
    {
        nuvela::editor::Page page;
        std::function<juce::Slider&()> box;
        const char* parameter;
        const char* typed;
        float expected;
    };
    const auto eqGraphFrequency = [this]() -> juce::Slider&
    { return dynamic_cast<juce::Slider&>(child("eqExactFrequency")); };
    const Case cases[] = {
        {pageNo(0), [this]() -> juce::Slider& { return knob(CardId::cleanup, 0); }, "highPassFreq", "abc",
         85.0f},
        {pageNo(0), [this]() -> juce::Slider& { return knob(CardId::cleanup, 0); }, "highPassFreq", "",
         85.0f},
        {pageNo(0), [this]() -> juce::Slider& { return knob(CardId::compressor, 0); }, "compressorThreshold",
         "abc", -27.2f},
        {pageNo(0), [this]() -> juce::Slider& { return knob(CardId::compressor, 0); }, "compressorThreshold",
         "\xe2\x88\x92"
         "20,5 dB",
         -20.5f},
        {pageNo(0), [this]() -> juce::Slider& { return dynamic_cast<juce::Slider&>(child("outputKnob")); },
         "outputGain", "abc", -3.5f},
        {pageNo(0), [this]() -> juce::Slider& { return dynamic_cast<juce::Slider&>(child("outputKnob")); },
         "outputGain", "-6,25", -6.25f},
        {pageNo(0), [this]() -> juce::Slider& { return knob(CardId::saturation, 0); }, "saturationDrive",
         "3,7", 3.7f},
        {pageNo(0), [this]() -> juce::Slider& { return knob(CardId::saturation, 0); }, "saturationDrive",
         "2.2", 2.2f},
        {pageNo(2),
         [this]() -> juce::Slider& { return dynamic_cast<juce::Slider&>(child("dynamicThreshold")); },
         "dynamicEQThreshold", "x", -30.0f},
        {pageNo(2), eqGraphFrequency, "eqBand3Freq", "abc", 1000.0f},
        {pageNo(2), eqGraphFrequency, "eqBand3Freq", "2,5k", 2500.0f},
    };
    // The EQ graph's boxes act on the band chosen by a click on its handle.
    editor->showPage(pageNo(2));
    auto& graph = editor->getPage<nuvela::editor::EqPage>().eqGraph();
    graph.mouseDown(mouseEventOn(graph, graph.handlePosition(2), kLeftButton));
    graph.mouseUp(mouseEventOn(graph, graph.handlePosition(2)));
    ASSERT_EQ(graph.getSelectedBand(), 2);

    for (const auto& c : cases)
    {
        editor->showPage(c.page);
        runPendingMessages();
        auto& box = c.box();
        const auto shownBefore = box.getTextFromValue(box.getValue());
        typeInto(box, juce::String::fromUTF8(c.typed));
        EXPECT_NEAR(plain(c.parameter), c.expected, 1e-4f) << c.parameter << " <- '" << c.typed << "'";
        if (std::abs(c.expected - plain(c.parameter)) < 1e-4f &&
            !nuvela::typedNumber(juce::String::fromUTF8(c.typed)))
        {
            // The box shows again what it showed.
            auto* label = dynamic_cast<juce::Label*>(box.getChildComponent(0));
            for (auto* child : box.getChildren())
                if (auto* l = dynamic_cast<juce::Label*>(child))
                    label = l;
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getText(), shownBefore) << c.parameter << " <- '" << c.typed << "'";
        }
    }
}

// A knob from the keyboard: Home and End reach the ends, Page keys a tenth
// of the range, arrows one step; Return opens its box, and after the typed
// value the knob has the keyboard again.
TEST_F(KeyboardFixture, AKnobWorksFromTheKeyboard)
{
    auto& drive = knob(CardId::saturation, 0); // 0 .. 12, steps of 0.01
    const auto range = processor.parameters.getParameter("saturationDrive")->getNormalisableRange();
    drive.grabKeyboardFocus();
    runPendingMessages();
    ASSERT_TRUE(drive.hasKeyboardFocus(false));

    press(juce::KeyPress(juce::KeyPress::homeKey));
    EXPECT_FLOAT_EQ(plain("saturationDrive"), range.start);
    press(juce::KeyPress(juce::KeyPress::pageUpKey));
    EXPECT_NEAR(plain("saturationDrive"), range.start + 0.1f * (range.end - range.start), 1e-4f);
    press(juce::KeyPress(juce::KeyPress::upKey));
    EXPECT_NEAR(plain("saturationDrive"), range.start + 0.1f * (range.end - range.start) + range.interval,
                1e-4f);
    press(juce::KeyPress(juce::KeyPress::endKey));
    EXPECT_FLOAT_EQ(plain("saturationDrive"), range.end);
    press(juce::KeyPress(juce::KeyPress::pageDownKey));
    EXPECT_NEAR(plain("saturationDrive"), range.end - 0.1f * (range.end - range.start), 1e-4f);

    press(juce::KeyPress(juce::KeyPress::returnKey));
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    ASSERT_NE(dynamic_cast<juce::TextEditor*>(focused), nullptr) << "Return opens the value box";
    ASSERT_TRUE(drive.isParentOf(focused));
    press(juce::KeyPress(juce::KeyPress::backspaceKey));
    for (auto c : juce::String("4,5"))
        press(juce::KeyPress(0, {}, c));
    press(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_NEAR(plain("saturationDrive"), 4.5f, 1e-4f);
    EXPECT_TRUE(drive.hasKeyboardFocus(false)) << "the knob has the keyboard back";
    press(juce::KeyPress(juce::KeyPress::homeKey));
    EXPECT_FLOAT_EQ(plain("saturationDrive"), range.start);
}

// While a box is typed into, the editor's ticks go on recolouring the card's
// dials with the module's activity: the box stays open and keeps what was typed.
TEST_F(KeyboardFixture, ABoxStaysOpenWhileTheCardRecoloursItsDial)
{
    auto& drive = knob(CardId::saturation, 0);
    drive.showTextBox();
    runPendingMessages();
    press(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
    press(juce::KeyPress(0, {}, '4'));
    editor->timerCallback();
    const auto fillBefore = drive.findColour(juce::Slider::rotarySliderFillColourId);
    set("saturationOn", 1.0f);
    for (float voice : {-60.0f, -30.0f, -15.0f}) // the card glows with the voice's level
    {
        processor.published.inputLevel = voice;
        editor->timerCallback();
        runPendingMessages();
    }
    EXPECT_NE(drive.findColour(juce::Slider::rotarySliderFillColourId), fillBefore)
        << "the dial was recoloured";
    auto* typing = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
    ASSERT_NE(typing, nullptr) << "the box closed";
    EXPECT_EQ(typing->getText(), "4");
    for (auto c : juce::String(",5"))
        press(juce::KeyPress(0, {}, c));
    press(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_NEAR(plain("saturationDrive"), 4.5f, 1e-4f);

    // A palette change still recolours the box itself.
    editor->applyTheme(2);
    for (auto* child : drive.getChildren())
        if (auto* box = dynamic_cast<juce::Label*>(child))
            EXPECT_EQ(box->findColour(juce::Label::backgroundColourId),
                      drive.findColour(juce::Slider::textBoxBackgroundColourId));
}

// A focused knob shows a ring in the palette's highlight; an unfocused one none.
TEST_F(KeyboardFixture, AFocusedKnobShowsARing)
{
    for (int theme : {0, 2, 5})
    {
        editor->applyTheme(theme);
        auto& drive = knob(CardId::saturation, 0);
        const auto snapshot = [&]
        { return drive.createComponentSnapshot(drive.getLocalBounds(), true, 1.0f); };
        juce::Component::unfocusAllComponents();
        runPendingMessages();
        ASSERT_FALSE(drive.hasKeyboardFocus(false));
        const auto unfocused = snapshot();
        drive.grabKeyboardFocus();
        runPendingMessages();
        const auto focused = snapshot();
        const auto highlight = nuvela::ui::palette().highlight;
        int ringPixels = 0, changed = 0;
        for (int y = 0; y < focused.getHeight(); ++y)
            for (int x = 0; x < focused.getWidth(); ++x)
            {
                const auto a = focused.getPixelAt(x, y), b = unfocused.getPixelAt(x, y);
                if (a != b)
                {
                    ++changed;
                    if (std::abs(a.getRed() - highlight.getRed()) +
                            std::abs(a.getGreen() - highlight.getGreen()) +
                            std::abs(a.getBlue() - highlight.getBlue()) <
                        24)
                        ++ringPixels;
                }
            }
        EXPECT_GT(ringPixels, 100) << "palette " << theme << ": " << changed << " pixels changed";
    }
}
