// "Movimiento reducido": the per-user file, the menu item, a still window
// that repaints only what changed (nothing in silence), and a hidden window
// that draws nothing while the fit and the histories go on.
#include "EditorTestSupport.h"
#include "editor/AppearanceSettings.h"
#include "ui/widgets/TooltipMenuItem.h"

#include <gtest/gtest.h>

using nuvela::editor::readReducedMotion;
using nuvela::editor::storeReducedMotion;
using nuvela::editor::VelmoraEditor;

namespace
{
// The editor, counting the framework's calls of its paint: every cell and
// graph of the window is translucent, so whatever repaints, the window's
// own backdrop under it is painted too.
struct CountingEditor : VelmoraEditor
{
    using VelmoraEditor::VelmoraEditor;
    void paint(juce::Graphics& g) override
    {
        ++paints;
        VelmoraEditor::paint(g);
    }
    int paints = 0;
};

// A counting editor in a window on the display, its 30 Hz timer stopped: the
// test runs the refresh ticks itself and the framework does the painting.
struct WindowFixture : testing::Test
{
    void SetUp() override
    {
        ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
            << "needs a display (the test command runs under xvfb-run)";
        processor.prepareToPlay(48000.0, 512);
    }
    void TearDown() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
        frame.removeAllChildren();
    }

    void openInWindow(bool reduced)
    {
        (appearance / nuvela::editor::kMotionFileName).replaceWithText(reduced ? "1" : "0");
        editor = std::make_unique<CountingEditor>(processor, appearance.folder);
        ((juce::Timer*)editor.get())->stopTimer(); // a private base: reached as the framework reaches it
        editor->addToDesktop(0);
        editor->setVisible(true);
        // A menu closes at once in an application without the keyboard.
        editor->toFront(true);
        settle();
    }

    // Ticks at 30 Hz with the framework's message loop running between them.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            editor->timerCallback();
            pump::runMessagesFor(33);
        }
    }
    // Lets the window draw what is pending and the displays reach their resting values.
    void settle()
    {
        ticks(40);
        pump::runMessagesFor(200); // what the last ticks asked for is painted before counting
        editor->paints = 0;
    }

    ScratchFolder appearance;
    nuvela::VelmoraAudioProcessor processor;
    std::unique_ptr<CountingEditor> editor;
    juce::Component frame;
};
} // namespace

TEST(MotionFile, ReadsOnlyAOneAsOnAndSurvivesAFailedWrite)
{
    ScratchFolder folder;
    EXPECT_FALSE(readReducedMotion(folder.folder)); // missing
    const std::pair<const char*, bool> cases[] = {{"1", true},     {" 1\n", true}, {"0", false},
                                                  {"", false},     {"yes", false}, {"10", false},
                                                  {"1abc", false}, {"-1", false},  {"true", false}};
    for (const auto& [text, on] : cases)
    {
        (folder / nuvela::editor::kMotionFileName).replaceWithText(text);
        EXPECT_EQ(readReducedMotion(folder.folder), on) << "'" << text << "'";
    }
    // A folder in its place is unreadable.
    (folder / nuvela::editor::kMotionFileName).deleteFile();
    (folder / nuvela::editor::kMotionFileName).createDirectory();
    EXPECT_FALSE(readReducedMotion(folder.folder));

    ScratchFolder other;
    EXPECT_TRUE(storeReducedMotion(other.folder, true));
    EXPECT_EQ((other / nuvela::editor::kMotionFileName).loadFileAsString(), "1");
    EXPECT_TRUE(storeReducedMotion(other.folder, false));
    EXPECT_EQ((other / nuvela::editor::kMotionFileName).loadFileAsString(), "0");
    // Where the folder cannot be made (a file stands in its way) nothing is written and nothing fails.
    const auto blocked = other / "blocked";
    blocked.replaceWithText("a file");
    EXPECT_FALSE(storeReducedMotion(blocked, true));
    EXPECT_EQ(blocked.loadFileAsString(), "a file");
}

// The choice is the menu's last item, ticked while on, with a Spanish
// tooltip; choosing it switches the window and remembers it, and a window
// whose choice cannot be written switches all the same.
TEST_F(EditorFixture, TheAnimationMenuCarriesTheReducedMotionChoice)
{
    open();
    for (bool on : {false, true})
    {
        editor->setReducedMotion(on, false);
        const auto menu = editor->animationMenu();
        const juce::PopupMenu::Item* last = nullptr;
        int animations = 0;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            last = &it.getItem();
            animations += last->itemID >= 1 && last->itemID <= nuvela::editor::kNumAnimations ? 1 : 0;
        }
        EXPECT_EQ(animations, nuvela::editor::kNumAnimations);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->text, "Movimiento reducido");
        EXPECT_EQ(last->itemID, VelmoraEditor::kReducedMotionItem);
        EXPECT_EQ(last->isTicked, on);
        auto* item = dynamic_cast<nuvela::ui::TooltipMenuItem*>(last->customComponent.get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isTicked(), on);
        EXPECT_TRUE(item->getTooltip().contains("movimiento"));
    }

    editor->setReducedMotion(true, true);
    EXPECT_EQ((appearance / nuvela::editor::kMotionFileName).loadFileAsString(), "1");
    editor.reset();
    open();
    EXPECT_TRUE(editor->isMotionReduced());           // kept for the next window
    EXPECT_FLOAT_EQ(plain("uiAnimationIndex"), 0.0f); // not a parameter: the project is unchanged

    appearance.folder.deleteRecursively();
    appearance.folder.replaceWithText("in the way");
    editor->setReducedMotion(false, true);
    EXPECT_FALSE(editor->isMotionReduced());
    appearance.folder.deleteFile();
}

// Chosen from the menu as a user does: click "✦", then the item.
TEST_F(WindowFixture, ChoosingTheItemInTheMenuSwitchesReducedMotion)
{
    openInWindow(false);
    auto& star = dynamic_cast<juce::Button&>(*findComponentWithID(*editor, "animationButton"));
    for (bool expected : {true, false})
    {
        star.triggerClick();
        pump::runMessagesFor(200);
        auto* item = findOfType<nuvela::ui::TooltipMenuItem>(*editor); // the menu opens inside the window
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isTicked(), !expected);
        auto* peer = editor->getPeer();
        const auto centre = item->getLocalBounds().getCentre();
        const auto at = editor->getLocalPoint(item, centre).toFloat();
        // The menu follows the display's own pointer, as it does a user's hand.
        juce::Desktop::setMousePosition(item->localPointToGlobal(centre));
        const auto now = juce::Time::getMillisecondCounter();
        const auto source = juce::MouseInputSource::InputSourceType::mouse;
        const juce::ModifierKeys pressed(juce::ModifierKeys::leftButtonModifier);
        peer->handleMouseEvent(source, at, {}, 1.0f, 0.0f, now);
        pump::runMessagesFor(150);
        juce::ModifierKeys::currentModifiers = pressed; // as the system sets it for its events
        peer->handleMouseEvent(source, at, pressed, 1.0f, 0.0f, now + 150);
        pump::runMessagesFor(100);
        juce::ModifierKeys::currentModifiers = {};
        peer->handleMouseEvent(source, at, {}, 1.0f, 0.0f, now + 250);
        pump::runMessagesFor(300);
        EXPECT_EQ(editor->isMotionReduced(), expected);
        EXPECT_EQ((appearance / nuvela::editor::kMotionFileName).loadFileAsString(), expected ? "1" : "0");
    }
}

// With reduced motion the frames of a silent window are all the same; with
// full motion they are not.
TEST_F(EditorFixture, ReducedMotionHoldsEveryMovingThingStill)
{
    open();
    for (bool reduced : {true, false})
    {
        editor->setReducedMotion(reduced, false);
        for (int page : {0, 4, 5, 6, 7})
        {
            editor->showPage(pageNo(page));
            // The histories fill with the silence first (a change of content, not motion).
            for (int i = 0; i < 160; ++i)
                editor->timerCallback();
            const auto phase = editor->sceneState().phase;
            const auto before = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
            for (int i = 0; i < 40; ++i)
                editor->timerCallback();
            const auto after = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
            int differing = 0;
            for (int y = 0; y < before.getHeight(); y += 2)
                for (int x = 0; x < before.getWidth(); x += 2)
                    differing += before.getPixelAt(x, y) != after.getPixelAt(x, y) ? 1 : 0;
            if (reduced)
            {
                EXPECT_EQ(editor->sceneState().phase, phase) << "page " << page;
                EXPECT_EQ(differing, 0) << "page " << page;
            }
            else
                EXPECT_GT(differing, 100) << "page " << page;
        }
    }
}

// In silence a still window paints nothing at all, on every page; a value
// that changes brings the repaints back, confined to what shows it.
TEST_F(WindowFixture, AStillWindowPaintsNothingInSilenceAndRepaintsWhatChanges)
{
    openInWindow(true);
    for (int page : {0, 2, 3, 4, 5, 6, 7})
    {
        editor->showPage(pageNo(page));
        settle();
        ticks(20);
        EXPECT_EQ(editor->paints, 0) << "page " << page;
    }

    // A knob moved by the host: its card repaints.
    editor->showPage(pageNo(0));
    settle();
    auto* threshold = processor.parameters.getParameter("compressorThreshold");
    threshold->setValueNotifyingHost(0.2f);
    ticks(3);
    EXPECT_GT(editor->paints, 0);

    // The voice arrives: the meters and the histories move.
    editor->showPage(pageNo(6));
    settle();
    processor.published.inputLevel = -12.0f;
    processor.published.inputBandLevels[4] = -20.0f;
    ticks(3);
    EXPECT_GT(editor->paints, 0);

    // The same silent window with full motion paints every tick.
    editor->setReducedMotion(false, false);
    settle();
    ticks(10);
    EXPECT_GE(editor->paints, 5);
}

// Hidden (the host minimised or closed its window): the fit measures on and
// completes, the histories run, and nothing is painted until it shows again.
TEST_F(WindowFixture, AHiddenWindowPaintsNothingWhileTheFitAndHistoriesGoOn)
{
    processor.prepareToPlay(48000.0, 512);
    editor = std::make_unique<CountingEditor>(processor, appearance.folder);
    ((juce::Timer*)editor.get())->stopTimer();
    frame.setSize(editor->getWidth(), editor->getHeight());
    frame.addAndMakeVisible(*editor);
    frame.addToDesktop(0);
    frame.setVisible(true);
    settle();
    editor->showPage(pageNo(6));
    settle();

    auto& p = processor.published;
    p.inputLevel = -18.0f;
    p.bassLevel = -32.0f;
    p.sibilanceLevel = -10.0f;
    for (auto& band : p.inputBandLevels)
        band = -30.0f;
    auto& analyser = editor->getPage<nuvela::editor::AnalyserPage>();
    analyser.startVoiceFit();
    frame.setVisible(false);
    pump::runMessagesFor(100); // what was asked for before it hid
    editor->paints = 0;
    ticks(95); // the fit listens for 90 ticks
    EXPECT_TRUE(analyser.voiceFit().hasResult());
    EXPECT_FLOAT_EQ(analyser.analysisGraph()->history().newest(0), -18.0f);
    EXPECT_EQ(editor->paints, 0);

    frame.setVisible(true);
    ticks(3);
    EXPECT_GT(editor->paints, 0);
    frame.removeFromDesktop();
}

// The still window is the drawn window: the backdrop kept as a picture equals
// the scene drawn directly at the same moment, pixel for pixel at the
// window's scale and within anti-aliasing at twice it (where the picture is
// drawn at the display's scale and the direct drawing scales up its bands).
TEST_F(EditorFixture, TheStillBackdropEqualsTheDrawnOne)
{
    open();
    struct Difference
    {
        double mean = 0, within = 0; // mean per channel (0..255), share of channel values within 8
    };
    const auto compare = [](const juce::Image& a, const juce::Image& b)
    {
        Difference d;
        double total = 0, close = 0, count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
                for (auto [u, v] : {std::pair{p.getRed(), q.getRed()}, std::pair{p.getGreen(), q.getGreen()},
                                    std::pair{p.getBlue(), q.getBlue()}})
                {
                    const int diff = std::abs(int(u) - int(v));
                    total += diff;
                    close += diff <= 8 ? 1 : 0;
                    ++count;
                }
            }
        d.mean = total / count;
        d.within = close / count;
        return d;
    };
    for (int palette : {0, 2, 5})
    {
        editor->applyTheme(palette);
        for (int page : {0, 2, 3, 4, 5, 6, 7})
        {
            editor->showPage(pageNo(page));
            for (int i = 0; i < 7; ++i)
                editor->timerCallback();
            for (float scale : {1.0f, 2.0f})
            {
                editor->setReducedMotion(true, false);
                const auto still = editor->createComponentSnapshot(editor->getLocalBounds(), true, scale);
                editor->setReducedMotion(false, false);
                const auto drawn = editor->createComponentSnapshot(editor->getLocalBounds(), true, scale);
                ASSERT_EQ(still.getBounds(), drawn.getBounds());
                const auto d = compare(still, drawn);
                if (scale == 1.0f)
                {
                    EXPECT_EQ(d.mean, 0.0) << "palette " << palette << ", page " << page;
                }
                EXPECT_LE(d.mean, 1.0) << "palette " << palette << ", page " << page << ", scale " << scale;
                EXPECT_GE(d.within, 0.995)
                    << "palette " << palette << ", page " << page << ", scale " << scale;
            }
        }
    }
}
